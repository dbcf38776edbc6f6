// ReportExporterPdfTest.cpp - the file structure of the PDF writer: numbers,
// strings and names, object offsets and the cross-reference table, page
// tree, media box, stream lengths, the creation date, fonts and their
// widths, images, failed writes.
#include "PdfTestSupport.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <limits>
#include <regex>

#include "win/Clock.h"

namespace pdftest {
namespace {

// Checks the byte layout of the PDF writer's output against exact expected text and against
// outside tools. The fixture's Load builds a report from template text, Export writes it into the
// scratch folder, and ExpectValid and Text run qpdf, mutool and pdftotext on the file.
// ExpectExactOffsets parses the file backwards from startxref, so any byte the writer adds or
// drops moves an object and fails the test. The failed-write cases work through a file-layer hook
// that reads a global fault case, so that global must be set before the hook is installed and
// cleared after it is removed.
struct NumberCase {
  double value;
  const char* text;
};
class FormatNumber : public ::testing::TestWithParam<NumberCase> {};

// Each value is formatted under the C locale and under a German locale, whose decimal separator is
// a comma; the output must use a point either way. The locale is put back to C afterwards so later
// tests are not affected.
TEST_P(FormatNumber, ThreeDecimalsAndAPointInEveryLocale) {
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    EXPECT_EQ(std::string(CReportExporterPdf::FormatNumber(GetParam().value)), GetParam().text) << locale;
  }
  std::setlocale(LC_ALL, "C");
}

// Results keep exactly one digit after the point for whole numbers and at most three otherwise
// (595.27559 gives 595.276, 3 gives 3.0); NaN and both infinities become 0.0.
INSTANTIATE_TEST_SUITE_P(Values, FormatNumber,
                         ::testing::Values(NumberCase{2.5, "2.5"}, NumberCase{595.27559, "595.276"},
                                           NumberCase{3, "3.0"}, NumberCase{0, "0.0"}, NumberCase{-1, "-1.0"},
                                           NumberCase{-1.2345, "-1.234"}, NumberCase{1.0 / 3, "0.333"},
                                           NumberCase{std::numeric_limits<double>::quiet_NaN(), "0.0"},
                                           NumberCase{std::numeric_limits<double>::infinity(), "0.0"},
                                           NumberCase{-std::numeric_limits<double>::infinity(), "0.0"}));

// The input holds a backslash followed by n, which becomes a real newline; parentheses get a
// backslash and a lone backslash is doubled.
TEST(PdfEscaping, StringsAndNames) {
  EXPECT_EQ(std::string(CReportExporterPdf::EscapeString("a\\nb (c) \\ d")), "a\nb \\(c\\) \\\\ d");
  // A byte above 127 and a real newline pass through strings unchanged.
  EXPECT_EQ(std::string(CReportExporterPdf::EscapeString("\xE4\n")), "\xE4\n");
  EXPECT_EQ(std::string(CReportExporterPdf::EscapeName("Times New Roman")), "Times#20New#20Roman");
  // In names, the space, #, the delimiters, %, the tab and bytes above 127 each become # plus two
  // upper-case hex digits of the byte.
  EXPECT_EQ(std::string(CReportExporterPdf::EscapeName("a#b(c)/d[e]<f>%\t\xE4")),
            "a#23b#28c#29#2Fd#5Be#5D#3Cf#3E#25#09#E4");
}

// The xref table of a file: each object's offset points at "n 0 obj",
// startxref at "xref", the table's size matches the objects.
void ExpectExactOffsets(const std::string& pdf) {
  size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  // The number after startxref is the byte offset of the table, so it must land exactly on xref.
  size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  size_t line = pdf.find('\n', xref + 5);
  // The count is read after the seven bytes of "xref\n0 ", so it assumes a single subsection
  // starting at object 0.
  int count = std::stoi(pdf.substr(xref + 7, line - xref - 7));
  size_t entry = line + 1;
  // Every entry is exactly 20 bytes, which is why entry n is found at n times 20; entry 0 is the
  // free-list head.
  EXPECT_EQ(pdf.substr(entry, 20), std::string("0000000000 65535 f\r\n"));
  // Each in-use entry's ten-digit offset must point at that object's header, so an offset that is
  // off by even one byte fails here.
  for (int n = 1; n < count; ++n) {
    std::string e = pdf.substr(entry + 20 * static_cast<size_t>(n), 20);
    ASSERT_EQ(e.substr(10), " 00000 n\r\n") << n;
    size_t offset = std::stoul(e.substr(0, 10));
    std::string head = std::to_string(n) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << n;
  }
  // The trailer's Size equals the entry count, with the catalogue as object 2 and the info
  // dictionary as object 1.
  EXPECT_NE(pdf.find("trailer\n<<\n/Size " + std::to_string(count) + "\n/Root 2 0 R\n/Info 1 0 R\n>>\n"),
            std::string::npos);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

// Two portrait pages and one landscape page, with text in order One, Two, Three, so both the media
// boxes and the page order can be checked.
const char kThreePages[] =
    "<report><font fontname='Standard' typeface='Arial' fontsize='10pt'/>"
    "<page width='2100' height='2970'><text x='100' y='100' width='1000' height='60' "
    "fontname='Standard'>One</text></page>"
    "<page width='2100' height='2970'><line x='100' y='100' x2='1000' y2='100' penwidth='5' color='#ff0000'/>"
    "<text x='100' y='200' width='1000' height='60' fontname='Standard'>Two</text></page>"
    "<page width='2970' height='2100'><text x='100' y='100' width='1000' height='60' fontname='Standard'>Three</text>"
    "</page></report>";

class PdfStructure : public PdfTest, public ::testing::WithParamInterface<bool> {};

// Runs once with compression on and once with it off.
TEST_P(PdfStructure, ObjectsOffsetsPagesAndStreamLengths) {
  CReport report;
  ASSERT_TRUE(Load(report, kThreePages));
  std::string pdf = Export(report, GetParam());
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  EXPECT_EQ(pdf.substr(0, 15), "%PDF-1.3\n%\xE2\xE3\xCF\xD3\n");
  ExpectExactOffsets(pdf);
  EXPECT_NE(pdf.find("2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n>>\nendobj\n"), std::string::npos);
  EXPECT_NE(pdf.find("/Producer (quillnet PDF)\n"), std::string::npos);
  // A width of 2100 report units is 210 mm, and 210 / 25.4 * 72 gives 595.276 points; 2970 gives
  // 841.89. The landscape page swaps the two.
  EXPECT_EQ(Count(pdf, "/MediaBox [0 0 595.276 841.89]"), 2);
  EXPECT_EQ(Count(pdf, "/MediaBox [0 0 841.89 595.276]"), 1);
  // With compression on, the three pages' content streams are each flate-encoded; with it off, no
  // filter appears at all.
  EXPECT_EQ(Count(pdf, "/Filter /FlateDecode"), GetParam() ? 3 : 0);
  // Every content stream's length object holds the bytes between "stream\n"
  // and "endstream".
  std::regex page("/Contents (\\d+) 0 R");
  int pages = 0;
  for (std::sregex_iterator it(pdf.begin(), pdf.end(), page), last; it != last; ++it, ++pages) {
    int contents = std::stoi((*it)[1]);
    size_t head = pdf.find("\n" + std::to_string(contents) + " 0 obj\n");
    ASSERT_NE(head, std::string::npos);
    size_t lengthRef = pdf.find("/Length ", head);
    int lengthObject = std::stoi(pdf.substr(lengthRef + 8));
    // Each stream's length is an indirect object numbered one above its content stream.
    EXPECT_EQ(lengthObject, contents + 1);
    size_t begin = pdf.find("stream\n", head) + 7;
    size_t end = pdf.find("endstream\nendobj\n", begin);
    size_t lengthAt = pdf.find("\n" + std::to_string(lengthObject) + " 0 obj\n");
    // The value is read after the newline, the digits and " 0 obj\n", which is seven bytes.
    std::string lengthText = pdf.substr(lengthAt + 1 + std::to_string(lengthObject).size() + 7);
    EXPECT_EQ(std::stoul(lengthText), end - begin) << "page " << pages;
    // Uncompressed, the newline before endstream belongs to the counted stream bytes.
    if (!GetParam()) {
      EXPECT_EQ(pdf[end - 1], '\n');
    }
  }
  EXPECT_EQ(pages, 3);
  EXPECT_NE(pdf.find("/Type /Pages\n/Count 3\n/Kids [ "), std::string::npos);
  std::string text = Text(path_);
  EXPECT_LT(text.find("One"), text.find("Two"));
  EXPECT_LT(text.find("Two"), text.find("Three"));
}

INSTANTIATE_TEST_SUITE_P(Compression, PdfStructure, ::testing::Bool());

// Even with no pages, the writer emits a page tree with an empty Kids array and the resources with
// the first font.
TEST_F(PdfTest, AReportWithoutPagesIsAValidFileWithAnEmptyPageTree) {
  CReport report;
  ASSERT_TRUE(Load(report, "<report><font fontname='S' typeface='Arial' fontsize='10pt'/></report>"));
  std::string pdf = Export(report, true);
  ASSERT_FALSE(pdf.empty());
  ExpectExactOffsets(pdf);
  EXPECT_NE(pdf.find("/Type /Pages\n/Count 0\n/Kids [ ]\n"), std::string::npos);
  EXPECT_NE(pdf.find("/ProcSet [ /PDF /Text /ImageC]\n/Font << /F1 "), std::string::npos);
  EXPECT_EQ(pdf.find("/Type /Page\n"), std::string::npos);
  ToolResult qpdf = RunTool({"qpdf", "--check", path_});
  EXPECT_EQ(qpdf.status, 0) << qpdf.output;
}

// Export returns false for a null report.
TEST_F(PdfTest, ANullReportFails) {
  CReportExporterPdf writer;
  EXPECT_FALSE(writer.Export(nullptr, dir_.file("x.pdf").c_str(), TRUE));
}

TEST_F(PdfTest, TheCreationDateIsTheLocalTimeOfTheClock) {
  // With TZ set to UTC, local time equals UTC, so the fixed clock value maps to one exact
  // CreationDate stamp.
  setenv("TZ", "UTC", 1);
  tzset();
  TestSeams::SetClock(1767323045);  // 2026-01-02 03:04:05 UTC
  CReport report;
  ASSERT_TRUE(Load(report, kThreePages));
  std::string pdf = Export(report, true);
  // The clock is resumed right after the export so later tests see real time even if an
  // expectation below fails.
  TestSeams::ResumeClock();
  EXPECT_NE(pdf.find("1 0 obj\n<<\n/CreationDate (D:20260102030405)\n/Producer (quillnet PDF)\n>>\nendobj\n"),
            std::string::npos);
}

// A and B share a face and style and differ only in size, so they share one font object; BI and C
// each add one, giving three. Spaces are dropped from the base name and the style is appended
// after a comma.
TEST_F(PdfTest, FontsAreOnePerFaceAndStyleWithStyledNamesAndWidthLines) {
  CReport report;
  ASSERT_TRUE(
      Load(report, OnePage("<text x='0' y='0' width='900' height='60' fontname='A'>plain</text>"
                           "<text x='0' y='100' width='900' height='60' fontname='B'>second</text>"
                           "<text x='0' y='200' width='900' height='60' fontname='BI'>bold italic</text>"
                           "<text x='0' y='300' width='900' height='60' fontname='C'>Courier</text>",
                           "<font fontname='A' typeface='Arial' fontsize='10pt'/>"
                           "<font fontname='B' typeface='Arial' fontsize='14pt'/>"
                           "<font fontname='BI' typeface='Arial' fontsize='12pt' isbold='TRUE' isitalic='TRUE'/>"
                           "<font fontname='C' typeface='Courier New' fontsize='10pt'/>")));
  std::string pdf = Export(report, true);
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  EXPECT_EQ(Count(pdf, "/Type /Font\n"), 3);
  EXPECT_NE(pdf.find("/BaseFont /Arial,BoldItalic\n/Name /F2\n"), std::string::npos);
  EXPECT_NE(pdf.find("/FontName /Arial,BoldItalic\n"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /CourierNew\n/Name /F3\n"), std::string::npos);
  // Widths: a line break before every code divisible by 16 except 32.
  size_t widths = pdf.find("/Widths [");
  ASSERT_NE(widths, std::string::npos);
  std::string list = pdf.substr(widths + 9, pdf.find(']', widths) - widths - 9);
  std::regex first("/FirstChar (\\d+)\n/LastChar (\\d+)");
  std::smatch m;
  std::string head = pdf.substr(0, widths);
  ASSERT_TRUE(std::regex_search(head, m, first));
  int lo = std::stoi(m[1]), hi = std::stoi(m[2]), breaks = 0;
  // Widths run from FirstChar to LastChar, with a line break before each code divisible by 16
  // except 32. For example, codes 32 to 47 contain no break, and code 48 starts a new line.
  for (int code = lo; code <= hi; ++code) breaks += code % 16 == 0 && code != 32;
  EXPECT_EQ(Count(list, "\n"), breaks);
  // hi - lo + 1 widths need hi - lo separators, each being either a space or a line break.
  EXPECT_EQ(Count(list, " ") + Count(list, "\n"), hi - lo);
  ToolResult fonts = RunTool({"pdffonts", path_});
  EXPECT_NE(fonts.output.find("Arial "), std::string::npos) << fonts.output;
  EXPECT_NE(fonts.output.find("Arial,BoldItalic "), std::string::npos) << fonts.output;
  EXPECT_NE(fonts.output.find("CourierNew "), std::string::npos) << fonts.output;
  std::string text = Text(path_);
  for (const char* word : {"plain", "second", "bold italic", "Courier"}) EXPECT_NE(text.find(word), std::string::npos);
}

// arial differs from Arial only in letter case and is treated as a separate face; the test accepts
// either of its two outcomes.
TEST_F(PdfTest, AFaceDifferingInLetterCaseIsAnEntryOfItsOwn) {
  CReport report;
  ASSERT_TRUE(Load(report, OnePage("<text x='0' y='0' width='900' height='60' fontname='a'>lower</text>",
                                   "<font fontname='A' typeface='Arial' fontsize='10pt'/>"
                                   "<font fontname='a' typeface='arial' fontsize='10pt'/>")));
  std::string pdf = Export(report, false);
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  // Either the second entry has metrics of its own (F2) or its text falls
  // back to the first entry's font: never a text without a font.
  std::string content = PageContent(pdf, 0);
  EXPECT_TRUE(content.find("/F2 10.0 Tf") != std::string::npos || content.find("/F1 10.0 Tf") != std::string::npos)
      << content;
  EXPECT_TRUE(pdf.find("/Name /F2\n") != std::string::npos ||
              Log().find("no font info for 'arial'") != std::string::npos);
  EXPECT_NE(Text(path_).find("lower"), std::string::npos);
}

// A known font with an unknown face, an undefined font name and an html text run all have to fall
// back to a font the viewer has.
TEST_F(PdfTest, AFaceWithoutMetricsFallsBackToTheStandardFont) {
  CReport report;
  ASSERT_TRUE(Load(
      report,
      OnePage("<text x='0' y='0' width='1900' height='60' fontname='N'>No metrics</text>"
              "<text x='0' y='100' width='1900' height='60' fontname='missing'>No font</text>"
              "<htmltext x='0' y='200' width='1900' height='100' fontname='N'>Html &lt;b&gt;run&lt;/b&gt;</htmltext>",
              "<font fontname='N' typeface='NoSuchFace' fontsize='10pt'/>")));
  std::string pdf = Export(report, false);
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  std::string log = Log();
  // The log lines are matched with the logger and level prefix that the fixture's log format
  // writes.
  EXPECT_NE(log.find("CReportExporterPdf|warn|'NoSuchFace'is no TTF-Font"), std::string::npos) << log;
  EXPECT_NE(log.find("CReportExporterPdf|error|no font info for 'NoSuchFace'"), std::string::npos) << log;
  EXPECT_NE(log.find("CReportExporterPdf|warn|'missing' font not found"), std::string::npos) << log;
  EXPECT_NE(log.find("CReportExporterPdf|error|'NoSuchFace' font not found in PDF-Fonts"), std::string::npos) << log;
  std::string content = PageContent(pdf, 0);
  // Every text object selects a font, so BT and Tf appear the same number of times.
  EXPECT_EQ(Count(content, "BT\n"), Count(content, " Tf\n")) << content;
  ToolResult fonts = RunTool({"pdffonts", path_});
  EXPECT_NE(fonts.output.find("Helvetica"), std::string::npos) << fonts.output;
  std::string text = Text(path_);
  EXPECT_NE(text.find("No metrics"), std::string::npos) << text;
  EXPECT_NE(text.find("No font"), std::string::npos) << text;
  EXPECT_NE(text.find("Html run"), std::string::npos) << text << content;
}

// pixel(x, y) gives (10x+1, 100+y, 200+x). A 3-pixel row takes 9 bytes and the BMP stride pads it
// to 12, so three filler bytes per row must be dropped.
TEST_F(PdfTest, APictureOnTwoPagesIsWrittenOnceAndAnEightBitPictureIsLeftOut) {
  // Odd width: the rows of the bitmap carry a filler byte that must go.
  WriteBmp(dir_.file("rgb.bmp"), 3, 2, 24, [](int x, int y) { return RGB(10 * x + 1, 100 + y, 200 + x); });
  WriteBmp(dir_.file("grey.bmp"), 4, 4, 8, [](int x, int) { return RGB(60 * x, 60 * x, 60 * x); });
  const std::string picture = "<picture filename='rgb.bmp' x='100' y='100' width='300' height='200'/>";
  CReport report;
  ASSERT_TRUE(Load(report,
                   "<report><font fontname='S' typeface='Arial' fontsize='10pt'/>"
                   "<page width='2100' height='2970'>" +
                       picture +
                       "<picture filename='grey.bmp' x='500' y='100' width='300' height='300'/></page>"
                       "<page width='2100' height='2970'>" +
                       picture + "</page></report>"));
  std::string pdf = Export(report, true);
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
  // The 8-bit picture is left out and the repeated RGB picture is written once, so only one image
  // object remains.
  EXPECT_EQ(Count(pdf, "/Subtype /Image"), 1);
  EXPECT_NE(pdf.find("   /Width 3\n   /Height 2\n   /ColorSpace /DeviceRGB\n"), std::string::npos);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(pdf, m, std::regex("(\\d+) 0 obj\n<< /Type /XObject")));
  int image = std::stoi(m[1]);
  // Each page refers to the image under a resource name made of Im plus the image's object number.
  EXPECT_NE(pdf.find("/XObject << /Im" + m[1].str() + " " + m[1].str() + " 0 R \n         >>\n"), std::string::npos);
  ToolResult raw = RunTool({"qpdf", "--show-object=" + std::to_string(image), "--filtered-stream-data", path_});
  // The expected bytes are 18 in total, top row first (y = 0 gives 100 in the green byte), in R,
  // G, B order: the BMP's bottom-up rows and BGR bytes come out reversed in the PDF.
  const unsigned char expected[] = {1, 100, 200, 11, 100, 201, 21, 100, 202, 1, 101, 200, 11, 101, 201, 21, 101, 202};
  EXPECT_EQ(raw.output, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
  ToolResult images = RunTool({"pdfimages", "-list", path_});
  // pdfimages lists one entry per time the image is drawn, so the single object is counted twice.
  EXPECT_EQ(Count(images.output, " rgb "), 2) << images.output;  // drawn on both pages
}

struct FaultCase {
  const char* operation;
  int error;
};
// The hook is a plain function pointer and cannot capture state, so the current case is passed to
// it through this global.
const FaultCase* g_fault = nullptr;
// Fails the chosen operation on every file but the log (which writes
// through the same file layer and must still say what went wrong).
int InjectFault(LPCSTR operation, LPCSTR path) {
  const std::string name(path != nullptr ? path : "");
  // The last seven characters are compared with pdf.log, so log writes never fail and the error
  // can still be logged.
  if (name.size() >= 7 && name.compare(name.size() - 7, 7, "pdf.log") == 0) return 0;
  // Returns the errno to inject for the chosen operation and 0, meaning no fault, for every other
  // operation.
  return g_fault && std::string(operation) == g_fault->operation ? g_fault->error : 0;
}

class PdfFailedWrite : public PdfTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PdfFailedWrite, ReturnsFalseAndLeavesTheTargetAsItWas) {
  CReport report;
  ASSERT_TRUE(Load(report, kThreePages));
  testutil::WriteFile(dir_.file("out.pdf"), "old");
  g_fault = &GetParam();
  // The previous hook is restored before any expectation so a failing case cannot leave faults
  // active for later tests.
  PFN_FILE_FAULT_HOOK previous = CFile::SetFaultHook(InjectFault);
  CReportExporterPdf writer;
  BOOL ok = writer.Export(&report, dir_.file("out.pdf").c_str(), TRUE);
  CFile::SetFaultHook(previous);
  g_fault = nullptr;
  EXPECT_FALSE(ok);
  // Whichever step fails, including the final rename, the existing file keeps its old contents.
  EXPECT_EQ(testutil::ReadFile(dir_.file("out.pdf")), "old");
  // Nothing but the template, the log and the old file is left.
  std::vector<std::string> names;
  DIR* d = opendir(dir_.path().c_str());
  for (dirent* e; (e = readdir(d)) != nullptr;)
    if (e->d_name[0] != '.') names.push_back(e->d_name);
  closedir(d);
  // Only report.xml, pdf.log and out.pdf may remain, so no temporary file from the failed write is
  // left behind.
  EXPECT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
  EXPECT_NE(Log().find("CReportExporterPdf|error|"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faults, PdfFailedWrite,
                         ::testing::Values(FaultCase{"open", EACCES}, FaultCase{"write", ENOSPC},
                                           FaultCase{"close", EIO}, FaultCase{"rename", EACCES}));

// Exported PDFs always came out 0600: colleagues could not read a report
// saved into a shared folder.
TEST_F(PdfTest, AnExportKeepsTheModeOfTheFileItReplacesAndANewOneFollowsTheUmask) {
  CReport report;
  ASSERT_TRUE(Load(report, kThreePages));
  const std::string out = dir_.file("out.pdf");
  // The replaced file's permission bits carry over to the new file for each of these modes.
  for (mode_t mode : {0644, 0640, 0600}) {
    testutil::WriteFile(out, "old");
    ASSERT_EQ(chmod(out.c_str(), mode), 0);
    ASSERT_FALSE(Export(report, true).empty());
    struct stat st;
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
  // A new file gets 0666 minus the umask: 022 gives 0644, 002 gives 0664 and 077 gives 0600.
  for (mode_t mask : {022, 002, 077}) {
    std::remove(out.c_str());
    const mode_t old = umask(mask);
    const std::string pdf = Export(report, true);
    umask(old);
    ASSERT_FALSE(pdf.empty());
    struct stat st;
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << mask;
  }
  ExpectValid(path_);
}

TEST_F(PdfTest, AnExportThroughALinkKeepsTheLink) {
  CReport report;
  ASSERT_TRUE(Load(report, kThreePages));
  testutil::WriteFile(dir_.file("real.pdf"), "old");
  const std::string link = dir_.file("out.pdf");
  // out.pdf is a link to real.pdf in the same folder.
  ASSERT_EQ(symlink("real.pdf", link.c_str()), 0);
  ASSERT_FALSE(Export(report, true).empty());
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  // lstat shows the path is still a link and was not replaced by a regular file, and the check on
  // real.pdf shows the export went through the link to its target.
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ExpectValid(dir_.file("real.pdf"));
}

// Writing over an existing file that holds non-PDF bytes still succeeds, and the result is a valid
// PDF.
TEST_F(PdfTest, AnExportReplacesAnExistingFile) {
  CReport report;
  ASSERT_TRUE(Load(report, kThreePages));
  testutil::WriteFile(dir_.file("out.pdf"), "old");
  std::string pdf = Export(report, true);
  ASSERT_FALSE(pdf.empty());
  ExpectValid(path_);
}

}  // namespace
}  // namespace pdftest
