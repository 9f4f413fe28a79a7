// Three-valued valuations of the variables of an encoded chart, with the
// chart's receptivities evaluated under them.
//
// A valuation gives each variable the value 1 (true), 0 (false) or 2
// (unknown), keeps every receptivity partially evaluated under the values
// assigned so far, and keeps a context: the conjunction of the input
// conditions it was constrained by.  Once a variable is assigned no
// receptivity of the valuation depends on it any more.
//
// A copy (or a move) keeps the receptivities and the context but starts with every value
// unknown: the copied receptivities already carry the assignments made.
#ifndef TOVK_COMPILER_TOVK_VALUATION_H
#define TOVK_COMPILER_TOVK_VALUATION_H

#include <cstdint>
#include <ostream>
#include <vector>

#include "compiler/tovk_encoded_chart.h"

class valuateur {
 public:
  // Every value unknown, the chart's receptivities, the context 1.
  explicit valuateur(tpen_BDD_fichier& chart);
  valuateur(const valuateur& other);
  valuateur& operator=(const valuateur& other);
  // A move leaves every value unknown, as a copy does.
  valuateur(valuateur&& other) noexcept;
  valuateur& operator=(valuateur&& other) noexcept;
  ~valuateur() = default;
  // Exchanges everything, the values included.
  friend void swap(valuateur& a, valuateur& b) noexcept;

  // Variable v (a valid index) becomes 1 / 0; the receptivities that depend
  // on it are evaluated again under every value known.
  void vrai(int v);
  void faux(int v);
  // Every receptivity is simplified under c (Bdd_reduce) and the context
  // becomes context and c.
  void contraint_contexte(bdd c);
  // The same as contraint_contexte(context and l), l a literal (a variable
  // or its negation).
  void contraint_litteral(const bdd& l);
  // Always 0: no transition is held by a guard condition of its own.
  int garde(int /*t*/) const { return 0; }
  // Receptivity t (a valid position): 0 when it is the constant 1, 1 when it
  // is the constant 0, 2 otherwise.
  int cond(int t) const
  {
    const bdd& receptivity = table_recept[t];
    if (receptivity.node() != fichier->man()->one_node) return 2;
    return receptivity.link_type() == 1 ? 0 : 1;
  }
  bdd contraintes_evol() const { return contexte; }
  // Receptivity t (a valid position) as evaluated so far.
  const bdd& receptivite(int t) const { return table_recept[t]; }
  // Receptivity t with every internal variable (steps, edges, previous
  // values) existentially quantified: the condition on the inputs alone.
  bdd bdd_entrees(int t) const;

  // " valuations ", one line per transition "transition: t (GARDE|NON
  // GARDE,VRAI|FAUX|INCONNU)" and "contraintes : " with the context.
  void put(std::ostream& os) const;

  // The value of variable v: 1, 0 or 2.
  int valeur(int v) const { return valeurs.empty() ? 2 : valeurs[v]; }
  tpen_BDD_fichier* mon_fichier() const { return fichier; }

 private:
  // Assigns the value and evaluates the receptivities that read v.
  void affecte(int v, int value);

  tpen_BDD_fichier* fichier;      // not owned
  // By variable index: 1, 0 or 2; empty while every value is unknown (a
  // copy then costs no array of values).
  std::vector<int32_t> valeurs;
  std::vector<bdd> table_recept;  // by transition
  bdd contexte;
  // Every context met so far was a cube: the context is a cube and no
  // receptivity reads a variable of it.
  bool contexte_cube = true;
  index_set variables_contexte;  // the context's variables while it is a cube
};

std::ostream& operator<<(std::ostream& os, const valuateur& v);

// f restricted by the cube whose literals are given by variable position (1,
// 0, or 2 for a variable the cube leaves free).
bdd reduced_by_literals(bddpp_manager* m, const bdd& f, int* literals);

// A receptivity of the chart with every internal variable existentially
// quantified: its condition on the inputs alone.
bdd input_part(const tpen_BDD_fichier& chart, const bdd& receptivity);

#endif
