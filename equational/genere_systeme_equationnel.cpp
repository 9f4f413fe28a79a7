// The equational compilation of a chart: one register per step, six local
// signals per step, the outputs' equations from the actions and the steps'
// set and reset conditions from the transitions.
#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "compiler/tovk_encoded_chart.h"
#include "equational/b_automaton.h"
#include "utils/Stringpp.h"
#include "utils/mode_flags.h"
#include "utils/run_error.h"

namespace {

const char* const break_processing = "\n  --> break compilation processing ...\n";

// The names the compilation makes for step N, in the order of the locals.
const char* const local_suffixes[] = {"_Reset", "_Set"};
const char* const local_prefixes[] = {"RE", "FE", "ZX", "RTL"};

std::list<std::string> step_locals(const std::string& N) {
  return {"X" + N + local_suffixes[0], "X" + N + local_suffixes[1], "RE" + N, "FE" + N,
          "ZX" + N, "RTL" + N};
}

// Every name that the compilation makes, with the step it belongs to.
std::map<std::string, std::string> generated_names(const tpen_BDD_fichier& chart) {
  std::map<std::string, std::string> step_of;
  for (int j = 0; j < chart.nbr_etapes(); ++j) {
    const std::string N = chart.nom_etape(j);
    step_of.emplace("X" + N, N);
    step_of.emplace("X" + N + "next", N);
    for (const std::string& local : step_locals(N)) step_of.emplace(local, N);
  }
  return step_of;
}

// The names that a condition text reads, in the order of the text: the
// runs of identifier characters that are not an operator word or a
// constant, cut as the expression parser cuts its tokens.  A name is found
// whatever the expression simplifies to ("b_pre_ or 1" reads b_pre_).
std::vector<std::string> names_read(const std::string& text) {
  static const char* const words[] = {"or", "OR", "and", "AND", "xor", "XOR", "xnor",
                                      "XNOR", "not", "NOT", "0", "1"};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < text.size();) {
    if (!est_lc(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && est_lc(text[end])) ++end;
    const std::string token = text.substr(i, end - i);
    if (std::find(std::begin(words), std::end(words), token) == std::end(words))
      names.push_back(token);
    i = end;
  }
  return names;
}

// The previous values of the chart's inputs ("<input>_pre_").
std::set<std::string> previous_values(const tpen_BDD_fichier& chart) {
  std::set<std::string> previous;
  for (int i = 0; i < chart.nbr_inputs(); ++i) previous.insert(chart.nom_input(i) + "_pre_");
  return previous;
}

// The first name of the text that is one of the previous values, or "".
std::string previous_value_read(const std::set<std::string>& previous, const std::string& text) {
  for (const std::string& name : names_read(text))
    if (previous.count(name)) return name;
  return "";
}

std::string unknown_condition(const std::string& step, const std::string& text) {
  return "ERROR about the step :\"" + step + "\":\n    action post-condition \"" + text +
         "\" is unknown ...\n\n  --> break compilation processing ...\n";
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// An action's condition in the automaton's manager, where it may name any
// variable of the automaton.  A text of blanks only is the constant 0; a
// text that does not parse (the parser has said why) is refused.
bdd action_condition(bddpp_manager* m, const std::string& step, const std::string& text) {
  if (blank(text)) return m->Bdd_zero();
  int priority = 0, error = 0;
  bdd c = m->Parse_expression(text, &priority, &error);
  if (error != 0) throw run_error::input(unknown_condition(step, text));
  return c;
}

// Whether a condition parses over the automaton's variables, checked before
// the automaton exists: the text is parsed in a manager that holds the
// names it reads that are the automaton's, so that the parser refuses, with
// its own messages, any other name and any fault of syntax.
// The automaton's names are those the compilation makes and the declared
// inputs and outputs.
class condition_check {
 public:
  condition_check(const std::map<std::string, std::string>& generated,
                  const std::map<std::string, std::string>& declared)
      : generated(generated), declared(declared) {}

  bool parses(const std::string& text) {
    if (blank(text)) return true;
    if (!names) names = std::make_unique<bddpp_manager>();
    for (const std::string& name : names_read(text))
      if ((generated.count(name) || declared.count(name)) && names->Index_var_by_name(name) < 0)
        names->New_var_last(name);
    int priority = 0, error = 0;
    names->Parse_expression(text, &priority, &error);
    return error == 0;
  }

 private:
  const std::map<std::string, std::string>& generated;
  const std::map<std::string, std::string>& declared;
  std::unique_ptr<bddpp_manager> names;
};

}  // namespace

std::string equational_refusal(tpen_BDD_fichier& chart) {
  const std::map<std::string, std::string> step_of = generated_names(chart);
  std::map<std::string, std::string> declared;  // name -> "input" or "output"
  auto check = [&](const std::string& name, const std::string& kind) -> std::string {
    auto step = step_of.find(name);
    if (step != step_of.end())
      return "ERROR: the " + kind + " :\"" + name + "\" has the name of a variable of the step \"" +
             step->second + "\" in the equational compilation mode!" + break_processing;
    auto other = declared.find(name);
    if (other != declared.end())
      return "ERROR: the " + kind + " :\"" + name + "\" has the name of the " + other->second +
             " \"" + name + "\"!" + break_processing;
    declared.emplace(name, kind);
    return "";
  };
  for (int i = 0; i < chart.nbr_inputs(); ++i) {
    std::string refusal = check(chart.nom_input(i), "input");
    if (!refusal.empty()) return refusal;
  }
  for (int k = 0; k < chart.nbr_outputs(); ++k) {
    std::string refusal = check(chart.nom_output(k), "output");
    if (!refusal.empty()) return refusal;
  }

  condition_check conditions(step_of, declared);
  const std::set<std::string> previous_names = previous_values(chart);
  for (int j = 0; j < chart.nbr_etapes(); ++j) {
    const std::list<tpen_action>& actions = chart.ma_table_etapes()[j].actions;
    for (const tpen_action& action : actions) {
      const std::string head = "ERROR about the step :\"" + chart.nom_etape(j) + "\":\n    ";
      if (action.mon_ident() < 0 || action.mon_ident() >= chart.nbr_outputs())
        return head + "action on the output number " + std::to_string(action.mon_ident()) +
               ", which is not declared ...\n\n" + "  --> break compilation processing ...\n";
      std::string previous = previous_value_read(previous_names, action.ma_condition());
      if (!previous.empty())
        return head + "action post-condition \"" + action.ma_condition() +
               "\" reads the previous value \"" + previous +
               "\", which the equational compilation mode does not provide ...\n\n" +
               "  --> break compilation processing ...\n";
      if (!conditions.parses(action.ma_condition()))
        return unknown_condition(chart.nom_etape(j), action.ma_condition());
    }
  }
  for (int t = 0; t < chart.nbr_transitions(); ++t) {
    std::string previous =
        previous_value_read(previous_names, chart.ma_table_transitions()[t].ma_receptivite());
    if (!previous.empty())
      return "ERROR: the receptivity :\"" + chart.ma_table_transitions()[t].ma_receptivite() +
             "\" reads the previous value \"" + previous +
             "\", which the equational compilation mode does not provide!" + break_processing;
  }
  return "";
}

b_automaton* genere_systeme_equationnel(tpen_BDD_fichier& chart, std::ostream& log) {
  // Console and log heads.
  if (show_mode) std::cout << "Definition des equations de comportements locaux:" << std::endl;
  if (explain_mode) log << "Definition of equations of local behavior model:" << std::endl;

  // Name lists and the declaration: state, next state, inputs, outputs,
  // locals (six per step).
  std::list<std::string> inputs, outputs, state, next, locals;
  for (int i = 0; i < chart.nbr_inputs(); ++i) inputs.push_back(chart.nom_input(i));
  for (int k = 0; k < chart.nbr_outputs(); ++k) outputs.push_back(chart.nom_output(k));
  for (int j = 0; j < chart.nbr_etapes(); ++j) {
    state.push_back("X" + chart.nom_etape(j));
    next.push_back("X" + chart.nom_etape(j) + "next");
  }
  for (int j = 0; j < chart.nbr_etapes(); ++j) locals.splice(locals.end(), step_locals(chart.nom_etape(j)));
  b_autom_dec dec(state, next, inputs, outputs, locals);
  bddpp_manager* m = dec.manager_associe();

  // Initial values: 2 everywhere but on the registers.
  std::vector<int> init(m->nb_vars, 2);
  for (int j = 0; j < chart.nbr_etapes(); ++j)
    init[m->Index_var_by_name("X" + chart.nom_etape(j))] = chart.etape_initiale(j) ? 1 : 0;
  // Held until it is complete, so that a refused condition or a failure on
  // the way releases it.
  auto automaton = std::make_unique<b_automaton>(&dec, init.data(), m->Bdd_one(), m->Bdd_one());
  Bddexpressionwood* wood = automaton->wood_associee();
  auto equation = [&](const std::string& name, const bdd& v, const bdd& e) {
    new Bddexpression(name, wood, v, e, 0, 0);  // held and owned by the forest
  };
  // The terms that the actions and transitions OR into the equations are
  // summed here and each sum given to its equation once, at the end: an
  // equation given each partial sum would read the support of each, and a
  // step left by many transitions would cost the square of their number.
  // The sums are the same, made in the same order.
  std::vector<std::pair<Bddexpression*, bdd>> sums;
  std::vector<long> sum_of_var;
  auto add_term = [&](Bddexpression* e, const bdd& term) {
    const long v = m->Index_var_by_bdd(e->getVar());
    if (static_cast<long>(sum_of_var.size()) <= v) sum_of_var.resize(v + 1, -1);
    if (sum_of_var[v] < 0) {
      sum_of_var[v] = static_cast<long>(sums.size());
      sums.emplace_back(e, e->getExp());
    }
    bdd& sum = sums[sum_of_var[v]].second;
    sum = m->Bdd_or(sum, term);
  };

  // Output equations, 0 until the actions add their terms.
  for (const gt_declaration_variables& d : chart.ma_table_outputs())
    equation(d.nom(), m->Bdd_var_by_name(d.nom()), m->Bdd_zero());

  // Per step: its seven equations, then its actions.
  for (int j = 0; j < chart.nbr_etapes(); ++j) {
    const std::string N = chart.nom_etape(j);
    bdd R = m->Bdd_var_by_name("X" + N + "_Reset");
    long r = m->Index_var_by_bdd(R);
    bdd S = m->Bdd_var_by_index(r + 1), RE = m->Bdd_var_by_index(r + 2),
        FE = m->Bdd_var_by_index(r + 3), ZX = m->Bdd_var_by_index(r + 4),
        RTL = m->Bdd_var_by_index(r + 5);
    bdd X = m->Bdd_var_by_name("X" + N), XN = m->Bdd_var_by_name("X" + N + "next");
    bdd notR = m->Bdd_not(R);
    bdd t = m->Bdd_or(m->Bdd_or(m->Bdd_and(X, S), m->Bdd_and(X, notR)), m->Bdd_and(notR, S));
    equation("X" + N + "next", XN, t);
    equation("RTL" + N, RTL, m->Bdd_or(X, S));
    equation("RE" + N, RE, m->Bdd_or(m->Bdd_and(R, S), m->Bdd_and(m->Bdd_not(X), S)));
    equation("FE" + N, FE, m->Bdd_or(m->Bdd_and(X, R), m->Bdd_and(R, S)));
    equation("ZX" + N, ZX, t);
    equation("X" + N + "_Reset", R, m->Bdd_zero());
    equation("X" + N + "_Set", S, m->Bdd_zero());

    for (const tpen_action& action : chart.ma_table_etapes()[j].actions) {
      // The output's equation, at its variable's index.
      Bddexpression* e = wood->exp_by_index(
          m->Index_var_by_name(chart.ma_table_outputs()[action.mon_ident()].nom()));
      bdd c = action_condition(m, N, action.ma_condition());
      int q = action.mon_qualificatif();
      bdd edge = (q == 2 || q == 3 || q == 4) ? RE : ZX;
      add_term(e, m->Bdd_and(c, edge));
    }
  }

  // Transitions: each firing condition resets its upstream steps and sets
  // its downstream ones.
  const std::vector<tpen_transition>& transitions = chart.ma_table_transitions();
  for (int t = 0; t < chart.nbr_transitions(); ++t) {
    const std::set<int>& upstream = transitions[t].etapes_amont;
    const std::set<int>& downstream = transitions[t].etapes_aval;
    bdd f = Bdd_isomorphe_by_name(m, chart.man(), chart.bdd_receptivite_transition(t));
    for (int s : upstream) {
      const std::string N = chart.nom_etape(s);
      bdd active = chart.transition_gardee(t)
                       ? m->Bdd_var_by_name("X" + N)
                       : m->Bdd_var_by_index(m->Index_var_by_name("X" + N + "_Reset") + 5);
      f = m->Bdd_and(f, active);
    }
    for (int s : upstream)
      add_term(wood->exp_by_index(m->Index_var_by_name("X" + chart.nom_etape(s) + "_Reset")), f);
    for (int s : downstream)
      add_term(wood->exp_by_index(m->Index_var_by_name("X" + chart.nom_etape(s) + "_Reset") + 1),
               f);
  }
  for (auto& [e, sum] : sums) e->setBddExp(sum, 0, 0);

  if (show_mode) std::cout << "   operation terminee ..." << std::endl;
  if (explain_mode) log << "finding wood:" << std::endl << *wood << std::endl;
  return automaton.release();
}
