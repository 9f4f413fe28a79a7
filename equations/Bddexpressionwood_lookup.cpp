// Lookups by index, bdd, name and rank, and the small whole-forest queries.
#include <iostream>

#include "equations/Bddexpression.h"
#include "utils/list_templates.h"

// An index out of range gives null and a message on cerr; an index in range returns the slot,
// which may itself be null.
Bddexpression* Bddexpressionwood::exp_by_index(long i) const {
  if (i < 0 || i >= nb_bdd_vars) {
    std::cerr << "ERROR in Bddexpressionwood::exp_by_index : id `" << i << "' not found!"
              << std::endl;
    return nullptr;
  }
  return exp_table[i];
}

// The manager first turns the bdd into a variable index; a negative or too large index is reported
// as not found.
Bddexpression* Bddexpressionwood::exp_by_bdd(bdd f) const {
  long i = manager->Index_var_by_bdd(f);
  if (i < 0 || i >= nb_bdd_vars) {
    std::cerr << "ERROR in Bddexpressionwood::exp_by_bdd : bdd not found!" << std::endl;
    return nullptr;
  }
  return exp_table[i];
}

// Same as exp_by_bdd, but the manager resolves a variable name instead of a bdd.
Bddexpression* Bddexpressionwood::exp_by_bddname(const std::string& text) const {
  long i = manager->Index_var_by_name(text);
  if (i < 0 || i >= nb_bdd_vars) {
    std::cerr << "ERROR in Bddexpressionwood::exp_by_bddname : `" << text << "' not found!"
              << std::endl;
    return nullptr;
  }
  return exp_table[i];
}

// Scans exp_ids in ascending index order, and the lowest index wins when names repeat. The slots
// are dereferenced without a check, so every id in exp_ids must hold an expression.
Bddexpression* Bddexpressionwood::exp_by_name(const std::string& text) const {
  for (long i : exp_ids)
    if (exp_table[i]->name == text) return exp_table[i];
  std::cerr << "ERROR in Bddexpressionwood::exp_by_name : `" << text << "' not found!" << std::endl;
  return nullptr;
}

// Gives -1 when no equation has that name.
long Bddexpressionwood::Index_exp_by_name(const std::string& text) const {
  for (long i : exp_ids)
    if (exp_table[i]->name == text) return i;
  std::cerr << "ERROR in Bddexpressionwood::Index_exp_by_name : `" << text << "' not found!"
            << std::endl;
  return -1;
}

// An empty slot inside the range answers the empty text, as out of range.
std::string Bddexpressionwood::Bddname_exp_by_index(long i) const {
  if (i < 0 || i >= nb_bdd_vars) {
    std::cerr << "ERROR: in Bddexpressionwood::Bddname_exp_by_index(): id " << i << " not found!"
              << std::endl;
    return "";
  }
  return exp_table[i] ? exp_table[i]->my_bddname() : std::string();
}

std::string Bddexpressionwood::Name_exp_by_index(long i) const {
  if (i < 0 || i >= nb_bdd_vars) {
    std::cerr << "ERROR: in Bddexpressionwood::Name_exp_by_index(): index " << i << " not found!"
              << std::endl;
    return "";
  }
  return exp_table[i] ? exp_table[i]->name : std::string();
}

// No range check is made: the answer is the manager's name for the variable, whether or not the
// forest holds an equation for it.
std::string Bddexpressionwood::Bddname_exp_by_bdd(bdd f) const {
  return manager->Name_var_by_bdd(f);
}

std::string Bddexpressionwood::Name_exp_by_bdd(bdd f) const {
  long i = manager->Index_var_by_bdd(f);
  if (i < 0 || i >= nb_bdd_vars) {
    std::cerr << "ERROR: in Bddexpressionwood::Name_exp_by_bdd(): bdd not found!" << std::endl;
    return "";
  }
  return exp_table[i] ? exp_table[i]->name : std::string();
}

// Constant time once the ranks are known: the rank vector is rebuilt only
// after the set of filled slots changed.
Bddexpression* Bddexpressionwood::exp(long n) const {
  // n is a rank among the filled slots, from 0 to exp_number()-1; for example, with exp_ids
  // {2,5,9}, exp(1) returns exp_table[5].
  if (n < 0 || n >= exp_number()) {
    std::cerr << "ERROR in Bddexpressionwood::exp(): " << n << " bad number ..." << std::endl
              << "possible: " << exp_ids << std::endl;
    return nullptr;
  }
  // The ranks stay right only if rank_cache_valid is cleared whenever exp_ids changes.
  if (!rank_cache_valid) {
    rank_cache.assign(exp_ids.begin(), exp_ids.end());
    rank_cache_valid = true;
  }
  return exp_table[rank_cache[n]];
}

// The union of the variables used by every equation; an id with an empty slot is reported and
// skipped.
std::set<long> Bddexpressionwood::Set_of_index_used_variables() const {
  std::set<long> result;
  for (long i : exp_ids) {
    if (!exp_table[i]) {
      std::cerr << "internal error in Bddexpressionwood::Set_of_index_used_variables(): expression "
                   "not found!!!"
                << "   about id:" << i << std::endl;
      continue;
    }
    std::set<long> used = exp_table[i]->set_of_index_used_variables();
    result.insert(used.begin(), used.end());
  }
  return result;
}

void Bddexpressionwood::append_not_expression(long i) {
  // Indices out of range and empty slots are ignored silently.
  if (i < 0 || i >= nb_bdd_vars || !exp_table[i]) return;
  exp_table[i]->append_not_exp();
}
