// Tests of the HTML text renderer: line breaks, tags and their styles,
// paragraph alignment, font sizes and colours, word breaking, links and the
// link colour, measuring, and markup that does not balance.
#include "HtmlRenderer.h"

#include "win/BitmapSeams.h"
#include "win/Registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A white 600 x 400 memory DC at 96 dpi in MM_TEXT, drawn into the
// rectangle (10, 10, 410, 390).
class Canvas {
 public:
  Canvas() {
    dc_.Attach(TestSeams::CreateMemoryDCWithResolution(96, 96));
    bitmap_.Attach(CreateCompatibleBitmap(dc_, 600, 400));
    old_ = dc_.SelectObject(&bitmap_);
    dc_.FillSolidRect(0, 0, 600, 400, RGB(255, 255, 255));
  }
  ~Canvas() {
    dc_.SelectObject(old_);
    dc_.DeleteDC();
  }
  CDC* dc() { return &dc_; }
  // Draws and returns the renderer's line records.
  std::vector<CHtmlRenderer::LineRecord> Draw(CHtmlRenderer& r, CRect rect = CRect(10, 10, 410, 390)) {
    r.Draw(&dc_, &rect);
    return r.GetLines();
  }
  int Count(COLORREF c, const CRect& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += dc_.GetPixel(x, y) == c;
    return n;
  }
  int Ink(const CRect& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += dc_.GetPixel(x, y) != RGB(255, 255, 255);
    return n;
  }
  bool Save(const std::string& name) {
    return TestSeams::SaveBitmapToPng(bitmap_, (std::string(ZEL_BINARY_DIR) + "/" + name).c_str()) != FALSE;
  }

 private:
  CDC dc_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
};

int Height(const CHtmlRenderer::LineRecord& l) { return l.bottom - l.top; }

}  // namespace

struct LineCase {
  const char* html;
  size_t lines;
};
class HtmlLineCountTest : public ::testing::TestWithParam<LineCase> {};
TEST_P(HtmlLineCountTest, LinesOfTheLayout) {
  Canvas c;
  CHtmlRenderer r(GetParam().html);
  EXPECT_EQ(GetParam().lines, c.Draw(r).size()) << GetParam().html;
}
INSTANTIATE_TEST_SUITE_P(Cases, HtmlLineCountTest,
                         ::testing::Values(LineCase{"one", 1}, LineCase{"a<br>b", 2}, LineCase{"a\nb", 2},
                                           LineCase{"a\r\nb", 2}, LineCase{"<br>a", 1},
                                           LineCase{"a<p align='center'>b</p>c", 3}, LineCase{"a<unknown>b", 1},
                                           LineCase{"a > b", 1}, LineCase{"a < b", 1}, LineCase{"", 0}));

TEST(HtmlRenderer, LeadingBreakAddsNoSpaceTwoBreaksLeaveAnEmptyLine) {
  Canvas c;
  CHtmlRenderer first("<br>a");
  auto a = c.Draw(first);
  ASSERT_EQ(1u, a.size());
  EXPECT_EQ(10, a[0].top);
  CHtmlRenderer two("a<br><br>b");
  auto b = c.Draw(two);
  ASSERT_EQ(2u, b.size());
  EXPECT_EQ(b[0].bottom + Height(b[0]), b[1].top);
}

TEST(HtmlRenderer, BoldAppliesToItsWordOnly) {
  Canvas c;
  CHtmlRenderer plain("word word");
  CHtmlRenderer bold("<b>word</b> word");
  CHtmlRenderer boldBoth("<b>word word</b>");
  int wPlain = c.Draw(plain)[0].right;
  int wBold = c.Draw(bold)[0].right;
  int wBoth = c.Draw(boldBoth)[0].right;
  EXPECT_LT(wPlain, wBold);
  EXPECT_LT(wBold, wBoth);
}

TEST(HtmlRenderer, ParagraphAlignmentSingleQuotesOnly) {
  Canvas c;
  CHtmlRenderer centre("<p align='center'>mid</p>");
  auto l = c.Draw(centre);
  ASSERT_EQ(1u, l.size());
  EXPECT_NEAR(210, (l[0].left + l[0].right) / 2, 1);
  CHtmlRenderer dq("<p align=\"center\">mid</p>");
  EXPECT_EQ(10, c.Draw(dq)[0].left);
  CHtmlRenderer right("<p align='right'>end</p>");
  EXPECT_EQ(410, c.Draw(right)[0].right);
}

struct SizeCase {
  const char* html;
  int relation;  // -1 smaller than 12 pt, 0 the same, 1 larger
};
class HtmlFontSizeTest : public ::testing::TestWithParam<SizeCase> {};
TEST_P(HtmlFontSizeTest, HeightAgainstTwelvePoints) {
  Canvas c;
  CHtmlRenderer base("Xg");
  int h12 = Height(c.Draw(base)[0]);
  CHtmlRenderer r(GetParam().html);
  int h = Height(c.Draw(r)[0]);
  if (GetParam().relation == 0)
    EXPECT_EQ(h12, h) << GetParam().html;
  else if (GetParam().relation < 0)
    EXPECT_LT(h, h12) << GetParam().html;
  else
    EXPECT_GT(h, h12) << GetParam().html;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlFontSizeTest,
    ::testing::Values(SizeCase{"<font size='3'>Xg</font>", 0}, SizeCase{"<font size='14pt'>Xg</font>", 1},
                      SizeCase{"<font size='99999999999pt'>Xg</font>", 1}, SizeCase{"<font size='9'>Xg</font>", 0},
                      SizeCase{"<font size='1'>Xg</font>", -1}, SizeCase{"<font size=3>Xg</font>", 0}));

TEST(HtmlRenderer, FontColourSevenCharactersOnly) {
  Canvas c;
  CHtmlRenderer red("<font color='#ff0000'>RED</font>");
  c.Draw(red);
  EXPECT_GT(c.Count(RGB(255, 0, 0), CRect(10, 10, 200, 40)), 10);
  Canvas d;
  CHtmlRenderer named("<font color='red'>RED</font>");
  d.Draw(named);
  EXPECT_EQ(0, d.Count(RGB(255, 0, 0), CRect(10, 10, 200, 40)));
  EXPECT_GT(d.Ink(CRect(10, 10, 200, 40)), 10);
}

TEST(HtmlRenderer, FontTagCancelsBoldUntilItCloses) {
  Canvas c;
  CHtmlRenderer plain("word");
  CHtmlRenderer inner("<b><font face='Arial'>word</font></b>");
  EXPECT_EQ(c.Draw(plain)[0].right, c.Draw(inner)[0].right);
}

TEST(HtmlRenderer, LongWordsBreakBetweenCharactersOrdinaryWordsMove) {
  Canvas c;
  CHtmlRenderer longWord("abcdefghijklmnopqrstuvwxyz");
  auto l = c.Draw(longWord, CRect(10, 10, 40, 390));
  EXPECT_GT(l.size(), 3u);
  for (const auto& line : l) EXPECT_LE(line.right, 40 + 10);  // one character may overhang a too narrow span
  CHtmlRenderer narrow("W");
  EXPECT_EQ(1u, c.Draw(narrow, CRect(10, 10, 12, 390)).size());  // at least one character per line
  CHtmlRenderer words("aaa bbb ccc ddd");
  CHtmlRenderer one("aaa");
  int w = c.Draw(one)[0].right - 10;
  auto m = c.Draw(words, CRect(10, 10, 10 + 2 * w, 390));
  EXPECT_EQ(4u, m.size());
}

TEST(HtmlRenderer, MeasuringGivesTheNeededSize) {
  Canvas c;
  CHtmlRenderer r("first line<br>second, longer line");
  CRect rect(0, 0, 400, 0);
  BOOL measure = TRUE;
  r.Draw(c.dc(), &rect, &measure);
  EXPECT_EQ(0, rect.left);
  EXPECT_GT(rect.right, 50);
  EXPECT_LT(rect.right, 400);
  EXPECT_GT(rect.bottom, 20);
  EXPECT_EQ(0, c.Ink(CRect(0, 0, 600, 400)));  // measuring draws nothing
}

TEST(HtmlRenderer, LinksAreRecordedUnderlinedInTheLinkColour) {
  HKEY root = HKEY_CURRENT_USER;
  const char* key = "Software\\Microsoft\\Internet Explorer\\Settings";
  auto saved = RegSetKeyProvider(
      root, key, [] { return std::vector<REGISTRY_VALUE>{RegMakeStringValue("Anchor Color", "0,0,128")}; });
  EXPECT_EQ(RGB(0, 0, 128), CHtmlRenderer::GetLinkColor());
  Canvas c;
  CHtmlRenderer r("see <a href='http://example.org/x'>this link</a> here");
  auto lines = c.Draw(r);
  ASSERT_EQ(1, r.GetLinkCount());
  EXPECT_EQ("http://example.org/x", r.GetLink(0).m_href);
  EXPECT_EQ("", r.GetLink(1).m_href);
  EXPECT_GT(c.Count(RGB(0, 0, 128), CRect(10, 10, 410, 40)), 10);
  CRect box;
  r.GetLink(0).m_region->GetRgnBox(&box);
  EXPECT_EQ(0, r.HitTestLink(box.CenterPoint().x, box.CenterPoint().y));
  EXPECT_EQ(-1, r.HitTestLink(12, lines[0].baseline));
  RegSetKeyProvider(root, key, [] { return std::vector<REGISTRY_VALUE>{}; });
  EXPECT_EQ(RGB(255, 0, 255), CHtmlRenderer::GetLinkColor());
  RegSetKeyProvider(root, key, [] { return std::vector<REGISTRY_VALUE>{RegMakeStringValue("Anchor Color", "12")}; });
  EXPECT_EQ(RGB(255, 0, 255), CHtmlRenderer::GetLinkColor());
  RegSetKeyProvider(root, key, saved);
}

TEST(HtmlRenderer, RightAlignedWordEndsAtTheRightEdge) {
  Canvas c;
  CHtmlRenderer r("<p align='right'>word</p>");
  auto l = c.Draw(r);
  EXPECT_EQ(410, l[0].right);
  EXPECT_EQ(0, c.Ink(CRect(10, 10, 300, 40)));
  EXPECT_GT(c.Ink(CRect(350, 10, 412, 40)), 10);
}

class HtmlUnbalancedTest : public ::testing::TestWithParam<const char*> {};
TEST_P(HtmlUnbalancedTest, DrawsOnlyTheLinesItLaidOut) {
  Canvas c;
  CHtmlRenderer r(GetParam());
  CRect rect(10, 10, 110, 390);
  r.Draw(c.dc(), &rect);
  size_t lines = r.GetLines().size();
  // Drawing twice lays out the same lines (the style starts over).
  r.Draw(c.dc(), &rect);
  EXPECT_EQ(lines, r.GetLines().size()) << GetParam();
}
INSTANTIATE_TEST_SUITE_P(Cases, HtmlUnbalancedTest,
                         ::testing::Values("<font size='7'>big words that wrap a lot", "</b></i></p></a></font>x",
                                           "<p align='right'>a<p>b<p>c", "<a href='x'>open link", "<b", ">only<",
                                           "<font size='1'>a</font></font></font> b c d e f g h"));

TEST(HtmlRenderer, EverythingTogether) {
  Canvas c;
  CHtmlRenderer r(
      "Plain <b>bold</b> <i>italic</i> <u>under</u> <s>struck</s><br>"
      "<font color='#0000ff' size='16pt' face='Courier New'>blue mono</font>"
      "<p align='center'>centred <a href='x'>link</a></p><p align='right'>right</p>");
  c.Draw(r);
  ASSERT_TRUE(c.Save("htmltext_all.png"));
  EXPECT_EQ(4u, r.GetLines().size());
  EXPECT_GT(c.Count(RGB(0, 0, 255), CRect(10, 10, 410, 390)), 20);
}

// In the low-metric mode the layout is in 0.1 mm: the same text is as tall
// on the screen as at 600 dpi (points through the device's resolution).
TEST(HtmlRenderer, SameSizeAtAnyResolution) {
  int heights[2] = {0, 0};
  const int dpis[2] = {96, 600};
  for (int i = 0; i < 2; ++i) {
    CDC dc;
    dc.Attach(TestSeams::CreateMemoryDCWithResolution(dpis[i], dpis[i]));
    CBitmap bitmap;
    bitmap.Attach(CreateCompatibleBitmap(dc, dpis[i] * 4, dpis[i] * 2));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetMapMode(MM_LOMETRIC);
    CHtmlRenderer r("Xg<br><font size='20pt'>Xg</font>");
    r.SetPhysicalResolution(TRUE);
    CRect rect(0, 0, 1000, -500);
    r.Draw(&dc, &rect);
    ASSERT_EQ(2u, r.GetLines().size());
    EXPECT_LT(r.GetLines()[1].bottom, r.GetLines()[0].bottom);  // y grows upwards here
    heights[i] = r.GetLines()[0].top - r.GetLines()[1].bottom;
    dc.SelectObject(old);
    dc.DeleteDC();
  }
  EXPECT_NEAR(heights[0], heights[1], heights[1] / 10);
  EXPECT_NEAR(114, heights[1], 20);  // 12 pt and 20 pt lines: about 11 mm with leading
}
