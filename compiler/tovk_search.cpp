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

// The situations found so far, in the order they were first met, with a
// hash index so that a lookup costs the same however many were found.  The
// trace prints the whole list after every expansion; when it is wanted, its
// text is kept as it grows.
//
// Each situation is kept as the ascending list of its steps, all lists end
// to end in one array; the index is an open-addressed table of (hash, list
// number) slots, at most half full, so that a lookup reads one slot and the
// list it names rather than chasing tree and chain nodes.
class found_situations {
 public:
  explicit found_situations(bool keep_text) : keep_text(keep_text), slots(16) { starts.push_back(0); }

  // Whether the situation is new; a new one is appended.
  bool append(const std::set<int>& situation) { return append(index_set(situation, 0)); }
  bool append(const index_set& situation)
  {
    key.clear();
    situation.for_each([&](int step) { key.push_back(step); });
    uint64_t h = key.size();
    for (int step : key) h = (h ^ static_cast<uint32_t>(step)) * 0x100000001b3ull + (h >> 29);
    h ^= h >> 31;
    const std::size_t mask = slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(h) & mask;
    for (; slots[at].number != 0; at = (at + 1) & mask)
      if (slots[at].hash == h && same_steps(slots[at].number - 1)) return false;
    slots[at] = {h, static_cast<uint32_t>(size() + 1)};
    steps.insert(steps.end(), key.begin(), key.end());
    starts.push_back(steps.size());
    if (2 * size() > slots.size()) grow();
    if (!keep_text) return true;
    text += size() == 1 ? "" : ", ";
    text += text_of(situation.to_set());
    return true;
  }

  std::size_t size() const { return starts.size() - 1; }
  // "({0}, {1,2})"
  std::string printed() const { return "(" + text + ")"; }

 private:
  struct slot {
    uint64_t hash = 0;
    uint32_t number = 0;  // 1 + the list's number; 0: an empty slot
  };

  bool same_steps(std::size_t n) const
  {
    return starts[n + 1] - starts[n] == key.size() &&
           std::equal(key.begin(), key.end(), steps.begin() + starts[n]);
  }
  void grow()
  {
    std::vector<slot> old(slots.size() * 2);
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const slot& s : old) {
      if (s.number == 0) continue;
      std::size_t at = static_cast<std::size_t>(s.hash) & mask;
      while (slots[at].number != 0) at = (at + 1) & mask;
      slots[at] = s;
    }
  }

  bool keep_text;
  std::vector<slot> slots;  // a power of two of them
  std::vector<int> steps;  // every situation's steps, ascending, end to end
  std::vector<std::size_t> starts;  // situation n: steps [starts[n], starts[n + 1])
  std::vector<int> key;  // the situation looked up, its room kept
  std::string text;
};

// The breadth-first search and its working data.
class situation_search {
 public:
  situation_search(tpen_BDD_fichier& encoded_chart, std::ostream& log_stream)
      : chart(encoded_chart),
        log(log_stream),
        input_map(encoded_chart.nombre_variables()),
        action_map(encoded_chart.nbr_outputs()),
        found(explain_mode != 0)
  {
  }

  FBA* run(search_counts* counts);

 private:
  void show_progress() const;
  void expand(const std::set<int>& situation);
  void record_evolutions();
  [[noreturn]] void stop_on_failure(int outcome);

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
};

FBA* situation_search::run(search_counts* counts)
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
    expand(situation);
  }
  // No situation cycles: the first undeterminism found is the verdict.
  if (undetermined) {
    failing = first_undecided;
    stop_on_failure(2);
  }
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

void situation_search::expand(const std::set<int>& situation)
{
  if (explain_mode) log << "ETAT DE DEPART: " << situation << std::endl << std::endl << std::flush;

  // No edge is known at the start of a reaction.
  const std::set<int> no_edge;
  const int outcome = PFI_symbolique(chart, situation, no_edge, no_edge, &reactions, &failing,
                                     explain_mode != 0, log, room);
  // A cycle ends the search at once.  An undeterminism waits until every
  // reachable situation is expanded, so that a cycle met later is the
  // verdict whatever the order in which the situations were found.
  if (outcome == 1) stop_on_failure(outcome);
  if (outcome == 2 && !undetermined) {
    undetermined = true;
    first_undecided = failing;
  }

  if (explain_mode) log << "==> ETATS D'ARRIVEE: " << std::endl;
  record_evolutions();
  // The chart's manager is a scratch space: what the rules built for this
  // situation is dead once its evolutions are in the automaton.
  chart.man()->Bdd_gc_when_grown();

  log.flush();
  if (explain_mode) log << "STATES LIST " << found.printed() << std::endl;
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

// An instability cycle (1) or an undeterminism or causality violation (2):
// the transitions concerned go into the log whatever the flags, then the
// message ends the run (the automaton built so far is released).
void situation_search::stop_on_failure(int outcome)
{
  std::string message;
  if (outcome == 1) {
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

}  // namespace

FBA* genere_FBA_symbolique(tpen_BDD_fichier& chart, std::ostream& log, search_counts* counts)
{
  situation_search search(chart, log);
  return search.run(counts);
}

FBA* genere_FBA_symbolique(tpen_BDD_fichier& chart, std::ostream& log)
{
  return genere_FBA_symbolique(chart, log, nullptr);
}
