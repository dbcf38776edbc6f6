// Startup_bench.cpp - the program's start as a whole process beside its
// floor and a bare Qt program that shows one dialog.
//
// BM_ProgramStart runs the start-up probe (the program quit by a test seam
// once its main dialog is shown) in a scratch folder, as a start there
// would be after the first run: the settings file it wrote stays, so every
// later run reads it. Its counters split one run with the monotonic clock
// (the probe's readings, StartupProbe.cpp): from the fork to the probe's
// entry (loading, static objects: "load_ms"), from there to the main
// dialog's modal loop (settings, translator, data script, units, fluids,
// tables, main dialog: "startup_ms") and from there to the process's end
// ("exit_ms"); "process_cpu_ms" is the processor time the process took
// (user and system), steadier than the wall time on a busy machine.
// BM_ScriptFloor is the floor: the bare dialog that also runs the same
// data script with one sqlite3_exec in one transaction, as the program does
// (BareDialogWithScript.cpp). Both sides show their window and quit once it
// has been painted (PaintWatch.h), so they do the same work for the same
// outcome but the program's own; goal: the program within 1.20 times the
// floor, in instructions and in wall time over interleaved pairs.
// BM_BareDialog shows and paints one dialog only.
//
// Run them interleaved with repetitions on a busy machine, e.g.
//   Startup_bench --benchmark_enable_random_interleaving=true
//                 --benchmark_repetitions=10
// and compare medians. Instruction counts come from startup/instructions.sh.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

long long Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Scratch {
  Scratch() {
    char tmpl[] = "/tmp/zelbench-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~Scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string dir;
};

// Copies the program into the folder and returns the copy's path.
std::string Install(const std::string& program, const std::string& dir, const std::string& name) {
  const std::string copy = dir + "/" + name;
  std::ofstream(copy, std::ios::binary) << Read(program);
  chmod(copy.c_str(), 0755);
  return copy;
}

// Starts the program and waits for it; *pCpuMs (when given) gets the
// processor time it took, user and system.
bool Run(const std::string& program, const std::string& stamps = "", double* pCpuMs = nullptr) {
  pid_t pid = fork();
  if (pid == 0) {
    // Their messages (the toolkit's warnings of the floor programs) would
    // cost the terminal's time and hide the results.
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, 1);
    dup2(null, 2);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!stamps.empty()) setenv("ZEL_STARTUP_STAMPS", stamps.c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage = {};
  wait4(pid, &status, 0, &usage);
  if (pCpuMs != nullptr) {
    *pCpuMs =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ProgramStart(benchmark::State& state) {
  Scratch scratch;
  const std::string program = Install(ZEL_STARTUP_PROBE, scratch.dir, "ZEL-EMF");
  const std::string stamps = scratch.dir + "/stamps";
  Run(program);  // the first start writes the settings file
  double load = 0, startup = 0, exit = 0, cpu = 0;
  int runs = 0;
  for (auto _ : state) {
    const long long forked = Now();
    double cpuMs = 0;
    if (!Run(program, stamps, &cpuMs)) state.SkipWithError("the program did not end cleanly");
    const long long ended = Now();
    cpu += cpuMs;
    state.PauseTiming();
    std::istringstream in(Read(stamps));
    long long entered = 0, modal = 0, returned = 0;
    if (in >> entered >> modal >> returned && modal > entered) {
      load += (entered - forked) / 1e6;
      startup += (modal - entered) / 1e6;
      exit += (ended - modal) / 1e6;
      ++runs;
    }
    (void)returned;
    state.ResumeTiming();
  }
  state.counters["process_cpu_ms"] = cpu / static_cast<double>(state.iterations());
  if (runs > 0) {
    state.counters["load_ms"] = load / runs;
    state.counters["startup_ms"] = startup / runs;
    state.counters["exit_ms"] = exit / runs;
  }
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->Iterations(20);

// A floor program started again and again in a folder of its own.
void RunFloor(benchmark::State& state, const char* program) {
  Scratch scratch;
  const std::string copy = Install(program, scratch.dir, "floor");
  double cpu = 0;
  for (auto _ : state) {
    double cpuMs = 0;
    if (!Run(copy, "", &cpuMs)) state.SkipWithError("the floor did not end cleanly");
    cpu += cpuMs;
  }
  state.counters["process_cpu_ms"] = cpu / static_cast<double>(state.iterations());
}

void BM_ScriptFloor(benchmark::State& state) { RunFloor(state, ZEL_SCRIPT_FLOOR); }
BENCHMARK(BM_ScriptFloor)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareDialog(benchmark::State& state) { RunFloor(state, ZEL_BARE_DIALOG); }
BENCHMARK(BM_BareDialog)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
