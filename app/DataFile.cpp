// DataFile.cpp - the application's data-file commands: saving the current
// case (physical data, customer data, the selected result item) to an XML
// file and opening one.
//
// In the application (zelapp); operations of CZELMIDApp. Saving writes the
// document to a file beside the target and renames it over the target only
// when it was written whole, so a failed write never destroys the previous
// file. Opening reads into copies of the three records and replaces the
// case only when every record present read without failure.
#include "ZELMIDApp.h"

#include "CustomerData.h"
#include "DialogSupport.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "XmlFile.h"
#include "XmlValues.h"
#include "ZELVORDlg.h"

#include <tinyxml.h>

#include <vector>

namespace {
const char kFilter[] = "XML files (*.xml)|*.xml|All files (*.*)|*.*||";
}  // namespace

BOOL CZELMIDApp::SaveDataFile(CString strPath) {
  if (strPath.IsEmpty()) {
    CFileDialog dlg(FALSE, "xml", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER, Translate(kFilter),
                    AfxGetMainWnd());
    if (dlg.DoModal() != IDOK) return FALSE;
    strPath = dlg.GetPathName();
  }
  CWnd* pOwner = AfxGetMainWnd();
  HWND hOwner = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
  auto fail = [&](LPCTSTR lpszText, DWORD dwError = ERROR_SUCCESS) {
    DoWaitCursor(-1);
    ::MessageBox(hOwner, WithReason(Translate(lpszText), dwError), MessageCaption("Error"), MB_OK | MB_ICONERROR);
    return FALSE;
  };

  DoWaitCursor(1);
  if (m_pMainDlg != nullptr) m_pMainDlg->OnLeavePage();

  TiXmlDocument doc;
  TiXmlElement* pRoot = new TiXmlElement("mid");
  doc.LinkEndChild(pRoot);
  TiXmlElement* pPhysical = new TiXmlElement("physical_data");
  pRoot->LinkEndChild(pPhysical);
  if (!g_PhysicalData.WriteXml(pPhysical)) return fail("Could not save physical data!");
  TiXmlElement* pCustomer = new TiXmlElement("customer_data");
  pRoot->LinkEndChild(pCustomer);
  if (!g_CustomerData.WriteXml(pCustomer)) return fail("Could not save customer data!");
  TiXmlElement* pResult = new TiXmlElement("result_data");
  pRoot->LinkEndChild(pResult);
  // Results sized from other data than the case's stay out of the file: it
  // holds the run's versions and maximum velocity and no result item, as a
  // case saved with no result selected.
  CResultData unsizedResult;
  const CResultData* pResultData = &g_ResultData;
  if (!ResultsFitCase()) {
    unsizedResult.m_strDbVersion = g_ResultData.m_strDbVersion;
    unsizedResult.m_strProgramVersion = g_ResultData.m_strProgramVersion;
    unsizedResult.m_dMaxVelocity = g_ResultData.m_dMaxVelocity;
    pResultData = &unsizedResult;
  }
  if (!pResultData->WriteXml(pResult, TRUE)) return fail("Could not save result data!");

  // A new file beside the old one takes its name only once it is complete.
  CString strError;
  if (!XmlSaveFile(doc, strPath, &strError)) {
    const DWORD dwError = GetLastError();
    m_log.Error("Could not save data to file (%s): %s", strPath.GetString(), strError.GetString());
    return fail("Could not save data to file!", dwError);
  }
  DoWaitCursor(-1);
  return TRUE;
}

BOOL CZELMIDApp::OpenDataFile(CString strPath) {
  if (strPath.IsEmpty()) {
    CFileDialog dlg(TRUE, "xml", nullptr, OFN_FILEMUSTEXIST | OFN_EXPLORER, Translate(kFilter), AfxGetMainWnd());
    if (dlg.DoModal() != IDOK) return FALSE;
    strPath = dlg.GetPathName();
  }
  CWnd* pOwner = AfxGetMainWnd();
  HWND hOwner = pOwner != nullptr ? pOwner->m_hWnd : nullptr;
  auto box = [&](LPCTSTR lpszText, BOOL bError) {
    DoWaitCursor(-1);
    ::MessageBox(hOwner, Translate(lpszText), MessageCaption(bError ? "Error" : "Warning"),
                 MB_OK | (bError ? MB_ICONERROR : MB_ICONWARNING));
    DoWaitCursor(1);
  };

  DoWaitCursor(1);
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, strPath)) {
    box("Could not open file!", TRUE);
    DoWaitCursor(-1);
    return FALSE;
  }
  TiXmlElement* pRoot = doc.RootElement();
  if (pRoot == nullptr || pRoot->ValueStr() != "mid") {
    box("File has unknown structure!", TRUE);
    DoWaitCursor(-1);
    return FALSE;
  }
  TiXmlElement* pPhysical = pRoot->FirstChildElement("physical_data");
  if (pPhysical == nullptr) {
    box("File is missing physical data!", TRUE);
    DoWaitCursor(-1);
    return FALSE;
  }

  // Every record is read first; its boxes follow. Values that are no finite
  // number ("nan", "inf", "1e999") make a case nothing can be sized or
  // reported from, and the program never writes one (a file changed
  // elsewhere or damaged holds it): such a file is refused as one that
  // cannot be read, with no other box, and the case on screen stays.
  const unsigned long nNonFiniteBefore = XmlNonFiniteNumbersRead();
  struct Box {
    LPCTSTR lpszText;
    BOOL bError;
  };
  std::vector<Box> boxes;
  BOOL bResult = TRUE;
  CPhysicalData physical;
  CCustomerData customer;
  CResultData result;
  if (!physical.ReadXml(pPhysical)) {
    boxes.push_back({"Could not read physical data from file!", TRUE});
    bResult = FALSE;
  }
  if (TiXmlElement* pCustomer = pRoot->FirstChildElement("customer_data")) {
    if (!customer.ReadXml(pCustomer)) {
      boxes.push_back({"Could not read customer data from file!", TRUE});
      bResult = FALSE;
    }
  } else {
    boxes.push_back({"File is missing customer data!", FALSE});
  }
  if (TiXmlElement* pResultData = pRoot->FirstChildElement("result_data")) {
    if (!result.ReadXml(pResultData)) {
      boxes.push_back({"Could not read result data from file!", TRUE});
      bResult = FALSE;
    }
  } else {
    boxes.push_back({"File is missing result data!", FALSE});
  }
  if (XmlNonFiniteNumbersRead() != nNonFiniteBefore) {
    m_log.Error("'%s' holds values that are no finite number", strPath.GetString());
    box("Could not open file!", TRUE);
    DoWaitCursor(-1);
    return FALSE;
  }
  for (const Box& b : boxes) box(b.lpszText, b.bError);

  if (bResult) {
    g_PhysicalData = physical;
    g_CustomerData = customer;
    g_ResultData = result;
    m_SizedCase.Remember();
    g_bResultsLoadedFromFile = 1;
    if (m_pMainDlg != nullptr) {
      m_pMainDlg->OnEnterPage();
      // A loaded result is reported as it was saved, whether or not a
      // filter would hide it now.
      const int nSelected = g_ResultData.m_nSelectedItem;
      m_pMainDlg->EnableResultCommands(nSelected >= 0 && nSelected < g_ResultData.GetSize());
    }
  }
  DoWaitCursor(-1);
  return bResult;
}
