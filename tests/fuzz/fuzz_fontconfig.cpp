// fuzz_fontconfig.cpp - libFuzzer target: fontconfig's answers about the
// installed fonts, one pattern a line in fontconfig's own name syntax
// ("Family:style=Bold:file=/x.ttf:fontformat=TrueType:index=0"; a file
// beginning "@/" lies in the font tests' data folder), read into the
// registry's font keys as the platform reads fontconfig's list, and the
// keys then read by the PDF writer's font lookups. Checked: every TrueType
// value is a face with its "(TrueType)" suffix naming a listed file, and
// the lookup finds each face a value names within the lookup's buffers; a
// Type 1 value names a PFM file beside a listed Type 1 font or in the fonts
// folder, and the lookup finds that file by its PostScript name.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "PdfGlyphNames.h"
#include "PdfPfmFont.h"
#include "PdfTtfFont.h"
#include "Registry_p.h"
#include "ScratchDir.h"
#include "SystemName_p.h"

namespace {

const char kFontsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
const char kType1Key[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts";
const size_t kLookupBuffer = 259;  // the lookups' name and data buffers, terminating zero included

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fontconfig: %s: %s\n", what, detail.c_str());
  std::abort();
}

// The font tests' data folder for a file "@/name".
void PlaceFile(FcPattern* p) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || file == nullptr || file[0] != '@' || file[1] != '/')
    return;
  const std::string placed =
      std::string(ZEL_SOURCE_DIR "/tests/Libraries/ReportLib/fonts/data") + (reinterpret_cast<char*>(file) + 1);
  FcPatternDel(p, FC_FILE);
  FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(placed.c_str()));
}

// The texts of a REG_MULTI_SZ value.
std::vector<std::string> Texts(const REGISTRY_VALUE& v) {
  std::vector<std::string> texts;
  for (size_t start = 0; start < v.data.size();) {
    const size_t end = v.data.find('\0', start);
    if (end == std::string::npos || end == start) break;
    texts.push_back(v.data.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

// Without white space at either end, as the lookup keys its faces.
std::string Trimmed(const std::string& s) {
  const char* const kSpace = " \t\n\v\f\r";
  const size_t b = s.find_first_not_of(kSpace), e = s.find_last_not_of(kSpace);
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testutil::ScratchDir* fonts = [] {
    // An empty fonts folder of the shell: only the listed fonts count.
    auto* dir = new testutil::ScratchDir;
    setenv("XDG_DATA_HOME", dir->path().c_str(), 1);
    return dir;
  }();
  (void)fonts;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<zelfonts::FontFile> list;
  std::set<std::string> files;
  for (size_t start = 0; start < text.size() && list.size() < 64;) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find('\0') != std::string::npos) continue;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(line.c_str()));
    if (p == nullptr) continue;
    PlaceFile(p);
    zelfonts::FontFile f;
    if (zelfonts::ReadFontPattern(p, &f)) {
      list.push_back(f);
      std::string name;  // the program's name of the file, as the values give it
      if (posixkernel::ProgramName(f.file, &name)) files.insert(name);
    }
    FcPatternDestroy(p);
  }
  const std::vector<REGISTRY_VALUE> trueType = zelfonts::TrueTypeFontValues(list);
  const std::vector<REGISTRY_VALUE> type1 = zelfonts::Type1FontValues(list);

  REGISTRY_KEY_PROVIDER oldFonts = RegSetKeyProvider(HKEY_LOCAL_MACHINE, kFontsKey, [&trueType] { return trueType; });
  REGISTRY_KEY_PROVIDER oldType1 = RegSetKeyProvider(HKEY_LOCAL_MACHINE, kType1Key, [&type1] { return type1; });
  g_mapTrueTypeFontFiles.RemoveAll();
  g_mapType1FontFiles.RemoveAll();
  const std::string suffix = " (TrueType)";
  for (const REGISTRY_VALUE& v : trueType) {
    if (v.type != REG_SZ || v.data.empty() || v.data.back() != '\0') Fail("a TrueType value that is no text", v.name);
    if (v.name.size() <= suffix.size() || v.name.compare(v.name.size() - suffix.size(), suffix.size(), suffix) != 0)
      Fail("a TrueType value without its suffix", v.name);
    const std::string file = v.data.substr(0, v.data.size() - 1);
    if (!files.count(file)) Fail("a TrueType value naming a file not listed", file);
    if (v.name.size() >= kLookupBuffer || v.data.size() > kLookupBuffer) continue;
    const std::string face = Trimmed(v.name.substr(0, v.name.rfind('(')));
    CPdfTtfFont font;
    CString found;
    if (!face.empty() && !font.FindFontFile(face.c_str(), found)) Fail("the lookup does not find a listed face", face);
  }
  for (const REGISTRY_VALUE& v : type1) {
    const std::vector<std::string> texts = Texts(v);
    if (v.type != REG_MULTI_SZ || texts.size() < 2 || texts[0] != "T") Fail("a Type 1 value of another form", v.name);
    const std::string& pfm = texts[1];
    if (pfm.size() < 4 || (pfm.compare(pfm.size() - 4, 4, ".pfm") != 0 && pfm.compare(pfm.size() - 4, 4, ".PFM") != 0 &&
                           pfm.compare(pfm.size() - 4, 4, ".Pfm") != 0))
      Fail("a Type 1 value naming no PFM file", pfm);
    if (v.name.size() >= kLookupBuffer || v.data.size() > kLookupBuffer) continue;
    const CString name = CPdfPfmFont::ReadPostScriptName(pfm.c_str());
    CPdfPfmFont font;
    CString found;
    if (!name.IsEmpty() && !font.FindPfmFile(name, found)) Fail("the lookup does not find a listed PFM file", pfm);
  }
  RegSetKeyProvider(HKEY_LOCAL_MACHINE, kFontsKey, oldFonts);
  RegSetKeyProvider(HKEY_LOCAL_MACHINE, kType1Key, oldType1);
  g_mapTrueTypeFontFiles.RemoveAll();
  g_mapType1FontFiles.RemoveAll();
  return 0;
}
