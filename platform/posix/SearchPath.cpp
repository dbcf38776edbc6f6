// SearchPath.cpp - SearchPath over the directories of a path list, and the
// built-in modules that stand for a desktop program.
//
// In platform/posix. A directory entry counts when it is a regular file (an
// executable one for a module's program); an empty entry of a path list is
// the current directory, as the shells read it.
#include "win/SearchPath.h"

#include "SystemName_p.h"

#include "Mapi32_p.h"
#include "win/Kernel.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ProgramModule {
  const char* name;  // upper case, with extension
  const char* (*program)();
  void (*registerModule)();
};
const ProgramModule kProgramModules[] = {
    {"MAPI32.DLL", &zelmail::MailProgramName, &zelmail::RegisterMapi32Module},
};

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool HasExtension(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

const ProgramModule* FindProgramModule(const std::string& name) {
  std::string key = Upper(name);
  if (!HasExtension(key)) key += ".DLL";
  for (const ProgramModule& m : kProgramModules)
    if (key == m.name) return &m;
  return nullptr;
}

std::vector<std::string> SplitPathList(const char* list) {
  std::vector<std::string> dirs;
  std::string current;
  for (const char* p = list;; ++p) {
    if (*p == ':' || *p == ';' || *p == '\0') {
      dirs.push_back(current.empty() ? "." : current);
      current.clear();
      if (*p == '\0') break;
    } else {
      current += *p;
    }
  }
  return dirs;
}

// Where a module's desktop program is looked for: the absolute directories
// of $PATH only, so that no program is ever started from the current or
// the program's directory by accident.
std::vector<std::string> ProgramDirectories() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return dirs;
  for (const std::string& d : SplitPathList(path))
    if (d[0] == '/') dirs.push_back(d);
  return dirs;
}

std::vector<std::string> DefaultDirectories() {
  std::vector<std::string> dirs;
  char program[4096];
  const DWORD n = GetModuleFileName(nullptr, program, sizeof program);
  if (n > 0 && n < sizeof program) {
    std::string dir = posixkernel::SystemName(program);
    const std::size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos) dirs.push_back(dir.substr(0, slash == 0 ? 1 : slash));
  }
  dirs.push_back(".");
  const char* path = std::getenv("PATH");
  if (path != nullptr && *path != '\0')
    for (const std::string& d : SplitPathList(path)) dirs.push_back(d);
  return dirs;
}

bool IsCandidate(const std::string& path, bool bExecutable) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return !bExecutable || ::access(path.c_str(), X_OK) == 0;
}

// An absolute path without "./" in front of a relative directory.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
  std::string rel = path;
  while (rel.compare(0, 2, "./") == 0) rel.erase(0, 2);
  return std::string(cwd) + (std::strcmp(cwd, "/") == 0 ? "" : "/") + rel;
}

}  // namespace

DWORD SearchPath(LPCSTR lpPath, LPCSTR lpFileName, LPCSTR lpExtension, DWORD nBufferLength, LPSTR lpBuffer,
                 LPSTR* lpFilePart) {
  if (lpFileName == nullptr || *lpFileName == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name = posixkernel::SystemName(lpFileName);
  const ProgramModule* module = FindProgramModule(name);
  bool bExecutable = false;
  if (module != nullptr) {
    name = module->program();
    bExecutable = true;
  } else if (lpExtension != nullptr && *lpExtension != '\0' && !HasExtension(name)) {
    name += lpExtension;
  }

  std::string found;
  if (name.find('/') != std::string::npos) {
    if (IsCandidate(name, bExecutable)) found = Absolute(name);
  } else {
    const std::vector<std::string> dirs = lpPath != nullptr   ? SplitPathList(posixkernel::SystemName(lpPath).c_str())
                                          : module != nullptr ? ProgramDirectories()
                                                              : DefaultDirectories();
    for (const std::string& dir : dirs) {
      const std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
      if (IsCandidate(candidate, bExecutable)) {
        found = Absolute(candidate);
        break;
      }
    }
  }
  if (found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (!posixkernel::ProgramName(found, &found)) return 0;
  if (module != nullptr) module->registerModule();

  const DWORD length = static_cast<DWORD>(found.size());
  if (lpBuffer == nullptr || nBufferLength <= length) return length + 1;
  std::memcpy(lpBuffer, found.c_str(), length + 1);
  if (lpFilePart != nullptr) *lpFilePart = lpBuffer + found.find_last_of('/') + 1;
  return length;
}
