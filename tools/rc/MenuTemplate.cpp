// MenuTemplate.cpp - the menu template encoder (see MenuTemplate.h).
#include "MenuTemplate.h"

#include "ByteWriter.h"
#include "CodePage1252.h"

namespace zelrc {

namespace {

void WriteItems(ByteWriter& w, const std::vector<MenuItem>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    std::uint16_t flags = item.separator ? 0 : item.flags;
    if (item.popup) flags |= kMfPopup;
    if (i + 1 == items.size()) flags |= kMfEnd;
    w.U16(flags);
    if (!item.popup) w.U16(item.separator ? 0 : item.id);
    w.Utf16Z(item.separator ? std::u16string() : Cp1252ToUtf16(item.text));
    if (item.popup) WriteItems(w, item.children);
  }
}

}  // namespace

std::vector<std::uint8_t> MenuTemplate::Encode() const {
  ByteWriter w;
  w.U16(0);  // versionNumber
  w.U16(0);  // offset
  WriteItems(w, items);
  return w.Take();
}

}  // namespace zelrc
