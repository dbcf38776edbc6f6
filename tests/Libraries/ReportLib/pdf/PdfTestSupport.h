// PdfTestSupport.h - what the PDF writer's tests share: a fixture that loads
// report templates from text into a scratch folder, exports them, and asks
// tools nobody here wrote about the result (qpdf, mutool, pdftotext,
// pdffonts, pdftoppm); small BMP files made on the spot; the content stream
// of a page of an uncompressed export.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Report.h"
#include "ReportExporterPdf.h"
#include "RunProgram.h"
#include "ScratchDir.h"
#include "TraceLog.h"

namespace pdftest {

struct ToolResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline ToolResult RunTool(const std::vector<std::string>& argv) {
  ToolResult result;
  result.status = testutil::RunProgram(argv, &result.output);
  return result;
}

// A BMP of w x h pixels with 24 or 8 bits per pixel; pixel(x, y) gives the
// colour of the pixel in row y from the top (for 8 bits: its grey level).
template <typename Pixel>
void WriteBmp(const std::string& path, int w, int h, int bits, Pixel pixel) {
  const int stride = ((w * bits / 8) + 3) & ~3;
  const int palette = bits == 8 ? 256 * 4 : 0;
  const int offset = 14 + 40 + palette;
  std::string data(static_cast<size_t>(offset + stride * h), '\0');
  auto put = [&](size_t at, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  data[0] = 'B';
  data[1] = 'M';
  put(2, static_cast<unsigned>(data.size()), 4);
  put(10, static_cast<unsigned>(offset), 4);
  put(14, 40, 4);
  put(18, static_cast<unsigned>(w), 4);
  put(22, static_cast<unsigned>(h), 4);
  put(26, 1, 2);
  put(28, static_cast<unsigned>(bits), 2);
  put(38, 2835, 4);
  put(42, 2835, 4);
  if (bits == 8) {
    put(46, 256, 4);
    for (int i = 0; i < 256; ++i) put(54 + 4 * static_cast<size_t>(i), static_cast<unsigned>(i * 0x010101), 4);
  }
  for (int y = 0; y < h; ++y) {
    size_t row = static_cast<size_t>(offset) + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(stride);
    for (int x = 0; x < w; ++x) {
      COLORREF c = pixel(x, y);
      if (bits == 8) {
        data[row + x] = static_cast<char>(GetRValue(c));
      } else {
        data[row + 3 * x] = static_cast<char>(GetBValue(c));
        data[row + 3 * x + 1] = static_cast<char>(GetGValue(c));
        data[row + 3 * x + 2] = static_cast<char>(GetRValue(c));
      }
    }
  }
  testutil::WriteFile(path, data);
}

// The text between the n-th (from 0) page's "stream\n" and "endstream" of an
// uncompressed export.
inline std::string PageContent(const std::string& pdf, int n) {
  size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = pdf.find("/Type /Page\n", at);
    if (at == std::string::npos) return std::string();
    at += 1;
  }
  size_t begin = pdf.find("stream\n", at);
  if (begin == std::string::npos) return std::string();
  begin += 7;
  size_t end = pdf.find("endstream", begin);
  return end == std::string::npos ? std::string() : pdf.substr(begin, end - begin);
}

inline int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTraceLog::GetInstance()->Open(dir_.file("pdf.log").c_str(), TRACELEVEL_TRACE);
    CTraceLog::GetInstance()->SetLogFormat("$LOGGER|$LEVEL|$MESSAGE");
  }
  void TearDown() override { CTraceLog::GetInstance()->Close(); }

  // Loads the template text (written beside the test's pictures), sets the
  // variables and builds the pages.
  bool Load(CReport& report, const std::string& xml,
            const std::vector<std::pair<std::string, std::string>>& variables = {}) {
    testutil::WriteFile(dir_.file("report.xml"), xml);
    if (!report.LoadFromFile(dir_.file("report.xml").c_str())) return false;
    for (const auto& v : variables) report.SetVariable(v.first.c_str(), v.second.c_str());
    report.BuildPages();
    return true;
  }
  // A report of one A4 page holding the items, with the fonts given.
  static std::string OnePage(
      const std::string& items,
      const std::string& fonts = "<font fontname='Standard' typeface='Arial' fontsize='10pt'/>") {
    return "<report>" + fonts + "<page width='2100' height='2970'>" + items + "</page></report>";
  }
  // Exports into the scratch folder and returns the file's bytes; empty
  // when Export failed.
  std::string Export(CReport& report, bool compress, const std::string& name = "out.pdf") {
    path_ = dir_.file(name);
    CReportExporterPdf writer;
    if (!writer.Export(&report, path_.c_str(), compress ? TRUE : FALSE)) return std::string();
    return testutil::ReadFile(path_);
  }
  // qpdf finds no fault and mutool draws every page without a warning.
  void ExpectValid(const std::string& path) {
    ToolResult qpdf = RunTool({"qpdf", "--check", path});
    EXPECT_EQ(qpdf.status, 0) << qpdf.output;
    EXPECT_NE(qpdf.output.find("No syntax or stream encoding errors found"), std::string::npos) << qpdf.output;
    EXPECT_EQ(qpdf.output.find("WARNING"), std::string::npos) << qpdf.output;
    ToolResult draw = RunTool({"mutool", "draw", "-q", "-o", dir_.file("draw%d.png"), "-r", "36", path});
    EXPECT_EQ(draw.status, 0) << draw.output;
    // This mutool is built without colour management and says so for every
    // file; anything else it says is about the file.
    std::string said = draw.output;
    const std::string icc = "warning: ICC support is not available\n";
    for (size_t at; (at = said.find(icc)) != std::string::npos;) said.erase(at, icc.size());
    EXPECT_EQ(said, "") << draw.output;
  }
  std::string Text(const std::string& path) { return RunTool({"pdftotext", path, "-"}).output; }
  std::string Log() { return testutil::ReadFile(dir_.file("pdf.log")); }

  testutil::ScratchDir dir_;
  std::string path_;
};

}  // namespace pdftest
