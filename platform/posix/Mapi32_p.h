// Mapi32_p.h - what SearchPath.cpp needs of the built-in "MAPI32.DLL"
// (Mapi32.cpp): its desktop program and its registration; and the argument
// vector a send hands to that program, for the fuzz target of its builder.
//
// In platform/posix. Invariant: the module is registered with the entry
// points of Mapi32.cpp only when SearchPath has found its program, and a
// module of that name registered before (a test's own) is left in place.
#pragma once

#include <string>
#include <vector>

#include "win/Mapi.h"

namespace zelmail {

// "xdg-email".
const char* MailProgramName();
// Registers "MAPI32.DLL" with the Simple MAPI entry points, unless a module
// of that name is registered already.
void RegisterMapi32Module();
// The arguments of xdg-email for a message (UTF-8, argv[0] the program):
// "--utf8", the copy and blind copy recipients, the subject and text cut so
// that the mailto URL xdg-email makes of them stays within one argument,
// the attachments' copies, and the primary recipients as a mailto URL.
std::vector<std::string> HandOverArguments(const std::string& program, const MapiMessage& msg,
                                           const std::vector<std::string>& copies);

}  // namespace zelmail
