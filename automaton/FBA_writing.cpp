// What the writers of the explicit automaton share: names, initial values,
// next-state functions, sum-of-products texts and cover tables.
#include "automaton/FBA_writing.h"

#include "utils/run_error.h"

const sop_words plain_sop_words{" or ", " and ", "not ", "", "", ""};

namespace {

std::vector<std::string> names_of_inputs(const FBA& automaton)
{
  std::vector<std::string> names;
  for (int k = 0; k < automaton.get_inputs_number(); ++k)
    names.push_back(automaton.input(k).my_name());
  return names;
}

std::vector<std::string> names_of_actions(const FBA& automaton)
{
  std::vector<std::string> names;
  for (int a = 0; a < automaton.get_actions_number(); ++a)
    names.push_back(automaton.action_name(a));
  return names;
}

// The step names, each between a prefix and a suffix.
std::vector<std::string> step_names(const FBA& automaton, const std::string& prefix,
                                    const std::string& suffix)
{
  std::vector<std::string> names;
  for (int i = 0; i < automaton.get_state_variables_number(); ++i)
    names.push_back(prefix + automaton.step_name(i) + suffix);
  return names;
}

}  // namespace

// The name lists are filled once, here: states read "X" plus the step name, next states the same
// with "next" after it, so for a step named 3 they are X3 and X3next.
FBA_writing::FBA_writing(const FBA& fba, int writer_level)
    : automaton(fba),
      manager(*fba.get_manager()),
      level(writer_level),
      name(fba.my_name()),
      inputs(names_of_inputs(fba)),
      actions(names_of_actions(fba)),
      steps(step_names(fba, "", "")),
      states(step_names(fba, "X", "")),
      next_states(step_names(fba, "X", "next"))
{
}

// The kept next-state handles are dropped before the manager is asked to collect, so that nodes
// held only by this view can be reclaimed.
FBA_writing::~FBA_writing()
{
  next_state_functions.clear();
  manager.Bdd_gc_when_grown();
}

bool FBA_writing::initially_true(int i) const
{
  return automaton.variable_initialy_true(i) != 0;
}

// On the first call every next-state function is computed, in step order, at this view's level,
// and all later calls read the list; i must lie in 0 .. nb_states() - 1, since nothing checks it.
const bdd& FBA_writing::next_state(int i) const
{
  if (next_state_functions.empty()) {
    for (int j = 0; j < nb_states(); ++j)
      next_state_functions.push_back(automaton.next_state_function(j, level));
  }
  return next_state_functions[i];
}

const bdd& FBA_writing::emission(int a) const { return automaton.emission(a); }

bool FBA_writing::is_zero(const bdd& f) const { return manager.Bdd_is_zero_tautologic(f) != 0; }

bool FBA_writing::is_one(const bdd& f) const { return manager.Bdd_is_one_tautologic(f) != 0; }

std::string FBA_writing::sop(const bdd& f) const { return sop(f, plain_sop_words); }

// Level 0 covers cost no more than their text: they are written as found.
// Covers by primes are kept by the automaton, each written by the writers
// of the run from its literals: the same text as the engine's.
std::string FBA_writing::sop(const bdd& f, const sop_words& words) const
{
  // At level 0 or below, and for the constants, the manager writes the text itself; otherwise the
  // cover kept by the automaton for this function and level is spelled out below.
  if (level <= 0 || is_zero(f) || is_one(f))
    return manager.Print_sop_to_String_pref_suff(
        words.or_word.c_str(), words.and_word.c_str(), words.not_word.c_str(),
        words.after_not.c_str(), f, words.prefix.c_str(), words.suffix.c_str(), level);
  const FBA::kept_cover& cover = automaton.cover_kept(f, level);
  std::string text;
  std::size_t start = 0;
  // product_ends[k] is the end, exclusive, of product k in literals, and the next product starts
  // there. With product_ends {2, 3} and literals (0, true), (3, false), (1, true), the plain words
  // give "v0 and not v3 or v1", where vN is the name of variable index N.
  for (std::size_t k = 0; k < cover.product_ends.size(); ++k) {
    if (k > 0) text += words.or_word;
    for (std::size_t l = start; l < cover.product_ends[k]; ++l) {
      if (l > start) text += words.and_word;
      const auto& [position, positive] = cover.literals[l];
      // A negated literal is written as the not word, prefix, name, suffix, then the after-not
      // word, which lets a target close what its not word opened.
      if (!positive) text += words.not_word;
      text += words.prefix;
      text += manager.Name_var_by_index(position);
      text += words.suffix;
      if (!positive) text += words.after_not;
    }
    start = cover.product_ends[k];
  }
  return text;
}

sop_words FBA_writing::plain_sop_words_copy() { return plain_sop_words; }

void FBA_writing::write_sop(std::ostream& os, const bdd& f, const sop_words& words) const
{
  // This takes the same split as sop, but the manager's text goes straight to the stream rather
  // than through a string.
  if (level <= 0 || is_zero(f) || is_one(f)) {
    manager.Print_sop_pref_suff(words.or_word.c_str(), words.and_word.c_str(),
                                words.not_word.c_str(), words.after_not.c_str(), os, f,
                                words.prefix.c_str(), words.suffix.c_str(), level);
    return;
  }
  os << sop(f, words);
}

// The separator goes only between names, so an empty list gives the empty text and a single name
// is returned alone.
std::string joined(const std::vector<std::string>& names, const std::string& separator)
{
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += separator;
    text += names[k];
  }
  return text;
}

std::vector<std::string> followed_by(const std::vector<std::string>& first,
                                     const std::vector<std::string>& then)
{
  std::vector<std::string> names = first;
  names.insert(names.end(), then.begin(), then.end());
  return names;
}

FBA_cover_collector::FBA_cover_collector(bddpp_manager& m, const std::string& writer_name,
                                         std::ostream& stream)
    : manager(m), writer(writer_name), out(stream)
{
}

void FBA_cover_collector::limit_failure()
{
  // The stream is flushed first so that the text already written reaches it before the error is
  // thrown.
  out.flush();
  throw run_error::internal("internal error in void FBA::" + writer + "()\n" +
                            " product term number exceded limit");
}

std::vector<bdd> FBA_cover_collector::cover(const bdd& f, int level)
{
  // The whole product list is built before the count is checked against FBA_product_limit.
  std::vector<bdd> products = manager.Bdd_sop_products(f, level);
  if (products.size() > static_cast<std::size_t>(FBA_product_limit)) limit_failure();
  return products;
}

void FBA_cover_collector::rows(const bdd& f, int level,
                               const std::function<void(const std::vector<signed char>&)>& row)
{
  int count = 0;
  // The limit is checked product by product: the products up to the limit have already been passed
  // to row when the next one throws.
  manager.Bdd_sop_cubes(f, level, [&](const std::vector<signed char>& product) {
    if (++count > FBA_product_limit) limit_failure();
    row(product);
  });
}
