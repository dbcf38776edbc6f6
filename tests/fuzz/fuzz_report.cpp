// fuzz_report.cpp - libFuzzer target: an arbitrary report template read the
// way the program reads one (the XML helpers, white space condensed), its
// pages built with a few table variables set, and exported as PDF, the
// content compressed or not by the first byte. Attribute values, texts,
// markup, names, fonts and the structure are left as they come.
#include <string>

#include "FuzzInput.h"
#include "Report.h"
#include "ReportExporterPdf.h"
#include "XmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  BOOL compress = (data[0] & 1) != 0;
  TiXmlDocument doc;
  if (!XmlParseText(doc, reinterpret_cast<const char*>(data) + 1, size - 1, TIXML_DEFAULT_ENCODING, nullptr, TRUE))
    return 0;
  TiXmlElement* root = doc.FirstChildElement("report");
  if (root == nullptr) return 0;
  CReport report;
  if (!report.Load(root)) return 0;
  report.SetVariable("TITLE", "Fuzz <b>run</b> (1)");
  report.SetVariable("T.name.1", "First");
  report.SetVariable("T.flag.1", "A");
  report.BuildPages();
  CReportExporterPdf writer;
  writer.Export(&report, fuzz::InputPath(".pdf").c_str(), compress);
  return 0;
}
