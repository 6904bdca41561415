// ProcessTree.cpp - the processes below a process (see ProcessTree.h).
#include "tests/Support/ProcessTree.h"

#include <filesystem>
#include <fstream>

namespace {

// The command name and the state letter of a process ('Z': ended, not yet
// reaped); an empty name when it is gone.
void ReadStat(int pid, std::string* name, char* state) {
  name->clear();
  *state = '?';
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(in, text);
  // "<pid> (<name>) <state> ...": the name may hold spaces and brackets.
  const std::size_t open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= text.size()) return;
  *name = text.substr(open + 1, close - open - 1);
  *state = text[close + 2];
}

void AddBelow(int pid, std::vector<TestProcess>* out) {
  std::error_code error;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "children");
    int child = -1;
    while (in >> child) {
      TestProcess p;
      p.pid = child;
      char state = '?';
      ReadStat(child, &p.name, &state);
      if (p.name.empty() || state == 'Z' || state == 'X') continue;
      out->push_back(p);
      AddBelow(child, out);
    }
  }
}

}  // namespace

std::vector<TestProcess> TestRunningDescendants(int pid) {
  std::vector<TestProcess> out;
  AddBelow(pid, &out);
  return out;
}
