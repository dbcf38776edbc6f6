// ReportTestSupport.h - loading a report document from template text for the
// report library's tests.
#pragma once

#include "Report.h"
#include "ReportItem.h"
#include "ReportPage.h"

#include <tinyxml.h>

#include <sys/stat.h>

#include <string>

namespace reporttest {

// Loads the "report" element of the XML text into the report.
inline bool LoadText(CReport& report, const std::string& xml) {
  TiXmlDocument doc;
  doc.Parse(xml.c_str());
  if (doc.Error()) return false;
  return report.Load(doc.FirstChildElement("report")) != FALSE;
}

// A report of one page holding the given elements.
inline std::string OnePage(const std::string& items, const std::string& pageAttributes = "width='2100' height='2970'") {
  return "<report><font fontname='Standard' typeface='Arial' fontsize='10pt'/><page " + pageAttributes + ">" + items +
         "</page></report>";
}

// The first item of the first template page.
inline CReportItem* FirstItem(CReport& report) {
  if (report.m_templates.GetSize() == 0 || report.m_templates[0]->m_items.GetSize() == 0) return nullptr;
  return report.m_templates[0]->m_items[0];
}

// The folder of the tests' grabs, made by whichever test needs it first.
inline std::string PngDir() {
  const std::string dir = std::string(ZEL_BINARY_DIR) + "/report-png";
  mkdir(dir.c_str(), 0755);
  return dir;
}

}  // namespace reporttest
