// ImageFiles.cpp - bitmap and icon files (see ImageFiles.h).
#include "ImageFiles.h"

#include "ByteWriter.h"

namespace zelrc {

namespace {

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16(b, at)) | (static_cast<std::uint32_t>(ReadU16(b, at + 2)) << 16);
}

}  // namespace

bool BitmapResourceFromFile(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& resource,
                            std::string& error) {
  const std::size_t kFileHeader = 14;
  if (file.size() < kFileHeader + 12 || file[0] != 'B' || file[1] != 'M') {
    error = "not a Windows bitmap (no 'BM' header)";
    return false;
  }
  std::uint32_t headerSize = ReadU32(file, kFileHeader);
  if (headerSize < 12 || kFileHeader + headerSize > file.size()) {
    error = "damaged bitmap header";
    return false;
  }
  resource.assign(file.begin() + kFileHeader, file.end());
  return true;
}

bool ParseIconFile(const std::vector<std::uint8_t>& file, std::vector<IconImage>& images, std::string& error) {
  images.clear();
  if (file.size() < 6 || ReadU16(file, 0) != 0 || ReadU16(file, 2) != 1) {
    error = "not an icon file";
    return false;
  }
  const std::size_t count = ReadU16(file, 4);
  if (count == 0 || 6 + count * 16 > file.size()) {
    error = "damaged icon directory";
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t e = 6 + i * 16;
    IconImage image;
    image.width = file[e];
    image.height = file[e + 1];
    image.colorCount = file[e + 2];
    image.planes = ReadU16(file, e + 4);
    image.bitCount = ReadU16(file, e + 6);
    const std::uint64_t size = ReadU32(file, e + 8);
    const std::uint64_t offset = ReadU32(file, e + 12);
    if (size == 0 || offset + size > file.size()) {
      error = "icon image " + std::to_string(i + 1) + " lies outside the file";
      return false;
    }
    image.data.assign(file.begin() + static_cast<std::ptrdiff_t>(offset),
                      file.begin() + static_cast<std::ptrdiff_t>(offset + size));
    // A DIB image tells its planes and bit count in its BITMAPINFOHEADER,
    // which directory entries often leave 0; PNG images keep the entry's.
    if (image.data.size() >= 16 && ReadU32(image.data, 0) == 40) {
      image.planes = ReadU16(image.data, 12);
      image.bitCount = ReadU16(image.data, 14);
    }
    images.push_back(std::move(image));
  }
  return true;
}

std::vector<std::uint8_t> EncodeIconGroup(const std::vector<IconImage>& images, const std::vector<std::uint16_t>& ids) {
  ByteWriter w;
  w.U16(0);  // reserved
  w.U16(1);  // type: icon
  w.U16(static_cast<std::uint16_t>(images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    w.U8(image.width);
    w.U8(image.height);
    w.U8(image.colorCount);
    w.U8(0);
    w.U16(image.planes);
    w.U16(image.bitCount);
    w.U32(static_cast<std::uint32_t>(image.data.size()));
    w.U16(ids[i]);
  }
  return w.Take();
}

}  // namespace zelrc
