// Tests of the picture element: decoding files and resources (raw data and
// bitmap resources), the natural size, the fit rectangle with its anchors,
// sharing the picture between clones, and drawing it where the fit puts it.
#include "PageCanvas.h"
#include "Report.h"
#include "ReportPicture.h"
#include "ReportTestSupport.h"

#include "win/Picture.h"

#include <gtest/gtest.h>

#include <string>

using reporttest::FirstItem;
using reporttest::LoadText;
using reporttest::OnePage;

namespace {
// A picture element loaded from the template element with the test data
// folder as the report's base directory.
CReportPicture* LoadPicture(CReport& report, const std::string& attributes) {
  std::string dir = std::string(ZEL_TEST_DATA_DIR) + "/";
  if (!LoadText(report, OnePage("<picture " + attributes + "/>"))) return nullptr;
  report.m_basedir = dir.c_str();
  auto* p = static_cast<CReportPicture*>(FirstItem(report));
  if (p != nullptr) p->LoadImage();
  return p;
}
}  // namespace

class PictureSourceTest : public ::testing::TestWithParam<const char*> {};
TEST_P(PictureSourceTest, DecodesToItsPixelSize) {
  CReport report;
  CReportPicture* p = LoadPicture(report, std::string("filename='") + GetParam() + "' width='540' height='100'");
  ASSERT_NE(nullptr, p);
  ASSERT_NE(nullptr, p->m_pPicture) << GetParam();
  int w = 0, h = 0;
  EXPECT_TRUE(p->GetImageSize(w, h));
  EXPECT_EQ(300, w);
  EXPECT_EQ(100, h);
}
INSTANTIATE_TEST_SUITE_P(Sources, PictureSourceTest,
                         ::testing::Values("logo.bmp", "logo.png", "$LOGO_BMP", "$$LOGO_BMP", "$LOGO_DIB"));

TEST(ReportPicture, MissingOrUndecodableLeavesNoPicture) {
  CReport report;
  for (const char* name :
       {"missing.bmp", "$NO_SUCH_RESOURCE", "every_element.xml", "", "text-chunk-claims-1.7GB.png"}) {
    CReportPicture* p = LoadPicture(report, std::string("filename='") + name + "' width='540' height='100'");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(nullptr, p->m_pPicture) << name;
    int x = 7, y = 8, w = 9, h = 10;
    p->ComputeFitRect(x, y, w, h);  // changes nothing without a picture
    EXPECT_EQ(7, x);
    EXPECT_EQ(10, h);
  }
  CReportPicture fresh;
  EXPECT_FALSE(fresh.LoadFromMemory("not an image", 12));
  EXPECT_FALSE(fresh.LoadFromMemory(nullptr, 0));
}

struct FitCase {
  const char* attributes;
  int x, y, w, h;  // the fit rectangle from the element's anchor
};
class PictureFitTest : public ::testing::TestWithParam<FitCase> {};
TEST_P(PictureFitTest, AnchoredFitRectangle) {
  CReport report;
  CReportPicture* p = LoadPicture(report, std::string("filename='logo.bmp' ") + GetParam().attributes);
  ASSERT_NE(nullptr, p);
  ASSERT_NE(nullptr, p->m_pPicture);
  int x = p->m_x, y = p->m_y, w = 0, h = 0;
  p->ComputeFitRect(x, y, w, h);
  EXPECT_EQ(CRect(GetParam().x, GetParam().y, GetParam().x + GetParam().w, GetParam().y + GetParam().h),
            CRect(x, y, x + w, y + h))
      << GetParam().attributes;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFitTest,
    ::testing::Values(FitCase{"width='540' height='100'", 0, 0, 300, 100},
                      FitCase{"width='150' height='100'", 0, 0, 150, 50},
                      FitCase{"width='540' height='100' mode='STRETCH'", 0, 0, 540, 100},
                      FitCase{"x='1600' y='240' width='540' height='100' alignx='RIGHT' aligny='BOTTOM'", 1300, 140,
                              300, 100},
                      FitCase{"x='1000' y='500' width='301' height='50' mode='STRETCH' alignx='CENTER' aligny='CENTER'",
                              850, 475, 301, 50},
                      FitCase{"x='10' y='20' width='600' height='400' aligny='TOP'", 10, 20, 600, 200}));

TEST(ReportPicture, ClonesShareThePicture) {
  CReport report;
  CReportPicture* p = LoadPicture(report, "filename='logo.bmp' width='540' height='100'");
  ASSERT_NE(nullptr, p->m_pPicture);
  auto* clone = static_cast<CReportPicture*>(p->Clone());
  EXPECT_EQ(p->m_pPicture, clone->m_pPicture);
  p->m_pPicture->AddRef();
  EXPECT_EQ(3u, p->m_pPicture->Release() + 1);  // the template's, the clone's and ours
  delete clone;
  report.BuildPages();  // page instances share it too
  auto* instance = static_cast<CReportPicture*>(report.m_pages[0]->m_items[0]);
  EXPECT_EQ(p->m_pPicture, instance->m_pPicture);
}

TEST(ReportPicture, DrawnWhereTheFitPutsIt) {
  CReport report;
  CReportPicture* p = LoadPicture(report,
                                  "filename='logo.bmp' x='1600' y='240' width='540' height='100' "
                                  "alignx='RIGHT' aligny='BOTTOM'");
  ASSERT_NE(nullptr, p->m_pPicture);
  report.BuildPages();
  reporttest::PageCanvas canvas(2100, 2970, 254);  // one pixel per report unit
  ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
  // 1300..1600 x 140..240: red, green and blue thirds, upright.
  EXPECT_EQ(RGB(255, 0, 0), canvas.At(1350, 190));
  EXPECT_EQ(RGB(0, 255, 0), canvas.At(1450, 190));
  EXPECT_EQ(RGB(0, 0, 255), canvas.At(1550, 190));
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(1290, 190));
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(1450, 250));
  p->m_displaycondition = "SHOW==1";
  report.SetVariable("SHOW", "0");  // the condition is false: not drawn
  report.BuildPages();
  reporttest::PageCanvas hidden(2100, 2970, 254);
  report.DrawPage(hidden.dc(), 0, nullptr, 1.0, FALSE);
  EXPECT_EQ(RGB(255, 255, 255), hidden.At(1450, 190));
}

// A PNG whose text chunk claims 1.7 GB of its 41 bytes does not load: the
// page draws the rest as if the element had no picture.
TEST(ReportPicture, APictureThatClaimsMoreThanItHoldsLeavesTheRestOfThePage) {
  CReport report;
  ASSERT_TRUE(LoadText(report, OnePage("<picture filename='text-chunk-claims-1.7GB.png' x='1600' y='240' width='540' "
                                       "height='100' alignx='RIGHT' aligny='BOTTOM'/>"
                                       "<rectangle x='100' y='100' width='300' height='200' borderwidth='0' "
                                       "fillcolor='#00ff00'/>")));
  report.m_basedir = (std::string(ZEL_TEST_DATA_DIR) + "/").c_str();
  auto* p = static_cast<CReportPicture*>(FirstItem(report));
  ASSERT_NE(nullptr, p);
  EXPECT_FALSE(p->LoadImage());
  EXPECT_EQ(nullptr, p->m_pPicture);
  report.BuildPages();
  reporttest::PageCanvas canvas(2100, 2970, 254);
  ASSERT_TRUE(report.DrawPage(canvas.dc(), 0, nullptr, 1.0, FALSE));
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(1450, 190));  // where the picture would be
  EXPECT_EQ(RGB(0, 255, 0), canvas.At(250, 200));
}
