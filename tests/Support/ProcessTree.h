// ProcessTree.h - the processes below a process, read from /proc (each
// thread's list of the children it started): for a tool that must end
// everything it started, and for a test that checks it did.
#pragma once

#include <string>
#include <vector>

struct TestProcess {
  int pid = -1;
  std::string name;  // its command name (/proc/<pid>/comm), "Xvfb", "Cardolia_DX9"
};

// Every running process below pid (children, theirs and so on; a child
// that has ended and waits to be reaped is not running and has none),
// each listed before its own children. Empty when pid has none or is gone.
std::vector<TestProcess> TestRunningDescendants(int pid);
