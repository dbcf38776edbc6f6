// StartupProgram.cpp - the program as the start-up tests run it: the
// program's own start, after some of its own data resources were made
// missing or replaced, as the command line asks:
//
//   ZEL-EMF [--without ID]... [--with ID FILE]... [--say-resource-source]
//
// "--without 105" hides the program's RCDATA 105, "--with 105 FILE" reads
// the file's bytes in its place. The program itself is started without
// arguments. With "--say-resource-source", once it has ended, stdout says
// which module supplied its dialogs, menus and strings ("resources from: a
// language module" or "resources from: the program"), so that a test sees
// whether the language module beside it was taken.
#include "StdAfx.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "afx/WinApp.h"
#include "win/Resource.h"
#include "win/ResourceSeam.h"

namespace {
[[noreturn]] void Refuse(const char* what) {
  std::fprintf(stderr, "startup program: %s\n", what);
  std::exit(125);
}

LPCSTR Id(const char* text) { return MAKEINTRESOURCE(static_cast<WORD>(std::atoi(text))); }
}  // namespace

int main(int argc, char** argv) {
  bool bSaySource = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--say-resource-source") == 0) {
      bSaySource = true;
    } else if (std::strcmp(argv[i], "--without") == 0 && i + 1 < argc) {
      if (!TestSeams::HideProgramResource(Id(argv[++i]), RT_RCDATA)) Refuse("no such resource to hide");
    } else if (std::strcmp(argv[i], "--with") == 0 && i + 2 < argc) {
      const LPCSTR id = Id(argv[++i]);
      std::ifstream in(argv[++i], std::ios::binary);
      if (!in) Refuse("the replacement cannot be read");
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!TestSeams::ReplaceProgramResource(id, RT_RCDATA, bytes.data(), static_cast<DWORD>(bytes.size())))
        Refuse("no such resource to replace");
    } else {
      Refuse("unknown argument");
    }
  }
  char* programArgs[] = {argv[0], nullptr};
  const int result = AfxWinMain(1, programArgs);
  if (bSaySource)
    std::printf("resources from: %s\n",
                AfxGetResourceHandle() != AfxGetInstanceHandle() ? "a language module" : "the program");
  return result;
}
