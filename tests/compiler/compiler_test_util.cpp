#include "compiler_test_util.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

// The message box must never wait for a user in a test.
const bool no_display = [] {
  unsetenv("DISPLAY");
  return true;
}();

}  // namespace

test_chart& test_chart::input(const std::string& name, const std::string& type)
{
  table_inputs.push_back(gt_declaration_variables(type, &name));
  return *this;
}

test_chart& test_chart::output(const std::string& name, const std::string& type)
{
  table_outputs.push_back(gt_declaration_variables(type, &name));
  return *this;
}

test_chart& test_chart::step(int number, int kind)
{
  table_etapes.push_back(tpen_etape(kind, number, 0, 0, nullptr));
  return *this;
}

test_chart& test_chart::action(int output, int qualifier, const std::string& condition)
{
  table_etapes.back().actions.push_back(tpen_action(output, qualifier, condition));
  return *this;
}

test_chart& test_chart::transition(int number, const std::set<int>& from, const std::set<int>& to,
                                   const std::string& receptivity)
{
  const int t = static_cast<int>(table_transitions.size());
  tpen_transition transition(0, 0, number);
  transition.ma_receptivite(receptivity);
  transition.etapes_amont = from;
  transition.etapes_aval = to;
  table_transitions.push_back(transition);
  for (int s : from) table_etapes[s].transitions_aval.insert(t);
  for (int s : to) table_etapes[s].transitions_amont.insert(t);
  return *this;
}

test_chart& test_chart::assertion(const std::string& text)
{
  table_assertions.push_back(text);
  return *this;
}

std::unique_ptr<tpen_BDD_fichier> encode(test_chart& chart)
{
  return std::unique_ptr<tpen_BDD_fichier>(new tpen_BDD_fichier(&chart));
}

child_outcome run_in_child(const std::function<void()>& body)
{
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return child_outcome();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 2);
    close(fds[1]);
    body();
    std::cerr.flush();
    _exit(0);
  }
  close(fds[1]);
  child_outcome outcome;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) outcome.errors.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

bool ends_with(const std::string& text, const std::string& tail)
{
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> printed(const std::list<trans_instantanee>& evolutions)
{
  std::vector<std::string> texts;
  for (const trans_instantanee& e : evolutions) {
    std::ostringstream out;
    out << e;
    texts.push_back(out.str());
  }
  return texts;
}

std::string text_of(const tpen_BDD_fichier& chart, const bdd& f)
{
  return chart.bddtoString(f, 0, "", "");
}
