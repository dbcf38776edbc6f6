// fuzz_mail.cpp - libFuzzer target: the mail text file beside the program
// read as the e-mail command reads it, and the message the command makes of
// it (the placeholder recipient, the report's two attachments) turned into
// the argument vector the mail backend hands to xdg-email. With the first
// byte odd, the text's first line is also a list of primary recipients, as
// a typed list would come. Checked: the subject and text read back the same
// from a file written of them; the arguments carry the subject and text
// (cut at a character boundary at most, the URL within its bound) and
// the primary recipients percent-encoded in a mailto URL that decodes to
// them.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "MailText.h"
#include "Mapi32_p.h"
#include "SimpleMapiMessage.h"
#include "win/CodePage.h"

namespace {

void Fail(const char* what, const std::string& detail = std::string()) {
  std::fprintf(stderr, "mail: %s\n%s\n", what, detail.c_str());
  std::abort();
}

// The bytes a text takes in xdg-email's mailto URL (its url_encode: @ A-Z
// a-z 0-9 . - \ / stay, a line break is %0D%0A, every other byte %XX).
size_t XdgUrlLength(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' ||
                       c == '.' || c == '-' || c == '\\' || c == '/';
    n += c == '\n' ? 6 : plain ? 1 : 3;
  }
  return n;
}

std::string PercentDecode(const std::string& s) {
  auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Whether cut is text or text cut at a UTF-8 character boundary.
bool IsCutOf(const std::string& cut, const std::string& text) {
  if (!StartsWith(text, cut)) return false;
  return cut.size() == text.size() || (static_cast<unsigned char>(text[cut.size()]) & 0xC0) != 0x80;
}

// The mail text written back: the subject line, then each text line ended
// by a carriage return and line feed (the reader drops one return).
void CheckReadsBack(const CString& subject, const CString& text) {
  std::string file = "SUBJECT:" + std::string(subject.GetString()) + "\r\n";
  const std::string body = text.GetString();
  if (!body.empty()) {
    size_t start = 0;
    for (;;) {
      const size_t end = body.find('\n', start);
      file += body.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\r\n";
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  if (file.size() > (1u << 20)) return;  // beyond what a mail text may be
  const std::string& path = fuzz::InputPath(".again.txt");
  fuzz::WriteFile(path, file.data(), file.size());
  CString subject2 = "-", text2;
  if (!ReadMailTextFile(path.c_str(), subject2, text2)) Fail("the file written back does not read");
  if (subject2 != subject || text2 != text) Fail("the mail text read back differently", file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool typedList = (data[0] & 1) != 0;
  CSimpleMapiMessage message;
  message.AddRecipients("Insert recipient here", CSimpleMapiMessage::TO);
  message.m_strSubject = "ZEL EMF";
  if (!ReadMailTextFile(fuzz::WriteInput(data + 1, size - 1, ".txt").c_str(), message.m_strSubject,
                        message.m_strNoteText))
    return 0;
  CheckReadsBack(message.m_strSubject, message.m_strNoteText);
  if (typedList) {
    const int line = message.m_strNoteText.Find('\n');
    message.AddRecipients(line < 0 ? message.m_strNoteText : message.m_strNoteText.Left(line), CSimpleMapiMessage::TO);
  }

  // The message as the mail session hands it over.
  std::vector<MapiRecipDesc> recipients;
  for (INT_PTR i = 0; i < message.m_arrTo.GetSize(); ++i) {
    MapiRecipDesc r = {};
    r.ulRecipClass = MAPI_TO;
    r.lpszName = const_cast<LPSTR>(message.m_arrTo[i].m_strName.GetString());
    r.lpszAddress = const_cast<LPSTR>(message.m_arrTo[i].m_strAddress.GetString());
    recipients.push_back(r);
  }
  MapiMessage msg = {};
  msg.lpszSubject = const_cast<LPSTR>(message.m_strSubject.GetString());
  msg.lpszNoteText = const_cast<LPSTR>(message.m_strNoteText.GetString());
  msg.nRecipCount = static_cast<ULONG>(recipients.size());
  msg.lpRecips = recipients.data();
  const std::vector<std::string> copies = {"/tmp/zel-mail-x/ZEL EMF.xml", "/tmp/zel-mail-x/ZEL EMF.pdf"};
  const std::vector<std::string> argv = zelmail::HandOverArguments("/usr/bin/xdg-email", msg, copies);

  if (argv.size() < 2 || argv[0] != "/usr/bin/xdg-email" || argv[1] != "--utf8") Fail("no program and --utf8");
  const std::string subject = Cp1252ToUtf8(msg.lpszSubject), body = Cp1252ToUtf8(msg.lpszNoteText);
  std::string gotSubject, gotBody, mailto;
  std::vector<std::string> attached;
  for (size_t i = 2; i < argv.size(); ++i) {
    if (argv[i] == "--subject" && i + 1 < argv.size()) {
      gotSubject = argv[++i];
    } else if (argv[i] == "--body" && i + 1 < argv.size()) {
      gotBody = argv[++i];
    } else if (argv[i] == "--attach" && i + 1 < argv.size()) {
      attached.push_back(argv[++i]);
    } else if (StartsWith(argv[i], "mailto:") && i + 1 == argv.size()) {
      mailto = argv[i].substr(7);
    } else {
      Fail("an argument out of place", argv[i]);
    }
  }
  if (!IsCutOf(gotSubject, subject)) Fail("the subject handed over is not the file's", gotSubject);
  if (!IsCutOf(gotBody, body)) Fail("the text handed over is not the file's", gotBody);
  // A text is cut only where it had to be: what is kept fills its part of
  // the URL (beside the recipients and the attachments) up to the last
  // character.
  size_t fixed = mailto.size() + 64;
  for (const std::string& c : copies) fixed += XdgUrlLength(c) + 8;
  if (gotSubject.size() < subject.size() && XdgUrlLength(gotSubject) < 4 * 1024 - 64 &&
      XdgUrlLength(gotSubject) + fixed < 64 * 1024 - 512)
    Fail("the subject was cut below its bound", gotSubject);
  if (gotBody.size() < body.size() && XdgUrlLength(gotSubject) + XdgUrlLength(gotBody) + fixed < 64 * 1024 - 512)
    Fail("the text was cut below the URL's bound");
  if (attached != copies) Fail("the attachments are not the copies");
  const size_t url = XdgUrlLength(gotSubject) + XdgUrlLength(gotBody) + fixed;
  if (url > 64 * 1024 + 64) Fail("the URL is beyond its bound");
  // The primary recipients, in order, as the URL gives them back.
  std::string expected;
  for (const MapiRecipDesc& r : recipients) {
    std::string address = r.lpszAddress;
    // An address type is read in any letter case ("SMTP:", "smtp:", "SMtP:").
    if (address.size() >= 5 && strncasecmp(address.c_str(), "SMTP:", 5) == 0) address.erase(0, 5);
    if (address.empty()) address = r.lpszName;
    address = Cp1252ToUtf8(address.c_str());
    if (address.empty()) continue;
    expected += (expected.empty() ? "" : ",") + address;
  }
  std::string decoded;
  size_t start = 0;
  while (start <= mailto.size() && !mailto.empty()) {
    const size_t comma = mailto.find(',', start);
    const std::string part = mailto.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (part.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~@%") !=
        std::string::npos)
      Fail("a recipient not percent-encoded", part);
    decoded += (decoded.empty() ? "" : ",") + PercentDecode(part);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (decoded != expected) Fail("the mailto URL does not give the recipients back", decoded);
  return 0;
}
