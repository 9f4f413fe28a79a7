/*
 * Parses the viewer's line markup into what the filters draw. It finds a line's kind from its
 * first two characters, a column layout from a column line, and the cells of a normal line. It
 * also finds where each page starts, counting only normal and rule lines.
 */
#include "forms/afficheur_markup.h"

namespace afficheur {

int typeligne(const std::string& ligne)
{
  if (ligne.size() < 2 || ligne[0] != '#') return ligne_normale;
  switch (ligne[1]) {
    case 'T': return ligne_trait;
    case 'C': return ligne_colonnes_C;
    case 'P': return ligne_colonnes_P;
    default: return ligne_normale;
  }
}

void lire_colonnes(const std::string& ligne, int largeurs[nb_colonnes], bool traits[nb_colonnes])
{
  for (int i = 0; i < nb_colonnes; ++i) {
    largeurs[i] = 0;
    traits[i] = false;
  }
  int nombre = 0;
  int colonne = 0;
  for (const char c : ligne) {
    if (c >= '0' && c <= '9') {
      // Kept from overflowing: a width is a few characters at most.
      if (nombre < 100000) nombre = nombre * 10 + (c - '0');
    } else if (c == ' ') {
      // A blank closes a width; blanks while no width is read do nothing.
      if (nombre != 0) {
        // Widths past the fifteenth are read but dropped, and a 'T' after them marks nothing.
        if (colonne < nb_colonnes) largeurs[colonne] = nombre;
        ++colonne;
        nombre = 0;
      }
    } else if (c == 'T') {
      if (colonne < nb_colonnes) traits[colonne] = true;
    }
    // Any other character, the leading "#C" or "#P" included, is ignored.
  }
}

int somme_largeurs(const int largeurs[nb_colonnes], int nombre)
{
  int somme = 0;
  for (int i = 0; i < nombre && i < nb_colonnes; ++i) somme += largeurs[i];
  return somme;
}

std::vector<int> debuts_de_pages(const std::string* lignes, int nb_lignes)
{
  std::vector<int> debuts{0};
  int comptees = 0;
  for (int i = 0; i < nb_lignes; ++i) {
    // The test runs before line i is counted, so the line after the 77th counted line opens a page
    // whatever its kind. A text of exactly 77 counted lines gives only {0}.
    if (comptees == lignes_par_page) {
      debuts.push_back(i);
      comptees = 0;
    }
    if (ligne_comptee(typeligne(lignes[i]))) ++comptees;
  }
  return debuts;
}

std::vector<cellule> cellules(const std::string& ligne, int saut)
{
  std::vector<cellule> resultat;
  std::string::size_type debut = 0;
  while (resultat.size() < static_cast<std::size_t>(nb_colonnes)) {
    const std::string::size_type diese = debut < ligne.size() ? ligne.find('#', debut)
                                                                : std::string::npos;
    if (diese == std::string::npos) {
      resultat.push_back({debut < ligne.size() ? ligne.substr(debut) : std::string(), true});
      break;
    }
    resultat.push_back({ligne.substr(debut, diese - debut), false});
    // debut skips the '#' and saut more characters. With saut 1, "ab#xcd" gives "ab", then "cd" as
    // the last cell; a start past the end gives an empty last cell.
    debut = diese + 1 + static_cast<std::string::size_type>(saut);
  }
  return resultat;
}

}  // namespace afficheur
