// Paste_bench.cpp - a paste of 100,000 characters into the nominal-flow
// field of the fluid page, inside the running program, as the user pastes
// it (Ctrl+V on the focused field, the window painted afterwards).
//
// Bound: every paste ends within 0.25 s of processor time (the program's,
// so that a machine busy with other work does not count), the field then
// holding what the filter let through. Both are outcomes: a case that
// misses either reports an error, so the outcome checks of CTest fail on
// it. A sanitizer build times its own allocator more than the paste (the
// toolkit lays out the 100,000 characters through it): there the time is
// reported and only the text is checked.
//
// BM_PasteDigits pastes digits only (the field, whose limit the program
// never sets, keeps the first 32,767 of them, as many as a single-line edit
// takes until its limit is set);
// BM_PasteMixedText pastes digits, letters, signs and separators, most of
// which the field refuses.
//
// The program runs in a scratch folder (report/InProgram.h).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>

#include "ClipboardText.h"
#include "InProgram.h"
#include "ZELMIDApp.h"
#include "ZELVORDlg.h"
#include "resource.h"
#include "win/TestSeams.h"

namespace {

const size_t kPastedCharacters = 100000;
// What a single-line edit takes until its limit is set.
const size_t kDefaultEditLimit = 32767;
const double kBoundSeconds = 0.25;

// The processor time the program has used so far, in seconds.
double ProcessorSeconds() {
  timespec t = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Pastes the text into the emptied nominal-flow field again and again;
// expected: the field's text after each paste.
void PasteIntoNominalFlow(benchmark::State& state, const std::string& pasted, const std::string& expected) {
  inprogram::SetCase();
  CWnd* pEdit = theApp.m_pMainDlg->m_PageFluid.GetDlgItem(IDC_FLOW_NOM);
  if (pEdit == nullptr) return state.SkipWithError("no nominal-flow field");
  if (!testutil::PutTextOnClipboard(theApp.m_pMainDlg->m_hWnd, pasted)) return state.SkipWithError("no clipboard");
  double slowest = 0;
  CString text;
  for (auto _ : state) {
    state.PauseTiming();
    pEdit->SetWindowText("");
    pEdit->SetFocus();
    TestSeams::ProcessEvents();
    state.ResumeTiming();
    const double start = ProcessorSeconds();
    TestSeams::PressKey(pEdit->m_hWnd, 'V', MK_CONTROL);
    TestSeams::ProcessEvents();
    slowest = std::max(slowest, ProcessorSeconds() - start);
    state.PauseTiming();
    pEdit->GetWindowText(text);
    state.ResumeTiming();
  }
  pEdit->SetWindowText("");
  state.counters["slowest_cpu_s"] = slowest;
  state.counters["field_chars"] = static_cast<double>(text.GetLength());
  if (text.StdString() != expected) return state.SkipWithError("the field does not hold what the filter lets through");
#ifndef ZEL_SANITIZED_BUILD
  if (slowest > kBoundSeconds) state.SkipWithError("a paste of 100,000 characters took longer than 0.25 s");
#endif
}

void BM_PasteDigits(benchmark::State& state) {
  std::string digits;
  while (digits.size() < kPastedCharacters) digits += "1234567890";
  PasteIntoNominalFlow(state, digits, digits.substr(0, kDefaultEditLimit));
}
BENCHMARK(BM_PasteDigits)->Unit(benchmark::kMillisecond);

void BM_PasteMixedText(benchmark::State& state) {
  // One sign and one separator get in; of the rest only the digits.
  std::string text = "-1.0";
  std::string expected = text;
  while (text.size() < kPastedCharacters) {
    text += "flow 2,5+m3-";
    expected += "253";
  }
  PasteIntoNominalFlow(state, text, expected);
}
BENCHMARK(BM_PasteMixedText)->Unit(benchmark::kMillisecond);

}  // namespace
