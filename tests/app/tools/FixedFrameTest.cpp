// The program's dialogs of fixed size (conductivity, chemical resistance,
// select fluid, add point, result filter, pressure loss, About) under a real
// window manager (openbox on a private Xvfb display,
// tests/utils/WindowManager.h), in English and German: each tells the
// window manager the same minimum and maximum size, is offered neither
// sizing nor maximising, and keeps its size and its layout when a task bar
// asks to maximise it. Pictures of the screen before and after the request
// go into $ZEL_PICTURE_DIR when set.
#include "AboutDlg.h"
#include "AddPointDlg.h"
#include "ChemicalResistance.h"
#include "ChemicalResistanceDlg.h"
#include "Conductivity.h"
#include "ConductivityDbDlg.h"
#include "DialogFixture.h"
#include "PhysicalData.h"
#include "PressureLossUtilityDlg.h"
#include "ResultData.h"
#include "ResultFilterDlg.h"
#include "SelectFluidDlg.h"
#include "WindowManager.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using dialogtest::DialogFixture;
using testutil::WindowManager;
using Size = WindowManager::Size;

::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new testutil::WindowManagerEnvironment);

bool Has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

struct FixedDialog {
  const char* name;
  std::function<std::unique_ptr<CDialog>()> make;
  UINT nControl;  // a control whose place in the dialog must stay
};

template <class T>
std::unique_ptr<CDialog> Make() {
  return std::make_unique<T>();
}

const FixedDialog kDialogs[] = {
    {"conductivity", Make<CConductivityDbDlg>, IDC_LIST},
    {"chemical-resistance", Make<CChemicalResistanceDlg>, IDC_ORING_LIST},
    {"select-fluid", Make<CSelectFluidDlg>, IDOK},
    {"add-point", Make<CAddPointDlg>, IDOK},
    {"result-filter", Make<CResultFilterDlg>, IDOK},
    {"pressure-loss", Make<CPressureLossUtilityDlg>, IDC_MATERIAL},
    {"about", Make<CAboutDlg>, IDOK},
};

class FixedFrameTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_Conductivity.Clear();
    g_Conductivity.LoadCsv(testutil::ReadFile(ZEL_SOURCE_DIR "/resources/data/Conductivity.csv").c_str());
    g_ChemicalResistance.Clear();
    g_ChemicalResistance.LoadCsv(testutil::ReadFile(ZEL_SOURCE_DIR "/resources/data/ChemicalResistance.csv").c_str());
    // The add-point dialog works on the selected item of a sizing run.
    ASSERT_NO_FATAL_FAILURE(SizeWater());
    for (INT_PTR i = 0; i < g_ResultData.GetSize() && g_ResultData.m_nSelectedItem < 0; ++i) {
      if (g_ResultData[i].m_arrErrors.GetSize() == 0 && g_ResultData[i].m_arrPoints.GetSize() >= 2)
        g_ResultData.m_nSelectedItem = static_cast<int>(i);
    }
    ASSERT_GE(g_ResultData.m_nSelectedItem, 0);
  }
  void TearDown() override {
    g_ResultData.Reset();
    g_PhysicalData.Reset();
    g_Conductivity.Clear();
    g_ChemicalResistance.Clear();
    DialogFixture::TearDown();
  }
  // The screen as the X server shows it, once the window had a few rounds
  // of events to paint itself after the window manager's last change.
  void Grab(const std::string& name) const {
    if (std::getenv("ZEL_PICTURE_DIR") == nullptr) return;
    int rounds = 0;
    WindowManager::WaitFor([&] { return ++rounds > 10; }, TestSeams::ProcessEvents);
    TestSeams::GrabScreenToPng(PicturePath(name).c_str());
  }
  // Where the control lies in the dialog's client area.
  static RECT PlaceOf(CWnd* pDlg, UINT nId) {
    RECT rc;
    pDlg->GetDlgItem(nId)->GetWindowRect(&rc);
    pDlg->ScreenToClient(&rc);
    return rc;
  }
};

TEST_F(FixedFrameTest, EachFixedDialogKeepsItsSizeWhenAskedToMaximise) {
  for (const char* language : {"en", "de"}) {
    SetLanguage(language);
    for (const FixedDialog& d : kDialogs) {
      SCOPED_TRACE(std::string(d.name) + " " + language);
      const std::string picture = std::string("frame-") + d.name + "-" + language;
      bool ran = false;
      OnModal([&](CWnd* pDlg) {
        ran = true;
        const unsigned long window = WindowManager::WaitUntilManaged(pDlg->m_hWnd);
        ASSERT_NE(0u, window) << "the window manager did not take the dialog";
        const Size size = WindowManager::WindowSize(window);
        EXPECT_EQ(WindowManager::RectSize(pDlg->m_hWnd), size);
        EXPECT_EQ(size, WindowManager::MinimumSize(window));
        EXPECT_EQ(size, WindowManager::MaximumSize(window));
        const std::string actions = WindowManager::Property(window, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_MAXIMIZE")) << actions;
        EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_RESIZE")) << actions;
        const RECT place = PlaceOf(pDlg, d.nControl);
        Grab(picture);

        ASSERT_TRUE(WindowManager::RequestMaximise(pDlg->m_hWnd, window));
        Grab(picture + "-maximise-request");
        EXPECT_EQ(size, WindowManager::WindowSize(window));
        EXPECT_EQ(size, WindowManager::RectSize(pDlg->m_hWnd));
        const std::string state = WindowManager::Property(window, "_NET_WM_STATE");
        EXPECT_FALSE(Has(state, "_NET_WM_STATE_MAXIMIZED")) << state;
        EXPECT_FALSE(pDlg->IsZoomed());
        const RECT after = PlaceOf(pDlg, d.nControl);
        EXPECT_TRUE(::EqualRect(&place, &after)) << "the control moved";
      });
      std::unique_ptr<CDialog> dlg = d.make();
      dlg->DoModal();
      EXPECT_TRUE(ran);
    }
  }
}

}  // namespace
