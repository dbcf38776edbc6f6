// FuzzInput.h - hands a fuzz input to a reader that reads files: the bytes
// go to one scratch file per process and extension, replaced on every run.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace fuzz {

inline const std::string& InputPath(const char* extension) {
  static std::map<std::string, std::string> paths;
  std::string& path = paths[extension];
  if (path.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    path = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelfuzz-" + std::to_string(getpid()) + extension;
  }
  return path;
}

// Replaces the file's contents with the bytes.
inline void WriteFile(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

inline const std::string& WriteInput(const uint8_t* data, size_t size, const char* extension) {
  const std::string& path = InputPath(extension);
  WriteFile(path, data, size);
  return path;
}

}  // namespace fuzz
