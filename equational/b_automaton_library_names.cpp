// The identifiers that the SystemC module and the C# class make of the
// automaton's names, and whether their language can take them
// (utils/code_identifiers.h).  Chart names are free texts; a name that the
// target cannot take is refused before anything is written, as the other
// code targets refuse theirs.
#include "equational/b_automaton_writing.h"
#include "utils/code_identifiers.h"

namespace {

// The variables of the automaton under their own names, with the chart
// name each comes from.
void add_variables(identifier_list& ids, const b_automaton_writing& w, bool with_ports) {
  if (with_ports) {
    for (const std::string& input : w.inputs) ids.push_back({input, "the input " + quoted_name(input)});
    for (const std::string& output : w.outputs)
      ids.push_back({output, "the output " + quoted_name(output)});
  }
  for (const auto* names : {&w.states, &w.next_states})
    for (const std::string& name : *names) ids.push_back({name, "the register " + quoted_name(name)});
  for (const auto* names : {&w.locals, &w.undeclared})
    for (const std::string& name : *names) ids.push_back({name, "the variable " + quoted_name(name)});
}

std::string module_origin(const std::string& module) {
  return "the module name " + quoted_name(module);
}

}  // namespace

std::string systemc_names_refusal(const b_automaton& a, const std::string& module) {
  const b_automaton_writing w(a);
  // The class, its include guard and its process; the ports, the signals
  // and the locals of the process share the class's scope.
  identifier_list ids{{module, module_origin(module)},
                      {module + "_H", module_origin(module)},
                      {module + "_thread", module_origin(module)},
                      {"reset", "the reset port"},
                      {"clk", "the clock port"}};
  add_variables(ids, w, true);
  return first_refusal(systemc_language, ids);
}

std::string csharp_names_refusal(const b_automaton& a, const std::string& module) {
  const b_automaton_writing w(a);
  // The class and every member share one scope, and no member may bear the
  // class's name; the node array and the locals of React() would hide a
  // field of the same name.
  identifier_list ids{{module, module_origin(module)}, {module + "_def_node", module_origin(module)}};
  for (const char* method : {"Reset_Automaton", "Reset_Inputs", "Reset_Outputs",
                             "Reset_Registers", "Automaton", "React", "Next"})
    ids.push_back({method, std::string("the method ") + method + " of the class"});
  for (const std::string& input : w.inputs) {
    ids.push_back({input, "the input " + quoted_name(input)});
    ids.push_back({"P_" + input, "the input " + quoted_name(input)});
  }
  for (const std::string& output : w.outputs) {
    ids.push_back({output, "the output " + quoted_name(output)});
    ids.push_back({"GS_" + output, "the output " + quoted_name(output)});
  }
  add_variables(ids, w, false);
  const std::string first = first_refusal(csharp_language, ids);
  if (!first.empty()) return first;

  // Inside a property's setter, "value" is the value given: a field of that
  // name would be hidden there.
  const std::string setter_value = "the name of the value that a property's setter receives";
  for (const std::string& input : w.inputs)
    if (input == "value")
      return identifier_refusal(csharp_language, {input, "the input " + quoted_name(input)},
                                setter_value);
  for (const std::string& output : w.outputs)
    if (output == "value")
      return identifier_refusal(csharp_language, {output, "the output " + quoted_name(output)},
                                setter_value);
  return "";
}
