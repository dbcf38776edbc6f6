// XmlFileTest.cpp - the bounded XML reading and the safe writing that every
// XML reader of the program goes through: the nesting scan, files that are
// no XML files, texts kept as written, and a full disk that leaves the old
// file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "XmlFile.h"
#include "win/File.h"

namespace {

std::string Nested(int nDepth, const std::string& open = "<a>", const std::string& close = "</a>") {
  std::string text;
  for (int i = 0; i < nDepth; ++i) text += open;
  for (int i = 0; i < nDepth; ++i) text += close;
  return text;
}

// n attributes a0 ... a(n-1), each with a value.
std::string Attributes(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
  return text;
}

struct NestingCase {
  const char* name;
  std::string text;
  bool within;
};
class XmlNestingTest : public ::testing::TestWithParam<NestingCase> {};

// The scan must never count less than TinyXML nests: a closing tag hidden in
// an attribute value does not close anything.
TEST_P(XmlNestingTest, ScanCountsWhatTheParserWouldNest) {
  const NestingCase& c = GetParam();
  EXPECT_EQ(XmlIsNestingWithinLimit(c.text.data(), c.text.size()), c.within ? TRUE : FALSE) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlNestingTest,
    ::testing::Values(
        NestingCase{"AtTheLimit", Nested(XML_MAX_DEPTH), true},
        NestingCase{"OneBeyond", Nested(XML_MAX_DEPTH + 1), false},
        NestingCase{"SiblingsAreNoNesting", std::string(100000, 'x') + Nested(1) + Nested(1) + Nested(1), true},
        NestingCase{"EmptyElementTags", Nested(1000, "<a x='1'/>", ""), true},
        NestingCase{"CloseTagInQuotedValue", Nested(XML_MAX_DEPTH + 1, "<a x=\"</a>\">"), false},
        NestingCase{"CloseTagInApostrophes", Nested(XML_MAX_DEPTH + 1, "<a x = '/>'>"), false},
        NestingCase{"TagsInComments", Nested(1000, "<!-- <a> -->", ""), true},
        NestingCase{"TagsInCdata", "<a>" + Nested(1000, "<![CDATA[<a>]]>", "") + "</a>", true},
        NestingCase{"HighBytesStartNames", Nested(XML_MAX_DEPTH + 1, "<\xe4>", "</\xe4>"), false},
        NestingCase{"DeclarationAndDoctype", "<?xml version=\"1.0\"?><!DOCTYPE a><a/>", true},
        // TinyXML reads a declaration's values quoted: "><!--" in one opens no comment.
        NestingCase{"CommentMarkInDeclarationValue",
                    "<?xml version=\"><!--\"?>" + Nested(XML_MAX_DEPTH + 1) + "<!-- -->", false},
        // In UTF-8 (a declaration without encoding) a lead byte takes the "<!" after it.
        NestingCase{"LeadByteBeforeComment", "<?xml version=\"1.0\"?><r>\xe4<!--" + Nested(XML_MAX_DEPTH) + "--></r>",
                    false},
        NestingCase{"LeadByteAfterByteOrderMark", "\xef\xbb\xbf<r>\xf0<!--" + Nested(XML_MAX_DEPTH) + "--></r>", false},
        // Without UTF-8 the same bytes are a comment.
        NestingCase{"LegacyByteBeforeComment",
                    "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\xe4<!--" + Nested(XML_MAX_DEPTH) + "--></r>",
                    true},
        // A numeric entity reaches back to its ';' over a quote.
        NestingCase{"EntityOverQuote", Nested(XML_MAX_DEPTH + 1, "<a x=\"&#x\"x;\">"), false},
        // TinyXML stops at its first error: what follows nests nothing.
        NestingCase{"NothingAfterAnError", "<a></b>" + Nested(XML_MAX_DEPTH + 1), true},
        NestingCase{"NothingAfterTwinAttributes", "<a x='1' x='2'>" + Nested(XML_MAX_DEPTH + 1), true},
        // Twins among many attributes, early and late, and many without a twin.
        NestingCase{"NothingAfterTwinsAmongManyAttributes",
                    "<a" + Attributes(40) + " a3='x'>" + Nested(XML_MAX_DEPTH + 1), true},
        NestingCase{"NothingAfterTwinsAfterManyAttributes",
                    "<a" + Attributes(40) + " a39='x'>" + Nested(XML_MAX_DEPTH + 1), true},
        NestingCase{"ManyAttributesEachTag", Nested(XML_MAX_DEPTH + 1, "<a" + Attributes(40) + ">"), false},
        NestingCase{"ManyAttributesAtTheLimit", Nested(XML_MAX_DEPTH, "<a" + Attributes(40) + ">"), true},
        // Text with entities and a comment whose end is far away.
        NestingCase{"EntitiesInText", Nested(XML_MAX_DEPTH + 1, "<a>&amp;&#x3c;&#60;&lt;& x"), false},
        NestingCase{"LongComment", "<!--" + std::string(100000, '-') + Nested(XML_MAX_DEPTH + 1) + "-->", true}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

class XmlFileTest : public ::testing::Test {
 protected:
  void TearDown() override { CFile::SetFaultHook(nullptr); }
  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = dir_.file(name);
    testutil::WriteFile(path, content);
    return path;
  }
  testutil::ScratchDir dir_;
};

// The depth is the one of the tree TinyXML builds, elements cut short
// included.
TEST(XmlParseDepthTest, CountsTheTreeTinyXmlBuilds) {
  const struct {
    std::string text;
    int depth;
  } cases[] = {{"", 0},
               {"<a/>", 1},
               {"<a><b/><c><d></d></c></a>", 3},
               {"<a><b", 2},
               {"<a x=\"<b>\"><c/></a>", 2},
               {"<a><!-- <b><c> --><![CDATA[<d>]]><!DOCTYPE <e>></a>", 1},
               {"<a></a ><b><c/></b>", 2},
               {"<a><?xml <b>?></a>", 1}};
  for (const auto& c : cases) {
    std::string text = c.text;
    text.append(XML_TEXT_PADDING, '\0');
    EXPECT_EQ(XmlParseDepth(text.c_str(), TIXML_DEFAULT_ENCODING, XML_MAX_DEPTH), c.depth) << c.text;
    // Within the limit the helper parses as TinyXML itself does.
    TiXmlDocument doc, own;
    own.Parse(c.text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    EXPECT_EQ(XmlParseText(doc, c.text.data(), c.text.size(), TIXML_DEFAULT_ENCODING) != FALSE, !own.Error()) << c.text;
  }
  EXPECT_EQ(XmlParseDepth((Nested(1000) + std::string(XML_TEXT_PADDING, '\0')).c_str(), TIXML_DEFAULT_ENCODING, 10),
            11);
}

// A case file (they arrive by e-mail) 100,000 elements deep behind a
// declaration holding "><!--", or behind a UTF-8 lead byte before a comment,
// walked around the old scan, and TinyXML overflowed the stack (SIGSEGV).
TEST(XmlFileWalkAroundTest, HiddenDeepNestingIsRefused) {
  testutil::ScratchDir dir;
  for (const std::string& head :
       {std::string("<?xml version=\"><!--\"?>"), std::string("<?xml version=\"1.0\"?><r>\xe4<!--")}) {
    const std::string path = dir.file("case.xml");
    testutil::WriteFile(path, head + Nested(100000) + "-->");
    TiXmlDocument doc;
    CString error;
    EXPECT_FALSE(XmlLoadFile(doc, path.c_str(), &error)) << head;
    EXPECT_STREQ(error, "Document nested too deeply") << head;
  }
}

// About 50,000 nested elements used to overflow the stack in TinyXML's
// recursive parser.
TEST_F(XmlFileTest, DeepNestingIsRefusedBeforeParsing) {
  TiXmlDocument doc;
  CString error;
  EXPECT_FALSE(XmlLoadFile(doc, Write("deep.xml", Nested(50000)).c_str(), &error));
  EXPECT_STREQ(error, "Document nested too deeply");
}

// A folder given as an XML file made TinyXML take a huge size and abort with
// std::bad_alloc; a device has no end; a FIFO held the reader in its open,
// waiting for a writer. The error names the file as the file calls do.
TEST_F(XmlFileTest, FoldersDevicesAndFifosAreNoXmlFiles) {
  const std::string fifo = dir_.file("fifo.xml");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string missing = dir_.file("missing.xml");
  const struct {
    std::string path;
    std::string error;
  } cases[] = {{dir_.path(), "Access to '" + dir_.path() + "' was denied."},
               {"/dev/zero", "Access to '/dev/zero' was denied."},
               {fifo, "Access to '" + fifo + "' was denied."},
               {missing, "'" + missing + "' was not found."}};
  for (const auto& c : cases) {
    TiXmlDocument doc;
    CString error;
    EXPECT_FALSE(XmlLoadFile(doc, c.path.c_str(), &error)) << c.path;
    EXPECT_STREQ(error, c.error.c_str()) << c.path;
  }
}

TEST_F(XmlFileTest, FileOverTheSizeLimitIsRefused) {
  const std::string body = "<r>" + std::string(XML_MAX_FILE_SIZE - 7, 'x') + "</r>";
  TiXmlDocument doc;
  CString error;
  EXPECT_TRUE(XmlLoadFile(doc, Write("limit.xml", body).c_str(), &error)) << error.GetString();
  EXPECT_FALSE(XmlLoadFile(doc, Write("over.xml", body + "\n").c_str(), &error));
  EXPECT_STREQ(error, "File too large");
}

// TinyXML condensed runs of blanks and trimmed element text; CR LF still
// reads as LF, as TinyXML's own reading made it.
TEST_F(XmlFileTest, TextIsKeptAsWritten) {
  TiXmlDocument doc;
  ASSERT_TRUE(XmlLoadFile(doc, Write("text.xml", "<r>\r\n  <t>  two  blanks\r\nand a line  </t>\r\n</r>\r\n").c_str()));
  const TiXmlElement* pText = doc.RootElement()->FirstChildElement("t");
  ASSERT_NE(pText, nullptr);
  EXPECT_STREQ(pText->GetText(), "  two  blanks\nand a line  ");
  EXPECT_TRUE(TiXmlBase::IsWhiteSpaceCondensed()) << "the process-wide setting is restored";
}

// A failing write or close leaves the old file whole and no temporary file.
TEST_F(XmlFileTest, FullDiskLeavesTheOldFileAsItWas) {
  const std::string path = Write("keep.xml", "<old/>");
  for (const char* op : {"write", "flush", "close", "rename"}) {
    static std::string s_op;
    s_op = op;
    CFile::SetFaultHook([](LPCSTR operation, LPCSTR) { return s_op == operation ? ENOSPC : 0; });
    CString error;
    EXPECT_FALSE(XmlReplaceFile(path.c_str(), "<new/>", 6, &error)) << op;
    CFile::SetFaultHook(nullptr);
    EXPECT_FALSE(error.IsEmpty()) << op;
    EXPECT_EQ(testutil::ReadFile(path), "<old/>") << op;
    EXPECT_EQ(testutil::ListDir(dir_.path()), std::vector<std::string>{"keep.xml"}) << op;
  }
  ASSERT_TRUE(XmlReplaceFile(path.c_str(), "<new/>", 6));
  EXPECT_EQ(testutil::ReadFile(path), "<new/>");
  EXPECT_EQ(testutil::ListDir(dir_.path()), std::vector<std::string>{"keep.xml"});
}

// The program's names are Windows-1252; on disk they are UTF-8. A document
// saved under a name with umlauts, in a folder with one, is found on disk
// under the UTF-8 name with the bytes TinyXML prints, and reads back.
TEST_F(XmlFileTest, ADocumentSavedUnderANameWithUmlautsIsOnDiskUnderItsUtf8Name) {
  ASSERT_EQ(0, mkdir(dir_.file("B\xc3\xbcro").c_str(), 0755));
  TiXmlDocument doc;
  TiXmlElement* pRoot = new TiXmlElement("r");
  pRoot->LinkEndChild(
      new TiXmlText("Gr\xfc\xdf"
                    "e & <mehr>"));
  doc.LinkEndChild(pRoot);
  const std::string name = dir_.path() +
                           "/B\xfcro/Gr\xfc\xdf"
                           "e.xml";
  CString error;
  ASSERT_TRUE(XmlSaveFile(doc, name.c_str(), &error)) << error.GetString();
  EXPECT_EQ(testutil::ListDir(dir_.file("B\xc3\xbcro")), std::vector<std::string>{"Gr\xc3\xbc\xc3\x9f"
                                                                                  "e.xml"});
  EXPECT_EQ(testutil::ReadFile(dir_.file("B\xc3\xbcro/Gr\xc3\xbc\xc3\x9f"
                                         "e.xml")),
            "<r>Gr\xfc\xdf"
            "e &amp; &lt;mehr&gt;</r>\n");
  TiXmlDocument back;
  ASSERT_TRUE(XmlLoadFile(back, name.c_str(), &error)) << error.GetString();
  EXPECT_STREQ(back.RootElement()->GetText(),
               "Gr\xfc\xdf"
               "e & <mehr>");
}

// A failed save says why as the system says it (the settings' failure at
// exit was logged as "error 112").
TEST_F(XmlFileTest, AFailedSaveGivesTheSystemsReason) {
  const std::string path = Write("keep.xml", "<old/>");
  CFile::SetFaultHook([](LPCSTR operation, LPCSTR) { return std::string(operation) == "write" ? ENOSPC : 0; });
  CString error;
  EXPECT_FALSE(XmlReplaceFile(path.c_str(), "<new/>", 6, &error));
  CFile::SetFaultHook(nullptr);
  EXPECT_EQ(std::string(std::strerror(ENOSPC)) + ".", error.GetString());
}

}  // namespace
