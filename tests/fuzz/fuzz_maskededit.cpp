// fuzz_maskededit.cpp - libFuzzer target: the masked edit's filter in each
// of its modes; a filtered text must pass the same filter unchanged, and a
// number mode's text that the typed-decimal reader takes must be one whole
// number to the number reader too (white space around it aside).
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "MaskedEdit.h"
#include "win/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 5;
  const CString text(std::string(reinterpret_cast<const char*>(data) + 1, size - 1).c_str());
  CMaskedEdit edit;
  switch (mode) {
    case 0: edit.SetIntegerMode(TRUE); break;
    case 1: edit.SetNumericMode(TRUE, TRUE); break;
    case 2: edit.SetNumericMode(TRUE, FALSE); break;
    case 3:
      edit.SetAllowedChars("abcXYZ-_ 0123");
      edit.SetUpperCase(TRUE);
      break;
    default: edit.SetLowerCase(TRUE); break;
  }
  const CString once = edit.FilterText(text);
  const CString twice = edit.FilterText(once);
  if (once != twice) {
    std::fprintf(stderr, "mode %d: '%s' filtered again gave '%s'\n", mode, once.GetString(), twice.GetString());
    std::abort();
  }
  double dTyped = 0.0;
  if ((mode == 1 || mode == 2) && ParseDecimal(once, CurrentDecimalSeparator(), &dTyped)) {
    LPCTSTR pEnd = nullptr;
    const double dWhole = ParseDouble(once, CurrentDecimalSeparator(), &pEnd);
    // The filter lets control characters through; white space may follow.
    while (*pEnd != '\0' && std::strchr(" \t\n\v\f\r", *pEnd) != nullptr) ++pEnd;
    if (*pEnd != '\0' || !(dWhole == dTyped || (std::isnan(dWhole) && std::isnan(dTyped)))) {
      std::fprintf(stderr, "mode %d: '%s' read as %.17g, whole as %.17g\n", mode, once.GetString(), dTyped, dWhole);
      std::abort();
    }
  }
  return 0;
}
