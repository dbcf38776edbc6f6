// Replay.cpp - the main of a fuzz target in the normal build: every file
// named on the command line, or found in a folder named there, goes once
// through the target's LLVMFuzzerTestOneInput, so that the reproducers kept
// under tests/fuzz/seeds run in every test run without libFuzzer. A crash,
// sanitizer report or failed round trip ends the program as it ends a fuzz
// run; a run that found no input fails, so a folder lost or emptied shows.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScratchDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Collect(const std::string& path, std::vector<std::string>* files) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    files->push_back(path);
    return;
  }
  for (const std::string& name : testutil::ListDir(path)) Collect(path + "/" + name, files);
}

}  // namespace

int main(int argc, char** argv) {
  // The targets write their scratch files below TMPDIR: a folder of this
  // run, removed after the targets' own objects at exit.
  static testutil::ScratchDir scratch;
  if (scratch.path().empty() || setenv("TMPDIR", scratch.path().c_str(), 1) != 0) {
    std::fprintf(stderr, "replay: no scratch folder\n");
    return 1;
  }
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) Collect(argv[i], &files);
  if (files.empty()) {
    std::fprintf(stderr, "replay: no input found\n");
    return 1;
  }
  for (const std::string& file : files) {
    const std::string bytes = testutil::ReadFile(file);
    std::printf("replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replay: %zu inputs, no fault\n", files.size());
  return 0;
}
