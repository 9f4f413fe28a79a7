// Two-level netlists: a function g written as a table that defines the
// output signal f, a header naming the inputs (g's support, in variable
// order) and the output, then one row per product of a cover of g.
#include <iostream>
#include <vector>

#include "bdd/bdd_errors.h"
#include "bdd/bdd_implicants.h"
#include "bdd/bddpp.h"

namespace {

// The strings that shape a table.
struct pla_syntax {
  const std::string& prefix;         // before every signal name
  const std::string& suffix;         // after every signal name
  const std::string& head;           // before the header
  const std::string& output_end;     // after the output of the header
  const std::string& row_separator;  // after every row but the last
  const std::string& last_row_end;   // after the last row
  const std::string& literal_end;    // after every input value of a row
};

// Writes the table; `signal(i)` gives the signal of the input at position
// i, `signal(-1)` the output signal.
template <class Signal>
void write_table(bddpp_manager& m, std::ostream& os, const bdd& g, const pla_syntax& s, int method,
                 Signal signal) {
  std::vector<int> present(static_cast<std::size_t>(m.nb_vars));
  m.Present_variables(g, present.data());
  std::vector<bdd> products = bdd_cover(m, g, method);
  // The table format takes fewer rows than a cover may hold.
  if (static_cast<long>(products.size()) > bdd_implicant_limit - 1)
    bdd_fault("internal error in void bdd_manager::PLA_print...(ostream &, bdd)\n"
              " product term number exceded limit");
  bool any_input = false;
  os << s.head;
  for (long i = 0; i < m.nb_vars; ++i) {
    if (!present[i]) continue;
    any_input = true;
    os << s.prefix << signal(i) << s.suffix << " ";
  }
  os << s.prefix << signal(-1) << s.suffix << s.output_end;
  if (!any_input) {
    os << (m.Bdd_is_zero_tautologic(g) ? "0" : "1") << s.last_row_end;
    return;
  }
  std::vector<int> literals(static_cast<std::size_t>(m.nb_vars));
  for (std::size_t k = 0; k < products.size(); ++k) {
    m.Bdd_to_literals(products[k], literals.data());
    for (long i = 0; i < m.nb_vars; ++i) {
      if (!present[i]) continue;
      os << (literals[i] == 1 ? "1" : literals[i] == 0 ? "0" : "-") << s.literal_end;
    }
    os << " 1" << (k + 1 == products.size() ? s.last_row_end : s.row_separator);
  }
}

}  // namespace

void bddpp_manager::PLA_print_pref_suff(std::ostream& os, bdd f, bdd g, const std::string& prefix,
                                        const std::string& suffix, const std::string& head,
                                        const std::string& output_end,
                                        const std::string& row_separator,
                                        const std::string& last_row_end,
                                        const std::string& literal_end, int method) {
  pla_syntax syntax{prefix, suffix, head, output_end, row_separator, last_row_end, literal_end};
  write_table(*this, os, g, syntax, method, [&](long position) {
    return position < 0 ? Name_var_by_bdd(f) : Name_var_by_index(position);
  });
}

void bddpp_manager::PLA_print_pref_suff_with_renaming(
    std::ostream& os, bdd f, bdd g, const std::string& prefix, const std::string& suffix,
    const std::string& head, const std::string& output_end, const std::string& row_separator,
    const std::string& last_row_end, const std::string& literal_end, int method, long* table) {
  pla_syntax syntax{prefix, suffix, head, output_end, row_separator, last_row_end, literal_end};
  write_table(*this, os, g, syntax, method, [&](long position) {
    if (position >= 0) return table[position];
    // The output: the number of f's variable.  A constant f (or one of
    // another manager, after Bdd_if_index's message) has no entry in the
    // table: its position, -1 (or -3), is written instead.
    long output = Bdd_if_index(f);
    return output >= 0 ? table[output] : output;
  });
}

void bddpp_manager::BLIF_print(std::ostream& os, bdd f, bdd g, int method) {
  PLA_print_pref_suff(os, f, g, "", "", ".names  ", "\n", "\n", "\n", "", method);
}

void bddpp_manager::PNC_print(std::ostream& os, long* table, bdd f, bdd g, int method) {
  PLA_print_pref_suff_with_renaming(os, f, g, "", "", "", ":\n", ",\n", ";\n", " ", method, table);
}
