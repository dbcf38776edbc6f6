// StringTable.cpp - string-table blocks (see StringTable.h).
#include "StringTable.h"

#include "ByteWriter.h"
#include "CodePage1252.h"

namespace zelrc {

bool StringTable::Add(std::uint16_t id, const std::string& text) { return m_strings.emplace(id, text).second; }

std::map<std::uint16_t, std::vector<std::uint8_t>> StringTable::EncodeBlocks() const {
  std::map<std::uint16_t, std::vector<std::uint8_t>> blocks;
  for (auto it = m_strings.begin(); it != m_strings.end();) {
    const unsigned block = it->first / 16u;  // the resource is named block + 1
    ByteWriter w;
    for (unsigned index = 0; index < 16; ++index) {
      const unsigned id = block * 16 + index;
      if (it != m_strings.end() && it->first == id) {
        std::u16string s = Cp1252ToUtf16(it->second);
        w.U16(static_cast<std::uint16_t>(s.size()));
        w.Utf16(s);
        ++it;
      } else {
        w.U16(0);
      }
    }
    blocks[static_cast<std::uint16_t>(block + 1)] = w.Take();
  }
  return blocks;
}

}  // namespace zelrc
