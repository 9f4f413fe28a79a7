// The LaTeX writer: a complete article, in French, that documents the
// automaton: its inputs with their kinds, its outputs, its D flip-flops
// with their initial values, the next-state equations with the forcing
// equations they are built from, and the equations of the next-state
// variables and outputs, as formulas.
//
// Chart names are free texts: every name, in the title, the lists and the
// formulas alike, is escaped so that it prints as itself.  A formula is
// written product by product so that only the names are escaped, never the
// \overline{...} of a negated literal.
#include "automaton/FBA_unselected_writers.h"
#include "utils/Stringpp.h"
#include "utils/generated_documents.h"

namespace {

// f as a sum of products: " + " between products, "." between literals,
// \overline{name} for a negated literal, every name escaped; "0" and "1"
// for the constants.
std::string latex_formula(const FBA_writing& w, const bdd& f)
{
  return w.manager.Print_sop_to_LATEX_String(f, w.level);
}

const char* kind_text(FSM_type_input kind)
{
  switch (kind) {
    case FSM_pure: return "-";
    case FSM_bool: return "bool";
    case FSM_integer: return "integer";
    default: return "???";
  }
}

void write_preamble(std::ostream& os, const FBA_writing& w)
{
  write_latex_preamble(os);
  os << "{\\bf \\noindent Universit\\'e de Maravenne}\\\n"
     << "\\vspace{1cm}\n"
     << "\\begin{center}\n"
     << "{\\huge Automate: " << latex_escaped(w.name) << "}\n"
     << "\\end{center}\n";
}

void write_flip_flops(std::ostream& os, const FBA_writing& w)
{
  const FBA& automaton = w.automaton;
  os << "\\section{Bascule(s) D:} \n"
     << "\\begin{itemize}\n";
  for (int i = 0; i < w.nb_states(); ++i) {
    const std::string state = latex_escaped(w.states[i]);
    os << "\\item  $" << state << "$: valeur initiale :$" << (w.initially_true(i) ? "1" : "0")
       << "$, nouvelle valeur sur front: $" << state << "^+$\n";
  }
  os << "\\end{itemize}\n\n";

  os << "\\paragraph{\\'Equation(s) d'\\'etat futur associee(s):}\n\n"
     << "\\begin{itemize}\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "\\item $" << latex_escaped(w.states[i]) << "^+ = " << latex_formula(w, w.next_state(i))
       << "$\n";
  os << "\\end{itemize}\n";

  os << "\\paragraph{construit a partir de:}\n\n"
     << "\\begin{itemize}\n";
  for (int i = 0; i < w.nb_states(); ++i) {
    const std::string state = latex_escaped(w.states[i]);
    os << "\\item $" << state << "_1^+ = " << latex_formula(w, automaton.forcing_to_1_of(i))
       << "$\n"
       << "\\item $" << state << "_0^+ = " << latex_formula(w, automaton.forcing_to_0_of(i))
       << "$\n";
  }
  os << "\\end{itemize}\n";
}

}  // namespace

void write_latex(const FBA_writing& w, std::ostream& os)
{
  write_preamble(os, w);
  if (w.nb_inputs() > 0) {
    os << "\\section{Entr\\'ee(s):} \n"
       << "\\begin{itemize}\n";
    for (int k = 0; k < w.nb_inputs(); ++k)
      os << "\\item $" << latex_escaped(w.inputs[k])
         << "$: " << kind_text(w.automaton.input(k).my_type()) << "\n";
    os << "\\end{itemize}\n\n";
  }
  if (w.nb_actions() > 0) {
    os << "\\section{Sortie(s):} \n"
       << "\\begin{itemize}\n";
    for (const std::string& action : w.actions) os << "\\item $" << latex_escaped(action) << "$: bool\n";
    os << "\\end{itemize}\n\n";
  }
  if (w.nb_states() > 0) write_flip_flops(os, w);

  os << "\\section{\\'Equation de(s) variables locale(s) et des sortie(s):}\n";
  // LaTeX refuses a list without item: an automaton without state variable
  // nor action gets the section alone.
  if (w.nb_states() + w.nb_actions() > 0) {
    os << "\\begin{itemize}\n";
    for (int i = 0; i < w.nb_states(); ++i)
      os << "\\item  $" << latex_escaped(w.next_states[i]) << "= " << latex_escaped(w.states[i])
         << "^+$\n";
    for (int a = 0; a < w.nb_actions(); ++a)
      os << "\\item $" << latex_escaped(w.actions[a]) << "= " << latex_formula(w, w.emission(a))
         << "$\n";
    os << "\\end{itemize}\n";
  }
  os << "\\end{document}\n\n";
}

void FBA::LATEX_put(std::ostream& os, int level) const
{
  write_latex(FBA_writing(*this, level), os);
}
