// fuzz_report.cpp - libFuzzer target: an arbitrary report template read the
// way the program reads one (the XML helpers, white space condensed), its
// pages built with a few table variables set, exported as PDF (the content
// compressed or not by the first byte) and drawn page by page into a memory
// device. The input is the flag byte, the template, and after the first
// zero byte the bytes of the file "picture" beside the template, which its
// picture elements may name. Attribute values, texts, markup, names, fonts
// and the structure are left as they come. A template that loaded is saved,
// read again and saved once more: both saves give the same text.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "Report.h"
#include "ReportExporterPdf.h"
#include "XmlFile.h"
#include "win/BitmapSeams.h"

namespace {

// The folder beside the template: one per process, holding "picture".
const std::string& TemplateFolder() {
  static const std::string folder = [] {
    std::string f = fuzz::InputPath(".report");
    mkdir(f.c_str(), 0700);
    return f + "/";
  }();
  return folder;
}

// Every page drawn into a small memory bitmap (24 dpi keeps an A4 page
// below 200 x 300 pixels).
void DrawPages(CReport& report) {
  CDC dc;
  dc.Attach(TestSeams::CreateMemoryDCWithResolution(24, 24));
  CBitmap bitmap;
  bitmap.Attach(CreateCompatibleBitmap(dc, 200, 300));
  CBitmap* old = dc.SelectObject(&bitmap);
  for (int p = 0; p < report.GetPageCount(); ++p) report.DrawPage(&dc, p, nullptr, 1.0, FALSE);
  dc.SelectObject(old);
  dc.DeleteDC();
}

// The template as the report saves it: what it saves reads back, and saves
// as the same text.
std::string Saved(CReport& report) {
  TiXmlElement element("report");
  if (!report.Save(&element)) return std::string();
  TiXmlPrinter printer;
  element.Accept(&printer);
  return printer.CStr();
}

void CheckSavedReadsBack(CReport& report) {
  const std::string text = Saved(report);
  if (text.empty()) return;
  TiXmlDocument doc;
  CReport again;
  again.m_basedir = report.m_basedir;
  if (!XmlParseText(doc, text.data(), text.size(), TIXML_DEFAULT_ENCODING, nullptr, TRUE) ||
      !again.Load(doc.FirstChildElement("report"))) {
    std::fprintf(stderr, "report: the saved template does not read:\n%s\n", text.c_str());
    std::abort();
  }
  const std::string second = Saved(again);
  if (second != text) {
    std::fprintf(stderr, "report: the saved template reads back differently:\n%s\n---\n%s\n", text.c_str(),
                 second.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Pictures of more than a few million pixels are refused by the image
  // readers: decoding them takes seconds under the sanitizers and reaches
  // nothing new.
  static bool limited = (setenv("QT_IMAGEIO_MAXALLOC", "16", 0), true);
  (void)limited;
  if (size == 0) return 0;
  const BOOL compress = (data[0] & 1) != 0;
  const char* text = reinterpret_cast<const char*>(data) + 1;
  const void* zero = std::memchr(text, 0, size - 1);
  const size_t textSize = zero != nullptr ? static_cast<const char*>(zero) - text : size - 1;
  const std::string picture = TemplateFolder() + "picture";
  if (zero != nullptr) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text) + textSize + 1;
    fuzz::WriteFile(picture, bytes, size - 1 - textSize - 1);
  } else {
    unlink(picture.c_str());
  }
  // Each picture element decodes the picture file anew (a second or more
  // for some under the sanitizers): a template of more than a few, as
  // copying elements makes them, reaches nothing new.
  int pictures = 0;
  for (const char* p = text; pictures <= 4; p += 8, ++pictures) {
    p = static_cast<const char*>(memmem(p, static_cast<size_t>(text + textSize - p), "<picture", 8));
    if (p == nullptr) break;
  }
  if (pictures > 4) return 0;
  TiXmlDocument doc;
  if (!XmlParseText(doc, text, textSize, TIXML_DEFAULT_ENCODING, nullptr, TRUE)) return 0;
  TiXmlElement* root = doc.FirstChildElement("report");
  if (root == nullptr) return 0;
  CReport report;
  report.m_basedir = TemplateFolder().c_str();
  if (!report.Load(root)) return 0;
  CheckSavedReadsBack(report);
  report.SetVariable("TITLE", "Fuzz <b>run</b> (1)");
  report.SetVariable("T.name.1", "First");
  report.SetVariable("T.flag.1", "A");
  report.BuildPages();
  CReportExporterPdf writer;
  writer.Export(&report, fuzz::InputPath(".pdf").c_str(), compress);
  DrawPages(report);
  return 0;
}
