/*
 * Evaluates boolean expressions over a valuation of the inputs, turns a reference chart into a
 * test_chart or into .gt text, and simulates the chart's reactions. In each round of a reaction,
 * every fireable transition fires at once, and rounds repeat until none can fire, until a
 * transition would fire a second time, or after one round when asked. explore runs that reaction
 * from every reachable situation on every valuation of the inputs, gathering situations,
 * transitions fired twice and conflicting pairs. random_chart builds charts only from its mt19937
 * draws, so a seed reproduces its charts.
 */
#include "iec_reference.h"

#include <algorithm>
#include <deque>
#include <sstream>
#include <utility>

#include "compiler_test_util.h"

// ---------------------------------------------------------------------------
// Expressions

bool expression::holds(const std::vector<int>& inputs) const
{
  // Recursive: an input is true when its entry in `inputs` is nonzero, and exclusion is xor
  // through `!=`, so (a xor b) on {1,1} is false.
  switch (kind) {
    case constant:
      return value;
    case input:
      return inputs[variable] != 0;
    case negation:
      return !operands[0].holds(inputs);
    case conjunction:
      return operands[0].holds(inputs) && operands[1].holds(inputs);
    case disjunction:
      return operands[0].holds(inputs) || operands[1].holds(inputs);
    case exclusion:
      return operands[0].holds(inputs) != operands[1].holds(inputs);
  }
  // Reached only when `kind` holds no enumerated value.
  return false;
}

std::string expression::text(const std::vector<std::string>& names) const
{
  switch (kind) {
    case constant:
      return value ? "1" : "0";
    case input:
      return names[variable];
    case negation:
      return "not " + operands[0].text(names);
    default:
      break;
  }
  // Every kind other than conjunction and disjunction prints as xor. Binary forms are
  // parenthesised, so combination(disjunction, not a, b) with names {"a","b"} gives "(not a or
  // b)".
  const char* word = kind == conjunction ? " and " : kind == disjunction ? " or " : " xor ";
  return "(" + operands[0].text(names) + word + operands[1].text(names) + ")";
}

expression input_literal(int k, bool negated)
{
  expression e;
  e.kind = expression::input;
  e.variable = k;
  return negated ? negation_of(e) : e;
}

expression negation_of(expression e)
{
  expression n;
  n.kind = expression::negation;
  n.operands.push_back(std::move(e));
  return n;
}

expression combination(expression::kind_t kind, expression x, expression y)
{
  expression e;
  e.kind = kind;
  e.operands.push_back(std::move(x));
  e.operands.push_back(std::move(y));
  return e;
}

// ---------------------------------------------------------------------------
// Charts

std::set<int> reference_chart::initial_situation() const
{
  std::set<int> situation;
  for (int s = 0; s < static_cast<int>(steps.size()); ++s)
    if (steps[s].initial) situation.insert(s);
  return situation;
}

namespace {

std::vector<std::string> input_names(const reference_chart& chart)
{
  std::vector<std::string> names;
  for (const auto& input : chart.inputs) names.push_back(input.name);
  return names;
}

}  // namespace

// A non-empty `input_order` lists positions in `inputs`, and only those are declared, in that
// order. Expressions are still printed with the names by their original position, so receptivity
// text is the same whatever the order.
void reference_chart::build(test_chart& chart, const std::vector<int>& input_order) const
{
  const std::vector<std::string> names = input_names(*this);
  if (input_order.empty())
    for (const auto& input : inputs) chart.input(input.name, input.type);
  else
    for (int k : input_order) chart.input(inputs[k].name, inputs[k].type);
  for (const auto& output : outputs) chart.output(output.name, output.type);
  for (const step_t& step : steps) {
    chart.step(step.number, step.initial ? etape_IS : etape_NS);
    for (const reference_action& action : step.actions)
      chart.action(action.output, action.qualifier, action.condition.text(names));
  }
  for (const transition_t& t : transitions)
    chart.transition(t.number, t.from, t.to, t.receptivity.text(names));
}

std::string reference_chart::gt_text() const
{
  const std::vector<std::string> names = input_names(*this);
  auto positions = [](const std::set<int>& steps) {
    std::string text = "(";
    // Puts a comma before each index but the first: after "(" the text has one character, so none
    // is added. For example {0,2} gives "(0,2)".
    for (int s : steps) text += (text.size() > 1 ? "," : "") + std::to_string(s);
    return text + ")";
  };
  std::ostringstream gt;
  gt << "Name: random\nInput:\n";
  for (const auto& input : inputs) gt << "  \"" << input.name << "\" : " << input.type << "\n";
  gt << "EndInput:\nOutput:\n";
  for (const auto& output : outputs)
    gt << "  \"" << output.name << "\" : " << output.type << "\n";
  gt << "EndOutput:\nStep:\n";
  for (const step_t& step : steps) {
    gt << (step.initial ? "IS: " : "NS: ") << step.number << " 1 1";
    if (!step.actions.empty()) {
      gt << " Action:";
      for (const reference_action& action : step.actions)
        gt << " " << action.output << " \"" << (action.qualifier == 4 ? "P" : "N") << "\" : \""
           << action.condition.text(names) << "\"";
      gt << " EndAction:";
    }
    gt << "\n";
  }
  gt << "EndStep:\nTransition:\n";
  for (std::size_t k = 0; k < transitions.size(); ++k) {
    const transition_t& t = transitions[k];
    gt << t.number << " 1 1 FR: " << positions(t.from) << " TO: " << positions(t.to) << " : \""
       << t.receptivity.text(names) << "\"" << (k + 1 < transitions.size() ? ",\n" : "\n");
  }
  gt << "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";
  return gt.str();
}

// ---------------------------------------------------------------------------
// The simulator

namespace {

bool all_active(const std::set<int>& steps, const std::set<int>& situation)
{
  // std::includes needs sorted ranges, which std::set gives. An empty `steps` is always included,
  // so a transition without upstream steps is fireable whenever its receptivity holds.
  return std::includes(situation.begin(), situation.end(), steps.begin(), steps.end());
}

// The transitions that can fire in the situation.
std::vector<int> fireable(const reference_chart& chart, const std::set<int>& situation,
                          const std::vector<int>& inputs)
{
  std::vector<int> result;
  for (int t = 0; t < static_cast<int>(chart.transitions.size()); ++t)
    if (all_active(chart.transitions[t].from, situation) &&
        chart.transitions[t].receptivity.holds(inputs))
      result.push_back(t);
  return result;
}

bool share_a_step(const std::set<int>& a, const std::set<int>& b)
{
  for (int s : a)
    if (b.count(s)) return true;
  return false;
}

}  // namespace

namespace {

// The reaction; every pair of transitions sharing an upstream step, whose
// receptivities both hold, of which one fires in a round, goes into
// `conflicts`.
reaction react(const reference_chart& chart, const std::set<int>& start,
               const std::vector<int>& inputs, std::set<std::pair<int, int>>* conflicts,
               bool one_round = false)
{
  reaction r;
  r.situation = start;
  r.firing_count.assign(chart.transitions.size(), 0);
  // Every step entered in any round, even one left again later; event outputs depend on it.
  std::set<int> entered;
  const int transitions = static_cast<int>(chart.transitions.size());
  for (;;) {
    const std::vector<int> firing = fireable(chart, r.situation, inputs);
    if (firing.empty()) break;
    for (int t : firing)
      if (r.firing_count[t] > 0) r.fired_twice.insert(t);
    // Recorded before the instability check, so the round that repeats a transition still adds its
    // pairs. The partner `t` only needs a true receptivity and a shared upstream step, not all its
    // upstream steps active. Storing (min,max) keeps each pair once.
    if (conflicts)
      for (int u : firing)
        for (int t = 0; t < transitions; ++t)
          if (t != u && chart.transitions[t].receptivity.holds(inputs) &&
              share_a_step(chart.transitions[t].from, chart.transitions[u].from))
            conflicts->insert({std::min(t, u), std::max(t, u)});
    // On instability the situation stays as before this round, and this round's firings are not
    // counted.
    if (r.unstable()) break;
    std::set<int> next = r.situation;
    // All upstream steps are removed before any downstream step is added, so a step that is both
    // left and entered stays active. For example, {0,1} with a transition (0,1)->(1) gives {1}.
    for (int t : firing)
      for (int s : chart.transitions[t].from) next.erase(s);
    for (int t : firing) {
      ++r.firing_count[t];
      for (int s : chart.transitions[t].to) {
        next.insert(s);
        entered.insert(s);
      }
    }
    r.situation = next;
    if (one_round) break;
  }
  // An event output is 1 when a step carrying the action was entered during the reaction; other
  // outputs need the step active at the end. The action's condition must hold as well. Outputs are
  // only ever set to 1, so several actions on one output combine as or.
  r.outputs.assign(chart.outputs.size(), 0);
  for (int s = 0; s < static_cast<int>(chart.steps.size()); ++s)
    for (const reference_action& action : chart.steps[s].actions) {
      const bool event = chart.outputs[action.output].type == "event";
      const bool step_counts = event ? entered.count(s) != 0 : r.situation.count(s) != 0;
      if (step_counts && action.condition.holds(inputs)) r.outputs[action.output] = 1;
    }
  return r;
}

}  // namespace

reaction simulate(const reference_chart& chart, const std::set<int>& situation,
                  const std::vector<int>& inputs, bool one_round)
{
  return react(chart, situation, inputs, nullptr, one_round);
}

reachable_behaviour explore(const reference_chart& chart)
{
  reachable_behaviour found;
  std::deque<std::set<int>> waiting{chart.initial_situation()};
  found.situations.push_back(waiting.front());
  // Bit k of v is input k: with two inputs, v = 2 gives {0,1}.
  const int valuations = 1 << chart.inputs.size();
  while (!waiting.empty()) {
    const std::set<int> situation = waiting.front();
    waiting.pop_front();
    for (int v = 0; v < valuations; ++v) {
      std::vector<int> inputs;
      for (std::size_t k = 0; k < chart.inputs.size(); ++k) inputs.push_back((v >> k) & 1);
      const reaction r = react(chart, situation, inputs, &found.conflicts);
      // The end situation of an unstable reaction is not explored further; only its repeated
      // transitions are kept.
      if (r.unstable()) {
        found.fired_twice.insert(r.fired_twice.begin(), r.fired_twice.end());
        continue;
      }
      if (std::find(found.situations.begin(), found.situations.end(), r.situation) ==
          found.situations.end()) {
        found.situations.push_back(r.situation);
        waiting.push_back(r.situation);
      }
    }
  }
  return found;
}

// ---------------------------------------------------------------------------
// The generator

namespace {

int uniform(std::mt19937& draw, int low, int high)
{
  // Both bounds are inclusive.
  return std::uniform_int_distribution<int>(low, high)(draw);
}

expression literal(std::mt19937& draw, int inputs)
{
  const int k = uniform(draw, 0, inputs - 1);  // drawn first, whatever the compiler
  // The literal is negated with probability 1/3.
  return input_literal(k, uniform(draw, 0, 2) == 0);
}

expression random_expression(std::mt19937& draw, int inputs, int depth)
{
  // Choice 0 (1 in 10) gives the default expression. Choices 1-4, or any choice at depth 0, give a
  // literal; 5-6 a conjunction, 7-8 a disjunction and 9 an exclusion. A combination is negated 1
  // time in 6.
  const int choice = uniform(draw, 0, 9);
  if (choice == 0) return expression();  // the constant 1
  if (depth == 0 || choice < 5) return literal(draw, inputs);
  const expression::kind_t kind = choice < 7   ? expression::conjunction
                                  : choice < 9 ? expression::disjunction
                                               : expression::exclusion;
  // Drawing the left operand in its own statement fixes the order of the two recursive draws.
  expression x = random_expression(draw, inputs, depth - 1);
  expression e = combination(kind, std::move(x), random_expression(draw, inputs, depth - 1));
  return uniform(draw, 0, 5) == 0 ? negation_of(std::move(e)) : e;
}

std::set<int> some_steps(std::mt19937& draw, int steps)
{
  // One step, plus another with probability 1/4, which may be the same one, so the set has one or
  // two positions.
  std::set<int> chosen{uniform(draw, 0, steps - 1)};
  if (steps > 1 && uniform(draw, 0, 3) == 0) chosen.insert(uniform(draw, 0, steps - 1));
  return chosen;
}

}  // namespace

reference_chart random_chart(std::mt19937& draw)
{
  static const char* const input_names[] = {"a", "b", "c"};
  reference_chart chart;
  // One to three inputs, named a, b, c, each an event with probability 1/4. The three outputs are
  // fixed.
  const int inputs = uniform(draw, 1, 3);
  for (int k = 0; k < inputs; ++k)
    chart.inputs.push_back({input_names[k], uniform(draw, 0, 3) == 0 ? "event" : "bool"});
  chart.outputs = {{"e", "event"}, {"f", "event"}, {"p", "bool"}};

  // Two to eight steps numbered from 1. Step position 0 is always initial, and 1 time in 3 one
  // other position (1 to steps-1) is initial too.
  const int steps = uniform(draw, 2, 8);
  for (int s = 0; s < steps; ++s) chart.steps.push_back({s + 1, false, {}});
  chart.steps[0].initial = true;
  if (uniform(draw, 0, 2) == 0) chart.steps[uniform(draw, 1, steps - 1)].initial = true;
  for (auto& step : chart.steps) {
    const int actions = uniform(draw, 0, 2);
    for (int a = 0; a < actions; ++a) {
      const int output = uniform(draw, 0, 2);
      expression condition;
      if (uniform(draw, 0, 3) == 0) condition = literal(draw, inputs);
      // Zero to two actions per step: qualifier 1 for the bool output and 4 for the events. The
      // condition is the default expression unless a literal is drawn (1 in 4).
      step.actions.push_back({output, chart.outputs[output].type == "bool" ? 1 : 4, condition});
    }
  }

  // One to steps+2 transitions, numbered from 1, with receptivities nested at most two levels
  // deep.
  const int transitions = uniform(draw, 1, steps + 2);
  for (int t = 0; t < transitions; ++t)
    chart.transitions.push_back(
        {t + 1, some_steps(draw, steps), some_steps(draw, steps), random_expression(draw, inputs, 2)});
  return chart;
}
