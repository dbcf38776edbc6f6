// HtmlText.cpp - the run list of CHtmlText: parsing the markup into styled
// runs, cutting runs into words and placing them on lines.
//
// In the HtmlText library. The list is built by Parse, refined by SplitWords
// and positioned by Layout, in that order; every step keeps it linked both
// ways. Tag names are compared in lower case, attribute names as written.
#include "HtmlText.h"

#include "HtmlFontSize.h"

#include <climits>
#include <cstring>
#include <vector>

void CHtmlTextRun::Reset() {
  m_text.Empty();
  m_face.Empty();
  m_bold = m_italic = m_underline = FALSE;
  m_size = 0;
  m_alignment = LEFT;
  m_color = 0;
  m_break = FALSE;
  m_x = m_y = 0;
  m_line = -1;
  m_pPrev = m_pNext = nullptr;
}

void CHtmlTextRun::CopyStyle(const CHtmlTextRun* pRun) {
  Reset();
  if (pRun == nullptr) return;
  m_text = pRun->m_text;
  m_face = pRun->m_face;
  m_bold = pRun->m_bold;
  m_italic = pRun->m_italic;
  m_underline = pRun->m_underline;
  m_size = pRun->m_size;
  m_alignment = pRun->m_alignment;
  m_color = pRun->m_color;
}

CHtmlText::CHtmlText() : m_pFirst(nullptr) { m_default.Reset(); }

CHtmlText::~CHtmlText() { Clear(); }

void CHtmlText::Clear() {
  CHtmlTextRun* run = m_pFirst;
  while (run != nullptr) {
    CHtmlTextRun* next = run->m_pNext;
    delete run;
    run = next;
  }
  m_pFirst = nullptr;
  m_source.Empty();
}

CHtmlTextRun* CHtmlText::InsertAfter(CHtmlTextRun* pAfter, const CHtmlTextRun* pStyle) {
  auto* run = new CHtmlTextRun;
  run->CopyStyle(pStyle);
  if (pAfter == nullptr) {
    run->m_pNext = m_pFirst;
    if (m_pFirst != nullptr) m_pFirst->m_pPrev = run;
    m_pFirst = run;
  } else {
    run->m_pPrev = pAfter;
    run->m_pNext = pAfter->m_pNext;
    if (pAfter->m_pNext != nullptr) pAfter->m_pNext->m_pPrev = run;
    pAfter->m_pNext = run;
  }
  return run;
}

void CHtmlText::Remove(CHtmlTextRun* pRun) {
  if (pRun->m_pPrev != nullptr)
    pRun->m_pPrev->m_pNext = pRun->m_pNext;
  else
    m_pFirst = pRun->m_pNext;
  if (pRun->m_pNext != nullptr) pRun->m_pNext->m_pPrev = pRun->m_pPrev;
  delete pRun;
}

BOOL CHtmlText::NextToken(CString& source, CString& tag, CString& attributes, CString& text) {
  tag.Empty();
  attributes.Empty();
  text.Empty();
  if (source.IsEmpty()) return FALSE;
  int open = source.Find('<');
  int close = source.Find('>');
  if (open < 0 || close < 0 || open > close) {
    text = source;
    source.Empty();
    return TRUE;
  }
  text = source.Left(open);
  CString content = source.Mid(open + 1, close - open - 1);
  content.Trim();
  int blank = content.Find(' ');
  if (blank < 0) {
    tag = content;
  } else {
    tag = content.Left(blank);
    attributes = content.Mid(blank + 1);
  }
  tag.MakeLower();
  source = source.Mid(close + 1);
  return TRUE;
}

namespace {

int Saturate(long long value) {
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The text between the two single quotes that follow the first occurrence
// of the name; FALSE when the name or the quotes are missing.
BOOL QuotedValue(const CString& attributes, LPCTSTR name, CString& value) {
  int at = attributes.Find(name);
  if (at < 0) return FALSE;
  int open = attributes.Find('\'', at + static_cast<int>(strlen(name)));
  if (open < 0) return FALSE;
  int close = attributes.Find('\'', open + 1);
  if (close < 0) return FALSE;
  value = attributes.Mid(open + 1, close - open - 1);
  return TRUE;
}

}  // namespace

void CHtmlText::ApplyFont(const CString& attributes, CHtmlTextRun* pRun) {
  CString value;
  int points = 0;
  if (QuotedValue(attributes, "size", value) && ReadHtmlFontSize(value, &points)) pRun->m_size = points;
  if (QuotedValue(attributes, "face", value)) pRun->m_face = value;
  // The colour value is cut out but not used: runs keep the colour they
  // inherit.
  QuotedValue(attributes, "color", value);
}

BOOL CHtmlText::Parse(const CString& text) {
  Clear();
  m_source = text;
  CHtmlTextRun* current = InsertAfter(nullptr, &m_default);
  std::vector<CHtmlTextRun*> paragraphs;
  std::vector<CHtmlTextRun*> fonts;
  CString source = text, tag, attributes, token;
  for (;;) {
    BOOL more = NextToken(source, tag, attributes, token);
    current->m_text = token;
    if (!more || tag.IsEmpty()) break;
    CHtmlTextRun* run = InsertAfter(current, current);
    run->m_text.Empty();
    if (tag == "br") {
      current->m_break = TRUE;
    } else if (tag == "b" || tag == "/b") {
      run->m_bold = tag == "b";
    } else if (tag == "i" || tag == "/i") {
      run->m_italic = tag == "i";
    } else if (tag == "u" || tag == "/u") {
      run->m_underline = tag == "u";
    } else if (tag == "p") {
      if (!current->m_text.IsEmpty()) current->m_break = TRUE;
      paragraphs.push_back(current);
      if (attributes.Left(5) == "align") {
        CString align = attributes.Mid(6);
        align.Trim("'\"");
        align.MakeUpper();
        if (align == "LEFT")
          run->m_alignment = CHtmlTextRun::LEFT;
        else if (align == "RIGHT")
          run->m_alignment = CHtmlTextRun::RIGHT;
        else if (align == "CENTER")
          run->m_alignment = CHtmlTextRun::CENTER;
      }
    } else if (tag == "/p") {
      if (paragraphs.empty()) {
        run->m_alignment = CHtmlTextRun::LEFT;
      } else {
        run->m_alignment = paragraphs.back()->m_alignment;
        paragraphs.pop_back();
      }
      current->m_break = TRUE;
    } else if (tag == "font") {
      fonts.push_back(current);
      ApplyFont(attributes, run);
    } else if (tag == "/font") {
      if (fonts.empty()) {
        run->m_face.Empty();
        run->m_size = 0;
        run->m_color = 0;
      } else {
        run->m_face = fonts.back()->m_face;
        run->m_size = fonts.back()->m_size;
        run->m_color = fonts.back()->m_color;
        fonts.pop_back();
      }
    }
    current = run;
  }
  RemoveEmptyRuns();
  return TRUE;
}

void CHtmlText::RemoveEmptyRuns() {
  CHtmlTextRun* run = m_pFirst;
  while (run != nullptr) {
    CHtmlTextRun* next = run->m_pNext;
    if (run->m_text.IsEmpty()) {
      if (!run->m_break) {
        Remove(run);
      } else if (run->m_pPrev != nullptr && !run->m_pPrev->m_break) {
        run->m_pPrev->m_break = TRUE;
        Remove(run);
      }
    }
    run = next;
  }
}

BOOL CHtmlText::SplitWords() {
  for (CHtmlTextRun* run = m_pFirst; run != nullptr; run = run->m_pNext) {
    for (;;) {
      const CString& text = run->m_text;
      int cut = -1;
      for (int i = text.GetLength() - 2; i >= 1; --i) {
        if (text[i] == ' ') {
          cut = i;
          break;
        }
      }
      if (cut < 0) break;
      CHtmlTextRun* word = InsertAfter(run, run);
      word->m_text = run->m_text.Mid(cut);
      word->m_break = run->m_break;
      run->m_break = FALSE;
      run->m_text.Truncate(cut);
    }
  }
  return TRUE;
}

BOOL CHtmlText::Layout(CSize box, HTMLTEXT_MEASURE_CALLBACK pfnMeasure, void* pContext) {
  if (pfnMeasure == nullptr) return FALSE;
  // 1. Line breaking. A run that wrapped does not end its line, even with
  // the break flag.
  // Positions are summed wide and stored saturated: a callback may answer
  // anything an int holds.
  long long x = 0;
  int line = 0;
  for (CHtmlTextRun* run = m_pFirst; run != nullptr; run = run->m_pNext) {
    CSize size = pfnMeasure(run->m_text, run, pContext);
    BOOL wrapped = x + size.cx > box.cx && x != 0;
    if (wrapped) {
      x = 0;
      ++line;
    }
    run->m_line = line;
    run->m_x = Saturate(x);
    run->m_y = size.cy;
    if (run->m_break && !wrapped) {
      x = 0;
      ++line;
    } else {
      x += size.cx;
    }
  }
  // The runs of each line, in order.
  std::vector<std::vector<CHtmlTextRun*>> lines;
  for (CHtmlTextRun* run = m_pFirst; run != nullptr; run = run->m_pNext) {
    if (static_cast<int>(lines.size()) <= run->m_line) lines.resize(run->m_line + 1);
    lines[run->m_line].push_back(run);
  }
  long long top = 0;
  for (auto& runs : lines) {
    if (runs.empty()) continue;
    // 2. Trimming the line's outer blanks.
    CHtmlTextRun* first = runs.front();
    CHtmlTextRun* last = runs.back();
    BOOL trimmed = FALSE;
    if (!first->m_text.IsEmpty() && first->m_text[0] == ' ') {
      first->m_text.Delete(0);
      trimmed = TRUE;
    }
    if (!last->m_text.IsEmpty() && last->m_text[last->m_text.GetLength() - 1] == ' ') {
      last->m_text.Truncate(last->m_text.GetLength() - 1);
      trimmed = TRUE;
    }
    if (trimmed) {
      long long pos = 0;
      for (CHtmlTextRun* run : runs) {
        run->m_x = Saturate(pos);
        pos += pfnMeasure(run->m_text, run, pContext).cx;
      }
    }
    // 3. Alignment and the baseline.
    long long slack = static_cast<long long>(box.cx) -
                      (static_cast<long long>(last->m_x) + pfnMeasure(last->m_text, last, pContext).cx);
    long long shift = 0;
    if (first->m_alignment == CHtmlTextRun::RIGHT)
      shift = slack;
    else if (first->m_alignment == CHtmlTextRun::CENTER)
      shift = slack / 2;
    int height = 0;
    for (CHtmlTextRun* run : runs)
      if (run->m_y > height) height = run->m_y;
    for (CHtmlTextRun* run : runs) {
      run->m_x = Saturate(run->m_x + shift);
      run->m_y = Saturate(top + height);
    }
    top += height;
  }
  return TRUE;
}
