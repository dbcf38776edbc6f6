// MailText.cpp - reading the mail text file line by line.
#include "MailText.h"

#include "win/Kernel.h"

#include <string>

namespace {
// A mail text beyond this is no mail text.
const SIZE_T kMaxMailTextBytes = 1 << 20;
}  // namespace

CString MailTextFileName(const CString& strLanguage) { return "email_" + strLanguage + ".txt"; }

// The file is read whole through the platform (a FIFO or a folder under
// the name is no text file and never blocks); its lines end at a line feed,
// a carriage return before it dropped, zero bytes skipped.
BOOL ReadMailTextFile(const CString& strPath, CString& strSubject, CString& strText) {
  std::string contents;
  if (!ReadFileContents(strPath, kMaxMailTextBytes, &contents)) return FALSE;
  CString strBody;
  BOOL bFirst = TRUE, bAnyText = FALSE;
  for (size_t start = 0; start < contents.size();) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    CString strLine;
    for (size_t i = start; i < end; ++i)
      if (contents[i] != '\0') strLine.AppendChar(contents[i]);
    if (!strLine.IsEmpty() && strLine[strLine.GetLength() - 1] == '\r') strLine.Truncate(strLine.GetLength() - 1);
    start = end + 1;
    if (bFirst && strLine.Left(8) == "SUBJECT:") {
      strSubject = strLine.Mid(8);
    } else {
      if (bAnyText) strBody += "\n";
      strBody += strLine;
      bAnyText = TRUE;
    }
    bFirst = FALSE;
  }
  strText = strBody;
  return TRUE;
}
