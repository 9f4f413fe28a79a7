// The identifiers of the generated C, Arduino and VHDL code, and the check
// of each against its language.
#include "automaton/FBA_code_names.h"

#include <algorithm>

#include "utils/code_identifiers.h"

std::string prefixed_name(const FBA_writing& w, const std::string& name)
{
  return w.name + "_" + name;
}

std::vector<std::string> prefixed_names(const FBA_writing& w, const std::vector<std::string>& names)
{
  std::vector<std::string> identifiers;
  for (const std::string& name : names) identifiers.push_back(prefixed_name(w, name));
  return identifiers;
}

namespace {

// The origins of the chart's names, as the error text writes them.
std::string module_origin(const FBA_writing& w)
{
  return "the module name " + quoted_name(w.name);
}
std::string input_origin(const FBA_writing& w, int k)
{
  return "the input " + quoted_name(w.inputs[k]);
}
std::string output_origin(const FBA_writing& w, int a)
{
  return "the output " + quoted_name(w.actions[a]);
}
std::string step_origin(const FBA_writing& w, int i)
{
  return "the step " + quoted_name(w.steps[i]);
}

// The variables of the automaton prefixed with P_, as the C source and the
// sketch both declare them: state, next state, input, output.
void add_prefixed_variables(identifier_list& ids, const FBA_writing& w)
{
  for (int i = 0; i < w.nb_states(); ++i)
    ids.push_back({prefixed_name(w, w.states[i]), step_origin(w, i)});
  for (int i = 0; i < w.nb_states(); ++i)
    ids.push_back({prefixed_name(w, w.next_states[i]), step_origin(w, i)});
  for (int k = 0; k < w.nb_inputs(); ++k)
    ids.push_back({prefixed_name(w, w.inputs[k]), input_origin(w, k)});
  for (int a = 0; a < w.nb_actions(); ++a)
    ids.push_back({prefixed_name(w, w.actions[a]), output_origin(w, a)});
}

}  // namespace

std::string c_names_refusal(const FBA& automaton)
{
  const FBA_writing w(automaton, 0);
  // Globals, functions and parameters are kept apart: a parameter named
  // like a global would hide it in the reaction function.
  identifier_list ids{{w.name + "_reset_automaton", module_origin(w)},
                      {w.name + "_automaton", module_origin(w)}};
  add_prefixed_variables(ids, w);
  return first_refusal(c_language, ids);
}

std::string ino_names_refusal(const FBA& automaton, const std::list<std::string>& pulse_outputs)
{
  const FBA_writing w(automaton, 0);
  // The user's functions are named after the chart's names themselves.
  identifier_list ids;
  for (int k = 0; k < w.nb_inputs(); ++k) ids.push_back({w.inputs[k], input_origin(w, k)});
  for (int a = 0; a < w.nb_actions(); ++a) {
    const std::string& action = w.actions[a];
    if (std::find(pulse_outputs.begin(), pulse_outputs.end(), action) != pulse_outputs.end()) {
      ids.push_back({action, output_origin(w, a)});
    } else {
      ids.push_back({action + "_true", output_origin(w, a)});
      ids.push_back({action + "_false", output_origin(w, a)});
    }
  }
  add_prefixed_variables(ids, w);
  return first_refusal(sketch_language, ids);
}

// The entity and its architecture, which only need to be well formed: a
// port or a signal may share their names.
std::string design_unit_refusal(const code_language& language, const FBA_writing& w)
{
  return check_spelling(language, {{w.name, module_origin(w)}, {w.name + "_a", module_origin(w)}});
}

std::string vhdl_names_refusal(const FBA& automaton)
{
  const FBA_writing w(automaton, 0);
  const std::string spelling = design_unit_refusal(vhdl_language, w);
  if (!spelling.empty()) return spelling;

  // Ports and signals share one declarative region.
  identifier_list ids;
  for (int k = 0; k < w.nb_inputs(); ++k)
    ids.push_back({prefixed_name(w, w.inputs[k]), input_origin(w, k)});
  ids.push_back({w.name + "_reset", module_origin(w)});
  ids.push_back({w.name + "_clk", module_origin(w)});
  for (int a = 0; a < w.nb_actions(); ++a)
    ids.push_back({prefixed_name(w, w.actions[a]), output_origin(w, a)});
  for (int k = 0; k < w.nb_inputs(); ++k) ids.push_back({w.inputs[k], input_origin(w, k)});
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({w.states[i], step_origin(w, i)});
  for (int k = 0; k < w.nb_inputs(); ++k) ids.push_back({w.inputs[k] + "next", input_origin(w, k)});
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({w.next_states[i], step_origin(w, i)});
  return first_refusal(vhdl_language, ids);
}

std::string chart_vhdl_names_refusal(const FBA& automaton)
{
  const FBA_writing w(automaton, 0);
  const std::string spelling = design_unit_refusal(chart_vhdl_language, w);
  if (!spelling.empty()) return spelling;

  // Ports (the chart's names, reset, clk) and signals share one
  // declarative region.
  identifier_list ids;
  for (int k = 0; k < w.nb_inputs(); ++k) ids.push_back({w.inputs[k], input_origin(w, k)});
  ids.push_back({"reset", "the reset port"});
  ids.push_back({"clk", "the clock port"});
  for (int a = 0; a < w.nb_actions(); ++a) ids.push_back({w.actions[a], output_origin(w, a)});
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({w.states[i], step_origin(w, i)});
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({w.next_states[i], step_origin(w, i)});
  return first_refusal(chart_vhdl_language, ids);
}

std::string csharp_names_refusal(const FBA& automaton)
{
  const FBA_writing w(automaton, 0);
  // The class and every member share one scope, and no member may bear the
  // class's name.
  identifier_list ids{{w.name, module_origin(w)}};
  for (const char* method : {"Reset_Automaton", "Reset_Inputs", "Reset_Outputs",
                             "Reset_Registers", "Automaton", "React", "Next"})
    ids.push_back({method, std::string("the method ") + method + " of the class"});
  for (int k = 0; k < w.nb_inputs(); ++k) {
    ids.push_back({w.inputs[k], input_origin(w, k)});
    ids.push_back({"P_" + w.inputs[k], input_origin(w, k)});
  }
  for (int a = 0; a < w.nb_actions(); ++a) {
    ids.push_back({w.actions[a], output_origin(w, a)});
    ids.push_back({"GS_" + w.actions[a], output_origin(w, a)});
  }
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({w.states[i], step_origin(w, i)});
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({w.next_states[i], step_origin(w, i)});
  const std::string first = first_refusal(csharp_language, ids);
  if (!first.empty()) return first;

  // Inside a property's setter, "value" is the value given: a field of that
  // name would be hidden there.
  const std::string setter_value = "the name of the value that a property's setter receives";
  for (int k = 0; k < w.nb_inputs(); ++k)
    if (w.inputs[k] == "value")
      return identifier_refusal(csharp_language, {w.inputs[k], input_origin(w, k)}, setter_value);
  for (int a = 0; a < w.nb_actions(); ++a)
    if (w.actions[a] == "value")
      return identifier_refusal(csharp_language, {w.actions[a], output_origin(w, a)}, setter_value);
  return "";
}
