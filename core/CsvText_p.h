// CsvText_p.h - the line and cell splitting shared by the two material
// tables of the core (chemical resistance, conductivity), and the collector
// that turns their data lines into fluids.
//
// Private to ChemicalResistance.cpp and Conductivity.cpp. The tables are
// CSV texts with ';' separators, no quoting and CR LF line ends; a line is
// the text before the next line feed (the last line may lack one), and the
// header line is line 1.
#pragma once

#include "StdAfx.h"

#include "TraceLogger.h"

namespace csvtext {

// The next line of text from nPos on, without its line feed and the CR
// before it; nPos moves past the line feed (to the end for the last line).
// FALSE once the text is used up.
inline BOOL NextLine(const CString& text, int& nPos, CString& line) {
  if (nPos >= text.GetLength()) return FALSE;
  int nEnd = text.Find('\n', nPos);
  if (nEnd < 0) nEnd = text.GetLength();
  line = text.Mid(nPos, nEnd - nPos);
  if (!line.IsEmpty() && line[line.GetLength() - 1] == '\r') line.Truncate(line.GetLength() - 1);
  nPos = nEnd + 1;
  return TRUE;
}

// The cells of line, split at every ';' (the text after the last ';' is the
// last cell), each trimmed of white space on the right and, with
// bTrimLeft, on the left.
inline void SplitCells(const CString& line, CStringArray& cells, BOOL bTrimLeft) {
  cells.RemoveAll();
  int nStart = 0;
  for (;;) {
    int nEnd = line.Find(';', nStart);
    CString cell = line.Mid(nStart, (nEnd < 0 ? line.GetLength() : nEnd) - nStart);
    cell.TrimRight();
    if (bTrimLeft) cell.TrimLeft();
    cells.Add(cell);
    if (nEnd < 0) break;
    nStart = nEnd + 1;
  }
}

// Calls onLine(nLine, cells) for every line after the header, its cells
// split as SplitCells does; a line with fewer than nMinCells cells is logged
// and skipped.
template <class ON_LINE>
void ForEachDataLine(const CString& text, int nMinCells, BOOL bTrimLeft, CTraceLogger& log, ON_LINE onLine) {
  CString line;
  CStringArray cells;
  int nPos = 0;
  for (int nLine = 1; NextLine(text, nPos, line); ++nLine) {
    if (nLine == 1) continue;  // the header
    SplitCells(line, cells, bTrimLeft);
    if (cells.GetSize() < nMinCells) {
      TRACE_LOCATION(log).Error("line[%d] '%s' expected at least %d cells", nLine, (LPCTSTR)line, nMinCells);
      continue;
    }
    onLine(nLine, cells);
  }
}

// Collects consecutive data lines into fluids (FLUID: m_strName, Clear and
// an array of entries) and appends each finished fluid that has a name to
// the table's array.
template <class FLUID, class ARRAY>
class CFluidCollector {
 public:
  CFluidCollector(CTraceLogger& log, ARRAY& aFluids, int (*pfnCount)(const FLUID&))
      : m_log(log), m_aFluids(aFluids), m_pfnCount(pfnCount) {}

  // A non-empty name other than the current one finishes the current fluid
  // and starts a new one; an empty name continues the current one.
  void Begin(const CString& strName) {
    if (strName.IsEmpty() || strName == m_current.m_strName) return;
    if (!m_current.m_strName.IsEmpty()) Flush();
    m_current.Clear();
    m_current.m_strName = strName;
  }
  FLUID& Current() { return m_current; }
  // After the last line: the current fluid, when it has a name and data.
  void Finish() {
    if (!m_current.m_strName.IsEmpty() && m_pfnCount(m_current) > 0) Flush();
  }

 private:
  void Flush() {
    m_aFluids.Add(m_current);
    TRACE_LOCATION(m_log).Debug("added fluid '%s' with %d data lines", (LPCTSTR)m_current.m_strName,
                                m_pfnCount(m_current));
  }

  CTraceLogger& m_log;
  ARRAY& m_aFluids;
  int (*m_pfnCount)(const FLUID&);
  FLUID m_current;
};

}  // namespace csvtext
