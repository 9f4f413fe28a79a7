// The chart dump written into the .log, and the export of step activity as
// outputs (option -simul).
#include "grafcet/gt_norm.h"

#include <initializer_list>

// Writes a heading and then one line per declaration, its position in the table first, counted
// from 0.
void tpen_fichier::put_declarations(std::ostream& out, const char* title,
                                    const std::vector<gt_declaration_variables>& table) const {
  out << "  TABLE DES " << title << std::endl;
  out << "  n  variables : type" << std::endl;
  for (std::size_t i = 0; i < table.size(); ++i)
    out << "  " << i << " " << table[i] << std::endl;
  out << std::endl;
}

// Writes the sections in a fixed order: the module name, inputs, outputs and assertions. Then come
// the steps, each with its actions and the transitions before and after it, and the transitions
// with their grafcet number, receptivity and steps. The four sets of identifiers and the graphic
// links close it. Each table line starts with the item's position, the number that the other
// tables and sets use to refer to it.
void tpen_fichier::put(std::ostream& out) const {
  out << "  NOM MODULE : " << nom_module << std::endl << std::endl;

  out << "  NB INPUTS : " << nbr_inputs() << std::endl << std::endl;
  put_declarations(out, "INPUTS", table_inputs);
  out << "  NB OUTPUTS : " << nbr_outputs() << std::endl << std::endl;
  put_declarations(out, "OUTPUTS", table_outputs);

  out << "  NB ASSERTIONS : " << nbr_assertions() << std::endl << std::endl;
  out << "  TABLE DES ASSERTIONS" << std::endl;
  out << "  n  bdd " << std::endl;
  for (int i = 0; i < nbr_assertions(); ++i)
    out << "  " << i << " " << table_assertions[i] << std::endl;
  out << std::endl;

  out << "  NB ETAPES : " << nbr_etapes() << std::endl << std::endl;
  out << "  TABLE DES ETAPES " << std::endl;
  out << "  n   type        nom    actions associees  transitions associees\n";
  for (int i = 0; i < nbr_etapes(); ++i) {
    const tpen_etape& e = table_etapes[i];
    out << "  " << i << " " << e.convert_type() << " " << e.mon_nom() << " " << e.actions
        << "  PRE=" << e.transitions_amont << "  POST=" << e.transitions_aval << std::endl;
  }
  out << std::endl;

  out << "  NB TRANSITIONS : " << nbr_transitions() << std::endl << std::endl;
  out << "  TABLE DES TRANSITIONS" << std::endl;
  out << "  n nom gardee receptivite   etapes associees" << std::endl;
  for (int t = 0; t < nbr_transitions(); ++t) {
    const tpen_transition& tr = table_transitions[t];
    out << "  " << t << " " << tr.mon_numero_grafcet() << " \"" << tr.ma_receptivite() << "\" "
        << "  PRE=" << tr.etapes_amont << "  POST=" << tr.etapes_aval << std::endl;
  }
  out << std::endl;

  // The entries hold references to the member sets, so the loop prints them without copying.
  const struct {
    const char* heading;
    const std::set<int>& indices;
  } variable_sets[] = {
      {" ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS EXTERNES", conditions_externes},
      {" ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS EXTERNES", evenements_externes},
      {" ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS INTERNES", conditions_internes},
      {" ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS INTERNES", evenements_internes},
  };
  for (const auto& section : variable_sets)
    out << section.heading << std::endl << section.indices << std::endl << std::endl;
  out << std::endl;

  out << "LIENS GRAPHIQUES " << nbr_liens() << std::endl;
  for (const lien_graphique& l : table_liens) out << l << std::endl;
}

// Returns the first name that export_etapes would add which is already a declared output, or ""
// when there is none: a step named 3 next to an output EXPORTED_ZX3 gives "EXPORTED_ZX3".
std::string tpen_fichier::verif_noms_exports_etapes() const {
  for (const tpen_etape& e : table_etapes)
    for (const char* prefix : {"EXPORTED_ZX", "EXPORTED_RE"}) {
      const std::string name = prefix + e.mon_nom();
      if (ident_output(name.c_str()) >= 0) return name;
    }
  return "";
}

void tpen_fichier::export_etapes() {
  // Outputs m + 2i and m + 2i + 1 belong to step i, after the m declared ones.
  const int m = nbr_outputs();
  table_outputs.reserve(table_outputs.size() + 2 * table_etapes.size());
  for (std::size_t i = 0; i < table_etapes.size(); ++i) {
    tpen_etape& e = table_etapes[i];
    // With m = 4, step 1 gets outputs 6 (its ZX name) and 7 (its RE name), in the order of the two
    // push_back calls below.
    const int active_output = m + 2 * static_cast<int>(i);
    const std::string active_name = "EXPORTED_ZX" + e.mon_nom();
    const std::string entry_name = "EXPORTED_RE" + e.mon_nom();
    table_outputs.push_back(gt_declaration_variables("bool", &active_name));
    table_outputs.push_back(gt_declaration_variables("event", &entry_name));
    // Each action carries the position of the output just added, so the step drives its own two
    // outputs, with condition "1".
    e.actions.push_back(tpen_action(active_output, 1, "1"));      // N
    e.actions.push_back(tpen_action(active_output + 1, 4, "1"));  // P
  }
}
