// PdfElementsTest.cpp - what the PDF writer draws for each kind of element:
// the operators of a page's content (uncompressed export), checked beside
// qpdf, mutool and pdftotext.
#include "PdfTestSupport.h"

#include <clocale>

namespace pdftest {
namespace {

struct ElementCase {
  const char* name;
  const char* items;
  std::vector<std::string> present;  // in the content, in this order
  std::vector<std::string> absent;
  std::vector<std::pair<std::string, std::string>> variables = {};
};

class PdfElements : public PdfTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(PdfElements, Content) {
  const ElementCase& c = GetParam();
  CReport report;
  ASSERT_TRUE(Load(report, OnePage(c.items), c.variables));
  std::string pdf = Export(report, false);
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  std::string content = PageContent(pdf, 0);
  size_t at = 0;
  for (const std::string& s : c.present) {
    size_t found = content.find(s, at);
    EXPECT_NE(found, std::string::npos) << c.name << ": '" << s << "' in\n" << content;
    if (found != std::string::npos) at = found + s.size();
  }
  for (const std::string& s : c.absent) EXPECT_EQ(content.find(s), std::string::npos) << c.name << ": " << s;
  // No painting operator without a path, no text without a font.
  EXPECT_EQ(content.find("ET\nS\n"), std::string::npos) << content;
  EXPECT_EQ(Count(content, "BT\n"), Count(content, "Tf\nBT\n") + Count(content, "ET\nBT\n")) << content;
}

INSTANTIATE_TEST_SUITE_P(
    Elements, PdfElements,
    ::testing::Values(
        ElementCase{"empty text writes nothing",
                    "<text x='0' y='0' width='100' height='60' fontname='Standard'>$EMPTY</text>",
                    {},
                    {"q\n", "W n", "BT"}},
        ElementCase{"backslash-n makes two lines a font size apart",
                    "<text x='0' y='0' width='1000' height='300' fontname='Standard'>one\\ntwo</text>",
                    {"q\n283.465 841.89 m\n0.0 841.89 l\n0.0 756.85 l\n283.465 756.85 l\n",
                     "W n\n/F1 10.0 Tf\nBT\n0.0 831.89 Td\n(one)'\nET\n", "BT\n0.0 821.89 Td\n(two)'\nET\n", "Q\n\n"},
                    {" g\n"}},
        ElementCase{"a pen of width 0 writes 0 w",
                    "<line x='0' y='0' x2='1000' y2='0' penwidth='0' color='#ff0000'/>",
                    {"1.0 0.0 0.0 RG\n0.0 w\n0.0 841.89 m\n283.465 841.89 l\nS\n\n"},
                    {}},
        ElementCase{"a colour used twice is written once",
                    "<line x='0' y='0' x2='100' y2='0' penwidth='10' color='#ff0000'/>"
                    "<line x='0' y='50' x2='100' y2='50' penwidth='10' color='#ff0000'/>",
                    {"1.0 0.0 0.0 RG\n2.835 w\n", "S\n\n0.0 827.717 m"},
                    {"S\n\n1.0 0.0 0.0 RG", "S\n\n2.835 w"}},
        ElementCase{"fill with border 0 is outlined by a hairline in the fill colour",
                    "<rectangle x='100' y='100' width='200' height='100' borderwidth='0' fillcolor='#00ff00'/>",
                    {"0.0 1.0 0.0 rg\n0.0 1.0 0.0 RG\n0.0 w\n28.346 785.197 56.693 28.346 re\nB\n\n"},
                    {}},
        ElementCase{"transparent with border 0 writes nothing",
                    "<rectangle x='100' y='100' width='200' height='100' borderwidth='0' fillcolor='TRANSPARENT'/>",
                    {},
                    {"re\n", "w\n"}},
        ElementCase{"a bordered transparent rectangle is stroked only",
                    "<rectangle x='100' y='100' width='200' height='100' borderwidth='10' bordercolor='#808080' "
                    "fillcolor='TRANSPARENT'/>",
                    {"0.502 G\n2.835 w\n28.346 785.197 56.693 28.346 re\nS\n\n"},
                    {" rg\n"}},
        ElementCase{
            "a rotated rectangle is a path through its corners",
            "<rectangle x='100' y='100' width='200' height='100' borderwidth='10' fillcolor='#0000ff' angle='300'/>",
            {"0.0 0.0 1.0 rg\n", " m\n", " l\n", " l\n", " l\n", " l\nB\n\n"},
            {" re\n"}},
        ElementCase{"text at 90 degrees gets a text matrix",
                    "<text x='500' y='1000' width='500' height='60' fontname='Standard' angle='900'>Up</text>",
                    {"BT\n0.0 1.0 -1.0 0.0 141.732 558.425 Tm\n0.0 -10.0 Td\n(Up)'\nET\n"},
                    {}},
        ElementCase{"a long word in multiline text stays whole",
                    "<text x='0' y='0' width='100' height='300' fontname='Standard' multiline='TRUE'>"
                    "Averyveryverylongword short</text>",
                    {"(Averyveryverylongword)'", "(short)'"},
                    {}},
        ElementCase{"multiline text wraps at the last blanks",
                    "<text x='0' y='0' width='400' height='300' fontname='Standard' multiline='TRUE'>"
                    "one two three four five six seven eight\\nnext</text>",
                    {"(one two three four five)'", "(six seven eight)'", "(next)'"},
                    {}},
        ElementCase{"right and centred lines are shifted",
                    "<text x='0' y='0' width='1000' height='60' fontname='Standard' align='RIGHT'>r</text>"
                    "<text x='0' y='100' width='1000' height='60' fontname='Standard' align='CENTER'>c</text>",
                    {"280.0 831.89 Td\n(r)'", "139.0 803.543 Td\n(c)'"},
                    {}},
        ElementCase{"parentheses and backslashes are escaped",
                    "<text x='0' y='0' width='1000' height='60' fontname='Standard'>a (b) c\\\\d</text>",
                    {"(a \\(b\\) c\\\\\\\\d)'"},
                    {}},
        ElementCase{
            "a table lower than one row writes no rows",
            "<table x='0' y='0' width='1000' height='40' rowheight='45'><column name='c' width='500' "
            "borderthickness='1;1;1;1' showborderalways='TRUE'><text fontname='Standard'>x</text></column></table>",
            {},
            {"BT", " m\n"}},
        ElementCase{
            "cell borders follow the content of the last template",
            "<table x='0' y='0' width='1000' height='90' rowheight='45' name='T'><column name='c' width='500' "
            "borderthickness='10;10;10;10' bordercolor='#0000ff'><text fontname='Standard'>$COLUMN_VARIABLE</text>"
            "</column></table>",
            {"(filled)'", "0.0 0.0 1.0 RG\n2.835 w\n0.0 829.134 m\n0.0 841.89 l\nS\n"},
            {"(\\)'"},
            {{"T.c.1", "filled"}, {"T.c.2", ""}}},
        ElementCase{
            "HTML runs are placed one text object each",
            "<htmltext x='0' y='0' width='1000' height='200' fontname='Standard'>a "
            "&lt;b&gt;bold&lt;/b&gt;&lt;br&gt;next</htmltext>",
            {"W n\n/F1 10.0 Tf\nBT\n0.0 831.969 Td\n(a )'", "/F2 10.0 Tf\nBT\n", "(bold)'", "0.0 822.047 Td\n(next)'"},
            {}}));

TEST_F(PdfTest, FontsOfExpandedHtmlTextAndOfCellTemplatesAreCollected) {
  WriteBmp(dir_.file("cell.bmp"), 2, 2, 24, [](int, int) { return RGB(0, 0, 255); });
  CReport report;
  ASSERT_TRUE(Load(
      report,
      OnePage("<htmltext x='0' y='0' width='1000' height='200' fontname='Standard'>$MARKUP</htmltext>"
              "<table x='0' y='300' width='1000' height='90' rowheight='45' name='T'>"
              "<column name='c' width='500'><htmltext "
              "fontname='Standard'>&lt;i&gt;$COLUMN_VARIABLE&lt;/i&gt;</htmltext></column>"
              "<column name='p' width='500'><picture filename='cell.bmp' width='40' height='40'/></column></table>"),
      {{"MARKUP", "<b>bold</b> plain"}, {"T.c.1", "first"}, {"T.c.2", "second"}}));
  std::string pdf = Export(report, true);
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  EXPECT_NE(pdf.find("/BaseFont /Arial,Bold\n"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Arial,Italic\n"), std::string::npos);
  EXPECT_EQ(Count(pdf, "/Subtype /Image"), 1);
  ToolResult fonts = RunTool({"pdffonts", path_});
  EXPECT_NE(fonts.output.find("Arial,Bold "), std::string::npos) << fonts.output;
  EXPECT_NE(fonts.output.find("Arial,Italic "), std::string::npos) << fonts.output;
  ToolResult images = RunTool({"pdfimages", "-list", path_});
  EXPECT_EQ(Count(images.output, " rgb "), 2) << images.output;  // one image, drawn in both rows
  std::string text = Text(path_);
  EXPECT_NE(text.find("bold plain"), std::string::npos) << text;
  EXPECT_LT(text.find("first"), text.find("second")) << text;
}

// A font of a negative size measures a line of a negative width: the
// right and centred alignments subtracted it from the box's width beyond
// int (undefined; the sanitizer build reports it). The text is written.
TEST_F(PdfTest, AFontOfANegativeSizeAlignsTheTextWithoutOverflow) {
  CReport report;
  ASSERT_TRUE(
      Load(report, OnePage("<text x='0' y='0' width='900' height='60' fontname='N' align='RIGHT'>right</text>"
                           "<text x='0' y='100' width='900' height='60' fontname='N' align='CENTER'>centred</text>",
                           "<font fontname='N' typeface='Arial' fontsize='-2147483648pt'/>")));
  const std::string pdf = Export(report, false);
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  const std::string content = PageContent(pdf, 0);
  EXPECT_NE(std::string::npos, content.find("(right)")) << content;
  EXPECT_NE(std::string::npos, content.find("(centred)")) << content;
}

TEST_F(PdfTest, NumbersUseAPointUnderTheGermanLocale) {
  CReport report;
  ASSERT_TRUE(Load(report, OnePage("<line x='0' y='0' x2='1000' y2='100' penwidth='5' color='#102030'/>"
                                   "<text x='10' y='10' width='1000' height='60' fontname='Standard'>Dezimal</text>")));
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  std::string pdf = Export(report, false);
  std::setlocale(LC_ALL, "C");
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  std::string content = PageContent(pdf, 0);
  EXPECT_EQ(content.find(','), std::string::npos) << content;
  EXPECT_NE(content.find("0.063 0.125 0.188 RG\n1.417 w\n"), std::string::npos) << content;
  EXPECT_NE(Text(path_).find("Dezimal"), std::string::npos);
}

TEST_F(PdfTest, EachPageStartsFromTheDefaultGraphicsState) {
  const std::string page =
      "<page width='2100' height='2970'><line x='0' y='0' x2='100' y2='0' penwidth='10' "
      "color='#ff0000'/></page>";
  CReport report;
  ASSERT_TRUE(
      Load(report, "<report><font fontname='S' typeface='Arial' fontsize='10pt'/>" + page + page + "</report>"));
  std::string pdf = Export(report, false);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PageContent(pdf, 0), PageContent(pdf, 1));
  EXPECT_EQ(PageContent(pdf, 1).find("1.0 0.0 0.0 RG\n2.835 w\n"), 0u);
}

}  // namespace
}  // namespace pdftest
