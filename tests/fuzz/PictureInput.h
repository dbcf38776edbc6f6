// PictureInput.h - what the picture targets leave out of their inputs: a PNG
// whose chunk claims more bytes than the file holds, for which the PNG
// library clears that much memory before it finds the file short (seconds
// under the sanitizers, in the library's code, not ours).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

inline bool PngChunksFit(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;
  for (size_t at = 8; at + 8 <= size;) {
    const uint64_t length =
        uint64_t(data[at]) << 24 | uint64_t(data[at + 1]) << 16 | uint64_t(data[at + 2]) << 8 | data[at + 3];
    if (length + 12 > size - at) return false;
    at += static_cast<size_t>(length) + 12;
  }
  return true;
}

}  // namespace fuzz
