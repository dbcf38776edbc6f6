// The About box: translated by its template number, the three versions
// from the program and the reference data, the two links, and a picture in
// each language.
#include "AboutDlg.h"
#include "DialogFixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "win/Resource.h"
#include "win/Version.h"

namespace {

using dialogtest::DialogFixture;

// The program's version as its VERSIONINFO resource holds it: the fixed
// part's file version, read from the resource's bytes (found by its
// signature), not through the version calls the dialog uses.
std::string VersionFromTheResourceBytes() {
  HRSRC hRes = FindResource(nullptr, MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION);
  if (hRes == nullptr) return "no version resource";
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes)));
  const DWORD size = SizeofResource(nullptr, hRes);
  auto dword = [p](DWORD at) {
    return static_cast<DWORD>(p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (static_cast<DWORD>(p[at + 3]) << 24));
  };
  for (DWORD at = 0; p != nullptr && at + 16 <= size; at += 4) {
    if (dword(at) != 0xFEEF04BDu) continue;
    const DWORD ms = dword(at + 8), ls = dword(at + 12);
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(ms >> 16), static_cast<unsigned>(ms & 0xFFFF),
                  static_cast<unsigned>(ls >> 16), static_cast<unsigned>(ls & 0xFFFF));
    return text;
  }
  return "no fixed version part";
}

struct AboutCase {
  const char* language;
  const char* caption;
  const char* deviceDbLabel;
  const char* legalNotice;
};

class AboutDlgTest : public DialogFixture, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutDlgTest, ShowsTheVersionsAndOpensTheLinks) {
  const AboutCase& c = GetParam();
  SetLanguage(c.language);
  TestSeams::ClearShellOpens();
  TestSeams::CaptureShellOpen(TRUE);
  std::string caption, version, deviceDb, unitDb, label, notice;
  OnModal([&](CWnd* pDlg) {
    CString text;
    pDlg->GetWindowText(text);
    caption = (LPCTSTR)text;
    version = Text(pDlg, IDC_PROGRAM_VERSION);
    deviceDb = Text(pDlg, IDC_DEVICE_DB);
    unitDb = Text(pDlg, IDC_UNIT_DB);
    label = Text(pDlg, IDC_DEVICE_DB_LBL);
    notice = Text(pDlg, IDC_LEGAL_NOTICE);
    EXPECT_TRUE(Picture(pDlg, std::string("about-") + c.language));
    ClickLeft(pDlg, IDC_ZELMAR);
    ClickLeft(pDlg, IDC_SOFTWARE_LINK);
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  CAboutDlg dlg;
  EXPECT_EQ(IDOK, dlg.DoModal());
  TestSeams::CaptureShellOpen(FALSE);

  EXPECT_EQ(c.caption, caption);
  EXPECT_EQ(c.deviceDbLabel, label);
  EXPECT_EQ(c.legalNotice, notice);
  EXPECT_EQ(VersionFromTheResourceBytes(), version);
  EXPECT_NE("0.0.0.0", version);
  // The newest rows of the product's revision tables.
  EXPECT_EQ("1.0.1.3", deviceDb);
  EXPECT_EQ("0.0.3.5", unitDb);
  ASSERT_EQ(2u, TestSeams::ShellOpens().size());
  EXPECT_STREQ(ABOUT_MAKER_URL, TestSeams::ShellOpens()[0].file);
  EXPECT_STREQ(ABOUT_SOFTWARE_URL, TestSeams::ShellOpens()[1].file);
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutDlgTest,
                         ::testing::Values(AboutCase{"en", "About ZEL EMF", "Device DB",
                                                     "\xa9 ZELMAR. All rights reserved."},
                                           AboutCase{"de",
                                                     "\xdc"
                                                     "ber ZEL EMF",
                                                     "Ger\xe4te-DB", "\xa9 ZELMAR. Alle Rechte vorbehalten."}));

// Started from a folder with an umlaut ("B\xfcro" on disk in UTF-8), the
// program read its version as 0.0.0.0.
TEST_F(DialogFixture, AboutFromAFolderWithAnUmlautShowsTheProgramsVersion) {
  SetLanguage("en");
  const std::string folder = dir_.file("B\xc3\xbcro");
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  SetModuleFileNameOverride((folder + "/ZEL-TEST").c_str());
  std::string version;
  OnModal([&](CWnd* pDlg) { version = Text(pDlg, IDC_PROGRAM_VERSION); });
  CAboutDlg dlg;
  dlg.DoModal();
  SetModuleFileNameOverride(dir_.file("ZEL-TEST").c_str());
  EXPECT_EQ(VersionFromTheResourceBytes(), version);
}

TEST_F(DialogFixture, AboutWithoutRevisionsShowsTheUnreadVersion) {
  // A database whose revision tables were never read.
  ASSERT_TRUE(OpenDatabase("CREATE TABLE t (a INT)"));
  CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  pDb->m_nMajor = pDb->m_nMedium = pDb->m_nMinor = pDb->m_nBuild = -1;
  pDb->m_strRevision.Empty();
  std::string deviceDb, unitDb = "?";
  OnModal([&](CWnd* pDlg) {
    deviceDb = Text(pDlg, IDC_DEVICE_DB);
    unitDb = Text(pDlg, IDC_UNIT_DB);
  });
  CAboutDlg dlg;
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ("-1.-1.-1.-1", deviceDb);
  EXPECT_EQ("", unitDb);
}

}  // namespace
