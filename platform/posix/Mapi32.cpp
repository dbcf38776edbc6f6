// Mapi32.cpp - the built-in "MAPI32.DLL": Simple MAPI over the desktop's
// mail client, reached through xdg-email.
//
// In platform/posix. A logon succeeds while xdg-email is on the path; a
// send with MAPI_DIALOG opens the mail client's compose window with the
// recipients, subject, text and attachments filled in. xdg-email gets them
// as an argument vector (never a shell command line), in UTF-8; the primary
// recipients go into a mailto URL that this module builds and
// percent-encodes, because xdg-email refuses a recipient that is not an
// address (the program's "Insert recipient here" placeholder). The
// attachments are copied into a private folder under the names the
// recipient is to see, so they outlive the caller's temporary files for as
// long as the mail client needs them (MailFolders.cpp keeps and removes
// those folders). There is no mailbox: nothing can be read, found or
// deleted, and sending without the compose window is not supported.
//
// xdg-email hands the whole message to the mail client as one mailto URL,
// a single argument, which the kernel limits to MAX_ARG_STRLEN (128 KiB):
// texts are cut so that the URL, counted as xdg-email encodes it, stays
// well below that (a line on stderr says so). The wait for xdg-email runs through
// WaitModal: the owner's windows keep painting while the mail client starts.
//
// Sections: sessions and buffers, attachments, the hand-off, entry points.
#include "HandleTable_p.h"
#include "LiveHandles_p.h"
#include "MailFolders_p.h"
#include "Mapi32_p.h"
#include "SystemName_p.h"

#include "win/CodePage.h"
#include "win/Kernel.h"
#include "win/MailSeam.h"
#include "win/Mapi.h"
#include "win/ModalWait.h"
#include "win/Resource.h"
#include "win/SearchPath.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How long a send waits for xdg-email. A mail client that xdg-email runs in
// the foreground (one that was not running yet) keeps it busy until it is
// closed; the message is handed over by then.
const DWORD kHandOverWaitMs = 15000;
// The longest mailto URL handed on: half the kernel's 131072 bytes for one
// argument, because xdg-email's encoder takes time growing with the square
// of the length (about 4 s for 60 KB, 12 s for 120 KB, past the wait).
const std::size_t kMaxUrlBytes = 64 * 1024;
// Of that, the most a subject may take; the body gets the rest.
const std::size_t kMaxSubjectUrlBytes = 4 * 1024;

// ---- sessions and buffers -----------------------------------------------------

std::mutex& Lock() {
  static zel::NeverDestroyed<std::mutex> s_lock;  // used at exit too
  return *s_lock;
}

zel::LiveHandles<LHANDLE>& Sessions() {
  static zel::LiveHandles<LHANDLE> s_sessions;
  return s_sessions;
}

// A resolved recipient handed out by MAPIResolveName, with its texts.
struct ResolvedRecipient {
  MapiRecipDesc desc;
  std::string name, address;
};
std::map<void*, std::unique_ptr<ResolvedRecipient>>& Buffers() {
  static zel::NeverDestroyed<std::map<void*, std::unique_ptr<ResolvedRecipient>>> s_buffers;
  return *s_buffers;
}

bool IsSession(LHANDLE h) {
  std::lock_guard<std::mutex> lock(Lock());
  return Sessions().Contains(h);
}

// The full path of xdg-email, empty when it is not on the path.
std::string MailProgramPath() {
  char path[4096];
  const DWORD n = SearchPath(nullptr, "MAPI32.DLL", nullptr, sizeof path, path, nullptr);
  return n > 0 && n < sizeof path ? posixkernel::SystemName(path) : std::string();
}

struct SeamState {
  bool recording = false;
  std::vector<TestSeams::MailHandOverRecord> records;
};
SeamState& Seam() {
  static zel::NeverDestroyed<SeamState> s_seam;
  return *s_seam;
}

// ---- attachments ----------------------------------------------------------------

std::string BaseName(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The name the recipient sees: the title's last path component (UTF-8),
// or the file's own name.
std::string AttachmentName(const MapiFileDesc& file) {
  std::string name = file.lpszFileName != nullptr ? BaseName(Cp1252ToUtf8(file.lpszFileName)) : std::string();
  if (name.empty() || name == "." || name == "..") name = BaseName(Cp1252ToUtf8(file.lpszPathName));
  if (name.empty() || name == "." || name == "..") name = "attachment";
  return name;
}

// The copy goes through the platform's one copy loop (and so its file
// handles and their fault hook); its result as a MAPI code.
ULONG CopyFileContents(const char* from, const std::string& to) {
  posixkernel::CopySide failed = posixkernel::CopySide::None;
  if (posixkernel::CopyFileThroughHandles(posixkernel::SystemName(from), to, true, 0600, &failed))
    return SUCCESS_SUCCESS;
  if (failed == posixkernel::CopySide::Target) return MAPI_E_ATTACHMENT_WRITE_FAILURE;
  const DWORD err = GetLastError();
  return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? MAPI_E_ATTACHMENT_NOT_FOUND
                                                                    : MAPI_E_ATTACHMENT_OPEN_FAILURE;
}

// Copies the message's files into a new private folder; the copies' paths
// in message order. On failure the folder is gone again.
ULONG CopyAttachments(const MapiMessage& msg, zelmail::AttachmentFolder& folder, std::vector<std::string>& copies) {
  copies.clear();
  folder = zelmail::AttachmentFolder();
  if (msg.nFileCount == 0) return SUCCESS_SUCCESS;
  if (msg.lpFiles == nullptr) return MAPI_E_ATTACHMENT_NOT_FOUND;
  const ULONG made = zelmail::MakeAttachmentFolder(folder);
  if (made != SUCCESS_SUCCESS) return made;
  std::set<std::string> used{zelmail::AttachmentLockName()};
  for (ULONG i = 0; i < msg.nFileCount; ++i) {
    const MapiFileDesc& file = msg.lpFiles[i];
    if (file.lpszPathName == nullptr || *file.lpszPathName == '\0') {
      zelmail::RemoveAttachmentFolder(folder);
      return MAPI_E_ATTACHMENT_NOT_FOUND;
    }
    std::string name = AttachmentName(file);
    for (int n = 2; !used.insert(name).second; ++n) name = std::to_string(n) + "-" + AttachmentName(file);
    const std::string copy = folder.path + "/" + name;
    const ULONG result = CopyFileContents(file.lpszPathName, copy);
    if (result != SUCCESS_SUCCESS) {
      zelmail::RemoveAttachmentFolder(folder);
      return result;
    }
    copies.push_back(copy);
  }
  return SUCCESS_SUCCESS;
}

// ---- the hand-off -----------------------------------------------------------------

// Every byte but the unreserved characters and '@' as %XX (RFC 6068).
std::string PercentEncode(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '@') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The bytes a text takes in xdg-email's mailto URL: its url_encode keeps
// the characters @ A-Z a-z 0-9 . - \ / and writes every other byte as %XX
// and every line break as %0D%0A (a last line break is dropped).
std::size_t UrlBytes(unsigned char c) {
  if (c == '\n') return 6;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' || c == '.' || c == '-' ||
      c == '\\' || c == '/')
    return 1;
  return 3;
}

std::size_t UrlLength(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += UrlBytes(c);
  return n;
}

// Cuts UTF-8 text at a character boundary so that it takes at most budget
// bytes in the URL; true when something was cut.
bool CutToUrlBudget(std::string& text, std::size_t budget) {
  std::size_t used = 0, keep = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    used += UrlBytes(static_cast<unsigned char>(text[i]));
    if (used > budget) break;
    // A character ends where the next byte is no continuation byte.
    if (i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) keep = i + 1;
  }
  if (used <= budget) return false;
  text.resize(keep);
  return true;
}

// A recipient's address without a "SMTP:" prefix, else its name; UTF-8.
std::string RecipientText(const MapiRecipDesc& r) {
  std::string address = r.lpszAddress != nullptr ? r.lpszAddress : "";
  if (address.size() >= 5 && strncasecmp(address.c_str(), "SMTP:", 5) == 0) address.erase(0, 5);
  if (address.empty() && r.lpszName != nullptr) address = r.lpszName;
  return Cp1252ToUtf8(address.c_str());
}

}  // namespace

std::vector<std::string> zelmail::HandOverArguments(const std::string& program, const MapiMessage& msg,
                                                    const std::vector<std::string>& copies) {
  std::vector<std::string> argv{program, "--utf8"};
  std::string to;
  for (ULONG i = 0; i < msg.nRecipCount && msg.lpRecips != nullptr; ++i) {
    const MapiRecipDesc& r = msg.lpRecips[i];
    const std::string text = RecipientText(r);
    if (text.empty()) continue;
    if (r.ulRecipClass == MAPI_CC || r.ulRecipClass == MAPI_BCC) {
      argv.push_back(r.ulRecipClass == MAPI_CC ? "--cc" : "--bcc");
      argv.push_back(text);
    } else if (r.ulRecipClass == MAPI_TO) {
      to += (to.empty() ? "" : ",") + PercentEncode(text);
    }
  }
  // What the URL holds beside the texts: the recipients, the attachments'
  // paths and the field names.
  std::size_t fixed = std::strlen("mailto:?") + to.size();
  for (std::size_t i = 2; i + 1 < argv.size(); i += 2) fixed += std::strlen("cc=&") + UrlLength(argv[i + 1]);
  for (const std::string& copy : copies) fixed += std::strlen("attach=&") + UrlLength(copy);
  std::size_t budget = kMaxUrlBytes > fixed ? kMaxUrlBytes - fixed : 0;
  // xdg-email takes no empty option value.
  std::string subject = Cp1252ToUtf8(msg.lpszSubject);
  const std::size_t subjectBudget = std::min(budget, kMaxSubjectUrlBytes);
  if (CutToUrlBudget(subject, subjectBudget > 9 ? subjectBudget - 9 : 0))
    std::fprintf(stderr, "MAPI32: the mail subject was shortened to %zu bytes to fit one argument\n", subject.size());
  if (!subject.empty()) {
    argv.push_back("--subject");
    argv.push_back(subject);
    budget -= std::min(budget, std::strlen("subject=&") + UrlLength(subject));
  }
  std::string body = Cp1252ToUtf8(msg.lpszNoteText);
  const std::size_t bodySize = body.size();
  if (CutToUrlBudget(body, budget > 6 ? budget - 6 : 0))
    std::fprintf(stderr, "MAPI32: the mail text of %zu bytes was shortened to %zu bytes to fit one argument\n",
                 bodySize, body.size());
  if (!body.empty()) {
    argv.push_back("--body");
    argv.push_back(body);
  }
  for (const std::string& copy : copies) {
    argv.push_back("--attach");
    argv.push_back(copy);
  }
  if (!to.empty()) argv.push_back("mailto:" + to);
  return argv;
}

namespace {

struct ChildWait {
  std::mutex m;
  bool done = false;
  int status = 0;
};

// Runs the program with the arguments, stdin from /dev/null and, when
// inheritFd is not -1, that descriptor open (as 3, or 4 when it is 3
// itself); its exit code, -1 when it has not ended in time (it is reaped
// when it ends), -2 when it could not be started or was killed. The wait
// is modal over hOwner.
int RunAndWait(const std::vector<std::string>& argv, int inheritFd, HWND hOwner) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Before stdin is replaced, which might be the descriptor itself.
  if (inheritFd >= 0) posix_spawn_file_actions_adddup2(&actions, inheritFd, inheritFd == 3 ? 4 : 3);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -2;

  auto wait = std::make_shared<ChildWait>();
  std::thread([pid, wait] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    std::lock_guard<std::mutex> lock(wait->m);
    wait->status = status;
    wait->done = true;
  }).detach();
  const auto ended = [wait] {
    std::lock_guard<std::mutex> lock(wait->m);
    return wait->done;
  };
  if (!WaitModal(hOwner, ended, kHandOverWaitMs)) return -1;
  std::lock_guard<std::mutex> lock(wait->m);
  return WIFEXITED(wait->status) ? WEXITSTATUS(wait->status) : -2;
}

// xdg-email's exit codes: 0 success, 2 a file missing, 5 no permission to
// read one; the rest are failures of its own.
ULONG ResultOfExitCode(int code) {
  switch (code) {
    case 0:
    case -1:  // still running: the mail client has the message
      return SUCCESS_SUCCESS;
    case 2: return MAPI_E_ATTACHMENT_NOT_FOUND;
    case 5: return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    default: return MAPI_E_FAILURE;
  }
}

// ---- entry points -------------------------------------------------------------------

ULONG MapiLogon(ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPLHANDLE lplhSession) {
  if (lplhSession == nullptr) return MAPI_E_FAILURE;
  *lplhSession = 0;
  if (MailProgramPath().empty()) return MAPI_E_LOGIN_FAILURE;
  static LHANDLE next = 0;
  std::lock_guard<std::mutex> lock(Lock());
  *lplhSession = ++next;
  Sessions().Add(*lplhSession);
  return SUCCESS_SUCCESS;
}

ULONG MapiLogoff(LHANDLE lhSession, ULONG_PTR, FLAGS, ULONG) {
  std::lock_guard<std::mutex> lock(Lock());
  return Sessions().Remove(lhSession) ? SUCCESS_SUCCESS : MAPI_E_INVALID_SESSION;
}

ULONG MapiSendMail(LHANDLE lhSession, ULONG_PTR ulUIParam, lpMapiMessage lpMessage, FLAGS flFlags, ULONG) {
  if (lhSession != 0 && !IsSession(lhSession)) return MAPI_E_INVALID_SESSION;
  if (lpMessage == nullptr) return MAPI_E_INVALID_MESSAGE;
  if ((flFlags & MAPI_DIALOG) == 0) return MAPI_E_NOT_SUPPORTED;
  const std::string program = MailProgramPath();
  if (program.empty()) return lhSession == 0 ? MAPI_E_LOGIN_FAILURE : MAPI_E_FAILURE;

  zelmail::AttachmentFolder folder;
  std::vector<std::string> copies;
  const ULONG copied = CopyAttachments(*lpMessage, folder, copies);
  if (copied != SUCCESS_SUCCESS) return copied;
  const std::vector<std::string> argv = zelmail::HandOverArguments(program, *lpMessage, copies);
  // xdg-email, and a mail client it runs in the foreground, hold the
  // folder's lock with this run: the folder stays while they are running.
  const int code = RunAndWait(argv, folder.lockFd, reinterpret_cast<HWND>(ulUIParam));
  {
    std::lock_guard<std::mutex> lock(Lock());
    if (Seam().recording) Seam().records.push_back(TestSeams::MailHandOverRecord{argv, copies, code});
  }
  const ULONG result = ResultOfExitCode(code);
  // Handed over, the folder stays locked for the rest of the run (its
  // descriptor stays open); a later start removes it once it is unused.
  if (result != SUCCESS_SUCCESS) zelmail::RemoveAttachmentFolder(folder);
  return result;
}

// Without an address book only an address resolves (a bare one or the
// form Name <address>).
ULONG MapiResolveName(LHANDLE lhSession, ULONG_PTR, LPSTR lpszName, FLAGS, ULONG, lpMapiRecipDesc* lppRecip) {
  if (lhSession != 0 && !IsSession(lhSession)) return MAPI_E_INVALID_SESSION;
  if (lppRecip == nullptr) return MAPI_E_FAILURE;
  *lppRecip = nullptr;
  std::string name = lpszName != nullptr ? lpszName : "", address = name;
  const std::size_t open = name.find('<'), close = name.find('>', open == std::string::npos ? 0 : open);
  if (open != std::string::npos && close != std::string::npos) address = name.substr(open + 1, close - open - 1);
  const auto trim = [](std::string s) {
    const std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  address = trim(address);
  if (address.empty() || address.find('@') == std::string::npos || address.find(' ') != std::string::npos)
    return MAPI_E_UNKNOWN_RECIPIENT;
  std::string display = trim(open != std::string::npos ? name.substr(0, open) : name);
  auto r = std::make_unique<ResolvedRecipient>();
  r->name = display.empty() ? address : display;
  r->address = "SMTP:" + address;
  r->desc = MapiRecipDesc{0, MAPI_TO, &r->name[0], &r->address[0], 0, nullptr};
  *lppRecip = &r->desc;
  std::lock_guard<std::mutex> lock(Lock());
  Buffers()[&r->desc] = std::move(r);
  return SUCCESS_SUCCESS;
}

ULONG MapiFreeBuffer(LPVOID pv) {
  std::lock_guard<std::mutex> lock(Lock());
  return Buffers().erase(pv) != 0 ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

ULONG MapiReadMail(LHANDLE lhSession, ULONG_PTR, LPSTR, FLAGS, ULONG, lpMapiMessage* lppMessage) {
  if (lppMessage != nullptr) *lppMessage = nullptr;
  return IsSession(lhSession) ? MAPI_E_INVALID_MESSAGE : MAPI_E_INVALID_SESSION;
}

ULONG MapiFindNext(LHANDLE lhSession, ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPSTR) {
  return IsSession(lhSession) ? MAPI_E_NO_MESSAGES : MAPI_E_INVALID_SESSION;
}

ULONG MapiDeleteMail(LHANDLE lhSession, ULONG_PTR, LPSTR, FLAGS, ULONG) {
  return IsSession(lhSession) ? MAPI_E_INVALID_MESSAGE : MAPI_E_INVALID_SESSION;
}

// Through the generic function type, which converts to any other without
// a warning; callers convert back to the entry point's own type.
template <typename F>
FARPROC Proc(F f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

}  // namespace

namespace zelmail {

const char* MailProgramName() { return "xdg-email"; }

void RegisterMapi32Module() {
  if (LoadLibrary("MAPI32.DLL") != nullptr) return;  // registered already
  const BuiltinProc procs[] = {
      {"MAPILogon", Proc(&MapiLogon)},           {"MAPILogoff", Proc(&MapiLogoff)},
      {"MAPISendMail", Proc(&MapiSendMail)},     {"MAPIResolveName", Proc(&MapiResolveName)},
      {"MAPIFreeBuffer", Proc(&MapiFreeBuffer)}, {"MAPIReadMail", Proc(&MapiReadMail)},
      {"MAPIFindNext", Proc(&MapiFindNext)},     {"MAPIDeleteMail", Proc(&MapiDeleteMail)},
  };
  RegisterBuiltinModule("MAPI32.DLL", procs, static_cast<int>(sizeof procs / sizeof procs[0]));
}

}  // namespace zelmail

namespace TestSeams {

void RecordMailHandOvers(BOOL bRecord) {
  std::lock_guard<std::mutex> lock(Lock());
  Seam().recording = bRecord != FALSE;
}

const std::vector<MailHandOverRecord>& MailHandOvers() { return Seam().records; }

void ClearMailHandOvers() {
  std::lock_guard<std::mutex> lock(Lock());
  Seam().records.clear();
}

}  // namespace TestSeams
