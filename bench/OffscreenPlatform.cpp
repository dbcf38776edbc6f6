// OffscreenPlatform.cpp - linked into every benchmark program: the window
// layer draws on the toolkit's offscreen platform unless the caller chose
// one (QT_QPA_PLATFORM), so a benchmark runs alike with and without a
// display (the program itself refuses to start without one). Set before
// any static object is built: a program's application object needs the
// toolkit while it is constructed.
#include <cstdlib>

namespace {
__attribute__((constructor(101))) void UseOffscreenPlatform() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
}  // namespace
