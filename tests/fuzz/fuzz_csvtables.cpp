// fuzz_csvtables.cpp - libFuzzer target: the chemical-resistance table and
// the conductivity table read from one CSV text each (message boxes for
// unknown ratings are answered at once). What each table read is written
// back as a table of its own form (a header line, one line per entry with
// its fluid's name, ';' between the cells, CR LF) and read again: the same
// fluids with the same cells, numbers to the bit.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ChemicalResistance.h"
#include "Conductivity.h"
#include "FuzzCore.h"
#include "FuzzInput.h"

namespace {

void Fail(const char* table, const CString& what, const CString& written) {
  std::fprintf(stderr, "%s: %s\nwritten:\n%s\n", table, what.GetString(), written.GetString());
  std::abort();
}

// Every cell of a chemical-resistance line in table order.
template <class LINE, class F>
void ForEachCell(LINE& line, F f) {
  f(line.m_strConcentration);
  f(line.m_strTemperature);
  for (auto& s : line.m_strElectrodes) f(s);
  for (auto& s : line.m_strLiners) f(s);
  for (auto& s : line.m_strORings) f(s);
}

CString Written(const CChemicalResistance& table) {
  CString text = "fluid;concentration;temperature;ratings\r\n";
  for (INT_PTR i = 0; i < table.m_aFluids.GetSize(); ++i) {
    const CChemicalResistanceFluid& fluid = table.m_aFluids[i];
    for (INT_PTR j = 0; j < fluid.m_aLines.GetSize(); ++j) {
      text += fluid.m_strName;
      ForEachCell(fluid.m_aLines[j], [&text](const CString& cell) { text += ";" + cell; });
      text += "\r\n";
    }
  }
  return text;
}

void CheckChemicalResistance(const CChemicalResistance& first) {
  const CString text = Written(first);
  CChemicalResistance second;
  CStringArray aComplaints;
  second.ParseCsv(text, aComplaints);
  if (second.m_aFluids.GetSize() != first.m_aFluids.GetSize()) Fail("resistance", "another number of fluids", text);
  for (INT_PTR i = 0; i < first.m_aFluids.GetSize(); ++i) {
    const CChemicalResistanceFluid &a = first.m_aFluids[i], &b = second.m_aFluids[i];
    if (a.m_strName != b.m_strName || a.m_aLines.GetSize() != b.m_aLines.GetSize())
      Fail("resistance", "fluid " + a.m_strName + " read back differently", text);
    for (INT_PTR j = 0; j < a.m_aLines.GetSize(); ++j) {
      CString cellsA, cellsB;
      ForEachCell(a.m_aLines[j], [&cellsA](const CString& cell) { cellsA += cell + ";"; });
      ForEachCell(b.m_aLines[j], [&cellsB](const CString& cell) { cellsB += cell + ";"; });
      if (cellsA != cellsB) Fail("resistance", "the cells " + cellsA + " read back as " + cellsB, text);
    }
  }
}

// A number as the table writes one: decimal comma, all its digits.
CString Number(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  CString s(buf);
  s.Replace('.', ',');
  return s;
}

bool SameNumber(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

void CheckConductivity(const CConductivity& first) {
  CString text = "fluid;concentration;temperature;conductivity;usable\r\n";
  for (INT_PTR i = 0; i < first.m_aFluids.GetSize(); ++i) {
    const CConductivityFluid& fluid = first.m_aFluids[i];
    for (INT_PTR j = 0; j < fluid.m_aEntries.GetSize(); ++j) {
      const CConductivityEntry& e = fluid.m_aEntries[j];
      text += fluid.m_strName + ";" + Number(e.m_dConcentration) + ";" +
              (e.m_bTemperatureGiven ? Number(e.m_dTemperature) : CString()) + ";" + Number(e.m_dConductivity) + ";" +
              (e.m_nUsability == CONDUCTIVITY_USABLE       ? "yes"
               : e.m_nUsability == CONDUCTIVITY_NOT_USABLE ? "no"
                                                           : "") +
              "\r\n";
    }
  }
  CConductivity second;
  second.LoadCsv(text);
  if (second.m_aFluids.GetSize() != first.m_aFluids.GetSize()) Fail("conductivity", "another number of fluids", text);
  for (INT_PTR i = 0; i < first.m_aFluids.GetSize(); ++i) {
    const CConductivityFluid &a = first.m_aFluids[i], &b = second.m_aFluids[i];
    if (a.m_strName != b.m_strName || a.m_aEntries.GetSize() != b.m_aEntries.GetSize())
      Fail("conductivity", "fluid " + a.m_strName + " read back differently", text);
    for (INT_PTR j = 0; j < a.m_aEntries.GetSize(); ++j) {
      const CConductivityEntry &x = a.m_aEntries[j], &y = b.m_aEntries[j];
      if (!SameNumber(x.m_dConcentration, y.m_dConcentration) || !SameNumber(x.m_dTemperature, y.m_dTemperature) ||
          !SameNumber(x.m_dConductivity, y.m_dConductivity) || x.m_bTemperatureGiven != y.m_bTemperatureGiven ||
          x.m_nUsability != y.m_nUsability)
        Fail("conductivity", "an entry of " + a.m_strName + " read back differently", text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpCore();
  // The program hands the tables their resource text up to its first zero byte.
  const CString text(std::string(reinterpret_cast<const char*>(data), size).c_str());
  CChemicalResistance resistance;
  CStringArray aComplaints;
  resistance.ParseCsv(text, aComplaints);
  CheckChemicalResistance(resistance);
  CConductivity conductivity;
  conductivity.LoadCsv(text);
  for (INT_PTR i = 0; i < conductivity.m_aFluids.GetSize(); ++i)
    for (INT_PTR j = 0; j < conductivity.m_aFluids[i].m_aEntries.GetSize(); ++j)
      CConductivity::GetUsabilityText(conductivity.m_aFluids[i].m_aEntries[j].m_nUsability);
  CheckConductivity(conductivity);
  return 0;
}
