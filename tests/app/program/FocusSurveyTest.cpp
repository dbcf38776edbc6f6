// Every control that Tab reaches on each page and in each dialog shows its
// focus, in English and in German: Tab goes round the page or dialog from
// its first tab stop, each control is grabbed when Tab has reached it and
// again when the focus is on the control before it, and the two pictures
// differ; on the screen, a control Tab has left shows as it did before Tab
// reached it. Pictures go to build/shots/ as
// survey_<where>_<language>_<step>_<id>_{tab,unfocused}.png, with one of the
// whole window after the last step (survey_<where>_<language>_window.png).
#include "ProgramHarness.h"

#include <algorithm>
#include <cstdio>

namespace program {
namespace {

enum class Where {
  FluidPage,
  ResultsPage,
  ConfigurationPage,
  SelectFluid,
  AddPoint,
  ResultFilter,
  ChemicalResistance,
  Conductivity,
  About,
  PressureLoss
};

struct Scope {
  Where where;
  const char* name;
};
const Scope kScopes[] = {
    {Where::FluidPage, "fluid_page"},
    {Where::ResultsPage, "results_page"},
    {Where::ConfigurationPage, "configuration_page"},
    {Where::SelectFluid, "select_fluid"},
    {Where::AddPoint, "add_point"},
    {Where::ResultFilter, "result_filter"},
    {Where::ChemicalResistance, "chemical_resistance"},
    {Where::Conductivity, "conductivity"},
    {Where::About, "about"},
    {Where::PressureLoss, "pressure_loss"},
};

class FocusSurveyTest : public ProgramTest, public ::testing::WithParamInterface<std::tuple<const char*, Scope>> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (Language() == "de") SwitchLanguage(2);
  }
  std::string Language() const { return std::get<0>(GetParam()); }
  const Scope& ScopeParam() const { return std::get<1>(GetParam()); }

  // The control of the scope that holds hWnd (the scope's child it lies
  // in), or NULL when hWnd lies outside the scope.
  static HWND ControlOf(HWND hScope, HWND hWnd) {
    while (hWnd != nullptr && ::GetParent(hWnd) != hScope) hWnd = ::GetParent(hWnd);
    return hWnd;
  }

  static std::string ClassOf(HWND hWnd) {
    char name[64] = {};
    ::GetClassName(hWnd, name, sizeof(name));
    return name;
  }

  // The whole screen as the user sees it now, and the part of it a window
  // covers (none of a picture that is empty or a window off the screen).
  static ShotPicture Screen() {
    ShotPicture screen;
    screen.width = ::GetSystemMetrics(SM_CXSCREEN);
    screen.height = ::GetSystemMetrics(SM_CYSCREEN);
    screen.pixels = TestSeams::GrabScreenPixels(CRect(0, 0, screen.width, screen.height));
    EXPECT_EQ(static_cast<size_t>(screen.width) * screen.height, screen.pixels.size());
    return screen;
  }
  static ShotPicture PartOf(const ShotPicture& screen, HWND hWnd) {
    CRect r;
    ::GetWindowRect(hWnd, &r);
    ShotPicture part;
    if (screen.pixels.empty() || r.left < 0 || r.top < 0 || r.right > screen.width || r.bottom > screen.height)
      return part;
    part.width = r.Width();
    part.height = r.Height();
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) part.pixels.push_back(screen.At(x, y));
    }
    return part;
  }

  // Tabs round the scope (a page of the main window, or a dialog) and
  // checks the focus of every control it reaches.
  void Survey(CWnd& scope, CWnd& window) {
    const std::string prefix = std::string("survey_") + ScopeParam().name + "_" + Language() + "_";
    // The first tab stop, reached by Shift+Tab from the one after it.
    HWND hFirst = ::GetNextDlgTabItem(scope.m_hWnd, nullptr, FALSE);
    ASSERT_NE(nullptr, hFirst);
    ::SetFocus(hFirst);
    TestSeams::PressKey(hFirst, VK_TAB);
    TestSeams::PressKey(::GetFocus(), VK_TAB, MK_SHIFT);
    struct Reached {
      HWND hCtl;
      std::string name;
      ShotPicture focused;
      ShotPicture screenBefore;  // on the screen before Tab reached it
      ShotPicture screenAfter;   // on the screen after Tab left it
    };
    std::vector<Reached> reached;
    ShotPicture lastScreen;
    for (int nStep = 0; nStep < 80; ++nStep) {
      TestSeams::ProcessEvents();
      const HWND hCtl = ControlOf(scope.m_hWnd, ::GetFocus());
      const bool bDone =  // Tab left the page, or came round
          hCtl == nullptr ||
          std::any_of(reached.begin(), reached.end(), [&](const Reached& r) { return r.hCtl == hCtl; });
      const std::string name =
          prefix + (nStep < 10 ? "0" : "") + std::to_string(nStep) + "_" + std::to_string(::GetDlgCtrlID(hCtl));
      // The control first, before an edit's caret blinks off.
      ShotPicture focused;
      if (!bDone) focused = ShotPictureOf(*CWnd::FromHandle(hCtl), name + "_tab");
      const ShotPicture screen = Screen();
      if (!reached.empty()) reached.back().screenAfter = PartOf(screen, reached.back().hCtl);
      if (bDone) break;
      reached.push_back({hCtl, name, focused, PartOf(lastScreen, hCtl), ShotPicture()});
      lastScreen = screen;
      TestSeams::PressKey(::GetFocus(), VK_TAB);
    }
    ASSERT_FALSE(reached.empty());
    // The screen keeps nothing of a cue: each control Tab passed over shows
    // there as it did before Tab reached it (the first one was focused
    // before the walk began).
    for (const Reached& r : reached) {
      if (r.screenBefore.width == 0) continue;
      EXPECT_EQ(0, DifferingPixels(r.screenBefore, r.screenAfter))
          << r.name << " " << ClassOf(r.hCtl) << ": the screen keeps pixels of the focus";
    }
    Shot(window, prefix + "window");
    // Each control again, with the focus on the one Tab came from.
    for (size_t i = 0; i < reached.size(); ++i) {
      const Reached& r = reached[i];
      const UINT nId = static_cast<UINT>(::GetDlgCtrlID(r.hCtl));
      SCOPED_TRACE(r.name + " " + ClassOf(r.hCtl));
      ::SetFocus(reached.size() > 1 ? reached[(i + reached.size() - 1) % reached.size()].hCtl : nullptr);
      const int nDiffering =
          DifferingPixels(ShotPictureOf(*CWnd::FromHandle(r.hCtl), r.name + "_unfocused"), r.focused);
      std::printf("[ survey   ] %s %s %s id %u: %s (%d pixels differ)\n", Language().c_str(), ScopeParam().name,
                  ClassOf(r.hCtl).c_str(), nId, nDiffering >= kVisibleCuePixels ? "focus shown" : "NO FOCUS SHOWN",
                  nDiffering);
      EXPECT_GE(nDiffering, kVisibleCuePixels) << "no focus cue";
    }
  }

  // Opens the scope's dialog and surveys it.
  void SurveyDialog(const std::function<void()>& open) {
    bool bRan = false;
    g_nestedDialog = [&](CWnd* pDlg) {
      bRan = true;
      Survey(*pDlg, *pDlg);
      static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
    };
    open();
    g_nestedDialog = nullptr;
    EXPECT_TRUE(bRan);
  }
};

TEST_P(FocusSurveyTest, EveryControlThatTabReachesShowsItsFocus) {
  CPageResults& results = Main().m_PageResults;
  switch (ScopeParam().where) {
    case Where::FluidPage: Survey(Main().m_PageFluid, Main()); break;
    case Where::ResultsPage:
      SizeWaterCaseAndSelect();
      Survey(results, Main());
      break;
    case Where::ConfigurationPage:
      ClickToolBar(102);
      ASSERT_EQ(&Main().m_PageConfiguration, Main().m_pActivePage);
      Survey(Main().m_PageConfiguration, Main());
      break;
    case Where::SelectFluid:
      SurveyDialog([] { TestSeams::Click(Main().m_PageFluid.GetDlgItem(IDC_SEARCH_NAME)->m_hWnd); });
      break;
    case Where::AddPoint:
      SizeWaterCaseAndSelect();
      SurveyDialog([&] { TestSeams::Click(results.GetDlgItem(IDC_ADD_POINT)->m_hWnd); });
      break;
    case Where::ResultFilter:
      SizeWaterCaseAndSelect();
      SurveyDialog([&] { TestSeams::Click(results.GetDlgItem(IDC_RESULT_FILTER)->m_hWnd); });
      break;
    case Where::ChemicalResistance: SurveyDialog([] { Command(ID_CHEMICAL_RESISTANCE); }); break;
    case Where::Conductivity: SurveyDialog([] { Command(ID_UTILITIES_CONDUCTIVITY_DATABASE); }); break;
    case Where::About: SurveyDialog([] { Command(ID_HELP_ABOUT); }); break;
    case Where::PressureLoss: SurveyDialog([] { Command(ID_UTILITIES_PRESSURELOSS_CALCULATOR); }); break;
  }
  TestSeams::ProcessEvents();
}

INSTANTIATE_TEST_SUITE_P(PagesAndDialogs, FocusSurveyTest,
                         ::testing::Combine(::testing::Values("en", "de"), ::testing::ValuesIn(kScopes)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, Scope>>& info) {
                           return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param);
                         });

}  // namespace
}  // namespace program
