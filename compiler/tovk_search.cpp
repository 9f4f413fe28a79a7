#include "compiler/tovk_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iostream>
#include <list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "compiler/tovk_hashed_keys.h"
#include "compiler/tovk_held_errors.h"
#include "compiler/tovk_translation.h"
#include "utils/run_error.h"
#include "utils/list_templates.h"
#include "utils/mode_flags.h"

namespace {

const char* const break_processing = "\n\n  --> break compilation processing ...\n";

std::string text_of(const std::set<int>& situation)
{
  std::ostringstream text;
  text << situation;
  return text.str();
}

// The situations found so far, in the order they were first met, each
// held as the ascending list of its steps.  The trace prints the whole list
// after every expansion; when it is wanted, its text is kept as it grows.
class found_situations {
 public:
  explicit found_situations(bool keep_text) : keep_text(keep_text) {}

  // Whether the situation is new; a new one is appended.
  bool append(const std::set<int>& situation) { return append(index_set(situation, 0)); }
  bool append(const index_set& situation)
  {
    key.clear();
    situation.for_each([&](int step) { key.push_back(step); });
    if (!situations.insert(key)) return false;
    if (!keep_text) return true;
    text += size() == 1 ? "" : ", ";
    text += text_of(situation.to_set());
    return true;
  }

  std::size_t size() const { return situations.size(); }
  // "({0}, {1,2})"
  std::string printed() const { return "(" + text + ")"; }

 private:
  bool keep_text;
  hashed_keys<int> situations;
  std::vector<int> key;  // the situation looked up, its room kept
  std::string text;
};

// How a search ended: every reachable situation expanded, or a situation
// whose contexts cycle, or every reachable situation expanded and some left
// transitions undecided.
enum class search_end { compiled, cycle, undecided };

// The breadth-first search and its working data.
class situation_search {
 public:
  // `free_order`: the evolutions of a situation may come in any order (see
  // pfi_room::free_order); the search then tells how it ended but not the
  // transitions of the rules' refusal.  `undecided_ends`: no reachable
  // situation cycles, and the `reachable` situations are many: the search
  // may end at the first situation left undecided.
  situation_search(tpen_BDD_fichier& encoded_chart, std::ostream& log_stream, bool free_order,
                   bool undecided_ends = false, long reachable = 0)
      : chart(encoded_chart),
        log(log_stream),
        input_map(encoded_chart.nombre_variables()),
        action_map(encoded_chart.nbr_outputs()),
        found(explain_mode != 0),
        undecided_ends(undecided_ends),
        reachable(reachable)
  {
    room.free_order = free_order;
    room.stop_at_undecided = undecided_ends;
  }

  search_end explore();
  // The automaton, once explore() ended with every situation compiled.
  FBA* automaton_found(search_counts* counts);
  // The refusal's message, in the log, then thrown.
  [[noreturn]] void stop_on_failure(search_end end);
  long situations() const { return static_cast<long>(found.size()); }

 private:
  void show_progress() const;
  // The outcome of the situation's evolutions: 0, 1 (a cycle) or 2.
  int expand(const std::set<int>& situation);
  void record_evolutions();

  tpen_BDD_fichier& chart;
  std::ostream& log;
  std::vector<int> input_map;
  std::vector<int> action_map;

  std::unique_ptr<FBA> automaton;  // until the search hands it over
  std::unique_ptr<variable_copier> copier;  // chart -> automaton
  found_situations found;
  std::deque<std::set<int>> waiting;  // found, not yet expanded
  std::list<trans_instantanee> reactions;
  std::vector<FBA_transition> transitions;  // the reactions', its room kept
  pfi_room room;  // the rules' working room, from one situation to the next
  std::set<int> failing;
  bool undetermined = false;       // some situation left transitions undecided
  std::set<int> first_undecided;  // those of the first such situation
  long evolutions = 0;
  const bool undecided_ends;
  const long reachable;
};

search_end situation_search::explore()
{
  log << std::endl << "COMPILATION EFFECTIVE" << std::endl << std::endl;
  if (show_mode) std::cout << "COMPILATION PAR RECHERCHE DES SITUATIONS ACCESSIBLES" << std::endl;

  std::set<int> initial;
  lis_Xtheta(chart, initial);
  found.append(initial);
  waiting.push_back(initial);
  automaton.reset(normalise_FBA(chart, initial, input_map.data(), action_map.data(), &log));
  copier = std::make_unique<variable_copier>(chart.man(), automaton->get_manager(), &log);

  while (!waiting.empty()) {
    if (explain_mode) log << "RESTE A TRAITER: " << std::endl;
    show_progress();
    const std::set<int> situation = waiting.front();
    waiting.pop_front();
    const int outcome = expand(situation);
    // A cycle ends the search at once.  An undeterminism waits until every
    // reachable situation is expanded, so that a cycle met later is the
    // verdict whatever the order in which the situations were found.
    if (outcome == 1) return search_end::cycle;
    if (outcome == 2 && undecided_ends) {
      // No situation cycles: the rules would expand the others, each
      // writing its line, and end with this one's transitions.
      const long expanded = static_cast<long>(found.size() - waiting.size());
      for (long k = expanded; k < reachable; ++k) log << "PFI_symbolique termine" << std::endl;
      return search_end::undecided;
    }
  }
  if (undetermined) {
    failing = first_undecided;
    return search_end::undecided;
  }
  return search_end::compiled;
}

FBA* situation_search::automaton_found(search_counts* counts)
{
  automaton->end_evolutions();
  if (show_mode) {
    show_progress();
    std::cout << std::endl;
  }
  if (counts) {
    counts->situations = static_cast<long>(found.size());
    counts->evolutions = evolutions;
  }
  return automaton.release();
}

// "FINDING STATES: 3  REMAIN STATES: 1   " and a carriage return, so that
// each iteration's line overwrites the previous one.
void situation_search::show_progress() const
{
  if (!show_mode) return;
  std::cout << "FINDING STATES: " << found.size() << "  REMAIN STATES: " << waiting.size()
            << "   \r" << std::flush;
}

int situation_search::expand(const std::set<int>& situation)
{
  if (explain_mode) log << "ETAT DE DEPART: " << situation << std::endl << std::endl << std::flush;

  // No edge is known at the start of a reaction.
  const std::set<int> no_edge;
  const int outcome = PFI_symbolique(chart, situation, no_edge, no_edge, &reactions, &failing,
                                     explain_mode != 0, log, room);
  if (outcome == 1) return outcome;
  if (outcome == 2 && !undetermined) {
    undetermined = true;
    first_undecided = failing;
  }
  if (outcome == 2 && undecided_ends) return outcome;

  if (explain_mode) log << "==> ETATS D'ARRIVEE: " << std::endl;
  record_evolutions();
  // The chart's manager is a scratch space: what the rules built for this
  // situation is dead once its evolutions are in the automaton.
  chart.man()->Bdd_gc_when_grown();

  log.flush();
  if (explain_mode) log << "STATES LIST " << found.printed() << std::endl;
  return outcome;
}

// Every evolution of the situation becomes a transition of the automaton;
// each final situation not met before is queued behind the others.  The
// evolutions are used up: the next expansion clears them.  The situations
// move into the transitions and, once the automaton has them, back into the
// evolutions, so that the next expansion refills their sets rather than
// allocating new ones.
void situation_search::record_evolutions()
{
  transitions.clear();
  std::size_t n = 0;
  for (trans_instantanee& evolution : reactions) {
    const std::set<int>& final_situation = evolution.situation_finale;
    if (found.append(room.finals[n++])) {
      if (explain_mode) log << "  ==> NOUVEL ETAT: " << final_situation << std::endl;
      waiting.push_back(final_situation);
    } else if (explain_mode) {
      log << "  ==> ETAT DEJA TROUVE: " << final_situation << std::endl;
    }
    transitions.push_back(
        normalise_transition_FBA(*automaton, std::move(evolution), action_map.data(), *copier));
    evolutions++;
  }
  automaton->add_evolutions(transitions);
  auto evolution = reactions.begin();
  for (FBA_transition& transition : transitions) {
    evolution->situation_initiale = std::move(transition.source);
    evolution->situation_finale = std::move(transition.target);
    ++evolution;
  }
}

// An instability cycle or an undeterminism or causality violation: the
// transitions concerned go into the log whatever the flags, then the
// message ends the run (the automaton built so far is released).
void situation_search::stop_on_failure(search_end end)
{
  std::string message;
  if (end == search_end::cycle) {
    log << "CYCLE linked to : " << std::endl << failing << std::endl;
    message = "INSTABILITY CYCLE including the transitions set: ";
  } else {
    log << "UNDETERMINISM OR CAUSALITY VIOLATION !" << std::endl
        << "about : " << failing << std::endl;
    message = "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:";
  }
  affiche_ens_num_grafcet_trans(log, chart, failing);
  log << std::endl;
  log.flush();
  throw run_error::input(message + chaine_ens_num_grafcet_trans(chart, failing) + break_processing);
}


// The search in the rules' order: the refusal names the transitions of the
// rules' first context to cycle, or else to stay undecided, in the first
// situation to do so.
FBA* search_in_order(tpen_BDD_fichier& chart, std::ostream& log, search_counts* counts,
                     bool undecided_ends = false, long reachable = 0)
{
  situation_search search(chart, log, /*free_order=*/false, undecided_ends, reachable);
  const search_end end = search.explore();
  if (end != search_end::compiled) search.stop_on_failure(end);
  return search.automaton_found(counts);
}

}  // namespace

// Whether an evolution may read a variable that the automaton lacks (a
// previous value, a step edge or an RTL<N>: the automaton has the inputs
// and the step activities) in its emissions or its condition: some action
// on an event output has a condition that reads one, or does not parse; or
// some assertion reads one, which the rules' simplification of a context
// by the assertions may leave in the condition of its evolution.  Copying
// such an emission or condition into the automaton writes "variable ...not
// found in new space" on the error stream and into the log, for each
// evolution that reads it, so that those lines follow the order of the
// situations and of their evolutions.  The action conditions that parse
// are kept parsed, as they would be when first read; the messages of those
// that do not are dropped: the rules write them when they read them.
bool evolutions_may_name_missing_variables(tpen_BDD_fichier& chart)
{
  std::vector<char> known(static_cast<std::size_t>(chart.nombre_variables()), 0);
  for (int v : chart.ens_conditions_externes()) known[static_cast<std::size_t>(v)] = 1;
  for (int v : chart.ens_evenements_externes()) known[static_cast<std::size_t>(v)] = 1;
  for (int s = 0; s < chart.nbr_etapes(); ++s)
    if (chart.x_index(s) >= 0) known[static_cast<std::size_t>(chart.x_index(s))] = 1;
  auto reads_missing = [&](const bdd& b) {
    for (long v : chart.man()->set_of_index_depend_on(b))
      if (!known[static_cast<std::size_t>(v)]) return true;
    return false;
  };
  for (const bdd& assertion : chart.ma_table_assertions())
    if (reads_missing(assertion)) return true;
  held_error_stream quiet;
  for (int s = 0; s < chart.nbr_etapes(); ++s) {
    for (int a = 0; a < chart.nbr_actions(s); ++a) {
      if (chart.type_output(chart.ident_output(s, a)) != "event") continue;
      try {
        if (reads_missing(chart.bdd_cond_action(s, a))) return true;
      } catch (const run_error&) {
        return true;
      }
    }
  }
  return false;
}

// Untraced and without -show, the search first takes each situation's
// evolutions in whatever order is cheapest.  The files written do not depend
// on that order: the automaton's functions are the disjunctions of the
// evolutions' conditions, whatever their order and however they are cut.
// What does depend on it is which refusal ends the run: the first situation
// to cycle, or to stay undecided, in the order the situations are found,
// and within it the first context to.  The kind of refusal does not: a
// situation cycles, or leaves transitions undecided, for some inputs
// whatever the order of its contexts, and the situations reachable are the
// same.  So a first search that ends compiled is the run's, its lines of
// the log and of the error stream given then; one that meets a refusal, or
// an error such as an action condition that does not parse, is dropped
// with what it wrote, and the search starts again in the rules' order,
// which writes and ends as the rules do.  When the first search went
// through every situation and none cycles, the second one ends at the first
// situation left undecided: the rules' search would go on through the
// others, writing nothing but a line for each.  Where the emissions or the
// conditions of the evolutions may name variables the automaton lacks
// (event actions or assertions that read them), the rules' search writes a
// line for each evolution that names them, in its order: it is then the
// only search.
FBA* genere_FBA_symbolique(tpen_BDD_fichier& chart, std::ostream& log, search_counts* counts)
{
  if (explain_mode || show_mode || evolutions_may_name_missing_variables(chart))
    return search_in_order(chart, log, counts);
  std::ostringstream first_log;
  bool undecided_only = false;  // every situation went through, none cycling
  long reachable = 0;
  {
    held_error_stream errors;
    situation_search search(chart, first_log, /*free_order=*/true);
    try {
      const search_end end = search.explore();
      if (end == search_end::compiled) {
        FBA* automaton = search.automaton_found(counts);
        std::cerr << errors.release();
        log << first_log.str();
        return automaton;
      }
      undecided_only = end == search_end::undecided;
    } catch (const run_error&) {
      // The second search meets the error, or a refusal before it.
    }
    reachable = search.situations();
  }
  return search_in_order(chart, log, counts, undecided_only, reachable);
}

FBA* genere_FBA_symbolique(tpen_BDD_fichier& chart, std::ostream& log)
{
  return genere_FBA_symbolique(chart, log, nullptr);
}
