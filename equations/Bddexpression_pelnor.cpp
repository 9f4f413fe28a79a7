// Pelnor forms of equations and forests under a renumbering of the
// variables: the compiled tables in their three versions (0.3.0: product
// tables; 2.0.4: references into one shared node list; the current form:
// 2.0.4 with the numbers of the variables read) and the dependency records.
//
// The node list numbers the nodes it writes (their incremental_id, read back
// by the 2.0.4 entries); the marks it sets while listing are cleared once
// it is done, so no node is left marked.
#include <ostream>

#include "equations/equation_writing.h"

namespace {

// The latest date of the equation: the forest's late date of its variable,
// 0 when the variable's index is not covered.
long latest_date(const Bddexpression& e) {
  const Bddexpressionwood& w = *e.getWood();
  long i = w.Bdd_if_index(e.getVar());
  return i >= 0 && i < w.Nb_bdd_vars() ? w.Late_date(i) : 0;
}

// The number of the variable at index k; a negative k (a member that is no
// variable of the manager, after the engine's message) is written as is
// rather than read outside the array.
long number_of(const long* numbering, long k) { return k >= 0 ? numbering[k] : k; }

// The 2.0.4 entry: dates, number of the left member, then the print number
// and sign of the right member's root (-3,-3 when it is unset).  False, with
// nothing written, when the forest has no manager or the left member is
// unset.
bool write_pnc_2_0_4(const Bddexpression& e, std::ostream& os, const long* numbering) {
  bddpp_manager* m = equation_manager(e);
  if (!m || !valid_member(e.getVar())) return false;
  os << e.getEarly() << " " << latest_date(e) << " "
     << number_of(numbering, m->Bdd_if_index(e.getVar())) << ":";
  if (valid_member(e.getExp()))
    os << e.getExp().node()->incremental_id << "," << e.getExp().link_type();
  else
    os << -3 << "," << -3;
  return true;
}

void write_set(std::ostream& os, const std::set<long>& s) {
  os << "{";
  bool first = true;
  for (long x : s) {
    if (!first) os << ",";
    first = false;
    os << x;
  }
  os << "}";
}

std::set<long> kept_only(const std::set<long>& s, const std::set<long>& kept) {
  std::set<long> out;
  for (long x : s)
    if (kept.count(x)) out.insert(x);
  return out;
}

}  // namespace

std::set<long> set_reencoding(const std::set<long>& S, long* recode) {
  std::set<long> out;
  for (long s : S) out.insert(recode[s]);
  return out;
}

// ---------------------------------------------------------------------------
// One equation

void Bddexpression::put_pnc_0_3_0(std::ostream& os, long* numbering, int method) const {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  os << early_date << " " << latest_date(*this) << '\n';
  m->PNC_print(os, numbering, var, exp, method);
}

void Bddexpression::put_pnc_2_0_4(std::ostream& os, long* numbering) const {
  write_pnc_2_0_4(*this, os, numbering);
}

void Bddexpression::put_pnc(std::ostream& os, long* numbering) const {
  if (!write_pnc_2_0_4(*this, os, numbering)) return;
  os << ",(";
  for (long u : dependances) os << numbering[u] << " ";
  os << ")";
}

// ---------------------------------------------------------------------------
// The forest

namespace {

// Calls f(equation, index) for every equation in ascending index order.
template <class F>
void each_equation_by_index(const Bddexpressionwood& w, F f) {
  Bddexpression** table = w.Exp_table();
  for (long i : w.Exp_ids())
    if (table[i]) f(*table[i], i);
}

// The compiled entries: for a left-out equation (numbering -1) its comment
// and an empty line when comments are on; for the others the comment
// line, then the entry and a line end.
template <class Comment, class Entry>
void write_entries(const Bddexpressionwood& w, std::ostream& os, const long* recode, int comments,
                   Comment comment, Entry entry) {
  each_equation_by_index(w, [&](Bddexpression& e, long i) {
    if (recode[i] == -1) {
      if (comments) {
        os << "// no generate expression about:" << i << ":";
        comment(e);
        os << '\n' << '\n';
      }
      return;
    }
    if (comments) {
      os << "// expression " << i << ":";
      comment(e);
      os << '\n';
    }
    entry(e);
    os << '\n';
  });
}

// The shared node list of the written right members, which numbers their
// nodes, then "expressions:".  False, with nothing written, without manager.
bool write_node_list(const Bddexpressionwood& w, std::ostream& os, long* recode) {
  bddpp_manager* m = w.my_bdd_manager();
  if (!m) return false;
  std::list<bdd> members;
  each_equation_by_index(w, [&](const Bddexpression& e, long i) {
    if (recode[i] != -1 && valid_member(e.getExp())) members.push_back(e.getExp());
  });
  m->Print_bdds_list_by_nodes_list(os, members, recode);
  for (const bdd& f : members) m->Bdd_clear_marks(f);
  os << "expressions:" << '\n';
  return true;
}

}  // namespace

void Bddexpressionwood::Put_pnc_0_3_0(std::ostream& os, long* recode, int method, int comments) {
  write_entries(
      *this, os, recode, comments, [&](Bddexpression& e) { e.put_lustre_compatibilite(os, method); },
      [&](Bddexpression& e) { e.put_pnc_0_3_0(os, recode, method); });
}

void Bddexpressionwood::Put_pnc_2_0_4(std::ostream& os, long* recode, int comments) {
  if (!write_node_list(*this, os, recode)) return;
  write_entries(
      *this, os, recode, comments, [&](Bddexpression& e) { e.put_lustre_compatibilite(os, 1); },
      [&](Bddexpression& e) { e.put_pnc_2_0_4(os, recode); });
}

void Bddexpressionwood::Put_pnc(std::ostream& os, long* recode, int comments) {
  if (!write_node_list(*this, os, recode)) return;
  write_entries(
      *this, os, recode, comments, [&](Bddexpression& e) { e.put_doc(os, "node"); },
      [&](Bddexpression& e) { e.put_pnc(os, recode); });
}

// One dependency record per written variable: its number, the kept
// variables it reads (directly or not) with the longest chain up to them,
// and the kept variables that read it with the longest chain down to them;
// `bracket(i)` writes what follows the record, if anything.
template <class Bracket>
void Bddexpressionwood::write_pna(std::ostream& os, long* recode, std::set<long>& kept,
                                  Bracket bracket) {
  for (long i = 0; i < nb_bdd_vars; ++i) {
    if (recode[i] < 0) continue;
    std::set<long> none_down, none_up;
    std::set<long> D = set_reencoding(kept_only(down_dependances(i, 1, none_down), kept), recode);
    std::set<long> U = set_reencoding(kept_only(up_dependances(i, 1, none_up), kept), recode);
    long dcp = down_critical_path(i, 1, 0);
    long ucp = up_critical_path(i, 1, 1);
    os << recode[i] << " : ";
    write_set(os, U);
    os << ":" << ucp << ", ";
    write_set(os, D);
    os << ":" << dcp;
    bracket(i);
    os << ";" << '\n';
  }
}

void Bddexpressionwood::Put_pna(std::ostream& os, long* recode, std::set<long>& kept, int) {
  write_pna(os, recode, kept, [&](long i) {
    if (has_equation(i) && !exp_table[i]->getExpDef().empty())
      os << "[\"" << exp_table[i]->getExpDef() << "\"]";
  });
}

void Bddexpressionwood::Put_pna(std::ostream& os, long* recode, std::set<long>& kept, int,
                                std::string name) {
  write_pna(os, recode, kept,
            [&](long i) { os << "[\"" << name << ".pnc:" << recode[i] << "\"]"; });
}
