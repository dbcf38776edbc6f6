// One log line (level test, format, tokens, named-mutex lock, append, flush
// as configured) beside a bare write(2) of the same bytes to the same file,
// without and with a size limit (MaxLogFileSize; large enough that the file
// is never emptied while measuring). Goal: a line within 2 times the bare
// write in both cases. Compare medians of interleaved runs, e.g.
//   logging_bench --benchmark_enable_random_interleaving=true
//                 --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TraceLog.h"

namespace {
std::string BenchFile() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/zel-log-bench-" + std::to_string(getpid()) + ".log";
}

void LogLines(benchmark::State& state, DWORD dwMaxSize) {
  std::string file = BenchFile();
  CTraceLog log;
  log.Open(file.c_str(), FALSE, FALSE, FALSE, NULL, dwMaxSize, TRACELEVEL_TRACE);
  CTraceLogger ch = log.GetLogger("CBench", TRACELEVEL_PARENT);
  int i = 0;
  for (auto _ : state) ch.Info("Loaded DB Version %d.%d.%d.%d step %d", 1, 0, 1, 3, ++i);
  log.Close();
  unlink(file.c_str());
}

void BM_LogLine(benchmark::State& state) { LogLines(state, 0); }
BENCHMARK(BM_LogLine);

void BM_LogLineWithSizeLimit(benchmark::State& state) { LogLines(state, 0xFFFFFFFFu); }
BENCHMARK(BM_LogLineWithSizeLimit);

void BM_BareWrite(benchmark::State& state) {
  std::string file = BenchFile();
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  // The bytes a default-format line of the message above has.
  const std::string line = "2026-12-15\t18:30:00:123\t[info]\tLoaded DB Version 1.0.1.3 step 123456\n";
  for (auto _ : state) benchmark::DoNotOptimize(write(fd, line.data(), line.size()));
  close(fd);
  unlink(file.c_str());
}
BENCHMARK(BM_BareWrite);
}  // namespace
