// ResourceTestUtil.h - small helpers of the resource-call tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win/Kernel.h"

// The data directory comes from the ZEL_TEST_DATA_DIR macro; name is joined to it with a slash, so
// it should be relative.
inline std::string TestDataPath(const std::string& name) { return std::string(ZEL_TEST_DATA_DIR) + "/" + name; }

// A file that cannot be opened gives an empty vector, because the failed stream's iterator equals
// the end iterator at once.
inline std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds the string from the n characters GetModuleFileName reports, not up to a zero byte.
inline std::string ProgramPath() {
  char buf[4096];
  DWORD n = GetModuleFileName(nullptr, buf, sizeof buf);
  return std::string(buf, n);
}
