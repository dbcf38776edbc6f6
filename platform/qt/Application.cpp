// Application.cpp - the toolkit's application object of the Qt backend: made
// on first use (or by AfxWinInit), with the program's look (Fusion style,
// the classic system colours as palette, Windows font names mapped to
// installed fonts), the event filter that turns toolkit events into window
// messages, and the toolkit's own translations for its dialogs.
//
// In platform/qt. Invariants: creating the toolkit's application object
// must not change the C run-time locale, which the program sets itself (the
// toolkit sets it from the environment, so it is put back at once). Without
// a display the program does not run at all: the toolkit's platform is never
// switched to "offscreen" here (tests and tools set QT_QPA_PLATFORM
// themselves); when no display can be opened the reason goes to stderr and
// to the program's handler, and the process ends with EXIT_FAILURE.
#include "TestSeams_p.h"
#include "WindowImpl_p.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

#include "afx/WinApp.h"
#include "win/Locale.h"
#include "win/ModalWait.h"
#include "win/NeverDestroyed.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zel {
void InstallEventFilter();                                                                    // EventFilter.cpp
BOOL WaitPumpingMessages(HWND hOwner, const std::function<bool()>& done, DWORD dwTimeoutMs);  // ModalWait.cpp

namespace {
QtMessageHandler s_previousHandler = nullptr;
int s_argc = 1;
char s_argv0[] = "ZEL-EMF";
char* s_argv[] = {s_argv0, nullptr};
AFX_NO_DISPLAY_HANDLER s_noDisplayHandler = nullptr;
// While the toolkit's application object is made: its complaints about the
// display are collected for the one message of NoDisplay.
// (Function-local: the first window call may come during static start-up,
// before this file's globals with constructors are built.)
bool s_creating = false;
std::string& PlatformComplaints() {
  static zel::NeverDestroyed<std::string> s_complaints;
  return *s_complaints;
}

// No platform plug-in could open a display: the toolkit would abort. Says
// so once, in plain words, and ends the process.
[[noreturn]] void NoDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string reason = "No display could be opened";
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
    reason += " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  } else {
    reason += " (DISPLAY=\"";
    reason += display != nullptr ? display : "";
    reason += "\"";
    if (wayland != nullptr && *wayland != '\0') reason += std::string(", WAYLAND_DISPLAY=\"") + wayland + "\"";
    reason += ")";
  }
  reason += ": the program needs a graphical desktop (over ssh: ssh -X).";
  std::fprintf(stderr, "%s: %s\n", s_argv[0], reason.c_str());
  if (!PlatformComplaints().empty()) std::fprintf(stderr, "%s", PlatformComplaints().c_str());
  std::fflush(stderr);
  if (s_noDisplayHandler != nullptr) s_noDisplayHandler(reason.c_str());
  std::exit(EXIT_FAILURE);
}

// The offscreen platform reports every window-manager request it cannot
// serve (raise, keyboard grab...); those say nothing about the program.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (s_creating) {
    // The toolkit's own words on the display, after ours; its fatal
    // message (no platform plug-in could be initialised) ends the start.
    if (type == QtFatalMsg) NoDisplay();
    if (msg.contains(QLatin1String("display"), Qt::CaseInsensitive) ||
        msg.contains(QLatin1String("platform plugin"), Qt::CaseInsensitive)) {
      PlatformComplaints() += "  " + msg.toStdString() + "\n";
      return;
    }
  }
  if (msg.startsWith(QLatin1String("This plugin does not support")) ||
      msg.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
    return;
  }
  if (s_previousHandler != nullptr) {
    s_previousHandler(type, context, msg);
  } else {
    fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
  }
}

QApplication* s_app = nullptr;
bool s_ownsApp = false;
QSize s_desktopOverride;

void InstallMessageFilter() {
  static bool s_installed = false;
  if (s_installed) return;
  s_installed = true;
  s_previousHandler = qInstallMessageHandler(FilterMessages);
}

// The toolkit's translations for its dialogs: the language last asked for
// (also before the application object exists) and the loaded translator.
std::string& UiLanguage() {
  static zel::NeverDestroyed<std::string> s_language([] { return new std::string("en"); });
  return *s_language;
}
QTranslator* s_qtTranslator = nullptr;

void LoadToolkitTranslations() {
  if (QCoreApplication::instance() == nullptr) return;
  if (s_qtTranslator != nullptr) {
    QCoreApplication::removeTranslator(s_qtTranslator);
    delete s_qtTranslator;
    s_qtTranslator = nullptr;
  }
  if (UiLanguage().empty() || UiLanguage() == "en") return;
  auto* translator = new QTranslator;
  if (translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(UiLanguage().c_str()),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    s_qtTranslator = translator;
  } else {
    delete translator;
  }
}

// Makes the toolkit's application object from the arguments, which must
// live as long as it does.
QApplication* CreateApplication(int& argc, char** argv) {
  // The toolkit sets the C run-time locale from the environment; the
  // program's own setting (the "C" locale at start) is put back.
  const char* cur = std::setlocale(LC_ALL, nullptr);
  std::string saved = cur != nullptr ? cur : "C";
  InstallMessageFilter();
  s_creating = true;
  auto* app = new QApplication(argc, argv);
  s_creating = false;
  PlatformComplaints().clear();
  std::setlocale(LC_ALL, saved.c_str());
  return app;
}

void ApplyLook(QApplication* app) {
  app->setStyle(QStyleFactory::create("Fusion"));
  QPalette pal = app->palette();
  pal.setColor(QPalette::Window, ToQColor(GetSysColor(COLOR_BTNFACE)));
  pal.setColor(QPalette::Button, ToQColor(GetSysColor(COLOR_BTNFACE)));
  pal.setColor(QPalette::Base, ToQColor(GetSysColor(COLOR_WINDOW)));
  pal.setColor(QPalette::AlternateBase, ToQColor(GetSysColor(COLOR_3DLIGHT)));
  pal.setColor(QPalette::WindowText, ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
  pal.setColor(QPalette::Text, ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
  pal.setColor(QPalette::ButtonText, ToQColor(GetSysColor(COLOR_BTNTEXT)));
  pal.setColor(QPalette::Highlight, ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
  pal.setColor(QPalette::HighlightedText, ToQColor(GetSysColor(COLOR_HIGHLIGHTTEXT)));
  pal.setColor(QPalette::ToolTipBase, ToQColor(GetSysColor(COLOR_INFOBK)));
  pal.setColor(QPalette::ToolTipText, ToQColor(GetSysColor(COLOR_INFOTEXT)));
  pal.setColor(QPalette::Light, ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
  pal.setColor(QPalette::Midlight, ToQColor(GetSysColor(COLOR_3DLIGHT)));
  pal.setColor(QPalette::Mid, ToQColor(GetSysColor(COLOR_BTNSHADOW)));
  pal.setColor(QPalette::Dark, ToQColor(GetSysColor(COLOR_BTNSHADOW)));
  pal.setColor(QPalette::Shadow, ToQColor(GetSysColor(COLOR_3DDKSHADOW)));
  pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(GetSysColor(COLOR_GRAYTEXT)));
  pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(GetSysColor(COLOR_GRAYTEXT)));
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(GetSysColor(COLOR_GRAYTEXT)));
  pal.setColor(QPalette::Disabled, QPalette::Base, ToQColor(GetSysColor(COLOR_BTNFACE)));
  pal.setColor(QPalette::Link, QColor(0, 102, 204));
  app->setPalette(pal);
  // The default GUI font: the dialog font of the templates (8 point sans),
  // 11 pixels high. Given in points for that height at the screen's logical
  // resolution: the toolkit's own dialogs derive sizes from the default
  // font's point size (the printer properties' page preview takes a quarter
  // of it), which a font set in pixels does not have.
  // Matched as the dialog font is (BuildFont), so that both are one font to
  // the toolkit and are loaded once.
  QFont f(MapFaceName("MS Shell Dlg"));
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setStyleHint(QFont::SansSerif);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr && screen->logicalDotsPerInchY() > 0) {
    f.setPointSizeF(11 * 72.0 / screen->logicalDotsPerInchY());
  } else {
    f.setPixelSize(11);
  }
  app->setFont(f);
  app->setQuitOnLastWindowClosed(false);
}
}  // namespace

void EnsureGuiApplication() {
  if (s_app != nullptr) return;
  if (QCoreApplication::instance() != nullptr) {
    s_app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (s_app == nullptr) std::abort();  // a non-GUI application object: cannot show windows
  } else {
    s_app = CreateApplication(s_argc, s_argv);
    s_ownsApp = true;
  }
  ApplyLook(s_app);
  InstallEventFilter();
  SetModalWaitHandler(&WaitPumpingMessages);
  LoadToolkitTranslations();
}

void SetApplicationArguments(int argc, char** argv) {
  if (s_app != nullptr || argc < 1 || argv == nullptr) return;
  s_argc = argc;
  // QApplication keeps the pointers; the caller's argv lives as long as main.
  static std::vector<char*> args;
  args.assign(argv, argv + argc);
  args.push_back(nullptr);
  static int argcCopy = 0;
  argcCopy = argc;
  s_app = CreateApplication(argcCopy, args.data());
  s_ownsApp = true;
  ApplyLook(s_app);
  InstallEventFilter();
  SetModalWaitHandler(&WaitPumpingMessages);
  LoadToolkitTranslations();
}

void ShutdownGuiApplication() {
  SetModalWaitHandler(nullptr);
  if (s_qtTranslator != nullptr) {
    QCoreApplication::removeTranslator(s_qtTranslator);
    delete s_qtTranslator;
    s_qtTranslator = nullptr;
  }
  if (s_app != nullptr && s_ownsApp) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete s_app;
  }
  s_app = nullptr;
  s_ownsApp = false;
}

QSize DesktopSize() {
  if (s_desktopOverride.isValid() && !s_desktopOverride.isEmpty()) return s_desktopOverride;
  EnsureGuiApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
}

void SetDesktopSizeOverride(int cx, int cy) { s_desktopOverride = QSize(cx, cy); }

}  // namespace zel

AFX_NO_DISPLAY_HANDLER AfxSetNoDisplayHandler(AFX_NO_DISPLAY_HANDLER pfnHandler) {
  const AFX_NO_DISPLAY_HANDLER previous = zel::s_noDisplayHandler;
  zel::s_noDisplayHandler = pfnHandler;
  return previous;
}

BOOL SetThreadPreferredUILanguages(DWORD dwFlags, LPCSTR pszLanguages, ULONG* pulNumLanguages) {
  if (dwFlags != MUI_LANGUAGE_NAME || pszLanguages == nullptr || *pszLanguages == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string language = pszLanguages;
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  language = language.substr(0, language.find_first_of("-_"));
  if (pulNumLanguages != nullptr) *pulNumLanguages = 1;
  if (language != zel::UiLanguage()) {
    zel::UiLanguage() = language;
    zel::LoadToolkitTranslations();
  }
  return TRUE;
}
