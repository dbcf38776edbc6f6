// ZELVORDlg.cpp - the main dialog: pages, toolbar, menu, translation and
// the result commands' state.
//
// In the application (zelapp).
#include "ZELVORDlg.h"

#include "ResultData.h"
#include "TraceLog.h"
#include "ZELMIDApp.h"
#include "qnToolBar.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CZELVORDlg, qnBaseDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_MENU, &CZELVORDlg::OnUpdateResultCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_TOOLBAR, &CZELVORDlg::OnUpdateResultCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_EMAIL, &CZELVORDlg::OnUpdateResultCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_PDF, &CZELVORDlg::OnUpdateResultCommand)
END_MESSAGE_MAP()

namespace {
// The toolbar, left to right. page: 0 none, 1 fluid, 2 results, 3
// configuration.
struct ButtonRow {
  const char* label;
  UINT command;
  UINT icon;
  BOOL separator;
  int page;
};
const ButtonRow kButtons[] = {
    {"Open", ID_FILE_OPEN, IDI_OPEN, FALSE, 0},
    {"Save", ID_FILE_SAVE, IDI_SAVE, FALSE, 0},
    {"Print", ID_FILE_PRINT_TOOLBAR, IDI_PRINT, TRUE, 0},
    {"Email", ID_FILE_EMAIL, IDI_EMAIL, FALSE, 0},
    {"PDF", ID_FILE_PDF, IDI_PDF, FALSE, 0},
    {"Fluid data", 100, IDI_FLUID_DATA, TRUE, 1},
    {"Calculate meters", 101, IDI_CALCULATE, FALSE, 2},
    {"Configuration", 102, IDI_CONFIGURATION, TRUE, 3},
};
}  // namespace

CZELVORDlg::CZELVORDlg(CWnd* pParent)
    : qnBaseDialog(IDD_ZELMID_DIALOG, pParent, FALSE),
      m_log(CTraceLog::GetInstance()->GetLogger("CZELVORDlg", TRACELEVEL_PARENT)),
      m_PageFluid(nullptr),
      m_PageResults(nullptr),
      m_PageConfiguration(nullptr),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_bResultOffered(FALSE) {}

CZELVORDlg::~CZELVORDlg() = default;

BOOL CZELVORDlg::OnInitDialog() {
  qnBaseDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  m_PageFluid.Create(IDD_PAGE_FLUID, this);
  m_PageResults.Create(IDD_PAGE_RESULTS, this);
  m_PageConfiguration.Create(IDD_PAGE_CONFIG, this);
  m_arrPages.Add(&m_PageFluid);
  m_arrPages.Add(&m_PageResults);
  m_arrPages.Add(&m_PageConfiguration);
  // Hidden explicitly: the window layer would otherwise show a child that
  // was never shown together with its parent.
  for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i) m_arrPages[i]->ShowWindow(SW_HIDE);

  Retranslate();
  SetActivePage(&m_PageFluid);
  CSize size = GetPagesSize(TRUE);
  InitLayout(size.cx, size.cy);

  theApp.ResetAllData();
  theApp.HideSplash();
  return TRUE;
}

void CZELVORDlg::Retranslate() {
  theApp.TranslateDialog(IDD_ZELMID_DIALOG, this);
  theApp.TranslateMenu(IDR_MAIN_MENU, GetMenu());
  DrawMenuBar();
  m_PageFluid.Retranslate();
  m_PageResults.Retranslate();
  m_PageConfiguration.Retranslate();
  BuildToolBar();
  EnableResultCommands(FALSE);
}

void CZELVORDlg::BuildToolBar() {
  m_bShowToolBar = TRUE;
  m_arrButtons.RemoveAll();
  qnBaseDialog* pages[] = {nullptr, &m_PageFluid, &m_PageResults, &m_PageConfiguration};
  for (const ButtonRow& row : kButtons) {
    PAGEBUTTONINFO b;
    b.m_pPage = pages[row.page];
    b.m_nCommandId = row.command;
    b.m_hIcon = static_cast<HICON>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(row.icon), IMAGE_ICON, 32, 32, LR_SHARED));
    b.m_strLabel = CWinAppEx::Translate(row.label);
    b.m_bCheckGroup = row.page != 0;
    b.m_bSeparatorBefore = row.separator;
    m_arrButtons.Add(b);
    if (b.m_pPage != nullptr) b.m_pPage->m_ButtonInfo = b;
  }
  CreatePageToolBar();
}

void CZELVORDlg::EnableResultCommands(BOOL bEnable) {
  m_bResultOffered = bEnable;
  UpdateCommandStates();
}

BOOL CZELVORDlg::ResultCommandsEnabled() const {
  // Results of other data than the case's are neither printed, mailed nor
  // exported until the case is sized again (or set back).
  const int nSelected = g_ResultData.m_nSelectedItem;
  return m_bResultOffered && nSelected >= 0 && nSelected < g_ResultData.GetSize() && theApp.ResultsFitCase();
}

void CZELVORDlg::OnUpdateResultCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(ResultCommandsEnabled()); }

BOOL CZELVORDlg::OnEnterPage() { return m_pActivePage != nullptr ? m_pActivePage->OnEnterPage() : TRUE; }
BOOL CZELVORDlg::OnLeavePage() { return m_pActivePage != nullptr ? m_pActivePage->OnLeavePage() : TRUE; }

void CZELVORDlg::OnPaint() {
  if (!IsIconic()) {
    qnBaseDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  CRect rect;
  GetClientRect(&rect);
  const int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CZELVORDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
