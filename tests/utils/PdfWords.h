// PdfWords.h - the words of a PDF as pdftotext -bbox reads them, with their
// boxes, for the tests that judge where printed and exported texts land.
//
// Shared test helper (tests/utils).
#pragma once

#include <cstring>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunProgram.h"
#include "ScratchDir.h"

namespace testutil {

// A word of pdftotext -bbox, in points from the page's top-left corner.
struct PdfWord {
  double xMin, yMin, xMax, yMax;
  std::string text;  // Latin-1, as the report's texts
};

// A number attribute of a tag, read with a decimal point whatever the
// program's locale.
inline double Attribute(const std::string& tag, const char* name) {
  const size_t at = tag.find(std::string(name) + "=\"");
  if (at == std::string::npos) return -1;
  std::istringstream in(tag.substr(at + std::strlen(name) + 2));
  in.imbue(std::locale::classic());
  double value = -1;
  in >> value;
  return value;
}

inline std::string Unescape(std::string s) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& e : kEntities)
    for (size_t at = s.find(e.first); at != std::string::npos; at = s.find(e.first, at + 1))
      s.replace(at, std::strlen(e.first), e.second);
  return s;
}

// The words of every page of the PDF (scratch: a file for pdftotext's
// output).
inline std::vector<std::vector<PdfWord>> ReadWords(const std::string& pdf, const std::string& scratch) {
  std::vector<std::vector<PdfWord>> pages;
  RunProgram({"pdftotext", "-bbox", "-enc", "Latin1", pdf, scratch});
  std::istringstream in(ReadFile(scratch));
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos) pages.emplace_back();
    const size_t open = line.find("<word ");
    if (open == std::string::npos || pages.empty()) continue;
    const size_t close = line.find('>', open);
    const size_t end = line.find("</word>", close);
    const std::string tag = line.substr(open, close - open);
    pages.back().push_back(PdfWord{Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                                   Attribute(tag, "yMax"), Unescape(line.substr(close + 1, end - close - 1))});
  }
  return pages;
}

}  // namespace testutil
