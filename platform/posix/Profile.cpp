// Profile.cpp - private-profile (INI file) reading on POSIX, with the Windows
// rules: section and key names compare without regard to case, names and
// values are trimmed, a value in matching quotes loses them, lines starting
// with ';' are comments. The file is read afresh on every call (the system
// reads its configuration once at start).
#include "win/Kernel.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <string>
#include <strings.h>
#include <vector>

namespace {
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

bool ReadIni(LPCSTR fileName, std::vector<Section>* out) {
  if (!fileName || !*fileName) return false;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::string line;
  Section* current = nullptr;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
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
  if (nSize == 1) { buf[0] = '\0'; return 0; }
  DWORD pos = 0;
  for (const std::string& item : items) {
    if (pos + item.size() + 2 > nSize) {
      // Cut: the buffer ends with two zero bytes; the count is nSize - 2.
      size_t room = nSize - 2 - pos;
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

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName) {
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
  return static_cast<UINT>(std::strtol(buf, nullptr, 10));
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
