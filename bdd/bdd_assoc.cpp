// Variable association: a small solver of equations variable = function over
// the manager's variables.  Each variable is associated with itself until an
// equation is recorded for it; the recorded equations are kept substituted
// into one another.  A variable is self-referring when its association
// depends on it.
//
// The associations are counted handles by variable id (so they survive a
// collection and keep their sign); assoc_nodes mirrors their nodes for the
// debug dumps.
#include <iostream>
#include <sstream>

#include "bdd/bdd_errors.h"
#include "bdd/bddpp.h"

bdd bddpp_manager::Association_by_id(long id) {
  if (id < static_cast<long>(associations.size()) && associations[id].node())
    return associations[id];
  return Bdd_var_by_id(id);
}

void bddpp_manager::Set_association(long id, const bdd& e) {
  if (id >= static_cast<long>(associations.size())) associations.resize(id + 1);
  associations[id] = e;
  assoc_nodes[id] = e.node();
}

namespace {

// The functions of the association messages and reports.
void write_sop(bddpp_manager& m, std::ostream& os, const bdd& f, const char* or_word,
               const char* and_word, const char* neg_prefix, const char* neg_suffix) {
  m.Print_sop(or_word, and_word, neg_prefix, neg_suffix, os, f, 1);
}

}  // namespace

// Records v = e: e first expanded by the equations already recorded (unless
// self-referring), then substituted into them (unless e refers to v).
void bddpp_manager::Bdd_assoc_bdd_to_var(bdd e, bdd v) {
  if (!Bdd_is_var(v)) {
    if ((Bdd_is_one_tautologic(v) && Bdd_is_one_tautologic(e)) ||
        (Bdd_is_zero_tautologic(v) && Bdd_is_zero_tautologic(e)))
      return;
    std::ostringstream text;
    text << "error in bddpp_manager::Bdd_assoc_bdd_to_var():\n"
         << "     second parameter is not a var !\n"
         << "replace from: ";
    write_sop(*this, text, v, "+", ".", "!", "");
    text << " by expression: ";
    write_sop(*this, text, e, "+", ".", "!", "");
    bdd_fault(text.str());
  }
  long v_id = v.node()->var_id;
  long n = nb_vars;
  for (long i = 0; i < n; ++i) {
    bdd x = Bdd_var_by_index(i);
    if (!Bdd_depends_on(e, x)) continue;
    bdd a = Association_by_id(index_to_id[i]);
    if (!Bdd_depends_on(a, x)) e = Bdd_compose(e, x, a);
  }
  Set_association(v_id, e);
  if (Bdd_depends_on(e, v)) return;
  for (long i = 0; i < n; ++i) {
    long id = index_to_id[i];
    if (id == v_id) continue;
    bdd a = Association_by_id(id);
    if (Bdd_depends_on(a, v)) Set_association(id, Bdd_compose(a, v, e));
  }
}

bdd bddpp_manager::Bdd_follow_assoc(bdd f, int* position) {
  *position = -1;
  if (Bdd_is_var(f)) {
    bdd a = Association_by_id(f.node()->var_id);
    if (Bdd_depends_on(a, f)) *position = static_cast<int>(Index_var_by_bdd(f));
    return a;
  }
  bdd r = f;
  for (long id : set_of_id_depend_on(f)) {
    bdd x = Bdd_var_by_id(id);
    bdd a = Association_by_id(id);
    if (!Bdd_depends_on(a, x))
      r = Bdd_compose(r, x, a);
    else
      *position = static_cast<int>(id_to_index[id]);
  }
  return r;
}

// The line "name = g" when no self-referring variable is met; otherwise the
// behaviour of that variable x under x' = g: its oscillation condition and
// its stabilisation condition, or its two stable values.
void bddpp_manager::Print_Fixes_Points(std::ostream& os, bdd f) {
  int position = -1;
  bdd g = Bdd_follow_assoc(f, &position);
  if (position == -1) {
    os << (Bdd_is_var(f) ? Name_var_by_bdd(f) : std::string("?")) << " = ";
    write_sop(*this, os, g, " + ", ".", "", "'");
    os << std::endl;
    return;
  }
  bdd x = Bdd_var_by_index(position);
  std::string name = Name_var_by_index(position);
  bdd g0 = Bdd_reduce(g, Bdd_not(x));
  bdd g1 = Bdd_reduce(g, x);
  bdd oscillation = Bdd_and(g0, Bdd_not(g1));
  bdd stable = Bdd_not(oscillation);
  os << std::endl;
  if (Bdd_is_zero_tautologic(oscillation)) {
    os << "  ==> two stability points : " << name << "'= ";
    write_sop(*this, os, g0, " + ", ".", "", "'");
    os << ", " << name << "''= ";
    write_sop(*this, os, g1, " + ", ".", "", "'");
    return;
  }
  os << "  ==> oscillation on " << name << "  for ";
  write_sop(*this, os, oscillation, " + ", ".", "", "'");
  os << std::endl << "  ==> stabilisation when " << name << " = ";
  write_sop(*this, os, stable, " + ", ".", "", "'");
  os << std::endl;
}
