// The next-state function that the writers print for a state variable.  In
// a source of its own: only the writers need the simplification.
#include "automaton/FBA.h"

// Holds wherever forcing_to_1 holds and, where the two forcing conditions
// do not overlap, nowhere forcing_to_0 holds; elsewhere (situations and
// inputs the search never met) the simplification chooses.  The level
// does not change it: it is kept for the two forcing conditions it was
// computed from, and every writer of the run reads it again.
bdd FBA::next_state_function(int i, int level) const
{
  if (next_states_kept.size() != forcing_to_1.size()) next_states_kept.resize(forcing_to_1.size());
  kept_next_state& kept = next_states_kept[i];
  if (kept.function.node() == nullptr || kept.to_1 != forcing_to_1[i] || kept.to_0 != forcing_to_0[i])
    kept = kept_next_state{forcing_to_1[i], forcing_to_0[i],
                           manager->Bdd_simplify3(forcing_to_1[i], forcing_to_0[i], level)};
  return kept.function;
}

// The first writer of the run that prints f at this level computes its
// cover; the others read it.
const FBA::kept_cover& FBA::cover_kept(const bdd& f, int level) const
{
  const kept_cover_key key{f.node(), f.link_type(), level};
  auto found = covers_kept.find(key);
  if (found != covers_kept.end()) return found->second;
  kept_cover cover;
  cover.function = f;
  manager->Bdd_sop_cubes(f, level, [&](const std::vector<signed char>& product) {
    for (std::size_t j = 0; j < product.size(); ++j)
      if (product[j] != 2) cover.literals.emplace_back(static_cast<long>(j), product[j] == 1);
    cover.product_ends.push_back(cover.literals.size());
  });
  return covers_kept.emplace(key, std::move(cover)).first->second;
}
