// FontTestSupport.h - what the font metric tests share: a fixture with the
// log in a scratch folder, TMPDIR and XDG_DATA_HOME pointed there and the
// process-wide face maps emptied; the fontTools oracles; byte-level edits of
// font files for the damaged-file cases.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PdfFont.h"
#include "PdfGlyphNames.h"
#include "RunProgram.h"
#include "ScratchDir.h"
#include "TraceLog.h"

namespace fonttest {

inline std::string DataPath(const std::string& name) { return std::string(ZEL_TEST_DATA_DIR) + "/" + name; }

const char kUrwFolder[] = "/usr/share/fonts/type1/urw-base35/";
const char kFontsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
const char kType1Key[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts";

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveEnv("TMPDIR");
    SaveEnv("XDG_DATA_HOME");
    setenv("TMPDIR", dir_.path().c_str(), 1);
    setenv("XDG_DATA_HOME", dir_.file("data").c_str(), 1);
    CTraceLog::GetInstance()->Open(dir_.file("font.log").c_str(), TRACELEVEL_TRACE);
    CTraceLog::GetInstance()->SetLogFormat("$LOGGER|$LEVEL|$MESSAGE");
    g_mapTrueTypeFontFiles.RemoveAll();
    g_mapType1FontFiles.RemoveAll();
  }
  void TearDown() override {
    for (auto& k : replacedKeys_) RegSetKeyProvider(HKEY_LOCAL_MACHINE, k.first.c_str(), k.second);
    replacedKeys_.clear();
    CTraceLog::GetInstance()->Close();
    g_mapTrueTypeFontFiles.RemoveAll();
    g_mapType1FontFiles.RemoveAll();
    for (auto& e : savedEnv_) {
      if (e.second.first)
        setenv(e.first.c_str(), e.second.second.c_str(), 1);
      else
        unsetenv(e.first.c_str());
    }
  }
  // Makes a key under HKEY_LOCAL_MACHINE answer with these values until the
  // test ends.
  void ReplaceKey(const char* path, const std::vector<REGISTRY_VALUE>& values) {
    REGISTRY_KEY_PROVIDER previous = RegSetKeyProvider(HKEY_LOCAL_MACHINE, path, [values] { return values; });
    if (!replacedKeys_.count(path)) replacedKeys_[path] = previous;
  }
  void RemoveKey(const char* path) {
    REGISTRY_KEY_PROVIDER previous = RegSetKeyProvider(HKEY_LOCAL_MACHINE, path, REGISTRY_KEY_PROVIDER());
    if (!replacedKeys_.count(path)) replacedKeys_[path] = previous;
  }
  // The log lines written so far (without the START line).
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines = testutil::SplitLines(testutil::ReadFile(dir_.file("font.log")));
    if (!lines.empty() && lines[0].find("START") != std::string::npos) lines.erase(lines.begin());
    return lines;
  }
  bool LogHas(const std::string& text) const {
    for (const std::string& l : LogLines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // The fonts folder of the shell (XDG_DATA_HOME/fonts), made on demand.
  std::string FontsFolder() const {
    std::string data = dir_.file("data");
    std::string fonts = data + "/fonts";
    mkdir(data.c_str(), 0700);
    mkdir(fonts.c_str(), 0700);
    return fonts;
  }
  // The files in the scratch folder whose names start with the prefix.
  int CountFiles(const std::string& prefix) const {
    int n = 0;
    if (DIR* d = opendir(dir_.path().c_str())) {
      while (struct dirent* e = readdir(d))
        if (std::string(e->d_name).compare(0, prefix.size(), prefix) == 0) ++n;
      closedir(d);
    }
    return n;
  }

  testutil::ScratchDir dir_;

 private:
  void SaveEnv(const char* name) {
    const char* v = std::getenv(name);
    savedEnv_[name] = std::make_pair(v != nullptr, std::string(v ? v : ""));
  }
  std::map<std::string, std::pair<bool, std::string>> savedEnv_;
  std::map<std::string, REGISTRY_KEY_PROVIDER> replacedKeys_;
};

// One block of an oracle's output: "key value..." lines, the repeated keys
// ("name", "code", "kern") kept in order.
struct OracleBlock {
  std::map<std::string, std::vector<std::string>> fields;
  std::vector<std::vector<std::string>> repeated;
  std::string Get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() || it->second.empty() ? std::string() : it->second[0];
  }
  int Int(const std::string& key, size_t i = 0) const {
    auto it = fields.find(key);
    return it == fields.end() || i >= it->second.size() ? -99999 : std::atoi(it->second[i].c_str());
  }
};

// The font box against an oracle's "box left bottom right top".
inline void ExpectFontBox(const CPdfFont& font, const OracleBlock& o) {
  EXPECT_EQ(font.m_rcFontBox.left, o.Int("box", 0));
  EXPECT_EQ(font.m_rcFontBox.bottom, o.Int("box", 1));
  EXPECT_EQ(font.m_rcFontBox.right, o.Int("box", 2));
  EXPECT_EQ(font.m_rcFontBox.top, o.Int("box", 3));
}

// Runs data/<script> with the system's python (the one that has fontTools)
// on the files; one block per file.
inline std::vector<OracleBlock> RunOracle(const std::string& script, const std::vector<std::string>& files) {
  std::vector<std::string> argv = {"/usr/bin/python3", DataPath(script)};
  argv.insert(argv.end(), files.begin(), files.end());
  std::vector<OracleBlock> blocks;
  std::string out;
  if (testutil::RunProgram(argv, &out, testutil::Output::kStdout) != 0) return blocks;
  std::istringstream in(out);
  std::string line;
  OracleBlock block;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, w;
    words >> key;
    std::vector<std::string> values;
    while (words >> w) values.push_back(w);
    if (key == "end") {
      blocks.push_back(block);
      block = OracleBlock();
    } else if (key == "name" || key == "code" || key == "kern") {
      values.insert(values.begin(), key);
      block.repeated.push_back(values);
    } else {
      block.fields[key] = values;
    }
  }
  return blocks;
}

// The Unicode value Windows gives a 1252 byte (the undefined ones map to
// U+0081 and so on).
inline int Cp1252ToUnicodeValue(int code) {
  static const int k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  return (code >= 0x80 && code < 0xA0) ? k80[code - 0x80] : code;
}

// ---- byte edits -----------------------------------------------------------------------
typedef std::string Bytes;

inline void PutU16BE(Bytes& b, size_t off, unsigned v) {
  b[off] = static_cast<char>((v >> 8) & 0xFF);
  b[off + 1] = static_cast<char>(v & 0xFF);
}
inline void PutU32BE(Bytes& b, size_t off, unsigned long v) {
  PutU16BE(b, off, static_cast<unsigned>(v >> 16));
  PutU16BE(b, off + 2, static_cast<unsigned>(v & 0xFFFF));
}
inline unsigned GetU16BE(const Bytes& b, size_t off) {
  return (static_cast<unsigned char>(b[off]) << 8) | static_cast<unsigned char>(b[off + 1]);
}
inline unsigned long GetU32BE(const Bytes& b, size_t off) {
  return (static_cast<unsigned long>(GetU16BE(b, off)) << 16) | GetU16BE(b, off + 2);
}
inline void PutU16LE(Bytes& b, size_t off, unsigned v) {
  b[off] = static_cast<char>(v & 0xFF);
  b[off + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void PutU32LE(Bytes& b, size_t off, unsigned long v) {
  PutU16LE(b, off, static_cast<unsigned>(v & 0xFFFF));
  PutU16LE(b, off + 2, static_cast<unsigned>(v >> 16));
}
inline unsigned GetU16LE(const Bytes& b, size_t off) {
  return static_cast<unsigned char>(b[off]) | (static_cast<unsigned char>(b[off + 1]) << 8);
}
inline unsigned long GetU32LE(const Bytes& b, size_t off) {
  return GetU16LE(b, off) | (static_cast<unsigned long>(GetU16LE(b, off + 2)) << 16);
}

// The directory record (offset of the record) of a TrueType table; 0 when absent.
inline size_t TableRecord(const Bytes& b, const std::string& tag) {
  unsigned n = GetU16BE(b, 4);
  for (unsigned i = 0; i < n; ++i)
    if (b.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
  return 0;
}
inline size_t TableOffset(const Bytes& b, const std::string& tag) {
  size_t r = TableRecord(b, tag);
  return r ? GetU32BE(b, r + 8) : 0;
}
// The offset in the file of the cmap subtable of a platform and encoding.
inline size_t CmapSubtable(const Bytes& b, unsigned platform, unsigned encoding) {
  size_t cmap = TableOffset(b, "cmap");
  unsigned n = GetU16BE(b, cmap + 2);
  for (unsigned i = 0; i < n; ++i) {
    size_t r = cmap + 4 + 8 * i;
    if (GetU16BE(b, r) == platform && GetU16BE(b, r + 2) == encoding) return cmap + GetU32BE(b, r + 4);
  }
  return 0;
}

}  // namespace fonttest
