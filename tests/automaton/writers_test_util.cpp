/*
 * Helpers for the writer tests: a table pairing each text writer with its file extension, builders
 * that assemble an automaton from named inputs, actions and steps, three small fixed automata,
 * capture of a writer's output as a string, and a checker for SC6 net text. A test first builds an
 * automaton with make_automaton, then adds evolutions through add_evolution using conditions made
 * with var. It then renders the automaton with written and can pass an SC_put text to sc_problems,
 * which returns the inconsistencies it finds and is empty when the net text is sound.
 */
#include "writers_test_util.h"

#include <cctype>
#include <map>
#include <sstream>

// The golden tests combine each entry with every automaton and compare against the file
// "<automaton name>.<extension>".
const std::vector<writer_case> text_writers = {
    {"pn", &FBA::PN_put},        {"qd", &FBA::QUD_put},     {"blif", &FBA::BLIF_put},
    {"sc", &FBA::SC_put},        {"lus", &FBA::LUSTRE_put}, {"strl", &FBA::ESTEREL_put},
    {"doc", &FBA::DOC_put},      {"fba", &FBA::FBA_put},
};

std::string altera_form(const std::string& plain)
{
  // Adds the library lines just after the first blank line, then swaps the type name: "x: bit;"
  // becomes "x: std_logic;" and "bit_vector" becomes "std_logic_vector" because '_' is not
  // alphanumeric, while "bits" is left alone.
  std::string text = plain;
  text.insert(text.find("\n\n") + 2, "LIBRARY ieee;\nUSE ieee.std_logic_1164.all;\n");
  for (std::size_t at = 0; (at = text.find("bit", at)) != std::string::npos;) {
    const bool word = !std::isalnum(static_cast<unsigned char>(text[at - 1])) &&
                      !std::isalnum(static_cast<unsigned char>(text[at + 3]));
    if (word) text.replace(at, 3, "std_logic");
    // Jumping nine characters after a replacement moves past the inserted "std_logic" before
    // searching again.
    at += word ? 9 : 3;
  }
  return text;
}

std::string written(const FBA& automaton, level_writer put, int level)
{
  // Runs the chosen writer member at the given level and returns everything it wrote.
  std::ostringstream out;
  (automaton.*put)(out, level);
  return out.str();
}

std::unique_ptr<FBA> make_automaton(const std::string& name, const std::set<int>& initial,
                                    const std::vector<std::string>& inputs,
                                    const std::vector<std::string>& actions,
                                    const std::vector<std::string>& steps)
{
  // Every input is declared as an FSM_bool.
  std::list<FSM_input> input_list;
  for (const std::string& input : inputs) input_list.emplace_back(FSM_bool, input);
  return std::make_unique<FBA>(name, initial, input_list,
                               std::list<std::string>(actions.begin(), actions.end()),
                               std::list<std::string>(steps.begin(), steps.end()));
}

void add_evolution(FBA& automaton, const std::set<int>& source, const std::set<int>& target,
                   const bdd& condition, std::vector<bdd> emits)
{
  // Pads the emissions with Bdd_zero up to the number of actions, so callers name only the leading
  // actions and the others are never emitted. For example, the second evolution of the constants
  // automaton gives {one} for three actions and becomes {one, zero, zero}. The vector is taken by
  // value, so this resize leaves the caller's vector unchanged.
  emits.resize(static_cast<std::size_t>(automaton.get_actions_number()),
               automaton.get_manager()->Bdd_zero());
  automaton.add_evolution(FBA_transition(&automaton, source, target, emits.data(), condition));
}

bdd var(const FBA& automaton, const std::string& name)
{
  // The name must be an input declared through make_automaton, since the lookup goes through the
  // automaton's manager by name.
  return automaton.get_manager()->Bdd_var_by_name(name);
}

std::unique_ptr<FBA> two_steps()
{
  std::unique_ptr<FBA> automaton = make_automaton("two", {0}, {"a"}, {"o"}, {"1", "2"});
  bddpp_manager* m = automaton->get_manager();
  const bdd a = var(*automaton, "a");
  automaton->add_post_evolution(1, 0, m->Bdd_one());
  // Under a the automaton moves to the second step and under not a to the first, from either step.
  add_evolution(*automaton, {0}, {1}, a);
  add_evolution(*automaton, {0}, {0}, m->Bdd_not(a));
  add_evolution(*automaton, {1}, {1}, a);
  add_evolution(*automaton, {1}, {0}, m->Bdd_not(a));
  return automaton;
}

std::unique_ptr<FBA> constants_automaton()
{
  std::unique_ptr<FBA> automaton = make_automaton("k", {0}, {"a"}, {"on", "off", "same"}, {"1"});
  bddpp_manager* m = automaton->get_manager();
  // From step 1 the actions on, off and same get one, zero and one; the evolution from no source
  // emits only on.
  add_evolution(*automaton, {0}, {0}, m->Bdd_one(), {m->Bdd_one(), m->Bdd_zero(), m->Bdd_one()});
  add_evolution(*automaton, {}, {0}, m->Bdd_one(), {m->Bdd_one()});
  return automaton;
}

std::unique_ptr<FBA> bare_automaton()
{
  std::unique_ptr<FBA> automaton = make_automaton("bare", {0}, {}, {}, {"1", "2"});
  bddpp_manager* m = automaton->get_manager();
  // With no inputs or actions, the two steps alternate unconditionally.
  add_evolution(*automaton, {0}, {1}, m->Bdd_one());
  add_evolution(*automaton, {1}, {0}, m->Bdd_one());
  return automaton;
}

// ---------------------------------------------------------------------------
// SC6 nets

namespace {

bool is_number(const std::string& word)
{
  // Accepts digits only, so an empty word or a sign is rejected.
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

std::vector<std::string> words_of(const std::string& line)
{
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A net opening, "n: name", then " out: s act: s" per action it drives,
// then " in: k ift: k" for an input.  Gives the net, the driven signals and
// whether it is an input; false when the line is no opening.
bool read_opening(const std::string& line, long& net, std::vector<long>& outputs, bool& input,
                  std::vector<std::string>& problems)
{
  const std::vector<std::string> words = words_of(line);
  if (words.size() < 2 || words[0].size() < 2 || words[0].back() != ':' ||
      !is_number(words[0].substr(0, words[0].size() - 1)))
    return false;
  net = std::stol(words[0]);
  input = false;
  // Words 0 and 1 are the net number and its name; tags start at word 2.
  std::size_t k = 2;
  // Each tag takes four words, so "4: wire4 out: 2 act: 2 out: 3 act: 3" yields outputs {2, 3}. A
  // malformed tag is reported but its words are still skipped.
  for (; k + 3 < words.size() && words[k] == "out:"; k += 4) {
    if (!is_number(words[k + 1]) || words[k + 2] != "act:" || words[k + 1] != words[k + 3]) {
      problems.push_back("bad tag: " + line);
      continue;
    }
    outputs.push_back(std::stol(words[k + 1]));
  }
  if (k + 3 < words.size() && words[k] == "in:" && words[k + 2] == "ift:") {
    input = true;
    k += 4;
  }
  // Leftover words are reported, yet the line still counts as an opening.
  if (k != words.size()) problems.push_back("bad opening: " + line);
  return true;
}

// The nets that a net definition refers to: "$0", "$1", a net, "!" and a
// net, "reg: $v net", "or: (net net)", " and: (net net)" or
// " and: (!net net)".  False when the line is no definition.
bool read_definition(const std::string& line, std::vector<long>& refers)
{
  // Constants refer to no net.
  if (line == "$0" || line == "$1") return true;
  std::vector<std::string> words;
  std::size_t count = 1;
  if (line.rfind("reg: $0 ", 0) == 0 || line.rfind("reg: $1 ", 0) == 0) {
    // Eight is the length of "reg: $v ", so "reg: $1 1" refers to net 1.
    words = {line.substr(8)};
  } else if (line.rfind("or: (", 0) == 0 && line.back() == ')') {
    // Drops the "or: (" prefix and the closing parenthesis, so "or: (5 6)" leaves "5 6".
    words = words_of(line.substr(5, line.size() - 6));
    count = 2;
  } else if (line.rfind(" and: (", 0) == 0 && line.back() == ')') {
    words = words_of(line.substr(7, line.size() - 8));
    count = 2;
  } else {
    words = {line};
  }
  if (words.size() != count) return false;
  for (std::string word : words) {
    // A negation refers to the same net: "!3" counts as net 3.
    if (word[0] == '!') word.erase(0, 1);
    if (!is_number(word)) return false;
    refers.push_back(std::stol(word));
  }
  return true;
}

long count_after(const std::string& line, const std::string& head)
{
  // Returns -1 for a line that does not start with the head, which the section searches use to
  // skip lines.
  return line.rfind(head, 0) == 0 && is_number(line.substr(head.size()))
             ? std::stol(line.substr(head.size()))
             : -1;
}

}  // namespace

std::vector<std::string> sc_problems(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  // The signals: "signals: S", then one line per signal up to "end:"; the
  // outputs are those declared "output".
  std::vector<std::string> problems;
  std::size_t k = 0;
  while (k < lines.size() && count_after(lines[k], "signals: ") < 0) ++k;
  // Without either section the checker stops with that one message.
  if (k == lines.size()) return {"no signals section"};
  const long signals = count_after(lines[k], "signals: ");
  std::vector<long> outputs;
  long declared = 0;
  for (++k; k < lines.size() && lines[k] != "end:"; ++k, ++declared) {
    const std::vector<std::string> words = words_of(lines[k]);
    // The first word keeps its colon, and stol reads only the leading number, so "2: output: p 2
    // pure:" records 2.
    if (words.size() >= 2 && words[1] == "output:") outputs.push_back(std::stol(words[0]));
  }
  if (declared != signals)
    problems.push_back("signals: " + std::to_string(signals) + " but " +
                       std::to_string(declared) + " declared");

  // The nets: "nets: n", "registers: r", "signals: s", an empty line, then
  // the nets up to "end:"; "--" lines are comments.
  while (k < lines.size() && count_after(lines[k], "nets: ") < 0) ++k;
  // The nets line must be followed by the registers, signals and blank lines.
  if (k + 3 >= lines.size()) return {"no nets section"};
  const long nets = count_after(lines[k], "nets: ");
  const long registers = count_after(lines[k + 1], "registers: ");
  if (count_after(lines[k + 2], "signals: ") != signals || !lines[k + 3].empty())
    problems.push_back("bad nets head");
  std::map<long, int> opened;
  std::map<long, int> driven;
  std::vector<long> refers;
  long register_lines = 0;
  // Each net is an opening line followed by one definition line; input nets have no definition.
  for (k += 4; k < lines.size() && lines[k] != "end:"; ++k) {
    const std::string& line = lines[k];
    if (line.rfind("--", 0) == 0) continue;
    long net = -1;
    bool input = false;
    std::vector<long> tags;
    if (!read_opening(line, net, tags, input, problems)) {
      problems.push_back("not a net opening: " + line);
      continue;
    }
    if (++opened[net] == 2) problems.push_back("net opened twice: " + std::to_string(net));
    for (long signal : tags) ++driven[signal];
    if (input) continue;  // read from its signal
    if (k + 1 >= lines.size() || !read_definition(lines[k + 1], refers)) {
      problems.push_back("net without definition: " + line);
      continue;
    }
    // Consumes the definition line; only definitions beginning "reg: " count as registers.
    if (lines[++k].rfind("reg: ", 0) == 0) ++register_lines;
  }
  if (registers != register_lines)
    problems.push_back("registers: " + std::to_string(registers) + " but " +
                       std::to_string(register_lines) + " registers");
  // The map counts distinct nets, so renaming net 7 to 6 yields "opened twice: 6", "nets: 10 but 9
  // opened" and "never opened: 7".
  if (static_cast<long>(opened.size()) != nets)
    problems.push_back("nets: " + std::to_string(nets) + " but " +
                       std::to_string(opened.size()) + " opened");
  for (long net = 0; net < nets; ++net)
    if (!opened.count(net)) problems.push_back("net never opened: " + std::to_string(net));
  for (long net : refers)
    if (!opened.count(net))
      problems.push_back("net referred to but not opened: " + std::to_string(net));
  // Each declared output must carry exactly one tag; an untagged output reads as 0 through
  // operator[].
  for (long signal : outputs)
    if (driven[signal] != 1)
      problems.push_back("output " + std::to_string(signal) + " driven by " +
                         std::to_string(driven[signal]) + " nets");
  return problems;
}
