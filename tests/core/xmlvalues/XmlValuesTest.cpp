// Tests of the XML value helpers (XmlValues.h): the texts written, reading
// back under English and German, missing and malformed values, and that the
// C run-time locale stays as it is, for this thread and for others.
#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "XmlValues.h"

namespace {

// A parent element, and the locale to restore.
class XmlValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { m_saved = _tsetlocale(LC_ALL, nullptr); }
  void TearDown() override { _tsetlocale(LC_ALL, m_saved.c_str()); }
  void Use(const char* name) { ASSERT_NE(_tsetlocale(LC_ALL, name), nullptr) << name; }
  // The text of the parent's child of that name as written.
  std::string ChildText(const char* name) const {
    const TiXmlElement* child = m_parent.FirstChildElement(name);
    return child && child->GetText() ? child->GetText() : std::string();
  }
  // The parent printed and parsed again, as a file would carry it.
  void RoundTrip(TiXmlDocument& doc) const {
    TiXmlPrinter printer;
    m_parent.Accept(&printer);
    doc.Parse(printer.CStr(), nullptr, TIXML_ENCODING_LEGACY);
    ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
  }

  TiXmlElement m_parent{"parent"};
  std::string m_saved;
};

TEST_F(XmlValuesTest, DoublesAreWrittenWithADotUnderGerman) {
  Use("german");
  const std::string before = _tsetlocale(LC_ALL, nullptr);
  XmlAddDoubleElement(&m_parent, "value", 1.5);
  XmlAddDoubleElement(&m_parent, "tiny", 0.0000004);
  XmlAddDoubleElement(&m_parent, "negative", -1234.5678915);
  EXPECT_EQ(ChildText("value"), "1.500000");
  EXPECT_EQ(ChildText("tiny"), "0.0000004");  // "%.6f" made it 0.000000
  EXPECT_EQ(ChildText("negative"), "-1234.5678915");
  // The German locale is back in force.
  EXPECT_EQ(before, _tsetlocale(LC_ALL, nullptr));
  CString check;
  check.Format("%.1f", 1.5);
  EXPECT_STREQ(check, "1,5");

  double value = 0.0;
  ASSERT_TRUE(XmlGetChildDouble(&m_parent, "value", &value));
  EXPECT_DOUBLE_EQ(value, 1.5);
  EXPECT_EQ(before, _tsetlocale(LC_ALL, nullptr));
}

// "inf" and "nan" were written and reported as written; no reader of the
// program takes them back.
TEST_F(XmlValuesTest, ANumberThatIsNotFiniteIsNotWritten) {
  for (const double d : {HUGE_VAL, -HUGE_VAL, std::nan(""), -std::nan("")}) {
    EXPECT_FALSE(XmlAddDoubleElement(&m_parent, "v", d)) << d;
    EXPECT_EQ(m_parent.FirstChild(), nullptr) << d;
  }
  EXPECT_FALSE(XmlAddDoubleElement(nullptr, "v", 1.0));
  EXPECT_TRUE(XmlAddDoubleElement(&m_parent, "v", DBL_MAX));
  double back = 0.0;
  ASSERT_TRUE(XmlGetChildDouble(&m_parent, "v", &back));
  EXPECT_EQ(back, DBL_MAX);
}

// "%.6f" lost what a value in base units needs: 0.05 m3/h (1.3888889e-5
// m3/s) came back as 0.0504 m3/h, a US gal/min factor lost 0.14 %.
TEST_F(XmlValuesTest, DoublesReadBackBitForBitInEveryLanguage) {
  const double values[] = {0.0000025, 1.3888889e-5, 6.30901964e-5, 1e-9, 0.1,  123456.789, 1.0 / 3.0,
                           -2.5e-7,   1e300,        5e-324,        0.0,  -0.0, 9e15 + 1,   0.05 / 3600.0};
  for (const char* language : {"english", "german"}) {
    Use(language);
    for (double v : values) {
      TiXmlElement parent("parent");
      XmlAddDoubleElement(&parent, "v", v);
      const std::string text = parent.FirstChildElement("v")->GetText();
      EXPECT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
      ASSERT_NE(text.find('.'), std::string::npos) << text;
      EXPECT_GE(text.size() - text.find('.') - 1, 6u) << text;
      double back = 1.0;
      ASSERT_TRUE(XmlGetChildDouble(&parent, "v", &back));
      EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << language << " " << text;
    }
  }
}

// The conversions switched the process-wide locale to "english" and back,
// so a number another thread printed meanwhile could come out with '.'
// under German.
TEST_F(XmlValuesTest, ConversionsLeaveTheLocaleOfOtherThreadsAlone) {
  Use("german");
  std::atomic<bool> done{false};
  std::thread converter([&done] {
    for (int i = 0; i < 20000; ++i) {
      TiXmlElement parent("parent");
      XmlAddDoubleElement(&parent, "v", 1.25);
      XmlStringToDouble("2.5");
    }
    done = true;
  });
  int nReadings = 0, nPoints = 0;
  while (!done) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    ++nReadings;
    if (text[1] != ',') ++nPoints;
  }
  converter.join();
  EXPECT_EQ(0, nPoints) << "of " << nReadings << " readings";
}

TEST_F(XmlValuesTest, StringToDoubleReadsADotInEveryLanguage) {
  for (const char* language : {"english", "german"}) {
    Use(language);
    EXPECT_DOUBLE_EQ(XmlStringToDouble("1.5"), 1.5) << language;
    EXPECT_DOUBLE_EQ(XmlStringToDouble("  -2.25e2xyz"), -225.0) << language;
    EXPECT_EQ(XmlStringToDouble("abc"), 0.0) << language;
    EXPECT_EQ(XmlStringToDouble(""), 0.0) << language;
  }
}

TEST_F(XmlValuesTest, IntegersAndLongs) {
  XmlAddIntElement(&m_parent, "int", -42);
  XmlAddLongElement(&m_parent, "long", 9000000000L);
  EXPECT_EQ(ChildText("int"), "-42");
  EXPECT_EQ(ChildText("long"), "9000000000");
  int n = 0;
  long l = 0;
  ASSERT_TRUE(XmlGetChildInt(&m_parent, "int", &n));
  ASSERT_TRUE(XmlGetChildLong(&m_parent, "long", &l));
  EXPECT_EQ(n, -42);
  EXPECT_EQ(l, 9000000000L);
}

struct ConversionCase {
  const char* text;
  long asLong;
  int asInt;
};

class IntegerConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(IntegerConversionTest, ReadsTheLeadingDigits) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(XmlStringToLong(c.text), c.asLong);
  EXPECT_EQ(XmlStringToInt(c.text), c.asInt);
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerConversionTest,
                         ::testing::Values(ConversionCase{"123abc", 123, 123}, ConversionCase{"  -17 ", -17, -17},
                                           ConversionCase{"+8", 8, 8}, ConversionCase{"abc", 0, 0},
                                           ConversionCase{"", 0, 0}, ConversionCase{"1.9", 1, 1},
                                           ConversionCase{"0x1F", 0, 0},
                                           ConversionCase{"3000000000", 3000000000L, INT_MAX},
                                           ConversionCase{"-3000000000", -3000000000L, INT_MIN},
                                           ConversionCase{"99999999999999999999999", LONG_MAX, INT_MAX}));

TEST_F(XmlValuesTest, TextsSurviveAFileRoundTrip) {
  const CString text(
      "a < b & \"c\" \xE4\xF6\xFC \xB0"
      "C");  // Windows-1252 umlauts and degree sign
  XmlAddTextElement(&m_parent, "text", text);
  XmlAddTextElement(&m_parent, "empty", "");
  TiXmlDocument doc;
  RoundTrip(doc);
  CString out("not emptied");
  ASSERT_TRUE(XmlGetChildText(doc.RootElement(), "text", out));
  EXPECT_STREQ(out, text);
  ASSERT_TRUE(XmlGetChildText(doc.RootElement(), "empty", out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST_F(XmlValuesTest, MissingChildrenLeaveTheCallersValue) {
  double d = 7.0;
  int n = 7;
  long l = 7;
  CString text("kept?");
  EXPECT_FALSE(XmlGetChildDouble(&m_parent, "missing", &d));
  EXPECT_FALSE(XmlGetChildInt(&m_parent, "missing", &n));
  EXPECT_FALSE(XmlGetChildLong(&m_parent, "missing", &l));
  EXPECT_FALSE(XmlGetChildText(&m_parent, "missing", text));
  EXPECT_EQ(d, 7.0);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(l, 7);
  EXPECT_TRUE(text.IsEmpty());  // the text output is emptied first

  EXPECT_FALSE(XmlGetChildDouble(nullptr, "x", &d));
  EXPECT_FALSE(XmlGetChildText(nullptr, "x", text));
  EXPECT_FALSE(XmlGetElementInt(nullptr, &n));
  EXPECT_EQ(n, 7);
}

TEST_F(XmlValuesTest, AnElementOrCommentFirstIsNoValue) {
  TiXmlDocument doc;
  doc.Parse("<p><nested><inner>1</inner></nested><commented><!-- c -->5</commented><empty/></p>");
  ASSERT_FALSE(doc.Error());
  const TiXmlElement* root = doc.RootElement();
  int n = 3;
  CString text;
  EXPECT_FALSE(XmlGetChildInt(root, "nested", &n));
  EXPECT_FALSE(XmlGetChildText(root, "commented", text));
  EXPECT_EQ(n, 3);
  // An element without children is the empty text; as a number it is 0.
  EXPECT_TRUE(XmlGetChildInt(root, "empty", &n));
  EXPECT_EQ(n, 0);
  // The first child of the name counts.
  XmlAddIntElement(&m_parent, "dup", 1);
  XmlAddIntElement(&m_parent, "dup", 2);
  ASSERT_TRUE(XmlGetChildInt(&m_parent, "dup", &n));
  EXPECT_EQ(n, 1);
}

TEST(XmlCreateTextElement, GivesTheCallerAnElementWithOneTextNode) {
  TiXmlElement* element = XmlCreateTextElement("name", "value");
  ASSERT_NE(element, nullptr);
  EXPECT_STREQ(element->Value(), "name");
  EXPECT_STREQ(element->GetText(), "value");
  EXPECT_EQ(element->FirstChild(), element->LastChild());
  delete element;
}

}  // namespace
