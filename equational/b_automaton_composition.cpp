// Synchronous composition of equational automata: the wire record, the copy
// of a function into another manager through a table of indices, and the
// composed automaton.
#include <iostream>
#include <unordered_map>

#include "equational/b_automaton.h"

std::ostream& operator<<(std::ostream& os, const b_automaton_connector& c) {
  return os << c.source_automaton << ":" << c.source_output << " --> " << c.target_automaton
            << ":" << c.target_input << std::endl;
}

namespace {

bool is_set(const bdd& f) { return f.manager_ref() && f.node(); }

// One copy of a function of `source` into `target`, the variable of index v
// becoming the target's variable of index map[v].  The then side is copied
// before the else side, and each (node, sign) met once: a sub-diagram
// reached along several paths is copied once, which creates no node that
// its second copy would not find in the target already.
class isomorphic_copy {
 public:
  isomorphic_copy(bddpp_manager& source, bddpp_manager& target, const int* map)
      : source_(source), target_(target), map_(map) {}

  bdd run(const bdd& f) {
    if (!is_set(f)) return bdd();
    if (source_.Bdd_is_tautology(f, 0)) return target_.Bdd_zero();
    if (source_.Bdd_is_tautology(f, 1)) return target_.Bdd_one();
    const uintptr_t key = reinterpret_cast<uintptr_t>(f.node()) | (f.link_type() < 0 ? 1u : 0u);
    auto known = copies_.find(key);
    if (known != copies_.end()) return known->second;
    bdd then_copy = run(source_.Bdd_then(f));
    bdd else_copy = run(source_.Bdd_else(f));
    bdd x = source_.Bdd_if(f);
    bdd y = target_.Bdd_var_by_index(map_[source_.Bdd_if_index(x)]);
    bdd result;
    if (is_set(y) && is_set(then_copy) && is_set(else_copy)) {
      bdd low = target_.Bdd_and(target_.Bdd_not(y), else_copy);
      bdd high = target_.Bdd_and(y, then_copy);
      result = target_.Bdd_or(low, high);
    }
    copies_.emplace(key, result);
    return result;
  }

 private:
  bddpp_manager& source_;
  bddpp_manager& target_;
  const int* map_;
  std::unordered_map<uintptr_t, bdd> copies_;
};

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

bdd b_automaton::bdd_isomorphe(bddpp_manager* target, bdd f, int* map) const {
  bddpp_manager* source = manager_associe();
  if (!target || !is_set(f) || f.manager_ref() != source) return bdd();
  return isomorphic_copy(*source, *target, map).run(f);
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
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < maps[i].ni; ++j) {
      const std::string name = automata[i]->nom_input(j);
      const int slot = maps[i].first_input() + j;
      if (wired_input(connected, i, j)) {
        wired.push_back({i, slot, static_cast<int>(wires.size())});
        wires.push_back(instance_names[i] + "_" + name);
      } else {
        maps[i].index[slot] = 2 * NS + shared_position(inputs, name);
      }
    }
  const int NI = nb_inputs();
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < maps[i].no; ++k) {
      const std::string name = automata[i]->nom_output(k);
      const int slot = maps[i].first_output() + k;
      if (wired_output(connected, i, k)) {
        wired.push_back({i, slot, static_cast<int>(wires.size())});
        wires.push_back(instance_names[i] + "_" + name);
      } else {
        maps[i].index[slot] = 2 * NS + NI + shared_position(outputs, name);
      }
    }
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

  // One equation per wire: fed input = feeding output.
  for (const b_automaton_connector& w : connected) {
    const instance_map& s = maps[w.source_automaton];
    const instance_map& t = maps[w.target_automaton];
    bdd fed = m->Bdd_var_by_index(t.index[t.first_input() + w.target_input]);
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
