// PrinterScheduler.cpp - whether the print scheduler answers, asked with a
// time limit before the print support talks to it.
//
// In platform/qt. The toolkit's print support and libcups wait for the
// scheduler without a limit that matters: one that accepts the connection
// and never answers froze the program for 40 s on a print, with no message.
// So the printer calls first ask the scheduler for its default queue on a
// connection of their own, bounded in time, on a worker thread while the
// window keeps painting; a scheduler that stays silent gets one message
// ("The printer could not be reached.", and a line in the log) and the
// calls fail at once. The verdict holds for the calls of one print (a few
// seconds). A scheduler that refuses the connection (none running) is no
// such case: the print support finds no printer on its own, at once, and
// the print dialog says that the print service is not running. Without
// libcups (it cannot be loaded) the scheduler counts as silent: the same
// message, and every printer call fails.
#include "CupsLibrary_p.h"
#include "Printer_p.h"

#include "win/PlatformLog.h"
#include "win/TestSeams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <atomic>
#include <memory>
#include <thread>

namespace zel {

namespace {

const int kConnectMsec = 3000;
const double kAnswerSeconds = 5.0;
const qint64 kVerdictMsec = 3000;

using Verdict = SchedulerVerdict;

struct Question {
  std::atomic<bool> done{false};
  std::atomic<int> verdict{static_cast<int>(Verdict::Silent)};
};

// On the worker thread: connects (bounded) and asks for the default queue
// (bounded); any answer, "not found" included, is an answer.
void Ask(const CupsCalls* cups, const std::shared_ptr<Question>& q, const std::string& server, int port) {
  QElapsedTimer clock;
  clock.start();
  http_t* http =
      cups->httpConnect2(server.c_str(), port, nullptr, AF_UNSPEC, cups->cupsEncryption(), 1, kConnectMsec, nullptr);
  Verdict verdict = Verdict::Silent;
  if (http == nullptr) {
    // Refused at once, or no answer to the connection within the limit.
    verdict = clock.elapsed() < kConnectMsec - 100 ? Verdict::Refused : Verdict::Silent;
  } else {
    cups->httpSetTimeout(http, kAnswerSeconds, nullptr, nullptr);
    ipp_t* response = cups->cupsDoRequest(http, cups->ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    verdict = response != nullptr ? Verdict::Answers : Verdict::Silent;
    cups->ippDelete(response);
    cups->httpClose(http);
  }
  q->verdict = static_cast<int>(verdict);
  q->done = true;
}

Verdict AskWhilePainting() {
  EnsureGuiApplication();
  const CupsCalls* cups = Cups();
  if (cups == nullptr) return Verdict::Silent;
  auto q = std::make_shared<Question>();
  // libcups' settings (CUPS_SERVER, client.conf) are read on this thread.
  std::thread worker(Ask, cups, q, std::string(cups->cupsServer()), cups->ippPort());
  QElapsedTimer clock;
  clock.start();
  const qint64 limit = kConnectMsec + static_cast<qint64>(kAnswerSeconds * 1000) + 1000;
  while (!q->done && clock.elapsed() < limit) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
  if (q->done) {
    worker.join();
  } else {
    worker.detach();  // libcups ends it at its own time; the question is shared
  }
  return static_cast<Verdict>(q->verdict.load());
}

}  // namespace

namespace {
// The last verdict and since when it holds (invalid: none yet).
QElapsedTimer s_since;
Verdict s_verdict = Verdict::Answers;
}  // namespace

SchedulerVerdict AskScheduler(bool bAskAnew) {
  const bool kept = s_since.isValid() && s_since.elapsed() < kVerdictMsec;
  if (kept && (!bAskAnew || s_verdict == Verdict::Silent)) return s_verdict;
  s_verdict = AskWhilePainting();
  s_since.start();
  if (s_verdict == Verdict::Silent) {
    AfxPlatformLog("Printing: the print service at '%s' could not be reached", SchedulerAddress().c_str());
    ::MessageBox(PrintOwner(nullptr), AfxGetPlatformText(AFX_PLATFORM_TEXT_PRINTER_NOT_REACHED),
                 AfxGetPlatformText(AFX_PLATFORM_TEXT_PRINTER_CAPTION), MB_OK | MB_ICONERROR);
    s_since.start();  // the time the message was up does not count
  }
  return s_verdict;
}

bool SchedulerAnswers() { return AskScheduler(false) != Verdict::Silent; }

std::string SchedulerAddress() {
  const CupsCalls* cups = Cups();
  if (cups == nullptr) return "(no libcups)";
  return cups->cupsServer();
}

http_t* ConnectToScheduler() {
  const CupsCalls* cups = Cups();
  if (cups == nullptr) return nullptr;
  http_t* http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC, cups->cupsEncryption(), 1,
                                    kConnectMsec, nullptr);
  if (http != nullptr) cups->httpSetTimeout(http, kAnswerSeconds, nullptr, nullptr);
  return http;
}

}  // namespace zel

void TestSeams::ForgetPrinterSchedulerVerdict() { zel::s_since.invalidate(); }
