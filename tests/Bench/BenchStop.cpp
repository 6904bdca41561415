// BenchStop.cpp - the side-by-side benchmark's end on a stop signal (see
// BenchStop.h).
#include "tests/Bench/BenchStop.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "tests/Support/ProcessTree.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a process may take over its own orderly end (the game saves,
// the X server removes its lock) before it is killed.
constexpr double kGraceSeconds = 5;

std::atomic<int> g_signal{0};
int g_wake[2] = {-1, -1};
std::string g_folder;
bool g_keep = false;
XIOErrorHandler g_displayLost = nullptr;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void OnStopSignal(int number) {
  const int saved = errno;
  int none = 0;
  g_signal.compare_exchange_strong(none, number);
  const char byte = 1;
  if (write(g_wake[1], &byte, 1) < 0) {
    // The pipe is full: a wake-up is already waiting.
  }
  errno = saved;
}

// True while the process still runs under the name it had (a number
// taken again by another process meanwhile is not it).
bool StillRuns(int pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(in, text);
  const std::size_t open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 2 >= text.size()) return false;
  return text.substr(open + 1, close - open - 1) == name && text[close + 2] != 'Z' && text[close + 2] != 'X';
}

// Ends the bench's running descendants that pass the test: SIGTERM to
// each (the list asked anew, for one started meanwhile), SIGKILL to those
// still running after the grace time. A process whose parent ended before
// it is no longer below the bench: it is remembered, so it ends too.
template <class Which>
void EndDescendants(Which which) {
  std::map<int, std::string> told;
  const auto start = Clock::now();
  for (;;) {
    const bool late = SecondsSince(start) > kGraceSeconds;
    bool running = false;
    for (const TestProcess& p : TestRunningDescendants(getpid())) {
      if (!which(p)) continue;
      running = true;
      if (told.emplace(p.pid, p.name).second) {
        kill(p.pid, SIGTERM);
      } else if (late) {
        kill(p.pid, SIGKILL);
      }
    }
    for (const auto& [pid, name] : told) {
      if (!StillRuns(pid, name)) continue;
      running = true;
      if (late) kill(pid, SIGKILL);
    }
    if (!running || SecondsSince(start) > kGraceSeconds + 5) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void CarryOutStop() {
  int number = 0;
  while (number == 0) {
    char byte = 0;
    if (read(g_wake[0], &byte, 1) < 0 && errno != EINTR) return;
    // A byte from a child between its fork and its exec (the handler is
    // still ours there) comes with no signal of this process: waited past.
    number = g_signal.load();
  }
  std::fprintf(stderr, "side-by-side: stopped by %s: ending what it started\n", strsignal(number));
  // The programs first, while their X server still runs (a program that
  // loses its display ends in its own way, not in its orderly one).
  EndDescendants([](const TestProcess& p) { return p.name != "Xvfb"; });
  EndDescendants([](const TestProcess&) { return true; });
  // Last, when the bench itself waits for its end (at a start of a
  // process, a write of the player's files or a call to the gone display)
  // and writes nothing more into the folder.
  std::error_code ignored;
  if (g_keep) {
    std::fprintf(stderr, "side-by-side: its folders are kept in %s\n", g_folder.c_str());
  } else {
    std::filesystem::remove_all(g_folder, ignored);
  }
  _exit(128 + number);
}

[[noreturn]] int OnDisplayLost(Display* display) {
  const auto start = Clock::now();
  while (g_signal.load() == 0 && SecondsSince(start) < 1) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  BenchHoldIfStopping();
  if (g_displayLost) g_displayLost(display);
  // Xlib ends the process when its handler returns.
  _exit(1);
}

}  // namespace

void BenchStopOnSignals(const std::string& workFolder, bool keepFolder) {
  g_folder = workFolder;
  g_keep = keepFolder;
  if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::fprintf(stderr, "side-by-side: no pipe for its stop (%s): a stop signal ends it as it would\n",
                 std::strerror(errno));
    return;
  }
  // The thread waits on its end of the pipe; only the handler's end may
  // never block.
  fcntl(g_wake[0], F_SETFL, fcntl(g_wake[0], F_GETFL) & ~O_NONBLOCK);
  std::thread(CarryOutStop).detach();
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

void BenchHoldIfStopping() {
  if (g_signal.load() == 0) return;
  for (;;) pause();
}

void BenchWatchDisplayLoss() {
  const XIOErrorHandler previous = XSetIOErrorHandler(OnDisplayLost);
  if (previous != OnDisplayLost) g_displayLost = previous;
}
