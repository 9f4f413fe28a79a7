// Renaming of variables.  Only var_names changes (the names the printers
// write); name_to_id keeps the names given at creation.
#include <iostream>

#include "bdd/bddpp.h"
#include "utils/Stringpp.h"

namespace {

// The reason is written right after the name, so each reason string begins with its own space.
void rename_aborted(const std::string& name, const char* reason) {
  std::cerr << "in bdd_manager::Rename_var(): "
            << "WARNING " << name << reason << std::endl
            << "renaming process aborted ..." << std::endl;
}

}  // namespace

// new_name is checked against every current name first, so a clash aborts before anything changes.
// Otherwise only the lowest id named old_name is renamed.
void bddpp_manager::Rename_var(const std::string& new_name, const std::string& old_name) {
  for (long id = 0; id < nb_vars; ++id)
    if (var_names[id] == new_name) return rename_aborted(new_name, " ALREADY DEFINED !");
  for (long id = 0; id < nb_vars; ++id)
    if (var_names[id] == old_name) {
      var_names[id] = new_name;
      return;
    }
  rename_aborted(old_name, " NOT FOUND !");
}

// A leading underscore gets "v" prepended, e.g. "_a" becomes "v_a". Empty names are skipped, since
// they have no first character.
void bddpp_manager::No_begin_underscore_name() {
  for (long id = 0; id < nb_vars; ++id)
    if (!var_names[id].empty() && var_names[id][0] == '_') var_names[id] = "v" + var_names[id];
}

void bddpp_manager::Replace_char_in_all_names(char from, char to) {
  for (long id = 0; id < nb_vars; ++id)
    if (!var_names[id].empty()) var_names[id] = substitute_char(var_names[id], from, to);
}

// Positions are mapped to ids through index_to_id, because var_names is indexed by id.
void bddpp_manager::Change_name_by_index(long index, const std::string& name) {
  if (index < 0 || index >= nb_vars) {
    std::cerr << "calling bddpp_manager::Change_name_by_index() with index= " << index
              << " :out of range!" << std::endl;
    return;
  }
  var_names[index_to_id[index]] = name;
}

// Ids share the range 0 to nb_vars - 1 with positions but index var_names directly.
void bddpp_manager::Change_name_by_id(long id, const std::string& name) {
  if (id < 0 || id >= nb_vars) {
    std::cerr << "calling bddpp_manager::Change_name_by_id() with id= " << id
              << " :out of range!" << std::endl;
    return;
  }
  var_names[id] = name;
}
