// The identifiers of the equational mode's C, Arduino and VHDL code, and
// the check of each against its language (utils/code_identifiers.h): the
// same rules and the same refusal texts as the default mode's code targets.
#include <algorithm>
#include <unordered_set>

#include "equational/b_automaton_writing.h"
#include "utils/code_identifiers.h"

namespace {

identifier_origin module_origin(const std::string& module) {
  return {"the module name ", module};
}

// Where a variable of the automaton comes from, as the refusal names it:
// a register or next value from its step ("X3" from the step "3"), an
// input or output from itself, a local from the equations.
// The texts are joined only for a refused identifier.
struct origins {
  const b_automaton_writing& w;

  identifier_origin state(int i) const { return {"the step ", w.states[i], "", 1}; }
  identifier_origin input(size_t k) const { return {"the input ", w.inputs[k]}; }
  identifier_origin output(size_t k) const { return {"the output ", w.outputs[k]}; }
  identifier_origin local(size_t l) const {
    return {"the local variable ", w.locals[l], " of the equations"};
  }
};

// A variable of the equations that the code declares nowhere (none of the
// automaton's names): its code would not compile.
// The declared names are looked up in a hash set: linear in the number of
// variables, which loop breaking can make large.
std::string undeclared_refusal(const code_language& language, const b_automaton_writing& w) {
  // The writing found them already; the first is named in the order of the
  // variables' creation.
  if (w.undeclared.empty()) return "";
  std::unordered_set<std::string> declared(w.states.begin(), w.states.end());
  for (const auto* names : {&w.next_states, &w.inputs, &w.outputs, &w.locals})
    declared.insert(names->begin(), names->end());
  for (long id = 0; id < w.manager.nb_vars; ++id) {
    const std::string& name = w.manager.var_names[id];
    if (!declared.count(name))
      return identifier_refusal(language,
                                {name, "the variable " + quoted_name(name) + " of the equations"},
                                "which the code would declare nowhere");
  }
  return "";
}

// The registers, next values and locals prefixed with P.
void add_prefixed_variables(identifier_list& ids, const b_automaton_writing& w,
                            const std::string& P) {
  const origins from{w};
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({P + w.states[i], from.state(i)});
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({P + w.next_states[i], from.state(i)});
  for (size_t l = 0; l < w.locals.size(); ++l) ids.push_back({P + w.locals[l], from.local(l)});
}

std::string refusal(const code_language& language, const b_automaton_writing& w,
                    const identifier_list& ids) {
  const std::string first = first_refusal(language, ids);
  return first.empty() ? undeclared_refusal(language, w) : first;
}

}  // namespace

std::string C_names_refusal(const b_automaton& a, const std::string& module) {
  const b_automaton_writing w(a);
  const origins from{w};
  const std::string P = module + "_";
  // Functions, globals, parameters and the reaction's locals are kept
  // apart: a parameter or local named like a global would hide it.
  identifier_list ids{{module + "_reset_automaton", module_origin(module)},
                      {module + "_automaton", module_origin(module)},
                      {module + "_def_node", module_origin(module)}};
  add_prefixed_variables(ids, w, P);
  for (size_t k = 0; k < w.inputs.size(); ++k) ids.push_back({P + w.inputs[k], from.input(k)});
  for (size_t k = 0; k < w.outputs.size(); ++k) ids.push_back({P + w.outputs[k], from.output(k)});
  return refusal(c_language, w, ids);
}

std::string INO_names_refusal(const b_automaton& a, const std::string& module,
                              const std::list<std::string>& pulse_outputs) {
  const b_automaton_writing w(a);
  const origins from{w};
  const std::string P = module + "_";
  // The user's functions are named after the chart's names themselves.
  identifier_list ids;
  for (size_t k = 0; k < w.inputs.size(); ++k) ids.push_back({w.inputs[k], from.input(k)});
  for (size_t k = 0; k < w.outputs.size(); ++k) {
    const std::string& o = w.outputs[k];
    if (std::find(pulse_outputs.begin(), pulse_outputs.end(), o) != pulse_outputs.end()) {
      ids.push_back({o, from.output(k)});
    } else {
      ids.push_back({o + "_true", from.output(k)});
      ids.push_back({o + "_false", from.output(k)});
    }
  }
  ids.push_back({module + "_def_node", module_origin(module)});
  add_prefixed_variables(ids, w, P);
  for (size_t k = 0; k < w.inputs.size(); ++k) ids.push_back({P + w.inputs[k], from.input(k)});
  return refusal(sketch_language, w, ids);
}

std::string VHDL_names_refusal(const b_automaton& a, const std::string& module) {
  const b_automaton_writing w(a);
  const origins from{w};
  // The entity and its architecture only need to be well formed.
  const std::string spelling = check_spelling(
      vhdl_language, {{module, module_origin(module)}, {module + "_a", module_origin(module)}});
  if (!spelling.empty()) return spelling;

  // Ports, signals and the node vector's type share one declarative region.
  const std::string node_array = module + "_node";
  identifier_list ids;
  for (size_t k = 0; k < w.inputs.size(); ++k) ids.push_back({w.inputs[k], from.input(k)});
  ids.push_back({"reset", "the reset port"});
  ids.push_back({"clk", "the clock port"});
  for (size_t k = 0; k < w.outputs.size(); ++k) ids.push_back({w.outputs[k], from.output(k)});
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({w.states[i], from.state(i)});
  for (int i = 0; i < w.nb_states(); ++i) ids.push_back({w.next_states[i], from.state(i)});
  for (size_t l = 0; l < w.locals.size(); ++l) ids.push_back({w.locals[l], from.local(l)});
  ids.push_back({node_array, module_origin(module)});
  ids.push_back({"array_" + node_array, module_origin(module)});
  return refusal(vhdl_language, w, ids);
}
