// MailFolders_p.h - the private folders that hold a mail's attachments for
// the mail client (MailFolders.cpp): made and locked by a send, removed
// once no process uses them any more.
//
// In platform/posix; used by the built-in "MAPI32.DLL" (Mapi32.cpp) and by
// the framework's entry (AfxWinMain), which clears the folders of earlier
// runs at the program's start. Invariant: a folder this module made is
// locked from before its lock file has its name until the sending run ends
// and every process that inherited the lock's descriptor has ended.
#pragma once

#include <string>

#include "win/Mapi.h"

namespace zelmail {

// A send's folder: its path (the system's name) and the descriptor of the
// lock it holds for the rest of the run.
struct AttachmentFolder {
  std::string path;
  int lockFd = -1;
};

// The name of the lock file in each folder, which no attachment may take.
const char* AttachmentLockName();
// Makes a new folder "zel-mail-XXXXXX" (mode 0700) in the temporary folder,
// with its lock taken; first removes the folders no process uses. A MAPI
// result; on failure nothing is left.
ULONG MakeAttachmentFolder(AttachmentFolder& folder);
// Removes a folder of this run again (a send that failed) and drops its
// lock.
void RemoveAttachmentFolder(AttachmentFolder& folder);
// Removes the attachment folders in the temporary folder that no process
// uses: this user's own folders of the name pattern (never a symbolic link
// or what it points to), whose lock nobody holds; a folder without a lock
// file (an older version's) once it is a day old.
void RemoveUnusedAttachmentFolders();

}  // namespace zelmail
