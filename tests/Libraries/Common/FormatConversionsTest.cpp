// The argument signature of printf formats, which decides whether a
// translated format may stand in for its English text.
#include "FormatConversions.h"

#include <gtest/gtest.h>

namespace {

struct SignatureCase {
  const char* format;
  const char* signature;
};

class FormatSignatureTest : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(FormatSignatureTest, OneWordPerArgument) {
  EXPECT_STREQ(GetParam().signature, FormatConversionSignature(GetParam().format)) << GetParam().format;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatSignatureTest,
    ::testing::Values(SignatureCase{"no conversions, 100 %% sure", ""},
                      SignatureCase{"between %.2f %% and %.2f %%", "f f"}, SignatureCase{"%-08.3e %+G %a", "f f f"},
                      SignatureCase{"%d %i %5ld %lld", "d d ld lld"}, SignatureCase{"%u %x %X %o %hu", "u u u u hu"},
                      SignatureCase{"%s[%d] %c %p", "s d c p"}, SignatureCase{"%*d %.*f %-*.*s", "* d * f * * s"},
                      SignatureCase{"ends in %", "?"}, SignatureCase{"%n wrote", "?"}, SignatureCase{"%y %d", "? d"}));

TEST(FormatConversions, ATranslationMustTakeTheSameArguments) {
  const char* english = "The concentration has to be between %.2f %% and %.2f %%";
  EXPECT_TRUE(HaveSameFormatConversions(english, "Die Konzentration muss zwischen %.2f %% und %.2f %% liegen"));
  EXPECT_TRUE(HaveSameFormatConversions(english, "zwischen %.1f und %5.3f Prozent")) << "precision may differ";
  EXPECT_FALSE(HaveSameFormatConversions(english, "zwischen %s und %.2f"));
  EXPECT_FALSE(HaveSameFormatConversions(english, "zwischen %.2f %%"));
  EXPECT_FALSE(HaveSameFormatConversions(english, "zwischen %.2f und %.2f und %d"));
  EXPECT_FALSE(HaveSameFormatConversions(english, "zwischen %.2f % und %.2f %"));
  EXPECT_FALSE(HaveSameFormatConversions("%n", "%n")) << "an unsound format matches nothing";
  EXPECT_TRUE(HaveSameFormatConversions("plain", "schlicht"));
}

}  // namespace
