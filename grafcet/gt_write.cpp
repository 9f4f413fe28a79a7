// Writing a chart, or a selection of its steps and transitions, back as .gt
// text that the reader takes in again.
//
// The reader has no escapes: a name, condition, receptivity or assertion
// is a string of printable ASCII without  " - / @ ^ |  and numbers carry no
// sign.  A chart that holds anything the reader would take differently is
// refused before its file is opened, so a written file always reads back to
// the same chart (the reader recomputes the links' bars and smooths a
// two-branch link, as it does for any file).
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "grafcet/gt_lexer.h"
#include "grafcet/gt_norm.h"
#include "parse_gt.tab.h"
#include "utils/Stringpp.h"

// ---------------------------------------------------------------------------
// The pieces

void gt_declaration_variables::put_gt(std::ostream& out) const {
  out << "\"" << name_ << "\": " << type_word_;
}

void tpen_action::put_gt(std::ostream& out, const tpen_fichier& /*chart*/) const {
  out << ident_output_ << " \"" << convert_qualificatif() << "\" : \"" << condition_ << "\"";
}

void tpen_etape::put_gt(std::ostream& out, const tpen_fichier& chart) const {
  out << convert_type() << ": " << nom_ << " " << xpos_ << " " << ypos_ << " ";
  if (actions.empty()) return;
  out << std::endl << "Action:" << std::endl;
  for (const tpen_action& a : actions) {
    a.put_gt(out, chart);
    out << std::endl;
  }
  out << "EndAction:";
}

namespace {

// "(a,b,c) " for a non-empty list of positions, nothing for an empty one.
void put_positions(std::ostream& out, const std::list<int>& positions) {
  if (positions.empty()) return;
  out << "(";
  const char* separator = "";
  for (int p : positions) {
    out << separator << p;
    separator = ",";
  }
  out << ") ";
}

void put_transition(std::ostream& out, const tpen_transition& t, const std::list<int>& upstream,
                    const std::list<int>& downstream) {
  out << t.mon_numero_grafcet() << " " << t.mon_xpos() << " " << t.mon_ypos() << " FR: ";
  put_positions(out, upstream);
  out << "TO: ";
  put_positions(out, downstream);
  out << " : \"" << t.ma_receptivite() << "\"";
}

}  // namespace

void tpen_transition::put_gt(std::ostream& out, const tpen_fichier& /*chart*/) const {
  put_transition(out, *this, std::list<int>(etapes_amont.begin(), etapes_amont.end()),
                 std::list<int>(etapes_aval.begin(), etapes_aval.end()));
}

int tpen_transition::renum_conserv_step(int k, const std::vector<int>& keep) const {
  if (k < 0 || k >= static_cast<int>(keep.size())) {
    std::cerr << "internal error in ``tpen_transition::renum_conserv_step()''" << std::endl;
    std::cerr << "ident out of range ! " << std::endl;
    return k;
  }
  int before = 0;
  for (int i = 0; i < k; ++i)
    if (keep[i] == 1) ++before;
  return before;
}

void tpen_transition::put_gt_with_supp_steps(std::ostream& out, const std::vector<int>& keep,
                                             const tpen_fichier& /*chart*/) const {
  // A step that is not written cannot be referred to: the reference goes.
  const auto written = [&](const std::set<int>& steps) {
    std::list<int> positions;
    for (int k : steps) {
      const int renumbered = renum_conserv_step(k, keep);
      if (k >= 0 && k < static_cast<int>(keep.size()) && keep[k] == 1)
        positions.push_back(renumbered);
    }
    return positions;
  };
  put_transition(out, *this, written(etapes_amont), written(etapes_aval));
}

void tpe_graphique::put_gt(std::ostream& out) const {
  out << "Line: ";
  for (long c : coords_) out << c << " ";
  out << "EndLine:";
}

void lien_graphique_elem::put_gt(std::ostream& out) const {
  out << (type_ != lien_vers_etape ? "IdentT: " : "IdentS: ") << ident_ << " ";
  ligne_.put_gt(out);
}

void lien_graphique::put_gt(std::ostream& out) const {
  out << "BeginLink: " << (kind_ == 1 ? "Conv:" : "Div:") << std::endl;
  for (const lien_graphique_elem& b : branches_) {
    b.put_gt(out);
    out << std::endl;
  }
  out << "EndLink:";
}

// ---------------------------------------------------------------------------
// What reads back

namespace {

// Whether the scanner reads `text` as exactly one token of the code, with
// nothing echoed.
bool one_token(const std::string& text, int code) {
  std::istringstream in(text);
  std::ostringstream echo;
  gtFlexLexer lexer(&in, &echo);
  if (lexer.yylex() != code || lexer.YYText() != text) return false;
  return lexer.yylex() == 0 && echo.str().empty();
}

bool is_gt_string(const std::string& text) { return one_token("\"" + text + "\"", STRING); }

bool is_gt_number(long long value) {
  return value >= 0 && value <= std::numeric_limits<int32_t>::max();
}

// Finds the first piece of a chart that the reader would not read back the
// same, and says what it is.
class readback_check {
 public:
  // Empty when everything reads back.
  const std::string& problem() const { return problem_; }

  void text(const std::string& what, const std::string& value) {
    if (problem_.empty() && !is_gt_string(value))
      problem_ = what + " \"" + value +
                 "\" holds a character that a .gt string cannot hold (only printable ASCII "
                 "without \" - / @ ^ |)";
  }
  void number(const std::string& what, long long value) {
    if (problem_.empty() && !is_gt_number(value))
      problem_ = what + " " + std::to_string(value) + " is not a number from 0 to 2147483647";
  }
  void fail(const std::string& what) {
    if (problem_.empty()) problem_ = what;
  }

 private:
  std::string problem_;
};

std::string nth(const char* what, int position) {
  return std::string(what) + " " + std::to_string(position);
}

// Which links and branches a selection writes: a branch whose step or
// transition is not written is left out, and a link that lost a branch is
// written only when it still joins a transition and a step.
struct link_selection {
  std::vector<int> step_position;        // new position, -1 when not written
  std::vector<int> transition_position;  // the same for transitions

  // The new identifier of a branch, or -1 when it is left out.  An
  // identifier that designates nothing is kept as it is.
  int identifier(const lien_graphique_elem& b) const {
    const std::vector<int>& table =
        b.type_of_link() == lien_vers_etape ? step_position : transition_position;
    const int id = b.mon_identifiant();
    if (id < 0 || id >= static_cast<int>(table.size())) return id;
    return table[id];
  }

  // The link as written, or false when it is not written.
  bool written(const lien_graphique& l, std::list<lien_graphique_elem>& branches) const {
    branches.clear();
    bool dropped = false, step = false, transition = false;
    for (const lien_graphique_elem& b : l.ma_liste_liens_elem()) {
      const int id = identifier(b);
      if (id < 0 && b.mon_identifiant() >= 0) {
        dropped = true;
        continue;
      }
      (b.type_of_link() == lien_vers_etape ? step : transition) = true;
      branches.push_back(lien_graphique_elem(b.type_of_link(), b.sens_of_link(), id, &b.my_line()));
    }
    return !dropped || (step && transition);
  }
};

std::vector<int> new_positions(int count, const std::set<int>& selected) {
  std::vector<int> positions(count, -1);
  int next = 0;
  for (int i = 0; i < count; ++i)
    if (item_in(selected, i)) positions[i] = next++;
  return positions;
}

// A copy of a link with other branches, for writing: same kind.
lien_graphique with_branches(const lien_graphique& l, const std::list<lien_graphique_elem>& branches) {
  lien_graphique copy(l);
  copy.ma_liste_liens_elem() = branches;
  return copy;
}

}  // namespace

// ---------------------------------------------------------------------------
// The file

bool tpen_fichier::put_gt(const std::string& file, const std::string& module,
                          const std::set<int>& steps, const std::set<int>& transitions) const {
  link_selection selection;
  selection.step_position = new_positions(nbr_etapes(), steps);
  selection.transition_position = new_positions(nbr_transitions(), transitions);
  std::vector<int> keep(nbr_etapes(), 0);
  for (int s = 0; s < nbr_etapes(); ++s) keep[s] = selection.step_position[s] >= 0 ? 1 : 0;

  // Everything that is written must read back the same.
  readback_check check;
  if (!one_token(module, WORD))
    check.fail("the module name \"" + module +
               "\" is not a word (letters, digits and _, not digits only, not a keyword)");
  for (int i = 0; i < nbr_inputs(); ++i) check.text(nth("the name of input", i), table_inputs[i].nom());
  for (int i = 0; i < nbr_outputs(); ++i)
    check.text(nth("the name of output", i), table_outputs[i].nom());
  const auto type_word = [&](const char* what, int i, const gt_declaration_variables& d) {
    if (d.typev() != "bool" && d.typev() != "event")
      check.fail(nth(what, i) + " has the type \"" + d.typev() + "\", neither bool nor event");
  };
  for (int i = 0; i < nbr_inputs(); ++i) type_word("input", i, table_inputs[i]);
  for (int i = 0; i < nbr_outputs(); ++i) type_word("output", i, table_outputs[i]);
  for (int s = 0; s < nbr_etapes(); ++s) {
    if (!keep[s]) continue;
    const tpen_etape& e = table_etapes[s];
    const std::string step = nth("step", s);
    if (e.convert_type().empty()) check.fail(step + " has the unknown kind " + std::to_string(e.mon_type()));
    if (!checkuint(e.mon_nom()) || e.mon_nom() != unslong2S(Stol(e.mon_nom())) ||
        !is_gt_number(Stoll(e.mon_nom())))
      check.fail(step + " has the name \"" + e.mon_nom() + "\", not a number from 0 to 2147483647");
    check.number(step + " x", e.mon_xpos());
    check.number(step + " y", e.mon_ypos());
    for (const tpen_action& a : e.actions) {
      check.number(step + ": the output of an action", a.mon_ident());
      check.text(step + ": the condition of an action", a.ma_condition());
    }
  }
  for (int t = 0; t < nbr_transitions(); ++t) {
    if (selection.transition_position[t] < 0) continue;
    const tpen_transition& tr = table_transitions[t];
    const std::string transition = nth("transition", t);
    check.number(transition + ": its number", tr.mon_numero_grafcet());
    check.number(transition + " x", tr.mon_xpos());
    check.number(transition + " y", tr.mon_ypos());
    check.text(transition + ": the receptivity", tr.ma_receptivite());
  }
  std::vector<lien_graphique> links;
  for (int k = 0; k < nbr_liens(); ++k) {
    std::list<lien_graphique_elem> branches;
    if (!selection.written(table_liens[k], branches)) continue;
    const std::string link = nth("link", k);
    if (branches.empty()) check.fail(link + " has no branch");
    for (const lien_graphique_elem& b : branches) {
      check.number(link + ": a branch's identifier", b.mon_identifiant());
      const int n = b.line_nb_coords();
      if (n < 4 || n % 2 != 0)
        check.fail(link + ": a line of " + std::to_string(n) + " coordinates (at least 2 points)");
      for (long c : b.my_line().my_coords()) check.number(link + ": a coordinate", c);
    }
    links.push_back(with_branches(table_liens[k], branches));
  }
  for (int i = 0; i < nbr_assertions(); ++i)
    check.text(nth("assertion", i), table_assertions[i]);
  if (!check.problem().empty()) {
    std::cerr << "ERROR: the chart is not written into " << file << ": " << check.problem()
              << std::endl;
    return false;
  }

  std::ofstream out(file, std::ios::out | std::ios::trunc);
  if (!out) {
    std::cerr << "ERROR: cannot open " << file << " for writing" << std::endl;
    return false;
  }
  out << "Name: " << module << std::endl << std::endl;
  const auto declarations = [&out](const char* section, const std::vector<gt_declaration_variables>& table) {
    out << section << ":" << std::endl;
    for (const gt_declaration_variables& d : table) {
      d.put_gt(out);
      out << std::endl;
    }
    out << "End" << section << ":" << std::endl << std::endl;
  };
  declarations("Input", table_inputs);
  declarations("Output", table_outputs);
  out << "Step:" << std::endl;
  for (int s = 0; s < nbr_etapes(); ++s) {
    if (!keep[s]) continue;
    table_etapes[s].put_gt(out, *this);
    out << std::endl;
  }
  out << "EndStep:" << std::endl << std::endl;
  // Transitions are written even without steps: they then refer to none.
  out << "Transition:" << std::endl;
  const char* separator = "";
  for (int t = 0; t < nbr_transitions(); ++t) {
    if (selection.transition_position[t] < 0) continue;
    out << separator;
    table_transitions[t].put_gt_with_supp_steps(out, keep, *this);
    separator = ",\n";
  }
  out << std::endl << "EndTransition:" << std::endl << std::endl;
  out << "Link:" << std::endl;
  for (const lien_graphique& l : links) {
    l.put_gt(out);
    out << std::endl;
  }
  out << "EndLinkTable:" << std::endl << std::endl;
  out << "Assertion:" << std::endl;
  for (int i = 0; i < nbr_assertions(); ++i) {
    if (i > 0) out << "," << std::endl;
    out << "\"" << table_assertions[i] << "\"";
  }
  if (nbr_assertions() > 0) out << std::endl;
  out << "EndAssertion:  " << std::endl << std::endl;
  out.close();
  if (!out) {
    std::cerr << "ERROR: writing " << file << " failed" << std::endl;
    return false;
  }
  return true;
}
