// XmlFile.cpp - bounded, whitespace-keeping XML reading and safe writing.
#include "XmlFile.h"

#include "TraceLog.h"
#include "win/File.h"
#include "win/Kernel.h"

#include <string>

namespace {

void SetError(CString* pError, const CString& text) {
  if (pError) *pError = text;
}

// The text from "begin" up to and including the first "end", or npos.
size_t SkipPast(const char* p, size_t i, size_t n, const char* end) {
  const size_t len = std::char_traits<char>::length(end);
  for (; i + len <= n; ++i)
    if (std::char_traits<char>::compare(p + i, end, len) == 0) return i + len;
  return std::string::npos;
}

bool StartsWith(const char* p, size_t i, size_t n, const char* what) {
  const size_t len = std::char_traits<char>::length(what);
  return i + len <= n && std::char_traits<char>::compare(p + i, what, len) == 0;
}

// TinyXML's test for the first character of an element name.
bool StartsName(unsigned char c) { return c >= 127 || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The error text of a failed CFile call.
CString ErrorText(CFileException* e) {
  char message[512];
  if (!e->GetErrorMessage(message, sizeof message)) message[0] = '\0';
  e->Delete();
  return CString(message);
}

// Restores TinyXML's process-wide white-space setting when it goes.
class CKeepWhiteSpace {
 public:
  CKeepWhiteSpace() : m_bOld(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
  ~CKeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(m_bOld); }

 private:
  bool m_bOld;
};

}  // namespace

BOOL XmlIsNestingWithinLimit(const char* p, size_t n) {
  int depth = 0;
  size_t i = 0;
  while (i < n) {
    if (p[i] != '<') {
      ++i;
      continue;
    }
    size_t next;
    if (StartsWith(p, i, n, "<!--")) {
      next = SkipPast(p, i + 4, n, "-->");
    } else if (StartsWith(p, i, n, "<![CDATA[")) {
      next = SkipPast(p, i + 9, n, "]]>");
    } else if (i + 1 < n && p[i + 1] == '/') {
      if (depth > 0) --depth;
      next = SkipPast(p, i + 2, n, ">");
    } else if (i + 1 < n && StartsName(static_cast<unsigned char>(p[i + 1]))) {
      // An element's start tag: a quote right after '=' opens a value that
      // may hold '>'; a '/' right before the closing '>' ends the element.
      size_t j = i + 1;
      char quote = 0;
      char last = 0;
      for (; j < n; ++j) {
        const char c = p[j];
        if (quote) {
          if (c == quote) quote = 0;
          continue;
        }
        if (c == '>') break;
        if ((c == '"' || c == '\'') && last == '=') {
          quote = c;
          continue;
        }
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') last = c;
      }
      if (j < n && last != '/' && ++depth > XML_MAX_DEPTH) return FALSE;
      next = j < n ? j + 1 : n;
    } else {
      // Declarations, DOCTYPE and whatever TinyXML reads as unknown: up to
      // the first '>'.
      next = SkipPast(p, i + 1, n, ">");
    }
    if (next == std::string::npos) break;
    i = next;
  }
  return TRUE;
}

BOOL XmlParseText(TiXmlDocument& doc, const char* pszText, size_t nLength, TiXmlEncoding encoding, CString* pError) {
  doc.Clear();
  doc.ClearError();
  if (!XmlIsNestingWithinLimit(pszText, nLength)) {
    SetError(pError, "Document nested too deeply");
    return FALSE;
  }
  // TinyXML needs a terminated text; one with a zero byte inside ends there.
  const std::string text(pszText, nLength);
  CKeepWhiteSpace keep;
  doc.Parse(text.c_str(), nullptr, encoding);
  if (doc.Error()) {
    SetError(pError, doc.ErrorDesc());
    return FALSE;
  }
  return TRUE;
}

BOOL XmlLoadFile(TiXmlDocument& doc, LPCTSTR pszPath, CString* pError) {
  doc.Clear();
  if (pszPath == nullptr || *pszPath == '\0') {
    SetError(pError, "Failed to open file");
    return FALSE;
  }
  std::string text;
  try {
    CFile file(pszPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary);
    // Read to the end rather than trusting the length (a device has none).
    char chunk[65536];
    for (UINT n; (n = file.Read(chunk, sizeof chunk)) > 0;) {
      if (text.size() + n > XML_MAX_FILE_SIZE) {
        file.Abort();
        SetError(pError, "File too large");
        return FALSE;
      }
      text.append(chunk, n);
    }
    file.Close();
  } catch (CFileException* e) {
    SetError(pError, ErrorText(e));
    return FALSE;
  }
  // CR LF and a lone CR become LF, as TinyXML's LoadFile makes them.
  std::string lf;
  lf.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lf += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lf += text[i];
    }
  }
  doc.SetValue(pszPath);
  return XmlParseText(doc, lf.data(), lf.size(), TIXML_DEFAULT_ENCODING, pError);
}

BOOL XmlReplaceFile(LPCTSTR pszPath, const void* pData, size_t nSize, CString* pError) {
  BOOL bInPlace = FALSE;
  if (!ReplaceFileContents(pszPath, pData, nSize, &bInPlace)) {
    CString text;
    text.Format("Failed to replace the file (error %lu)", static_cast<unsigned long>(GetLastError()));
    SetError(pError, text);
    return FALSE;
  }
  if (bInPlace) {
    CTraceLogger log = CTraceLog::GetInstance()->GetLogger("XmlFile", TRACELEVEL_PARENT);
    TRACE_LOCATION(log).Warn("'%s' was rewritten in place: its folder takes no new file", pszPath);
  }
  return TRUE;
}

BOOL XmlSaveFile(const TiXmlDocument& doc, LPCTSTR pszPath, CString* pError) {
  TiXmlPrinter printer;
  doc.Accept(&printer);
  return XmlReplaceFile(pszPath, printer.CStr(), printer.Size(), pError);
}
