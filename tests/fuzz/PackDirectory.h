// PackDirectory.h - the entries of a resource pack's directory as a fuzz
// target sees them: read with bounds checks of its own (the loader under test
// is not trusted to list them), names as the lookup calls take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win/Resource.h"

namespace fuzz {

struct PackEntry {
  std::string typeName, name;  // empty: the number is the name
  unsigned typeId = 0, nameId = 0;
  uint32_t dataOffset = 0, dataSize = 0;  // the resource's bytes in the pack
  LPCSTR Type() const { return typeName.empty() ? MAKEINTRESOURCE(typeId) : typeName.c_str(); }
  LPCSTR Name() const { return name.empty() ? MAKEINTRESOURCE(nameId) : name.c_str(); }
};

inline std::vector<PackEntry> PackEntries(const uint8_t* data, size_t size, size_t nMax = 64) {
  auto u32 = [&](size_t at) -> uint32_t {
    return at + 4 <= size ? data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t(data[at + 3]) << 24 : 0;
  };
  auto text = [&](uint32_t offset, uint32_t length) {
    return offset <= size && length <= size - offset ? std::string(reinterpret_cast<const char*>(data) + offset, length)
                                                     : std::string();
  };
  std::vector<PackEntry> entries;
  const uint32_t count = u32(12), directory = u32(16);
  for (uint32_t i = 0; i < count && entries.size() < nMax; ++i) {
    const size_t e = size_t(directory) + size_t(i) * 32;
    if (e + 32 > size) break;
    PackEntry entry;
    entry.typeId = u32(e) & 0xFFFF;
    entry.typeName = text(u32(e + 4), u32(e + 8));
    entry.nameId = u32(e + 12) & 0xFFFF;
    entry.name = text(u32(e + 16), u32(e + 20));
    entry.dataOffset = u32(e + 24);
    entry.dataSize = u32(e + 28);
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace fuzz
