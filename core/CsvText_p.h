// CsvText_p.h - the line and cell splitting shared by the two material
// tables of the core (chemical resistance, conductivity), and the collector
// that turns their data lines into fluids.
//
// Private to ChemicalResistance.cpp and Conductivity.cpp. The tables are
// CSV texts with ';' separators, no quoting and CR LF line ends; a line is
// the text before the next line feed (the last line may lack one), and the
// header line is line 1. Lines and cells are read in place, as pointers
// into the table's text: a cell becomes a CString only where a table keeps
// its text.
#pragma once

#include "StdAfx.h"

#include "TraceLogger.h"

#include <cstring>
#include <utility>
#include <vector>

namespace csvtext {

// White space as CString's Trim functions take it: " \t\n\r\v\f".
inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One cell: its bytes in the table's text.
struct CCell {
  const char* pch;
  int nLength;

  BOOL IsEmpty() const { return nLength == 0; }
  CString Text() const { return CString(pch, nLength); }
  BOOL Is(const CString& str) const {
    return str.GetLength() == nLength && std::memcmp(str.GetString(), pch, static_cast<size_t>(nLength)) == 0;
  }
  // Without the trailing characters that are in pszSet.
  CCell TrimmedRight(LPCTSTR pszSet) const {
    CCell cell = *this;
    while (cell.nLength > 0 && InSet(cell.pch[cell.nLength - 1], pszSet)) --cell.nLength;
    return cell;
  }
  // Without white space on the right and, with bLeft, on the left.
  CCell Trimmed(BOOL bLeft) const {
    CCell cell = *this;
    while (cell.nLength > 0 && IsWhiteSpace(cell.pch[cell.nLength - 1])) --cell.nLength;
    if (bLeft)
      while (cell.nLength > 0 && IsWhiteSpace(*cell.pch)) ++cell.pch, --cell.nLength;
    return cell;
  }
  static bool InSet(char c, LPCTSTR pszSet) { return c != '\0' && std::strchr(pszSet, c) != nullptr; }
};

// The cells of one line, in its order.
typedef std::vector<CCell> CCells;

// The next line of text from nPos on, without its line feed and the CR
// before it; nPos moves past the line feed (to the end for the last line).
// FALSE once the text is used up.
inline BOOL NextLine(const CString& text, int& nPos, CCell& line) {
  const int nTextLength = text.GetLength();
  if (nPos >= nTextLength) return FALSE;
  const char* pszText = text.GetString();
  const void* pFeed = std::memchr(pszText + nPos, '\n', static_cast<size_t>(nTextLength - nPos));
  const int nEnd = pFeed ? static_cast<int>(static_cast<const char*>(pFeed) - pszText) : nTextLength;
  line.pch = pszText + nPos;
  line.nLength = nEnd - nPos;
  if (line.nLength > 0 && line.pch[line.nLength - 1] == '\r') --line.nLength;
  nPos = nEnd + 1;
  return TRUE;
}

// The number of lines of text, as NextLine reads them.
inline size_t CountLines(const CString& text) {
  size_t nLines = 0;
  int nPos = 0;
  for (CCell line{}; NextLine(text, nPos, line);) ++nLines;
  return nLines;
}

// The cells of line, split at every ';' (the text after the last ';' is the
// last cell), each trimmed of white space on the right and, with
// bTrimLeft, on the left.
inline void SplitCells(const CCell& line, CCells& cells, BOOL bTrimLeft) {
  cells.clear();
  const char* p = line.pch;
  const char* const pEnd = line.pch + line.nLength;
  for (;;) {
    const void* pSeparator = std::memchr(p, ';', static_cast<size_t>(pEnd - p));
    const char* pCellEnd = pSeparator ? static_cast<const char*>(pSeparator) : pEnd;
    cells.push_back(CCell{p, static_cast<int>(pCellEnd - p)}.Trimmed(bTrimLeft));
    if (pSeparator == nullptr) break;
    p = pCellEnd + 1;
  }
}

// Calls onLine(nLine, cells) for every line after the header, its cells
// split as SplitCells does; a line with fewer than nMinCells cells is logged
// and skipped.
template <class ON_LINE>
void ForEachDataLine(const CString& text, int nMinCells, BOOL bTrimLeft, CTraceLogger& log, ON_LINE onLine) {
  CCell line{};
  CCells cells;
  int nPos = 0;
  for (int nLine = 1; NextLine(text, nPos, line); ++nLine) {
    if (nLine == 1) continue;  // the header
    SplitCells(line, cells, bTrimLeft);
    if (static_cast<int>(cells.size()) < nMinCells) {
      TRACE_LOCATION(log).Error("line[%d] '%s' expected at least %d cells", nLine, (LPCTSTR)line.Text(), nMinCells);
      continue;
    }
    onLine(nLine, static_cast<const CCells&>(cells));
  }
}

// Collects consecutive data lines into fluids (FLUID: m_strName and the
// array of ENTRY that pEntries names) and appends each finished fluid that
// has a name to the table's array. The entries wait in one list until
// Finish, which moves them into their fluids: the table's array grows once,
// and never copies a fluid with its entries.
template <class FLUID, class ENTRY>
class CFluidCollector {
 public:
  typedef CArray<FLUID, const FLUID&> FLUID_ARRAY;
  typedef CArray<ENTRY, const ENTRY&> FLUID::*ENTRIES;

  // nMaxEntries: room for that many entries (the text's lines), so that
  // the list never moves its entries; Add is called at most that often.
  CFluidCollector(CTraceLogger& log, FLUID_ARRAY& aFluids, ENTRIES pEntries, size_t nMaxEntries)
      : m_log(log), m_aFluids(aFluids), m_pEntries(pEntries) {
    m_entries.reserve(nMaxEntries);
  }

  // A non-empty name other than the current one finishes the current fluid
  // and starts a new one; an empty name continues the current one.
  void Begin(const CCell& name) {
    if (name.IsEmpty() || name.Is(m_strCurrent)) return;
    if (!m_strCurrent.IsEmpty())
      Flush();
    else
      m_entries.resize(m_nFirst);  // the lines before the first name belong to no fluid
    m_strCurrent = name.Text();
    m_nFirst = m_entries.size();
  }
  // An entry of the current fluid.
  void Add(ENTRY&& entry) {
    ASSERT(m_entries.size() < m_entries.capacity());
    m_entries.push_back(std::move(entry));
  }
  // After the last line: the current fluid, when it has a name and data;
  // then the fluids into the table.
  void Finish() {
    if (!m_strCurrent.IsEmpty() && m_entries.size() > m_nFirst) Flush();
    INT_PTR nIndex = m_aFluids.GetSize();
    m_aFluids.SetSize(nIndex + static_cast<INT_PTR>(m_finished.size()));
    for (CFinished& finished : m_finished) {
      FLUID& fluid = m_aFluids.ElementAt(nIndex++);
      fluid.m_strName = std::move(finished.strName);
      CArray<ENTRY, const ENTRY&>& aEntries = fluid.*m_pEntries;
      aEntries.SetSize(static_cast<INT_PTR>(finished.nCount));
      for (size_t i = 0; i < finished.nCount; ++i)
        aEntries.ElementAt(static_cast<INT_PTR>(i)) = std::move(m_entries[finished.nFirst + i]);
    }
    m_finished.clear();
    m_entries.clear();
    m_strCurrent.Empty();
    m_nFirst = 0;
  }

 private:
  // A fluid whose lines are complete: its name and its entries' range.
  struct CFinished {
    CString strName;
    size_t nFirst;
    size_t nCount;
  };

  void Flush() {
    const size_t nCount = m_entries.size() - m_nFirst;
    m_finished.push_back(CFinished{m_strCurrent, m_nFirst, nCount});
    TRACE_LOCATION(m_log).Debug("added fluid '%s' with %d data lines", (LPCTSTR)m_strCurrent, static_cast<int>(nCount));
  }

  CTraceLogger& m_log;
  FLUID_ARRAY& m_aFluids;
  ENTRIES m_pEntries;
  CString m_strCurrent;
  size_t m_nFirst = 0;
  std::vector<ENTRY> m_entries;
  std::vector<CFinished> m_finished;
};

}  // namespace csvtext
