// The equational automaton as a LaTeX article in French: its inputs, its
// outputs, its registers with their initial and next values, and its
// equations as formulas in earliest-date order.
//
// Chart names are free texts: every name, in the title, the lists and the
// formulas alike, is escaped so that it prints as itself (an underscore
// would otherwise end the run with "Missing $" in text or "Double
// subscript" in a formula).  LaTeX refuses a list without item, so a list
// that would be empty is left out.
#include "equational/b_automaton_writing.h"
#include "utils/Stringpp.h"
#include "utils/generated_documents.h"

namespace {

const char* initial_word(int value) {
  return value == 1 ? "true" : value == 0 ? "false" : "???";
}

void write_preamble(std::ostream& os, const std::string& module) {
  write_latex_preamble(os);
  os << "{\\bf \\noindent Universit\\'e de Maravenne}\\\\\n"
     << "\\vspace{1cm}\n"
     << "\\begin{center}\n"
     << "{\\huge module: " << latex_escaped(module) << "}\n"
     << "\\end{center}\n";
}

}  // namespace

void LATEX_put(const b_automaton& a, std::ostream& os, int method, const std::string& module) {
  b_automaton_writing w(a);
  write_preamble(os, module);
  if (!w.inputs.empty()) {
    os << "\\section{Entr\\'ee(s) bool\\'eenne(s):} \n"
       << "\\begin{itemize}\n";
    for (const std::string& input : w.inputs) os << "\\item $" << latex_escaped(input) << "$: \n";
    os << "\\end{itemize}\n\n";
  }
  os << "\n";
  if (!w.outputs.empty()) {
    os << "\\section{Sortie(s) bool\\'eenne(s):} \n"
       << "\\begin{itemize}\n";
    for (const std::string& output : w.outputs) os << "\\item $" << latex_escaped(output) << "$\n";
    os << "\\end{itemize}\n\n";
  }
  os << "\\section{Registre(s):}\n";
  if (w.nb_states() > 0) {
    os << "\\begin{itemize}\n";
    for (int i = 0; i < w.nb_states(); ++i)
      os << "\\item $" << latex_escaped(w.states[i]) << "$ valeur initiale: $"
         << initial_word(w.initial_value(i)) << "$, nouvelle valeur sur front: $"
         << latex_escaped(w.next_states[i]) << "$\n";
    os << "\\end{itemize}\n";
  }
  os << "\n";
  if (w.has_equations()) {
    os << "\\section{\\'Equation(s):}\n";
    a.wood_associee()->Put_latex(os, method);
    os << "\n";
    os.flush();
  }
  os << "\\end{document}\n\n";
}
