// PictureBytes.cpp - the check of a picture's bytes against what its header
// or chunks claim (PictureBytes_p.h).
//
// In platform/qt, for OleLoadPicture. Only what certainly runs past the
// bytes is refused: a picture that the readers load whole today loads as
// before (trailing bytes after a PNG's end chunk, a missing last checksum,
// a BMP whose pixel offset is off).
#include "PictureBytes_p.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zel {
namespace {

uint32_t BigEndian32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

uint32_t LittleEndian(const char* p, int bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[i];
  return v;
}

// Each chunk: a 4-byte length, a 4-byte type, the data, a 4-byte checksum.
// The readers stop at the end chunk ("IEND"), so what follows it is not
// looked at; a chunk of which fewer than its length and type remain makes
// the reader fail on its own.
bool PngChunksHoldTheirData(const QByteArray& data) {
  const uint64_t size = static_cast<uint64_t>(data.size());
  for (uint64_t at = 8; at + 8 <= size;) {
    const uint64_t length = BigEndian32(data.constData() + at);
    if (length > size - at - 8) return false;
    if (std::memcmp(data.constData() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return true;
}

// A file header (14 bytes) and an info header: the core one of 12 bytes
// (16-bit sides) or one of 40 bytes and more (32-bit sides, a compression).
// Uncompressed rows are DWORD-aligned and start at the file header's pixel
// offset, and never before the end of the info header.
bool BmpRowsFollowTheHeader(const QByteArray& data) {
  const uint64_t size = static_cast<uint64_t>(data.size());
  if (size < 14 + 12) return true;
  const char* p = data.constData();
  const uint32_t infoSize = LittleEndian(p + 14, 4);
  uint64_t width = 0, height = 0, bits = 0;
  if (infoSize == 12) {
    width = LittleEndian(p + 18, 2);
    height = LittleEndian(p + 20, 2);
    bits = LittleEndian(p + 24, 2);
  } else if (infoSize >= 40 && size >= 14 + 40) {
    const uint32_t compression = LittleEndian(p + 30, 4);
    if (compression != 0 && compression != 3 && compression != 6) return true;  // RLE, JPEG, PNG: packed rows
    width = static_cast<uint64_t>(std::llabs(static_cast<int32_t>(LittleEndian(p + 18, 4))));
    height = static_cast<uint64_t>(std::llabs(static_cast<int32_t>(LittleEndian(p + 22, 4))));
    bits = LittleEndian(p + 28, 2);
  } else {
    return true;
  }
  const uint64_t rows = (width * bits + 31) / 32 * 4 * height;
  uint64_t start = LittleEndian(p + 10, 4);
  if (start < 14 + uint64_t(infoSize) || start > size) start = 14 + uint64_t(infoSize);
  return start + rows <= size;
}

}  // namespace

bool PictureBytesHoldWhatTheyClaim(const QByteArray& data, const QByteArray& format) {
  if (format == "png") return PngChunksHoldTheirData(data);
  if (format == "bmp") return BmpRowsFollowTheHeader(data);
  return true;
}

}  // namespace zel
