// ReportOutput.cpp - the application's report commands: the sizing report
// of the selected result printed (with the printer dialog from the menu, on
// the default printer from the toolbar), exported as PDF, or sent by e-mail
// with the case's data file through the desktop mail client.
//
// In the application (zelapp); operations of CZELMIDApp. Every temporary
// file a command makes is deleted before the command returns, also when it
// stops early, and a mail goes out only with both attachments written.
#include "ZELMIDApp.h"

#include "DialogSupport.h"
#include "GraphMarkers.h"
#include "MailText.h"
#include "PhysicalData.h"
#include "ReportExporterPdf.h"
#include "ResultData.h"
#include "SimpleMapiMessage.h"
#include "SimpleMapiSession.h"
#include "ZELMIDReport.h"
#include "ZELVORDlg.h"
#include "resource.h"

namespace {
// The raw-data resource of the program itself as text, also while a
// language resource module is loaded (the sizing template is never taken
// from a module); empty when it is missing or empty.
CString ReadTemplateResource(UINT nId) {
  CString strName;
  strName.Format("#%u", nId);
  CString strText;
  GetResourceText(nullptr, strName, RT_RCDATA, strText);
  return strText;
}

// A file that exists and holds at least one byte.
BOOL HasContent(const CString& strPath) {
  CFile file;
  return file.Open(strPath, CFile::modeRead | CFile::typeBinary) && file.GetLength() > 0;
}

// Deletes the temporary file when the scope ends, however it ends.
class CTempFileGuard {
 public:
  explicit CTempFileGuard(const CString& strPath) : m_strPath(strPath) {}
  ~CTempFileGuard() {
    if (!m_strPath.IsEmpty()) ::DeleteFile(m_strPath);
  }
  CTempFileGuard(const CTempFileGuard&) = delete;
  CTempFileGuard& operator=(const CTempFileGuard&) = delete;

 private:
  CString m_strPath;
};

// The result commands' whole predicate, CZELVORDlg::ResultCommandsEnabled,
// as the menu and the toolbar show it; FALSE without the main dialog.
BOOL ResultCommandsEnabled() {
  CZELVORDlg* pMain = theApp.m_pMainDlg;
  return pMain != nullptr && pMain->ResultCommandsEnabled();
}
}  // namespace

void CZELMIDApp::OnFilePrintMenu() { OutputReport(IDR_SIZING_REPORT, FALSE, FALSE, CString()); }
void CZELMIDApp::OnFilePrintToolbar() { OutputReport(IDR_SIZING_REPORT, TRUE, FALSE, CString()); }
void CZELMIDApp::OnFilePdf() { OutputReport(IDR_SIZING_REPORT, FALSE, TRUE, CString()); }

BOOL CZELMIDApp::LoadReport(UINT nTemplateId, const CResultItem& item, CZELMIDReport& report) {
  CWnd* pMain = AfxGetMainWnd();
  HWND hMain = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
  auto fail = [&](HWND hOwner, LPCTSTR lpszText, const CString& strCaption, UINT nStyle) {
    ::MessageBox(hOwner, Translate(lpszText), strCaption, MB_OK | MB_ICONERROR | nStyle);
    return FALSE;
  };
  const CString strTemplate = ReadTemplateResource(nTemplateId);
  if (strTemplate.IsEmpty()) return fail(nullptr, "Could not load report.", Translate("Error"), 0);

  CString strReportFile;
  if (!MakeTempFileName(strReportFile, "mid_rpt_"))
    return fail(nullptr, "Could not create temporary file.\nAborting.", Translate("Error"), 0);
  // The name step made the file empty; it goes whichever way the command ends.
  CTempFileGuard reportFileGuard(strReportFile);
  try {
    CStdioFile file(strReportFile, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString(ExpandGraphMarkers(strTemplate, item, m_log));
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
    return fail(hMain, "Could not create report file!", MessageCaption("Error"), MB_TASKMODAL);
  }
  if (!report.LoadFromFile(strReportFile))
    return fail(hMain, "Could not open report!", MessageCaption("Error"), MB_TASKMODAL);
  report.FillVariables(g_PhysicalData, item, GetLanguage());
  return TRUE;
}

BOOL CZELMIDApp::OutputReport(UINT nTemplateId, BOOL bNoPrintDialog, BOOL bPdf, CString strPdfPath) {
  // The commands run only as the menu and the toolbar offer them: nothing
  // selected or offered, or a result of other data than the case's, is
  // nothing to report.
  TakeShownValues();
  if (!ResultCommandsEnabled()) return FALSE;
  const CResultItem item = g_ResultData[g_ResultData.m_nSelectedItem];
  CZELMIDReport report;
  if (!LoadReport(nTemplateId, item, report)) return FALSE;

  const CString strDocumentName = Translate("ZEL EMF");
  if (!bPdf) {
    if (bNoPrintDialog) return report.PrintDefault(strDocumentName, TRUE);
    return report.Print(strDocumentName, TRUE, nullptr, TRUE);
  }
  CWnd* pMain = AfxGetMainWnd();
  if (strPdfPath.IsEmpty()) {
    CFileDialog dlg(FALSE, "pdf", nullptr, OFN_OVERWRITEPROMPT, Translate("pdf_save_filter"), pMain);
    if (dlg.DoModal() == IDOK) strPdfPath = dlg.GetPathName();
  }
  if (strPdfPath.IsEmpty()) return FALSE;
  report.BuildPages();
  CReportExporterPdf exporter;
  if (!exporter.Export(&report, strPdfPath, TRUE)) {
    ::MessageBox(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr,
                 WithReason(Translate("Could not export report to PDF!"), exporter.GetWriteError()),
                 MessageCaption("Error"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return FALSE;
  }
  return TRUE;
}

void CZELMIDApp::OnFileEmail() {
  TakeShownValues();
  if (!ResultCommandsEnabled()) return;

  CSimpleMapiSession session;
  DoWaitCursor(1);
  auto fail = [&](LPCTSTR lpszText, const CString& strCaption, UINT nStyle) {
    DoWaitCursor(-1);
    ::MessageBox(nullptr, Translate(lpszText), strCaption, MB_OK | MB_ICONERROR | nStyle);
  };
  if (!session.IsLoaded()) {
    TRACE_LOCATION(m_log).Error("no mapi");
    return fail("No email client was found.\nSending of emails is not possible.", MessageCaption("Mail errors"),
                MB_TASKMODAL);
  }
  if (!session.IsLoggedOn() && !session.LogonShared(FALSE) && !session.Logon(CString(), CString(), nullptr, FALSE)) {
    TRACE_LOCATION(m_log).Error("no mapi login");
    return fail("The login to the email client failed.\nCannot send the message.", MessageCaption("Mail errors"),
                MB_TASKMODAL);
  }

  CSimpleMapiMessage message;
  message.AddRecipients(Translate("Insert recipient here"), CSimpleMapiMessage::TO);
  message.m_strSubject = "ZEL EMF";
  ReadMailTextFile(CString(GetAppDirectory()) + MailTextFileName(GetLanguage()), message.m_strSubject,
                   message.m_strNoteText);

  CString strXmlFile;
  CString strPdfFile;
  const BOOL bXmlName = MakeTempFileName(strXmlFile, "mid_xml_");
  CTempFileGuard xmlGuard(bXmlName ? strXmlFile : CString());
  const BOOL bPdfName = bXmlName && MakeTempFileName(strPdfFile, "mid_pdf_");
  CTempFileGuard pdfGuard(bPdfName ? strPdfFile : CString());
  if (!bPdfName) return fail("Could not create temporary file.\nAborting.", Translate("Error"), 0);

  // Both show their own boxes when they fail; a mail without its
  // attachments is not worth handing over.
  if (!SaveDataFile(strXmlFile) || !HasContent(strXmlFile)) {
    DoWaitCursor(-1);
    return;
  }
  if (!OutputReport(IDR_SIZING_REPORT, FALSE, TRUE, strPdfFile) || !HasContent(strPdfFile)) {
    DoWaitCursor(-1);
    return;
  }

  message.m_arrAttachmentPaths.Add(strXmlFile);
  message.m_arrAttachmentTitles.Add(CString("ZEL EMF") + ".xml");
  message.m_arrAttachmentPaths.Add(strPdfFile);
  message.m_arrAttachmentTitles.Add(CString("ZEL EMF") + ".pdf");
  if (!session.Send(message, FALSE, TRUE, AfxGetMainWnd(), FALSE)) {
    fail("Errors occured during the sending of the email.\nCould not send the message.", MessageCaption("Mail errors"),
         MB_TASKMODAL);
    return;
  }
  DoWaitCursor(-1);
}
