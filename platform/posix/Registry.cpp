// Registry.cpp - the read-only registry of the POSIX backend.
//
// Sections: the key table (providers by root and path), the Reg* calls on
// key snapshots, and the built-in providers: installed TrueType fonts and
// Type 1 fonts with PFM files (both from fontconfig, read as Registry_p.h
// says), the browser's link colour. An open key (HKEY__) is a heap object listed in the table's set of
// open keys, so a closed or foreign handle is refused instead of followed.
#include "win/Registry.h"

#include "CheckedMutex_p.h"
#include "LiveHandles_p.h"
#include "Registry_p.h"
#include "SystemName_p.h"

#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "win/Kernel.h"
#include "win/ShellFolders.h"

struct HKEY__ {
  HKEY root;
  std::string path;  // normalised, in the letter case it was opened with
  std::vector<REGISTRY_VALUE> values;
};

namespace {

using zelfonts::FontFile;

// ---- key table ------------------------------------------------------------------

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool EqualNoCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Drops empty parts, so "\\A\\\\B\\" and "A\\B" are the same key.
std::string NormalisePath(const std::string& path) {
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '\\';
      out.append(path, start, end - start);
    }
    start = end + 1;
  }
  return out;
}

bool IsRootKey(HKEY h) {
  return h == HKEY_CLASSES_ROOT || h == HKEY_CURRENT_USER || h == HKEY_LOCAL_MACHINE || h == HKEY_USERS ||
         h == HKEY_CURRENT_CONFIG;
}

typedef std::pair<std::uintptr_t, std::string> KeyId;  // root, lower-case path

std::vector<REGISTRY_VALUE> InstalledTrueTypeFonts();
std::vector<REGISTRY_VALUE> InstalledType1Fonts();
std::vector<REGISTRY_VALUE> BrowserSettings();

struct Table {
  zel::CheckedMutex lock;
  std::map<KeyId, REGISTRY_KEY_PROVIDER> providers;
  zel::LiveHandles<HKEY> open;
};

KeyId MakeId(HKEY root, const std::string& path) {
  return KeyId(reinterpret_cast<std::uintptr_t>(root), Lower(NormalisePath(path)));
}

Table& TheTable() {
  // Keys may be closed by static destructors.
  static zel::NeverDestroyed<Table> s_table([] {
    Table* table = new Table;
    table->providers[MakeId(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts")] =
        InstalledTrueTypeFonts;
    table->providers[MakeId(HKEY_LOCAL_MACHINE,
                            "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts")] =
        InstalledType1Fonts;
    table->providers[MakeId(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Settings")] = BrowserSettings;
    return table;
  });
  return *s_table;
}

// The open key of a handle, or NULL; the caller holds the table lock.
HKEY__* FindOpenKey(Table& t, HKEY h) {
  assert(t.lock.HeldByThisThread());
  if (!h || IsRootKey(h) || !t.open.Contains(h)) return nullptr;
  return h;
}

// ---- built-in providers: installed fonts -------------------------------------------

std::string FileStem(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string Extension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return Lower(path.substr(dot + 1));
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The element of a multi-valued text property whose language is English,
// else the first one.
std::string EnglishText(FcPattern* p, const char* object, const char* langObject) {
  FcChar8* text = nullptr;
  for (int i = 0; FcPatternGetString(p, object, i, &text) == FcResultMatch; ++i) {
    FcChar8* lang = nullptr;
    if (FcPatternGetString(p, langObject, i, &lang) == FcResultMatch && lang &&
        std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0)
      return reinterpret_cast<const char*>(text);
  }
  if (FcPatternGetString(p, object, 0, &text) == FcResultMatch && text) return reinterpret_cast<const char*>(text);
  return std::string();
}

// The style as a Windows font name carries it: the regular weights vanish
// and slanted is called italic ("Book" -> "", "Bold Oblique" -> "Bold Italic").
std::string WindowsStyle(const std::string& style) {
  static const char* const kPlain[] = {"regular", "book", "normal", "roman", "plain", "standard"};
  std::string out;
  size_t start = 0;
  while (start < style.size()) {
    size_t end = style.find(' ', start);
    if (end == std::string::npos) end = style.size();
    std::string word = style.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    std::string lower = Lower(word);
    if (std::find_if(std::begin(kPlain), std::end(kPlain), [&](const char* w) { return lower == w; }) !=
        std::end(kPlain))
      continue;
    if (lower == "oblique") word = "Italic";
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

}  // namespace

bool zelfonts::ReadFontPattern(FcPattern* p, FontFile* pFont) {
  FcChar8* file = nullptr;
  FcChar8* format = nullptr;
  int index = 0;
  FcBool variable = FcFalse;
  if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return false;
  if (FcPatternGetBool(p, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) return false;
  FontFile f;
  f.file = reinterpret_cast<const char*>(file);
  if (FcPatternGetString(p, FC_FONTFORMAT, 0, &format) == FcResultMatch && format)
    f.format = reinterpret_cast<const char*>(format);
  f.family = EnglishText(p, FC_FAMILY, FC_FAMILYLANG);
  f.style = EnglishText(p, FC_STYLE, FC_STYLELANG);
  *pFont = f;
  return true;
}

namespace {

// The layer's own fontconfig configuration: loaded on first use, reloaded
// when fontconfig finds its files changed, destroyed at exit. (fontconfig's
// default configuration is never freed, which the leak checker reports.)
struct FontconfigState {
  std::mutex lock;
  FcConfig* config = nullptr;
  ~FontconfigState() {
    if (config) FcConfigDestroy(config);
  }
};

// Every single-face font file fontconfig knows, sorted by path.
std::vector<FontFile> FontconfigFonts() {
  static FontconfigState s_state;
  std::lock_guard<std::mutex> guard(s_state.lock);
  if (s_state.config && !FcConfigUptoDate(s_state.config)) {
    FcConfigDestroy(s_state.config);
    s_state.config = nullptr;
  }
  if (!s_state.config) s_state.config = FcInitLoadConfigAndFonts();
  std::vector<FontFile> fonts;
  FcConfig* config = s_state.config;
  if (!config) return fonts;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_FONTFORMAT,
                                          FC_INDEX, FC_VARIABLE, static_cast<char*>(nullptr));
  FcFontSet* set = (pattern && objects) ? FcFontList(config, pattern, objects) : nullptr;
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FontFile f;
      if (ReadFontPattern(set->fonts[i], &f)) fonts.push_back(f);
    }
    FcFontSetDestroy(set);
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  std::sort(fonts.begin(), fonts.end(), [](const FontFile& a, const FontFile& b) { return a.file < b.file; });
  return fonts;
}

struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const { return Lower(a) < Lower(b); }
};

// Faces the report templates name, answered by installed fonts with the same
// metrics when the real ones are missing (the fonts fontconfig's own metric
// aliases name).
struct MetricAlias {
  const char* face;
  const char* substitutes[2];
};
const MetricAlias kMetricAliases[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
};

}  // namespace

std::vector<REGISTRY_VALUE> zelfonts::TrueTypeFontValues(const std::vector<FontFile>& fonts) {
  std::map<std::string, std::string, NoCaseLess> names;  // value name -> file
  for (const FontFile& f : fonts) {
    if (f.format != "TrueType" || f.family.empty()) continue;
    std::string ext = Extension(f.file);
    if (ext == "ttc" || ext == "otc") continue;  // collections have no plain offset table
    std::string style = WindowsStyle(f.style);
    std::string face = style.empty() ? f.family : f.family + " " + style;
    std::string file;  // a file the program cannot name is left out
    if (!posixkernel::ProgramName(f.file, &file)) continue;
    names.emplace(face + " (TrueType)", file);  // the first file (by path) of a face wins
  }
  for (const MetricAlias& alias : kMetricAliases) {
    for (const char* suffix : {"", " Bold", " Italic", " Bold Italic"}) {
      std::string wanted = std::string(alias.face) + suffix + " (TrueType)";
      if (names.count(wanted)) continue;
      for (const char* substitute : alias.substitutes) {
        auto it = names.find(std::string(substitute) + suffix + " (TrueType)");
        if (it != names.end()) {
          names[wanted] = it->second;
          break;
        }
      }
    }
  }
  std::vector<REGISTRY_VALUE> values;
  for (const auto& n : names) values.push_back(RegMakeStringValue(n.first, n.second));
  return values;
}

namespace {

std::vector<REGISTRY_VALUE> InstalledTrueTypeFonts() { return zelfonts::TrueTypeFontValues(FontconfigFonts()); }

// The PFM file beside a font file (same stem, extension in either case).
std::string SiblingWithExtension(const std::string& file, const char* const* extensions) {
  size_t slash = file.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
  std::string stem = FileStem(file);
  for (const char* const* e = extensions; *e; ++e) {
    std::string candidate = folder + "/" + stem + "." + *e;
    if (IsRegularFile(candidate)) return candidate;
  }
  return std::string();
}

const char* const kPfmExtensions[] = {"pfm", "PFM", "Pfm", nullptr};
const char* const kType1Extensions[] = {"pfb", "PFB", "t1", "pfa", "PFA", nullptr};

// *.pfm below a folder, a few levels deep (font folders are shallow; the
// bound keeps a loop of links from running away).
void FindPfmFiles(const std::string& folder, int depth, std::vector<std::string>& out) {
  if (depth > 4) return;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> entries;
  while (struct dirent* d = readdir(dir)) {
    if (d->d_name[0] == '.') continue;
    entries.push_back(d->d_name);
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end());
  for (const std::string& name : entries) {
    std::string path = folder + "/" + name;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode))
      FindPfmFiles(path, depth + 1, out);
    else if (S_ISREG(st.st_mode) && Extension(name) == "pfm")
      out.push_back(path);
  }
}

}  // namespace

std::vector<REGISTRY_VALUE> zelfonts::Type1FontValues(const std::vector<FontFile>& list) {
  std::map<std::string, std::pair<std::string, std::string>, NoCaseLess> entries;  // name -> (pfm, font)
  std::set<std::string> seen;
  // System names in; the program's names in the values (a file the program
  // cannot name is left out).
  auto add = [&](const std::string& systemPfm, const std::string& systemFont) {
    std::string pfm, font;
    if (!posixkernel::ProgramName(systemPfm, &pfm) || !posixkernel::ProgramName(systemFont, &font)) return;
    if (!seen.insert(pfm).second) return;
    entries.emplace(FileStem(pfm), std::make_pair(pfm, font));
  };
  for (const FontFile& f : list) {
    if (f.format != "Type 1") continue;
    std::string pfm = SiblingWithExtension(f.file, kPfmExtensions);
    if (!pfm.empty()) add(pfm, f.file);
  }
  char fonts[MAX_PATH];
  if (SHGetFolderPath(NULL, CSIDL_FONTS, NULL, SHGFP_TYPE_CURRENT, fonts) == S_OK) {
    std::vector<std::string> pfms;
    FindPfmFiles(posixkernel::SystemName(fonts), 0, pfms);
    for (const std::string& pfm : pfms) add(pfm, SiblingWithExtension(pfm, kType1Extensions));
  }
  std::vector<REGISTRY_VALUE> values;
  for (const auto& e : entries) {
    std::vector<std::string> texts = {"T", e.second.first};
    if (!e.second.second.empty()) texts.push_back(e.second.second);
    values.push_back(RegMakeMultiStringValue(e.first, texts));
  }
  return values;
}

namespace {

std::vector<REGISTRY_VALUE> InstalledType1Fonts() { return zelfonts::Type1FontValues(FontconfigFonts()); }

// ---- built-in providers: browser settings -----------------------------------------

std::vector<REGISTRY_VALUE> BrowserSettings() {
  // The browser's default colour of unvisited links.
  return {RegMakeStringValue("Anchor Color", "0,0,255")};
}

// Copies a value's data as RegQueryValueEx/RegEnumValue hand it out.
LONG CopyData(const REGISTRY_VALUE& v, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpType) *lpType = v.type;
  DWORD needed = static_cast<DWORD>(v.data.size());
  if (lpData) {
    if (!lpcbData) return ERROR_INVALID_PARAMETER;
    if (*lpcbData < needed) {
      *lpcbData = needed;
      return ERROR_MORE_DATA;
    }
    if (needed) std::memcpy(lpData, v.data.data(), needed);
  }
  if (lpcbData) *lpcbData = needed;
  return ERROR_SUCCESS;
}

}  // namespace

// ---- Reg* calls ------------------------------------------------------------------------

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = NULL;
  if (samDesired & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK)) return ERROR_ACCESS_DENIED;
  Table& t = TheTable();
  HKEY root;
  std::string path;
  REGISTRY_KEY_PROVIDER provider;
  {
    std::lock_guard<zel::CheckedMutex> g(t.lock);
    if (IsRootKey(hKey)) {
      root = hKey;
    } else {
      HKEY__* parent = FindOpenKey(t, hKey);
      if (!parent) return ERROR_INVALID_HANDLE;
      root = parent->root;
      path = parent->path;
    }
    std::string sub = NormalisePath(lpSubKey ? lpSubKey : "");
    if (!sub.empty()) path = path.empty() ? sub : path + "\\" + sub;
    KeyId id = MakeId(root, path);
    auto it = t.providers.find(id);
    if (it != t.providers.end()) {
      provider = it->second;
    } else if (!id.second.empty()) {
      // An ancestor of a key in the table exists, without values of its own.
      std::string prefix = id.second + "\\";
      bool ancestor = false;
      for (const auto& p : t.providers)
        if (p.first.first == id.first && p.first.second.compare(0, prefix.size(), prefix) == 0) ancestor = true;
      if (!ancestor) return ERROR_FILE_NOT_FOUND;
    }
  }
  HKEY__* key = new HKEY__;
  key->root = root;
  key->path = path;
  if (provider) key->values = provider();  // outside the lock: providers may be slow
  std::lock_guard<zel::CheckedMutex> g(t.lock);
  t.open.Add(key);
  *phkResult = key;
  return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  return RegOpenKeyEx(hKey, lpSubKey, 0, KEY_READ, phkResult);
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD /*lpReserved*/,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName) return ERROR_INVALID_PARAMETER;
  Table& t = TheTable();
  std::lock_guard<zel::CheckedMutex> g(t.lock);
  if (IsRootKey(hKey)) return ERROR_NO_MORE_ITEMS;
  HKEY__* key = FindOpenKey(t, hKey);
  if (!key) return ERROR_INVALID_HANDLE;
  if (dwIndex >= key->values.size()) return ERROR_NO_MORE_ITEMS;
  const REGISTRY_VALUE& v = key->values[dwIndex];
  if (v.name.size() + 1 > *lpcchValueName) return ERROR_MORE_DATA;
  if (lpData && lpcbData && *lpcbData < v.data.size()) {
    *lpcbData = static_cast<DWORD>(v.data.size());
    return ERROR_MORE_DATA;
  }
  std::memcpy(lpValueName, v.name.c_str(), v.name.size() + 1);
  *lpcchValueName = static_cast<DWORD>(v.name.size());
  return CopyData(v, lpType, lpData, lpcbData);
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD /*lpReserved*/, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData) {
  Table& t = TheTable();
  std::lock_guard<zel::CheckedMutex> g(t.lock);
  if (IsRootKey(hKey)) return ERROR_FILE_NOT_FOUND;
  HKEY__* key = FindOpenKey(t, hKey);
  if (!key) return ERROR_INVALID_HANDLE;
  std::string name = lpValueName ? lpValueName : "";
  for (const REGISTRY_VALUE& v : key->values)
    if (EqualNoCase(v.name, name)) return CopyData(v, lpType, lpData, lpcbData);
  return ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY hKey) {
  if (IsRootKey(hKey)) return ERROR_SUCCESS;
  Table& t = TheTable();
  HKEY__* key;
  {
    std::lock_guard<zel::CheckedMutex> g(t.lock);
    key = FindOpenKey(t, hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    t.open.Remove(key);
  }
  delete key;
  return ERROR_SUCCESS;
}

// ---- key table -----------------------------------------------------------------------

REGISTRY_KEY_PROVIDER RegSetKeyProvider(HKEY hRoot, LPCSTR lpSubKey, REGISTRY_KEY_PROVIDER provider) {
  Table& t = TheTable();
  std::lock_guard<zel::CheckedMutex> g(t.lock);
  KeyId id = MakeId(hRoot, lpSubKey ? lpSubKey : "");
  REGISTRY_KEY_PROVIDER previous;
  auto it = t.providers.find(id);
  if (it != t.providers.end()) {
    previous = it->second;
    t.providers.erase(it);
  }
  if (provider) t.providers[id] = provider;
  return previous;
}

REGISTRY_VALUE RegMakeStringValue(const std::string& name, const std::string& text) {
  REGISTRY_VALUE v;
  v.name = name;
  v.type = REG_SZ;
  v.data = text;
  v.data.push_back('\0');
  return v;
}

REGISTRY_VALUE RegMakeMultiStringValue(const std::string& name, const std::vector<std::string>& texts) {
  REGISTRY_VALUE v;
  v.name = name;
  v.type = REG_MULTI_SZ;
  for (const std::string& s : texts) {
    v.data += s;
    v.data.push_back('\0');
  }
  v.data.push_back('\0');
  return v;
}

REGISTRY_VALUE RegMakeDwordValue(const std::string& name, DWORD value) {
  REGISTRY_VALUE v;
  v.name = name;
  v.type = REG_DWORD;
  for (int i = 0; i < 4; ++i) v.data.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return v;
}
