// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the user waits for the window: the program started as a user starts it, up to its
// first frame (ZW_EXIT_AFTER_FIRST_FRAME, app/FirstFrameExit.h), against an empty QMainWindow
// of the same size started the same way. Both run alternately under the same X server, so that
// the machine's other load falls on both alike; the counters give the medians and their ratio.
//
// Warm: the files are in the page cache from the runs before. Cold: the page cache is dropped
// before each start (root only; /proc/sys/vm/drop_caches), the X server's and the window
// manager's own pages included.
//
// Without DISPLAY the benchmark starts Xvfb and, where it is installed, openbox; with DISPLAY
// it uses that server.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The programs' warnings (no session bus, no printer) would drown the figures.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The X server and window manager of the whole run, started when there is no DISPLAY.
class Display {
 public:
  Display() {
    const char* given = std::getenv("DISPLAY");
    if (given != nullptr && *given != '\0') {
      name_ = given;
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const char* xvfb[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                          "1600x1000x24", "-nolisten",  "tcp",      nullptr};
    if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(xvfb), environ) != 0)
      server_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (server_ < 0 || number.empty()) return;
    name_ = ":" + number;
    std::vector<std::string> env = {"DISPLAY=" + name_};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    for (const char* dir : {"/usr/bin/openbox", "/usr/local/bin/openbox"}) {
      if (!fs::exists(dir)) continue;
      manager_ = Spawn({dir}, env);
      // Until it has taken the screen; a window mapped before would go unmanaged.
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      break;
    }
  }
  ~Display() {
    for (pid_t pid : {manager_, server_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  pid_t server_ = -1;
  pid_t manager_ = -1;
};

const Display& TheDisplay() {
  static const Display display;
  return display;
}

// A home of its own, the same for every start: the first start writes what a first start
// writes, the later ones find it. Removed when the benchmark ends.
class TemporaryHome {
 public:
  TemporaryHome() {
    char pattern[] = "/tmp/zw-bench-startup-XXXXXX";
    if (const char* made = mkdtemp(pattern)) path_ = made;
  }
  ~TemporaryHome() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& Home() {
  static const TemporaryHome home;
  return home.Path();
}

std::vector<std::string> ChildEnvironment() {
  const fs::path runtime = Home() / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  std::vector<std::string> env = {
      "DISPLAY=" + TheDisplay().Name(),      "HOME=" + Home().string(),
      "XDG_RUNTIME_DIR=" + runtime.string(), "QT_QPA_PLATFORM=xcb",
      "ZW_EXIT_AFTER_FIRST_FRAME=1",
  };
  for (const char* keep : {"PATH", "LANG", "LC_ALL", "DBUS_SESSION_BUS_ADDRESS"})
    if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
  return env;
}

bool DropPageCache() {
  sync();
  std::ofstream drop("/proc/sys/vm/drop_caches");
  drop << "3" << std::flush;
  return bool(drop);
}

// The time from the start to the end of the program, which ends after its first frame, on the
// clock and in the program's own processor time (user and system; the machine's other load
// hardly changes it); negative for a program that failed.
struct StartTime {
  double Wall = -1;
  double Cpu = -1;
};

StartTime TimeToFirstFrame(const char* program) {
  const auto start = Clock::now();
  const pid_t pid = Spawn({program}, ChildEnvironment());
  if (pid < 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return {wall, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The manual time is the program's on the clock; minimal_ms and program_ms are the medians of
// the run, ratio their quotient; the same in processor time as cpu_*.
void BM_StartUp(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  if (TheDisplay().Name().empty()) {
    state.SkipWithError("no X server: neither DISPLAY nor Xvfb");
    return;
  }
  if (cold && !DropPageCache()) {
    state.SkipWithError("the page cache cannot be dropped here (root only)");
    return;
  }
  if (!cold &&
      (TimeToFirstFrame(ZW_MINIMAL_WINDOW).Wall < 0 || TimeToFirstFrame(ZW_PROGRAM).Wall < 0)) {
    state.SkipWithError("a program did not start");
    return;
  }
  std::vector<double> minimal, program, minimalCpu, programCpu;
  for (auto _ : state) {
    if (cold) DropPageCache();
    const StartTime m = TimeToFirstFrame(ZW_MINIMAL_WINDOW);
    if (cold) DropPageCache();
    const StartTime p = TimeToFirstFrame(ZW_PROGRAM);
    if (m.Wall < 0 || p.Wall < 0) {
      state.SkipWithError("a program did not start");
      return;
    }
    minimal.push_back(m.Wall);
    program.push_back(p.Wall);
    minimalCpu.push_back(m.Cpu);
    programCpu.push_back(p.Cpu);
    state.SetIterationTime(p.Wall);
  }
  const auto report = [&state](const std::string& prefix, double m, double p) {
    state.counters[prefix + "minimal_ms"] = m * 1000;
    state.counters[prefix + "program_ms"] = p * 1000;
    state.counters[prefix + "ratio"] = m > 0 ? p / m : 0;
  };
  report("", Median(minimal), Median(program));
  report("cpu_", Median(minimalCpu), Median(programCpu));
}
BENCHMARK(BM_StartUp)
    ->ArgName("cold")
    ->Arg(0)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)
    ->ArgName("cold")
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
