/*
 * Renders one page of marked-up lines as browser rows. Each call finds the page starts with
 * afficheur::debuts_de_pages and formats every line by its type. Column lines update the stored
 * widths and rule flags and give empty rows, so the layout a page shows depends on which pages
 * were viewed before it.
 */
#include "forms/OFD_afficheur_filtre_affichage.h"

#include <vector>

namespace {

// FLTK's browser format codes: fixed-pitch font, size 12.
const char* const row_format = "@f@S12 ";
const std::size_t rule_row_length = 122;

}  // namespace

// A null array or a negative count is taken as an empty text.
OFD_afficheur_filtre_affichage::OFD_afficheur_filtre_affichage(std::string* lignes_, int nb_lignes_)
    : largeurs{}, traits{}, nb_lignes(lignes_ == nullptr || nb_lignes_ < 0 ? 0 : nb_lignes_),
      lignes(lignes_)
{
}

int OFD_afficheur_filtre_affichage::nb_pages() const
{
  return static_cast<int>(afficheur::debuts_de_pages(lignes, nb_lignes).size()) - 1;
}

std::string OFD_afficheur_filtre_affichage::visu_page(int page)
{
  texte.clear();
  const std::vector<int> debuts = afficheur::debuts_de_pages(lignes, nb_lignes);
  if (page < 0 || page >= static_cast<int>(debuts.size())) return texte;
  int comptees = 0;
  // The page ends after lignes_par_page counted lines; lines that ligne_comptee rejects are still
  // rendered but take no room.
  for (int i = debuts[page]; i < nb_lignes && comptees < afficheur::lignes_par_page; ++i) {
    if (afficheur::ligne_comptee(typeligne(lignes[i]))) ++comptees;
    texte += visu_ligne(lignes[i]);
    texte += '\n';
  }
  return texte;
}

std::string OFD_afficheur_filtre_affichage::visu_ligne(const std::string& ligne)
{
  switch (typeligne(ligne)) {
    case afficheur::ligne_colonnes_C:
    case afficheur::ligne_colonnes_P:
      afficheur::lire_colonnes(ligne, largeurs, traits);
      return "";
    case afficheur::ligne_trait:
      return std::string(rule_row_length, '-');
    default:
      break;
  }
  std::string row = row_format;
  const std::vector<afficheur::cellule> cells = afficheur::cellules(ligne, 0);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // Each cell is cut to its column's width and, unless it is the last of the line, padded with
    // blanks to that width, so the columns line up in the fixed-pitch font.
    const std::size_t width = static_cast<std::size_t>(largeurs[k]);
    std::string cell = cells[k].texte.substr(0, width);
    if (!cells[k].derniere) cell.resize(width, ' ');
    row += cell;
  }
  return row;
}
