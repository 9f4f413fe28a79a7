#include "compiler/tovk_valuation.h"

#include <algorithm>
#include <utility>

valuateur::valuateur(tpen_BDD_fichier& chart)
    : fichier(&chart),
      contexte(chart.man()->Bdd_one())
{
  table_recept.reserve(chart.nbr_transitions());
  for (int t = 0; t < chart.nbr_transitions(); ++t)
    table_recept.push_back(chart.bdd_receptivite_transition(t));
}

valuateur::valuateur(const valuateur& other)
    : fichier(other.fichier),
      table_recept(other.table_recept),
      contexte(other.contexte),
      contexte_cube(other.contexte_cube),
      variables_contexte(other.variables_contexte)
{
}

valuateur::valuateur(valuateur&& other) noexcept
    : fichier(other.fichier),
      table_recept(std::move(other.table_recept)),
      contexte(std::move(other.contexte)),
      contexte_cube(other.contexte_cube),
      variables_contexte(other.variables_contexte)
{
}

valuateur& valuateur::operator=(valuateur&& other) noexcept
{
  if (this == &other) return *this;
  fichier = other.fichier;
  table_recept = std::move(other.table_recept);
  contexte = std::move(other.contexte);
  contexte_cube = other.contexte_cube;
  variables_contexte = other.variables_contexte;
  valeurs.clear();
  return *this;
}

valuateur& valuateur::operator=(const valuateur& other)
{
  if (this == &other) return *this;
  fichier = other.fichier;
  valeurs.clear();
  table_recept = other.table_recept;
  contexte = other.contexte;
  contexte_cube = other.contexte_cube;
  variables_contexte = other.variables_contexte;
  return *this;
}

void swap(valuateur& a, valuateur& b) noexcept
{
  using std::swap;
  swap(a.fichier, b.fichier);
  a.valeurs.swap(b.valeurs);
  a.table_recept.swap(b.table_recept);
  swap(a.contexte, b.contexte);
  swap(a.contexte_cube, b.contexte_cube);
  swap(a.variables_contexte, b.variables_contexte);
}

void valuateur::vrai(int v) { affecte(v, 1); }

void valuateur::faux(int v) { affecte(v, 0); }

// Only the receptivities whose original text reads v can depend on it (a
// receptivity never gains a variable), so the others are not even looked at.
void valuateur::affecte(int v, int value)
{
  if (valeurs.empty()) valeurs.assign(static_cast<std::size_t>(fichier->nombre_variables()), 2);
  valeurs[v] = value;
  bddpp_manager* m = fichier->man();
  for (int t : fichier->transitions_dependant_de(v))
    // Bdd_eval(f, values) restricts f by the cube of the values; read from
    // the values in place, the restriction is the same function.
    if (m->Variable_awaited(table_recept[t], v))
      table_recept[t] = reduced_by_literals(m, table_recept[t], valeurs.data());
}

bdd reduced_by_literals(bddpp_manager* m, const bdd& f, int* literals)
{
  int link = 1;
  bdd_node* node = m->Bdd_cube_reduce(f.link_type(), f.node(), literals, link);
  return bdd(m, link, node);
}

// Bdd_reduce gives back a receptivity that shares no variable with c (and a
// constant shares none), so only the others are reduced, in ascending order;
// the supports are those the engine keeps on the nodes.  A cube context is
// read into its literals once for all of them, as Bdd_reduce would read it
// for each.
void valuateur::contraint_contexte(bdd c)
{
  bddpp_manager* m = fichier->man();
  if (!m->Bdd_is_tautology(c)) {
    const bool cube = m->Bdd_is_cube(c) != 0;
    const bdd_support& read_by_c = m->Node_support(c.node());
    std::vector<int> literals;
    for (bdd& receptivity : table_recept) {
      if (m->Bdd_is_tautology(receptivity)) continue;
      if (!m->Node_support(receptivity.node()).meets(read_by_c)) continue;
      if (!cube) {
        receptivity = m->Bdd_reduce(receptivity, c);
        continue;
      }
      if (literals.empty()) {
        literals.assign(static_cast<std::size_t>(fichier->nombre_variables()), 2);
        m->Bdd_to_literals(c, literals.data());
      }
      receptivity = reduced_by_literals(m, receptivity, literals.data());
    }
    // A cube leaves no receptivity reading its variables; a restriction by
    // any other function may.
    contexte_cube = contexte_cube && cube;
    if (contexte_cube)
      for (long v : m->set_of_index_depend_on(c)) variables_contexte.insert(static_cast<int>(v));
  }
  contexte = m->Bdd_and(contexte, c);
}

// While every context was a cube, the receptivities read no variable of the
// context: context and l is a cube, and only the receptivities that read
// l's variable share a variable with it.  Restricting one of those by the
// cube reads only the literals of the variables it tests, that is l alone.
// Otherwise (or when l is no literal, its variable is already in the
// context, or the context is 0) the general way is taken.
void valuateur::contraint_litteral(const bdd& l)
{
  bddpp_manager* m = fichier->man();
  const bool literal = m->Bdd_is_var(l) || m->Bdd_is_negvar(l);
  const long id = literal ? m->Bdd_if_id(l) : -1;
  const int position = literal ? static_cast<int>(m->Bdd_if_index(l)) : -1;
  if (!literal || !contexte_cube || m->Bdd_is_zero_tautologic(contexte) ||
      variables_contexte.contains(position)) {
    contraint_contexte(m->Bdd_and(contexte, l));
    return;
  }
  int* literals = fichier->litteraux_libres();
  literals[position] = m->Bdd_is_var(l) ? 1 : 0;
  for (int t : fichier->transitions_dependant_de(position)) {
    bdd& receptivity = table_recept[t];
    if (m->Bdd_is_tautology(receptivity)) continue;
    if (!m->Node_support(receptivity.node()).contains(id)) continue;
    receptivity = reduced_by_literals(m, receptivity, literals);
  }
  literals[position] = 2;
  contexte = m->Bdd_and(contexte, l);
  variables_contexte.insert(position);
}

// Quantifying a variable that the function does not read changes nothing,
// so only the internal variables of the receptivity's support are taken, in
// ascending order; a receptivity that reads none is its own input part.
bdd valuateur::bdd_entrees(int t) const { return input_part(*fichier, table_recept[t]); }

bdd input_part(const tpen_BDD_fichier& chart, const bdd& receptivity)
{
  bddpp_manager* m = chart.man();
  bdd result = receptivity;
  if (m->Bdd_is_tautology(result)) return result;
  if (!m->Node_support(result.node()).meets(chart.support_interne())) return result;
  const std::vector<int>& internal = chart.variables_internes();
  for (long i : m->set_of_index_depend_on(result))
    if (std::binary_search(internal.begin(), internal.end(), static_cast<int>(i)))
      result = m->Bdd_exist(result, chart.bdd_variable(static_cast<int>(i)));
  return result;
}

void valuateur::put(std::ostream& os) const
{
  static const char* const words[] = {"VRAI", "FAUX", "INCONNU"};
  os << " valuations " << '\n';
  for (int t = 0; t < static_cast<int>(table_recept.size()); ++t)
    os << " transition: " << t << " ("
       << (fichier->transition_gardee(t) ? "GARDE" : "NON GARDE") << "," << words[cond(t)]
       << ")" << '\n';
  os << "contraintes : " << fichier->bddtoString(contexte, 0, "", "") << '\n';
}

std::ostream& operator<<(std::ostream& os, const valuateur& v)
{
  v.put(os);
  return os;
}
