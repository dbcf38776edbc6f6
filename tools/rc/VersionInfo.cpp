// VersionInfo.cpp - the VS_VERSIONINFO encoder (see VersionInfo.h).
#include "VersionInfo.h"

#include <stdexcept>

#include "ByteWriter.h"
#include "CodePage1252.h"

namespace zelrc {

namespace {

// Writes one node into w, which starts at a 4-byte boundary of the resource.
void WriteNode(ByteWriter& w, const std::string& key, std::uint16_t type, std::uint16_t valueLength,
               const std::vector<std::uint8_t>& value, const std::vector<VersionNode>& children);

void WriteChild(ByteWriter& w, const VersionNode& node) {
  if (!node.hasValue) {
    WriteNode(w, node.key, 1, 0, {}, node.children);
    return;
  }
  if (node.isText) {
    std::u16string s = Cp1252ToUtf16(node.text);
    ByteWriter v;
    v.Utf16Z(s);
    WriteNode(w, node.key, 1, static_cast<std::uint16_t>(s.size() + 1), v.Data(), node.children);
  } else {
    WriteNode(w, node.key, 0, static_cast<std::uint16_t>(node.binary.size()), node.binary, node.children);
  }
}

void WriteNode(ByteWriter& w, const std::string& key, std::uint16_t type, std::uint16_t valueLength,
               const std::vector<std::uint8_t>& value, const std::vector<VersionNode>& children) {
  ByteWriter n;
  n.U16(0);  // wLength, patched below
  n.U16(valueLength);
  n.U16(type);
  n.Utf16Z(Cp1252ToUtf16(key));
  n.Align(4);
  n.Bytes(value);
  for (const VersionNode& child : children) {
    n.Align(4);
    WriteChild(n, child);
  }
  if (n.Size() > 0xFFFF) throw std::length_error("a version block is larger than 64 KB");
  n.PatchU16(0, static_cast<std::uint16_t>(n.Size()));
  w.Bytes(n.Data());
}

}  // namespace

std::vector<std::uint8_t> VersionInfo::Encode() const {
  ByteWriter fixed;
  fixed.U32(0xFEEF04BDu);  // dwSignature
  fixed.U32(0x00010000u);  // dwStrucVersion
  fixed.U32(fileVersionMS);
  fixed.U32(fileVersionLS);
  fixed.U32(productVersionMS);
  fixed.U32(productVersionLS);
  fixed.U32(fileFlagsMask);
  fixed.U32(fileFlags);
  fixed.U32(fileOS);
  fixed.U32(fileType);
  fixed.U32(fileSubtype);
  fixed.U32(0);  // dwFileDateMS
  fixed.U32(0);  // dwFileDateLS
  ByteWriter w;
  WriteNode(w, "VS_VERSION_INFO", 0, static_cast<std::uint16_t>(fixed.Size()), fixed.Data(), blocks);
  return w.Take();
}

}  // namespace zelrc
