// Synchronous composition of equational automata: the wire record, the copy
// of a function into another manager through a table of indices, and the
// composed automaton.
#include <iostream>

#include "equational/b_automaton.h"

std::ostream& operator<<(std::ostream& os, const b_automaton_connector& c) {
  return os << c.source_automaton << ":" << c.source_output << " --> " << c.target_automaton
            << ":" << c.target_input << std::endl;
}

namespace {

bool is_set(const bdd& f) { return f.manager_ref() && f.node(); }

// The counts of one instance and the map of its variables (by index in its
// own manager) to the composition's indices.
struct instance_map {
  explicit instance_map(const b_automaton& a)
      : ns(a.nb_state_vars()), ni(a.nb_inputs()), no(a.nb_outputs()), nl(a.nb_locals()) {
    // Variables of the instance's manager beyond its declared ones (names
    // that its equations read without declaring them) come along as locals.
    const int declared = 2 * ns + ni + no + nl;
    const int made = static_cast<int>(a.manager_associe()->nb_vars);
    index.assign(declared > made ? declared : made, -1);
  }
  int first_input() const { return 2 * ns; }
  int first_output() const { return 2 * ns + ni; }
  int first_local() const { return 2 * ns + ni + no; }

  int ns, ni, no, nl;
  std::vector<int> index;
};

// The connectors that name an existing output and an existing input.
std::vector<b_automaton_connector> valid_wires(int nc, const b_automaton_connector* connectors,
                                               const std::vector<instance_map>& maps) {
  std::vector<b_automaton_connector> valid;
  const int n = static_cast<int>(maps.size());
  for (int c = 0; c < nc; ++c) {
    const b_automaton_connector& w = connectors[c];
    if (w.source_automaton >= 0 && w.source_automaton < n && w.target_automaton >= 0 &&
        w.target_automaton < n && w.source_output >= 0 &&
        w.source_output < maps[w.source_automaton].no && w.target_input >= 0 &&
        w.target_input < maps[w.target_automaton].ni)
      valid.push_back(w);
  }
  return valid;
}

bool wired_input(const std::vector<b_automaton_connector>& wires, int i, int j) {
  for (const b_automaton_connector& w : wires)
    if (w.target_automaton == i && w.target_input == j) return true;
  return false;
}

bool wired_output(const std::vector<b_automaton_connector>& wires, int i, int k) {
  for (const b_automaton_connector& w : wires)
    if (w.source_automaton == i && w.source_output == k) return true;
  return false;
}

// The position of name in names, appended when absent.
int shared_position(std::vector<std::string>& names, const std::string& name) {
  for (std::size_t p = 0; p < names.size(); ++p)
    if (names[p] == name) return static_cast<int>(p);
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

}  // namespace

// The engine's copy through a table of indices: then side first, each
// (node, sign) of f copied once.
bdd b_automaton::bdd_isomorphe(bddpp_manager* target, bdd f, int* map) const {
  bddpp_manager* source = manager_associe();
  if (!target || !is_set(f) || f.manager_ref() != source) return bdd();
  std::vector<long> table(source->nb_vars, -1);
  for (long v : source->set_of_index_depend_on(f)) {
    if (map[v] < -1 || map[v] >= target->nb_vars) return target->Bdd_var_by_index(map[v]);
    table[v] = map[v];
  }
  return Bdd_isomorphe(target, source, f, table.data());
}

b_automaton::b_automaton(int n, b_automaton** automata, std::string* instance_names, int nc,
                         b_automaton_connector* connectors) {
  // Index maps, and the connectors that name what they wire.
  std::vector<instance_map> maps;
  maps.reserve(n > 0 ? n : 0);
  for (int i = 0; i < n; ++i) maps.emplace_back(*automata[i]);
  const std::vector<b_automaton_connector> connected = valid_wires(nc, connectors, maps);

  // Registers, instance after instance, with their initial values.
  int NS = 0;
  for (int i = 0; i < n; ++i) NS += maps[i].ns;
  for (int i = 0, c = 0; i < n; ++i) {
    const b_automaton& a = *automata[i];
    const std::string prefix = instance_names[i] + "_";
    for (int j = 0; j < maps[i].ns; ++j, ++c) {
      state_vars.push_back(prefix + a.nom_state_var(j));
      next_state_vars.push_back(prefix + a.nom_next_state_var(j));
      init_values.push_back(a.valeur_initiale_state_var(j));
      maps[i].index[j] = c;
      maps[i].index[maps[i].ns + j] = NS + c;
    }
  }

  // Inputs, then outputs: a wired one becomes a wire (a local, resolved
  // below to its own position), a free one is shared by name.
  struct pending {
    int instance, slot, wire;
  };
  std::vector<pending> wired;
  std::vector<std::string> wires;
  auto place = [&](int i, int slot, const std::string& name, bool is_wired,
                   std::vector<std::string>& shared, int first) {
    if (is_wired) {
      wired.push_back({i, slot, static_cast<int>(wires.size())});
      wires.push_back(instance_names[i] + "_" + name);
    } else {
      maps[i].index[slot] = first + shared_position(shared, name);
    }
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < maps[i].ni; ++j)
      place(i, maps[i].first_input() + j, automata[i]->nom_input(j),
            wired_input(connected, i, j), inputs, 2 * NS);
  const int NI = nb_inputs();
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < maps[i].no; ++k)
      place(i, maps[i].first_output() + k, automata[i]->nom_output(k),
            wired_output(connected, i, k), outputs, 2 * NS + NI);
  const int first_local = 2 * NS + NI + nb_outputs();

  // Locals: the wires, then each instance's locals (and the variables it
  // reads without declaring them).
  locals = wires;
  for (int i = 0; i < n; ++i) {
    const b_automaton& a = *automata[i];
    for (int v = maps[i].first_local(); v < static_cast<int>(maps[i].index.size()); ++v) {
      const int l = v - maps[i].first_local();
      const std::string name = l < maps[i].nl ? a.nom_local(l) : a.nom_associe(v);
      maps[i].index[v] = first_local + nb_locals();
      locals.push_back(instance_names[i] + "_" + name);
    }
  }

  // Each wire end is its own local, even when another local has its name.
  for (const pending& p : wired) maps[p.instance].index[p.slot] = first_local + p.wire;

  // The forest, the variables group after group.  A name met twice (the
  // instance names and the signal names may build the same text) gets a
  // suffix, so that every position keeps a variable of its own.
  wood = new Bddexpressionwood(new bddpp_manager());
  bddpp_manager* m = wood->my_bdd_manager();
  for (auto* group : {&state_vars, &next_state_vars, &inputs, &outputs, &locals})
    for (std::string& name : *group) {
      name = fresh_var_name(*m, name);
      wood->New_var_last(name);
    }

  // The instances' equations; an equation of a variable that already has one
  // (same-named free outputs) is ORed into it.
  for (int i = 0; i < n; ++i) {
    const b_automaton& a = *automata[i];
    int* map = maps[i].index.data();
    for (int e = 0; e < a.nb_equ_def(); ++e) {
      Bddexpression* source = a.equ_def(e);
      bdd L = a.bdd_isomorphe(m, source->getVar(), map);
      bdd R = a.bdd_isomorphe(m, source->getExp(), map);
      if (!m->Bdd_is_var(L) || !is_set(R)) continue;
      if (Bddexpression* known = wood->Exp_table()[m->Index_var_by_bdd(L)])
        known->setBddExp(m->Bdd_or(known->getExp(), R));
      else
        new Bddexpression(wood, L, R, 0, 0);  // held and owned by the forest
    }
  }

  // One equation per wire: fed input = feeding output.  Of two wires into
  // one input, the later holds (the forest deletes the equation it replaces).
  for (const b_automaton_connector& w : connected) {
    const instance_map& s = maps[w.source_automaton];
    const instance_map& t = maps[w.target_automaton];
    const int fed_index = t.index[t.first_input() + w.target_input];
    bdd fed = m->Bdd_var_by_index(fed_index);
    bdd feeding = m->Bdd_var_by_index(s.index[s.first_output() + w.source_output]);
    new Bddexpression(wood, fed, feeding, 0, 0);
  }

  // Assertion, then invariant: the AND of the instances' own.
  for (bdd b_automaton::*fact : {&b_automaton::assertion, &b_automaton::invariant})
    for (int i = 0; i < n; ++i) {
      const b_automaton& a = *automata[i];
      if (!is_set(a.*fact)) continue;
      bdd copy = a.bdd_isomorphe(m, a.*fact, maps[i].index.data());
      this->*fact = is_set(this->*fact) ? m->Bdd_and(copy, this->*fact) : copy;
    }

  keep_outputs_registers_equations();
}
