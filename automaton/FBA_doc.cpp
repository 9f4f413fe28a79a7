// The documentation writer: the automaton described in French as D
// flip-flops and equations (option -doc, file .doc).
#include "automaton/FBA_writers.h"

namespace {

// A list of names after its title, or the line said when there is none;
// a blank line after it in both cases.
void names_or_none(std::ostream& os, const std::vector<std::string>& names,
                   const char* title, const char* none)
{
  if (names.empty())
    os << none << '\n';
  else
    os << title << joined(names, ", ") << '\n';
  os << '\n';
}

}  // namespace

void write_doc(const FBA_writing& w, std::ostream& os)
{
  os << "nom de l'automate: \"" << w.name << "\"\n" << '\n';
  names_or_none(os, w.inputs, "Entree(s) booleenne(s): ", "Aucune Entree ...");
  names_or_none(os, w.actions, "Sortie(s) booleenne(s): ", "Aucune Sortie ...");
  if (w.nb_states() > 0) {
    os << "Variable(s) locale(s): " << joined(followed_by(w.states, w.next_states), ", ")
       << '\n'
       << '\n';
  }

  os << "Bascule(s) D: \n";
  for (int i = 0; i < w.nb_states(); ++i) {
    os << "  " << w.states[i] << ": valeur initiale :" << (w.initially_true(i) ? "1" : "0")
       << ", nouvelle valeur sur front: " << w.next_states[i] << '\n';
  }
  os << '\n';

  // Each next-state equation with the two forcing conditions it is made of.
  os << "Equation(s) d'etat futur associee(s):\n";
  for (int i = 0; i < w.nb_states(); ++i) {
    os << "  " << w.next_states[i] << "= " << w.streamed_sop(w.next_state(i)) << '\n'
       << "   construit a partir de:\n"
       << "      " << w.next_states[i] << "0= " << w.streamed_sop(w.forcing_to_0(i)) << '\n'
       << "      " << w.next_states[i] << "1= " << w.streamed_sop(w.forcing_to_1(i)) << '\n';
  }
  os << '\n';

  os << "Emission de(s) sortie(s):\n";
  for (int a = 0; a < w.nb_actions(); ++a)
    os << " " << w.actions[a] << "= " << w.streamed_sop(w.emission(a)) << '\n';
  os << '\n' << "fin de la documentation ...\n" << '\n';
}

void FBA::DOC_put(std::ostream& os, int level) const
{
  write_doc(FBA_writing(*this, level), os);
}
