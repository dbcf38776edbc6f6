// EditControl.cpp - the "Edit" class of the Qt backend: single-line and
// multi-line edit fields.
//
// In platform/qt. Typing reaches the field only as WM_CHAR, whose
// default processing inserts the character (or, for the control characters,
// does what the Windows edit does: backspace, Ctrl+C/X/V/Z as WM_COPY /
// WM_CUT / WM_PASTE / WM_UNDO), so an object of the field (a masked edit)
// sees and may change or drop every character. The toolkit's own paste
// routes (context menu, middle button, drag and drop) are closed for the
// same reason. A single-line field takes at most 32,767 characters from the
// user until EM_LIMITTEXT sets another limit; a limit of 0 lifts it
// (0x7FFFFFFE, as EM_GETLIMITTEXT then says). The limit bounds what is typed,
// pasted or put in place of the selection (EM_REPLACESEL), a line break
// counting two (CR LF); what is cut is told with EN_MAXTEXT. The program's
// own text (WM_SETTEXT) is never cut. A multi-line field takes a CR, an LF
// or a CR LF pair as one line break, typed, pasted or sent as characters.
// Invariants: EN_CHANGE follows every change of the text, including
// WM_SETTEXT; nothing is sent while the control is created.
#include "WindowImpl_p.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace zel {
namespace {

// The text limit of a single-line field whose limit was never set.
const int kDefaultLineLimit = 0x7FFF;
// The toolkit's own limit of a line field, out of the way: the field's limit
// is ours, applied where the user's text comes in.
const int kNoToolkitLimit = INT_MAX / 2;

class EditBehaviour : public WindowBehaviour {
 public:
  void Create(HWND h, QWidget* parent, const CREATESTRUCT&) override {
    m_h = h;
    QuietScope quiet(m_quiet);
    QWidget* w;
    if (h->style & ES_MULTILINE) {
      auto* te = new QPlainTextEdit(parent);
      te->setAcceptDrops(false);
      te->setContextMenuPolicy(Qt::DefaultContextMenu);
      te->setLineWrapMode((h->style & ES_AUTOHSCROLL) && !(h->style & WS_HSCROLL) ? QPlainTextEdit::NoWrap
                                                                                  : QPlainTextEdit::WidgetWidth);
      if (h->style & ES_AUTOHSCROLL) te->setLineWrapMode(QPlainTextEdit::NoWrap);
      te->setVerticalScrollBarPolicy((h->style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      te->setHorizontalScrollBarPolicy((h->style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      te->setTabChangesFocus(true);
      te->setFrameShape((h->style & WS_BORDER) || (h->exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                  : QFrame::NoFrame);
      QObject::connect(te, &QPlainTextEdit::textChanged, te, [this] { TextChanged(); });
      m_multi = te;
      w = te;
    } else {
      auto* le = new QLineEdit(parent);
      le->setAcceptDrops(false);
      le->setFrame((h->style & WS_BORDER) || (h->exStyle & WS_EX_CLIENTEDGE));
      m_limit = kDefaultLineLimit;
      le->setMaxLength(kNoToolkitLimit);
      if (h->style & ES_PASSWORD) le->setEchoMode(QLineEdit::Password);
      if (h->style & ES_RIGHT) {
        le->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      } else if (h->style & ES_CENTER) {
        le->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
      }
      QObject::connect(le, &QLineEdit::textChanged, le, [this](const QString&) { TextChanged(); });
      m_line = le;
      w = le;
    }
    w->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    h->outer = w;
    h->client = w;
    SetReadOnly(h, (h->style & ES_READONLY) != 0);
    SetText(h->text);
  }

  UINT DialogCode(HWND h, WPARAM, LPARAM lParam) const override {
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if ((h->style & ES_MULTILINE) && (h->style & ES_WANTRETURN)) {
      // Enter belongs to the field (a new line); the other keys of the dialog
      // keep working.
      const MSG* m = reinterpret_cast<const MSG*>(lParam);
      if (m != nullptr && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_RETURN) {
        code |= DLGC_WANTMESSAGE;
      }
    }
    return code;
  }

  LRESULT Proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_SETTEXT: {
        LPCSTR text = reinterpret_cast<LPCSTR>(lParam);
        {
          QuietScope quiet(m_quiet);
          SetText(text != nullptr ? text : "");
        }
        if (!h->creating) NotifyParent(h, EN_CHANGE);
        return TRUE;
      }
      case WM_GETTEXT: {
        LPSTR buf = reinterpret_cast<LPSTR>(lParam);
        int n = static_cast<int>(wParam);
        if (buf == nullptr || n <= 0) return 0;
        lstrcpyn(buf, Text().c_str(), n);
        return lstrlen(buf);
      }
      case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Text().size());
      case WM_CHAR: return OnChar(h, static_cast<int>(wParam & 0xFF));
      case WM_KEYDOWN: {
        m_afterCr = false;
        bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (wParam == VK_INSERT && shift) {
          SendMessage(h, WM_PASTE, 0, 0);
        } else if (wParam == VK_INSERT && ctrl) {
          SendMessage(h, WM_COPY, 0, 0);
        } else if (wParam == VK_DELETE && shift) {
          SendMessage(h, WM_CUT, 0, 0);
        } else if (IsNavigationKey(static_cast<UINT>(wParam))) {
          if (KeyContext* k = CurrentKey()) k->passOriginal = true;
        }
        return 0;
      }
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP: return 0;  // no selection paste past the filter
      case WM_CONTEXTMENU: ShowContextMenu(h, lParam); return 0;
      case WM_SETFOCUS: NotifyParent(h, EN_SETFOCUS); return 0;
      case WM_KILLFOCUS: NotifyParent(h, EN_KILLFOCUS); return 0;
      case WM_CUT:
        if (!ReadOnly()) {
          if (m_line) m_line->cut();
          if (m_multi) m_multi->cut();
        }
        return 0;
      case WM_COPY:
        if (m_line) m_line->copy();
        if (m_multi) m_multi->copy();
        return 0;
      case WM_PASTE:
        if (!ReadOnly()) {
          QString t = QGuiApplication::clipboard()->text();
          if (!t.isEmpty()) InsertAsUser(h, t);
        }
        return 0;
      case WM_CLEAR:
        if (!ReadOnly()) ReplaceSelection(QString());
        return 0;
      case WM_UNDO:
      case EM_UNDO:
        if (ReadOnly()) return FALSE;
        if (m_line) m_line->undo();
        if (m_multi) m_multi->undo();
        return TRUE;
      case EM_CANUNDO:
        if (m_line) return m_line->isUndoAvailable();
        return m_multi != nullptr && m_multi->document()->isUndoAvailable();
      case EM_EMPTYUNDOBUFFER:
        if (m_multi) m_multi->document()->clearUndoRedoStacks();
        if (m_line) {
          QString t = m_line->text();
          int pos = m_line->cursorPosition();
          QuietScope quiet(m_quiet);
          m_line->setText(t);
          m_line->setCursorPosition(pos);
        }
        return 0;
      case EM_GETSEL: {
        int start;
        int end;
        GetSel(&start, &end);
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return MAKELONG(start, end);
      }
      case EM_SETSEL: SetSel(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam)); return 0;
      case EM_REPLACESEL: InsertAsUser(h, ToQt(reinterpret_cast<LPCSTR>(lParam))); return 0;
      case EM_LIMITTEXT: {
        int n = static_cast<int>(wParam);
        m_limit = n <= 0 ? 0 : n;
        return 0;
      }
      case EM_GETLIMITTEXT: return m_limit == 0 ? 0x7FFFFFFE : m_limit;
      case EM_SETREADONLY: SetReadOnly(h, wParam != 0); return TRUE;
      case EM_GETMODIFY:
        if (m_line) return m_line->isModified();
        return m_multi != nullptr && m_multi->document()->isModified();
      case EM_SETMODIFY:
        if (m_line) m_line->setModified(wParam != 0);
        if (m_multi) m_multi->document()->setModified(wParam != 0);
        return 0;
      case EM_GETLINECOUNT: return m_multi != nullptr ? m_multi->document()->blockCount() : 1;
      case EM_LINEINDEX: {
        if (m_line) return static_cast<int>(wParam) <= 0 ? 0 : -1;
        int line = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (line < 0) line = m_multi->textCursor().blockNumber();
        QTextBlock b = m_multi->document()->findBlockByNumber(line);
        return b.isValid() ? ToProgram(b.position()) : -1;
      }
      case EM_LINELENGTH: {
        if (m_line) return m_line->text().size();
        QTextBlock b = m_multi->document()->findBlock(ToToolkit(static_cast<int>(wParam)));
        return b.isValid() ? b.length() - 1 : 0;
      }
      case EM_LINEFROMCHAR: {
        if (m_line) return 0;
        int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (pos < 0) return m_multi->textCursor().blockNumber();
        return m_multi->document()->findBlock(ToToolkit(pos)).blockNumber();
      }
      case EM_GETLINE: {
        LPSTR buf = reinterpret_cast<LPSTR>(lParam);
        if (buf == nullptr) return 0;
        WORD max;
        std::memcpy(&max, buf, sizeof(max));
        std::string line;
        if (m_line) {
          line = FromQt(m_line->text());
        } else {
          QTextBlock b = m_multi->document()->findBlockByNumber(static_cast<int>(wParam));
          if (!b.isValid()) return 0;
          line = FromQt(b.text());
        }
        size_t n = std::min<size_t>(line.size(), max);
        std::memcpy(buf, line.data(), n);
        return static_cast<LRESULT>(n);
      }
      case EM_LINESCROLL:
        if (m_multi)
          m_multi->verticalScrollBar()->setValue(m_multi->verticalScrollBar()->value() + static_cast<int>(lParam));
        return TRUE;
      case EM_SCROLLCARET:
        if (m_multi) m_multi->ensureCursorVisible();
        return TRUE;
      case EM_SETPASSWORDCHAR:
        if (m_line) m_line->setEchoMode(wParam != 0 ? QLineEdit::Password : QLineEdit::Normal);
        return 0;
      case EM_SETMARGINS:
        if (m_line) {
          QMargins m = m_line->textMargins();
          if (wParam & EC_LEFTMARGIN) m.setLeft(LOWORD(lParam));
          if (wParam & EC_RIGHTMARGIN) m.setRight(HIWORD(lParam));
          m_line->setTextMargins(m);
        }
        return 0;
      default: return WindowBehaviour::Proc(h, message, wParam, lParam);
    }
  }

  void ShowFont(HWND h) override {
    if (h->outer != nullptr) h->outer->setFont(WindowFont(h));
  }

  void StyleChanged(HWND h, DWORD oldStyle) override {
    if ((oldStyle ^ h->style) & ES_READONLY) SetReadOnly(h, (h->style & ES_READONLY) != 0);
  }

 private:
  static bool IsNavigationKey(UINT vk) {
    switch (vk) {
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
      case VK_HOME:
      case VK_END:
      case VK_PRIOR:
      case VK_NEXT:
      case VK_DELETE: return true;
      default: return false;
    }
  }

  bool ReadOnly() const { return m_readOnly; }

  void SetReadOnly(HWND h, bool ro) {
    m_readOnly = ro;
    if (ro) {
      h->style |= ES_READONLY;
    } else {
      h->style &= ~ES_READONLY;
    }
    if (m_line) m_line->setReadOnly(ro);
    if (m_multi) m_multi->setReadOnly(ro);
  }

  // The text as Windows keeps it: multi-line fields separate lines by CR LF.
  std::string Text() const {
    if (m_line) return FromQt(m_line->text());
    if (m_multi) {
      QString t = m_multi->toPlainText();
      t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
      return FromQt(t);
    }
    return std::string();
  }

  void SetText(const std::string& text) {
    QString t = ToQt(text);
    if (m_line) {
      t.replace(QLatin1String("\r\n"), QLatin1String(" "));
      m_line->setText(t);
      m_line->setCursorPosition(0);
    }
    if (m_multi) {
      t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      m_multi->setPlainText(t);
    }
  }

  void GetSel(int* start, int* end) const {
    if (m_line) {
      if (m_line->hasSelectedText()) {
        *start = m_line->selectionStart();
        *end = *start + static_cast<int>(m_line->selectedText().size());
      } else {
        *start = *end = m_line->cursorPosition();
      }
      return;
    }
    QTextCursor c = m_multi->textCursor();
    *start = ToProgram(c.selectionStart());
    *end = ToProgram(c.selectionEnd());
  }

  // A multi-line field's positions as the program counts them, where each
  // line break is CR LF (two), and back to the toolkit's (one a line); a
  // position between the CR and the LF is the end of its line.
  int ToProgram(int position) const { return position + m_multi->document()->findBlock(position).blockNumber(); }
  int ToToolkit(int position) const {
    const QTextDocument* doc = m_multi->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      const int lineStart = b.position() + b.blockNumber();
      const int lineLength = b.length() - 1;
      if (position <= lineStart + lineLength + 1) return b.position() + std::min(position - lineStart, lineLength);
    }
    return doc->characterCount() - 1;
  }

  void SetSel(int start, int end) {
    int len = TextLength();
    if (start == -1) {
      // Remove the selection, keep the caret.
      int s;
      int e;
      GetSel(&s, &e);
      if (m_line) m_line->setCursorPosition(m_line->cursorPosition());
      if (m_multi) {
        QTextCursor c = m_multi->textCursor();
        c.clearSelection();
        m_multi->setTextCursor(c);
      }
      return;
    }
    if (end < 0 || end > len) end = len;
    if (start < 0 || start > len) start = len;
    if (m_multi) {
      start = ToToolkit(start);
      end = ToToolkit(end);
    }
    if (m_line) {
      m_line->setSelection(start, end - start);
      if (start == end) m_line->setCursorPosition(start);
    } else {
      QTextCursor c = m_multi->textCursor();
      c.setPosition(start);
      c.setPosition(end, QTextCursor::KeepAnchor);
      m_multi->setTextCursor(c);
    }
  }

  void ReplaceSelection(const QString& text) {
    if (m_line) m_line->insert(text);
    if (m_multi) m_multi->insertPlainText(text);
  }

  // The length of the text as the program reads it, and of the selection:
  // a multi-line field's line break counts two (CR LF).
  int TextLength() const {
    if (m_line) return static_cast<int>(m_line->text().size());
    return m_multi->document()->characterCount() - 1 + m_multi->document()->blockCount() - 1;
  }
  int SelectionLength() const {
    if (m_line) return static_cast<int>(m_line->selectedText().size());
    QString s = m_multi->textCursor().selectedText();
    return static_cast<int>(s.size() + s.count(QChar::ParagraphSeparator));
  }

  // Puts the text in place of the selection as the user's typing or pasting
  // does. A multi-line field makes one line break of each CR, LF and CR LF.
  // Only what fits within the limit goes in; when some of it is cut, the
  // parent hears EN_MAXTEXT (and nothing changes when none of it fits).
  void InsertAsUser(HWND h, QString t) {
    if (m_multi) {
      t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    qsizetype n = t.size();
    if (m_limit > 0) {
      qsizetype room = static_cast<qsizetype>(m_limit) - (TextLength() - SelectionLength());
      qsizetype used = 0;
      for (n = 0; n < t.size(); ++n) {
        qsizetype w = m_multi != nullptr && t[n] == QLatin1Char('\n') ? 2 : 1;
        if (used + w > room) break;
        used += w;
      }
      if (n > 0 && n < t.size() && t[n - 1].isHighSurrogate()) --n;
    }
    if (n < t.size()) {
      NotifyParent(h, EN_MAXTEXT);
      if (n == 0 || !IsLive(h)) return;
    }
    ReplaceSelection(t.left(n));
  }

  void TextChanged() {
    if (m_quiet || !IsLive(m_h) || m_h->creating) return;
    NotifyParent(m_h, EN_CHANGE);
  }

  LRESULT OnChar(HWND h, int ch) {
    if (ch != '\n') m_afterCr = false;
    switch (ch) {
      case 0x01: SetSel(0, -1); return 0;
      case 0x03: SendMessage(h, WM_COPY, 0, 0); return 0;
      case 0x16: SendMessage(h, WM_PASTE, 0, 0); return 0;
      case 0x18: SendMessage(h, WM_CUT, 0, 0); return 0;
      case 0x1A: SendMessage(h, WM_UNDO, 0, 0); return 0;
      case VK_BACK:
        if (ReadOnly()) return 0;
        if (m_line) {
          m_line->backspace();
        } else {
          m_multi->textCursor().hasSelection() ? m_multi->textCursor().removeSelectedText()
                                               : m_multi->textCursor().deletePreviousChar();
        }
        return 0;
      case '\r':
      case '\n': {
        // A line break; the LF right after a CR that made one is the rest of
        // that CR LF pair.
        bool pairEnd = ch == '\n' && m_afterCr && m_multi != nullptr &&
                       m_multi->document()->revision() == m_crRevision && !m_multi->textCursor().hasSelection() &&
                       m_multi->textCursor().position() == m_crPosition;
        m_afterCr = false;
        if (m_multi == nullptr || ReadOnly() || pairEnd) return 0;
        InsertAsUser(h, QStringLiteral("\n"));
        if (ch == '\r' && IsLive(h) && m_multi != nullptr) {
          m_afterCr = true;
          m_crRevision = m_multi->document()->revision();
          m_crPosition = m_multi->textCursor().position();
        }
        return 0;
      }
      default: break;
    }
    if (ch < 32 || ReadOnly()) return 0;
    char c = static_cast<char>(ch);
    if (h->style & ES_UPPERCASE) c = Cp1252ToUpper(c);
    if (h->style & ES_LOWERCASE) c = Cp1252ToLower(c);
    if ((h->style & ES_NUMBER) && !(c >= '0' && c <= '9')) {
      MessageBeep(0xFFFFFFFF);
      return 0;
    }
    InsertAsUser(h, QString(QChar(Cp1252ToUnicode(static_cast<BYTE>(c)))));
    return 0;
  }

  void ShowContextMenu(HWND h, LPARAM lParam) {
    QWidget* w = h->outer;
    if (w == nullptr) return;
    QMenu menu(w);
    int s;
    int e;
    GetSel(&s, &e);
    bool sel = s != e;
    bool ro = ReadOnly();
    struct Item {
      const char* text;
      UINT msg;
      bool enabled;
    };
    const Item items[] = {{"&Undo", WM_UNDO, !ro && SendMessage(h, EM_CANUNDO, 0, 0) != 0},
                          {nullptr, 0, false},
                          {"Cu&t", WM_CUT, !ro && sel},
                          {"&Copy", WM_COPY, sel},
                          {"&Paste", WM_PASTE, !ro && IsClipboardFormatAvailable(CF_TEXT)},
                          {"&Delete", WM_CLEAR, !ro && sel},
                          {nullptr, 0, false},
                          {"Select &All", EM_SETSEL, true}};
    for (const Item& it : items) {
      if (it.text == nullptr) {
        menu.addSeparator();
        continue;
      }
      QAction* a = menu.addAction(QString::fromLatin1(it.text));
      a->setEnabled(it.enabled);
      UINT msg = it.msg;
      QObject::connect(a, &QAction::triggered, w, [h, msg] {
        if (!IsLive(h)) return;
        if (msg == EM_SETSEL) {
          SendMessage(h, EM_SETSEL, 0, -1);
        } else {
          SendMessage(h, msg, 0, 0);
        }
      });
    }
    QPoint pos(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    menu.exec(pos);
  }

  HWND m_h = nullptr;
  QLineEdit* m_line = nullptr;
  QPlainTextEdit* m_multi = nullptr;
  bool m_quiet = false;
  bool m_readOnly = false;
  int m_limit = 0;  // 0: none
  // The last character was a CR of a multi-line field (its line break in,
  // or refused by the limit), which left the document at this revision with
  // the caret here: an LF now is the rest of the pair.
  bool m_afterCr = false;
  int m_crRevision = 0;
  int m_crPosition = 0;
};

}  // namespace

std::unique_ptr<WindowBehaviour> MakeEditBehaviour() { return std::make_unique<EditBehaviour>(); }

}  // namespace zel
