// The side-by-side benchmark stopped while it runs the game, as a person
// stops it: SIGTERM to it, Ctrl+C (SIGINT to its process group) and its
// terminal's hang-up (SIGHUP to the group). Each ends the bench, its X
// server and the game, and leaves no folder of it in TMPDIR. The bench
// runs the game alone (--ours): the peer's package is not needed. This
// process takes in the bench's orphans (a child subreaper), so whatever
// the bench leaves running is found below it, and ended afterwards.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Support/ProcessTree.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

extern char** environ;

namespace {

// How long the bench may take over its end: the game's and the X
// server's orderly ends, each killed after a few seconds (the wait allows
// a busy machine's ProgramHarness::Patience() times as much).
constexpr double kEndSeconds = 20;

struct Stop {
  const char* name;
  int signal;
  bool toGroup;  // to the bench's process group, as a terminal sends it
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.name; }

std::string Names(const std::vector<TestProcess>& processes) {
  std::string text;
  for (const TestProcess& p : processes) text += (text.empty() ? "" : ", ") + p.name + " (" + std::to_string(p.pid) + ")";
  return text.empty() ? "none" : text;
}

bool Runs(const std::vector<TestProcess>& processes, const std::string& name) {
  for (const TestProcess& p : processes)
    if (p.name == name) return true;
  return false;
}

class SideBySideStopTest : public TempDirTest, public ::testing::WithParamInterface<Stop> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    tmp_ = dir_ + "/tmp";
    std::filesystem::create_directories(tmp_);
  }
  // Ends and reaps whatever still runs below this process (the bench when
  // it did not end, what it left), the X server given time to go.
  void TearDown() override {
    for (const TestProcess& p : TestRunningDescendants(getpid())) kill(p.pid, SIGTERM);
    ProgramHarness::WaitUntil([] { return TestRunningDescendants(getpid()).empty(); }, 5, 0.05);
    for (const TestProcess& p : TestRunningDescendants(getpid())) kill(p.pid, SIGKILL);
    ProgramHarness::WaitUntil([] { return TestRunningDescendants(getpid()).empty(); }, 5, 0.05);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {}
    TempDirTest::TearDown();
  }

  // The bench with one run of the game alone, in a process group of its
  // own, its output in bench.txt, its TMPDIR the test's; the signals start
  // as a shell leaves them to a command. False when it cannot be started.
  bool StartBench() {
    const std::string program = std::string(CARDOLIA_BUILD_DIR) + "/tests/Bench/SideBySide";
    const std::string shots = dir_ + "/shots", tmpdir = "TMPDIR=" + tmp_, output = dir_ + "/bench.txt";
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("1"),
                               const_cast<char*>("--ours"), const_cast<char*>("--shots"),
                               const_cast<char*>(shots.c_str()), nullptr};
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("TMPDIR=", 0) != 0) envp.push_back(*e);
    envp.push_back(const_cast<char*>(tmpdir.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, s);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int started = posix_spawn(&bench_, program.c_str(), &files, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return started == 0;
  }

  std::string BenchOutput() const { return ReadFile(dir_ + "/bench.txt"); }

  std::string tmp_;
  pid_t bench_ = -1;
};

TEST_P(SideBySideStopTest, EndsWhatItStartedAndLeavesNoFolder) {
  const Stop stop = GetParam();
  ASSERT_TRUE(StartBench()) << "SideBySide could not be started (is it built?)";
  const std::string work = tmp_ + "/cardolia-side-by-side-" + std::to_string(bench_);
  ASSERT_TRUE(ProgramHarness::WaitUntil(
      [&] {
        const std::vector<TestProcess> below = TestRunningDescendants(bench_);
        return Runs(below, "Xvfb") && Runs(below, "Cardolia_DX9");
      },
      30, 0.05))
      << "the bench's X server and game never ran together; running below it: "
      << Names(TestRunningDescendants(bench_)) << "; its output:\n"
      << BenchOutput();
  ASSERT_TRUE(std::filesystem::exists(work)) << work;

  ASSERT_EQ(kill(stop.toGroup ? -bench_ : bench_, stop.signal), 0);
  const auto sent = std::chrono::steady_clock::now();
  int status = 0;
  const bool ended = ProgramHarness::WaitUntil([&] { return waitpid(bench_, &status, WNOHANG) == bench_; },
                                               kEndSeconds, 0.02);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  ASSERT_TRUE(ended) << "the bench still runs " << seconds << " s after " << stop.name
                     << "; running below it: " << Names(TestRunningDescendants(bench_)) << "; its output:\n"
                     << BenchOutput();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + stop.signal)
      << "the bench did not end by the stop (exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
      << ", signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "); its output:\n"
      << BenchOutput();
  // Its orphans are this process's children now.
  EXPECT_EQ(Names(TestRunningDescendants(getpid())), "none") << "still running after the bench ended";
  EXPECT_FALSE(std::filesystem::exists(work)) << "the bench's folder is left: " << work;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(tmp_)) left.push_back(entry.path().filename().string());
  EXPECT_TRUE(left.empty()) << "left in TMPDIR: " << left.front();
  std::printf("the bench ended %.2f s after %s\n", seconds, stop.name);
}

const Stop kStops[] = {{"SIGTERM to the bench", SIGTERM, false},
                       {"Ctrl+C (SIGINT to its group)", SIGINT, true},
                       {"a hang-up (SIGHUP to its group)", SIGHUP, true}};
const char* const kStopNames[] = {"Sigterm", "CtrlC", "Hangup"};

INSTANTIATE_TEST_SUITE_P(Stops, SideBySideStopTest, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<Stop>& info) { return std::string(kStopNames[info.index]); });

}  // namespace
