// XmlFile.cpp - bounded, whitespace-keeping XML reading and safe writing.
#include "XmlFile.h"

#include "SystemMessage.h"

#include "TraceLog.h"
#include "win/File.h"
#include "win/Kernel.h"

#include <cstring>
#include <string>

namespace {

void SetError(CString* pError, const CString& text) {
  if (pError) *pError = text;
}

// The text a CFile call gives for the file and the error code
// ("'x.xml' was not found.").
CString FileErrorText(LPCTSTR pszPath, DWORD dwError) {
  const CFileException e(CFileException::OsErrorToException(static_cast<LONG>(dwError)), static_cast<LONG>(dwError),
                         pszPath);
  char message[512];
  if (!e.GetErrorMessage(message, sizeof message)) message[0] = '\0';
  return CString(message);
}

// Sets TinyXML's process-wide white-space setting, restored when it goes.
class CSetWhiteSpace {
 public:
  explicit CSetWhiteSpace(bool bCondense) : m_bOld(TiXmlBase::IsWhiteSpaceCondensed()) {
    TiXmlBase::SetCondenseWhiteSpace(bCondense);
  }
  ~CSetWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(m_bOld); }

 private:
  bool m_bOld;
};

// The text as TinyXML reads it: terminated, and padded with zero bytes.
// TRUE when the file holds exactly these bytes (a file one byte longer is
// not read further).
BOOL FileHolds(LPCTSTR pszPath, const char* pData, size_t nSize) {
  std::string contents;
  return ReadFileContents(pszPath, nSize + 1, &contents) && contents.size() == nSize &&
         std::memcmp(contents.data(), pData, nSize) == 0;
}

std::string PaddedText(const char* pszText, size_t nLength) {
  std::string text(pszText, nLength);
  text.append(XML_TEXT_PADDING, '\0');
  return text;
}

}  // namespace

BOOL XmlIsNestingWithinLimit(const char* pszText, size_t nLength, TiXmlEncoding encoding) {
  CSetWhiteSpace keep(false);
  return XmlParseDepth(PaddedText(pszText, nLength).c_str(), encoding, XML_MAX_DEPTH) <= XML_MAX_DEPTH;
}

namespace {
BOOL ParseText(TiXmlDocument& doc, const char* pszText, size_t nLength, TiXmlEncoding encoding, CString* pError,
               BOOL bCondenseWhiteSpace, bool bScanNesting) {
  doc.Clear();
  doc.ClearError();
  // TinyXML needs a terminated text; one with a zero byte inside ends there
  // (mostly: the padding keeps its steps over a zero byte within the text).
  const std::string text = PaddedText(pszText, nLength);
  CSetWhiteSpace setting(bCondenseWhiteSpace != FALSE);
  if (bScanNesting && XmlParseDepth(text.c_str(), encoding, XML_MAX_DEPTH) > XML_MAX_DEPTH) {
    SetError(pError, "Document nested too deeply");
    return FALSE;
  }
  doc.Parse(text.c_str(), nullptr, encoding);
  if (doc.Error()) {
    SetError(pError, doc.ErrorDesc());
    return FALSE;
  }
  return TRUE;
}
}  // namespace

BOOL XmlParseText(TiXmlDocument& doc, const char* pszText, size_t nLength, TiXmlEncoding encoding, CString* pError,
                  BOOL bCondenseWhiteSpace) {
  return ParseText(doc, pszText, nLength, encoding, pError, bCondenseWhiteSpace, true);
}

BOOL XmlParseBuiltInText(TiXmlDocument& doc, const char* pszText, size_t nLength, TiXmlEncoding encoding,
                         CString* pError, BOOL bCondenseWhiteSpace) {
  return ParseText(doc, pszText, nLength, encoding, pError, bCondenseWhiteSpace, false);
}

BOOL XmlLoadFile(TiXmlDocument& doc, LPCTSTR pszPath, CString* pError, BOOL bCondenseWhiteSpace) {
  doc.Clear();
  if (pszPath == nullptr || *pszPath == '\0') {
    SetError(pError, "Failed to open file");
    return FALSE;
  }
  std::string text;
  if (!ReadFileContents(pszPath, XML_MAX_FILE_SIZE, &text)) {
    const DWORD dwError = GetLastError();
    SetError(pError, dwError == ERROR_FILE_TOO_LARGE ? CString("File too large") : FileErrorText(pszPath, dwError));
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
  return XmlParseText(doc, lf.data(), lf.size(), TIXML_DEFAULT_ENCODING, pError, bCondenseWhiteSpace);
}

BOOL XmlReplaceFile(LPCTSTR pszPath, const void* pData, size_t nSize, CString* pError) {
  BOOL bInPlace = FALSE;
  if (!ReplaceFileContents(pszPath, pData, nSize, &bInPlace)) {
    SetError(pError, SystemErrorText(GetLastError()));
    return FALSE;
  }
  if (bInPlace) {
    CTraceLogger log = CTraceLog::GetInstance()->GetLogger("XmlFile", TRACELEVEL_PARENT);
    TRACE_LOCATION(log).Warn("'%s' was rewritten in place: its folder takes no new file", pszPath);
  }
  return TRUE;
}

BOOL XmlSaveFile(const TiXmlDocument& doc, LPCTSTR pszPath, CString* pError, BOOL bKeepUnchanged) {
  TiXmlPrinter printer;
  doc.Accept(&printer);
  if (bKeepUnchanged && FileHolds(pszPath, printer.CStr(), printer.Size())) return TRUE;
  return XmlReplaceFile(pszPath, printer.CStr(), printer.Size(), pError);
}
