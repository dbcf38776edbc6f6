// Profile.cpp - private-profile (INI file) reading on POSIX, with the Windows
// rules: section and key names compare without regard to case, names and
// values are trimmed, a value in matching quotes loses them, lines starting
// with ';' are comments. The file is read afresh on every call (the system
// reads its configuration once at start); only a regular file counts, and
// only its first kMaxProfileBytes are read, so a device or a huge file
// cannot exhaust memory.
#include "HandleTable_p.h"
#include "SystemName_p.h"
#include "win/Kernel.h"
#include "win/NumberText.h"

#include <fcntl.h>
#include <unistd.h>

#include <strings.h>
#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Far beyond any configuration file; what lies past it is ignored.
const size_t kMaxProfileBytes = 1 << 20;

struct Section {
  std::string name;
  std::vector<std::string> lines;  // trimmed lines of the section, in order
};

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The file's first kMaxProfileBytes; false when it is not a regular file or
// cannot be read.
bool ReadText(LPCSTR fileName, std::string* text) {
  const posixkernel::ReadResult r =
      posixkernel::ReadRegularFile(posixkernel::SystemName(fileName), kMaxProfileBytes, text);
  return r == posixkernel::ReadResult::Ok || r == posixkernel::ReadResult::TooLarge;
}

bool ReadIni(LPCSTR fileName, std::vector<Section>* out) {
  if (!fileName || !*fileName) return false;
  std::string text;
  if (!ReadText(fileName, &text)) return false;
  Section* current = nullptr;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string t = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '[') {
      size_t close = t.find(']');
      out->push_back(Section{Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
      current = &out->back();
      continue;
    }
    if (current) current->lines.push_back(t);
  }
  return true;
}

const Section* FindSection(const std::vector<Section>& ini, LPCSTR name) {
  for (const Section& s : ini)
    if (strcasecmp(s.name.c_str(), name) == 0) return &s;
  return nullptr;
}

// Copies a list of zero-terminated items with a final zero, cut to fit as
// Windows cuts it; returns the count Windows returns.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buf, DWORD nSize) {
  if (!buf || nSize == 0) return 0;
  if (nSize == 1) {
    buf[0] = '\0';
    return 0;
  }
  DWORD pos = 0;
  for (const std::string& item : items) {
    if (pos + item.size() + 2 > nSize) {
      // Cut: the buffer ends with two zero bytes; the count is nSize - 2.
      // An item that ended right before the last byte leaves no room.
      size_t room = pos + 2 <= nSize ? nSize - 2 - pos : 0;
      std::memcpy(buf + pos, item.data(), room);
      buf[nSize - 2] = '\0';
      buf[nSize - 1] = '\0';
      return nSize - 2;
    }
    std::memcpy(buf + pos, item.c_str(), item.size() + 1);
    pos += static_cast<DWORD>(item.size() + 1);
  }
  buf[pos] = '\0';
  return pos;
}

DWORD CopyText(const std::string& text, LPSTR buf, DWORD nSize) {
  if (!buf || nSize == 0) return 0;
  size_t n = text.size() < nSize - 1 ? text.size() : nSize - 1;
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return static_cast<DWORD>(n);
}

std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    return v.substr(1, v.size() - 2);
  return v;
}
}  // namespace

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize,
                              LPCSTR lpFileName) {
  std::vector<Section> ini;
  bool have = ReadIni(lpFileName, &ini);
  SetLastError(have ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  if (!lpAppName) {  // all section names
    std::vector<std::string> names;
    for (const Section& s : ini) names.push_back(s.name);
    return CopyList(names, lpReturnedString, nSize);
  }
  const Section* sec = have ? FindSection(ini, lpAppName) : nullptr;
  if (!lpKeyName) {  // all key names of the section
    std::vector<std::string> keys;
    if (sec)
      for (const std::string& l : sec->lines) {
        size_t eq = l.find('=');
        keys.push_back(Trim(l.substr(0, eq)));
      }
    return CopyList(keys, lpReturnedString, nSize);
  }
  if (sec) {
    for (const std::string& l : sec->lines) {
      size_t eq = l.find('=');
      if (eq == std::string::npos) continue;
      if (strcasecmp(Trim(l.substr(0, eq)).c_str(), lpKeyName) == 0)
        return CopyText(Unquote(Trim(l.substr(eq + 1))), lpReturnedString, nSize);
    }
  }
  // Windows drops trailing blanks of the default.
  std::string def = lpDefault ? lpDefault : "";
  while (!def.empty() && def.back() == ' ') def.pop_back();
  return CopyText(def, lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  char buf[64];
  if (GetPrivateProfileString(lpAppName, lpKeyName, "", buf, sizeof buf, lpFileName) == 0)
    return static_cast<UINT>(nDefault);
  // Read as a long and kept within what an INT or a UINT holds, so that a
  // text beyond both gives the nearer limit rather than its low 32 bits.
  return static_cast<UINT>(ParseClampedInteger(buf, INT_MIN, static_cast<long>(UINT_MAX)));
}

DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  std::vector<Section> ini;
  bool have = ReadIni(lpFileName, &ini);
  SetLastError(have ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  const Section* sec = (have && lpAppName) ? FindSection(ini, lpAppName) : nullptr;
  std::vector<std::string> lines;
  if (sec) lines = sec->lines;
  return CopyList(lines, lpReturnedString, nSize);
}
