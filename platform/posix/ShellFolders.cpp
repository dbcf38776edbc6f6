// ShellFolders.cpp - SHGetFolderPath and SHGetSpecialFolderPath, POSIX
// backend. The fonts folder is the XDG user font folder, the one fontconfig
// reads for the user's own fonts; it is looked up on every call, so a
// changed XDG_DATA_HOME or HOME takes effect at once.
#include "win/ShellFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SystemName_p.h"
#include "win/Kernel.h"

namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  struct passwd pw;
  struct passwd* found = nullptr;
  char buf[4096];
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
  return std::string();
}

// The folder of a CSIDL without a trailing '/'; empty when it has none here.
std::string FolderOf(int csidl) {
  if ((csidl & ~CSIDL_FLAG_CREATE) != CSIDL_FONTS) return std::string();
  const char* data = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  std::string base = (data && data[0] == '/') ? std::string(data) : std::string();
  if (base.empty()) {
    std::string home = HomeFolder();
    if (home.empty()) return std::string();
    base = home + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/fonts";
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p; the folders made are private to the user, as XDG asks.
bool MakeFolders(const std::string& path) {
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    std::string part = path.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return IsFolder(path);
}

}  // namespace

HRESULT SHGetFolderPath(HWND /*hwnd*/, int csidl, HANDLE /*hToken*/, DWORD /*dwFlags*/, LPSTR pszPath) {
  if (!pszPath) return E_INVALIDARG;
  pszPath[0] = '\0';
  if ((csidl & ~CSIDL_FLAG_CREATE) != CSIDL_FONTS) return E_INVALIDARG;
  std::string folder = FolderOf(csidl);
  std::string name;
  if (folder.empty() || !posixkernel::ProgramName(folder, &name) || name.size() >= MAX_PATH) return E_FAIL;
  std::memcpy(pszPath, name.c_str(), name.size() + 1);
  if (IsFolder(folder)) return S_OK;
  if (csidl & CSIDL_FLAG_CREATE) return MakeFolders(folder) ? S_OK : E_FAIL;
  return S_FALSE;
}

BOOL SHGetSpecialFolderPath(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate) {
  HRESULT hr = SHGetFolderPath(hwnd, csidl | (fCreate ? CSIDL_FLAG_CREATE : 0), NULL, SHGFP_TYPE_CURRENT, pszPath);
  return hr == S_OK;
}
