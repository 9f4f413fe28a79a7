// The line markup of the paged text viewer, read alike by the screen, print
// and text filters.
//
// A line is classified by its first two characters (typeligne):
//   0  a normal line, cut into cells at each '#';
//   1  "#C..." a column line: sets a new column layout;
//   2  "#P..." a column line that also puts the next line in slot 0;
//   3  "#T..." a rule line: a horizontal rule.
// Normal and rule lines are counted: a page holds 77 counted lines, and the
// column lines that follow its 77th counted line open the next page.
//
// A column line gives up to 15 column widths, each followed by a blank; a
// 'T' puts a vertical rule at the left of the column being read:
//     "#C T10 20 T5 "  ->  widths 10, 20, 5; rules left of columns 1 and 3
#ifndef TOVK_FORMS_AFFICHEUR_MARKUP_H
#define TOVK_FORMS_AFFICHEUR_MARKUP_H

#include <string>
#include <vector>

namespace afficheur {

constexpr int nb_colonnes = 15;
constexpr int lignes_par_page = 77;

enum type_de_ligne {
  ligne_normale = 0,
  ligne_colonnes_C = 1,
  ligne_colonnes_P = 2,
  ligne_trait = 3,
};

int typeligne(const std::string& ligne);

// Whether a line of this kind takes a place on a page.
inline bool ligne_comptee(int type) { return type == ligne_normale || type == ligne_trait; }

// Resets the layout (widths 0, no rule) and reads it from a column line.
void lire_colonnes(const std::string& ligne, int largeurs[nb_colonnes], bool traits[nb_colonnes]);

// The sum of the first `nombre` widths.
int somme_largeurs(const int largeurs[nb_colonnes], int nombre);

// The index of the first line of each page, in order: {0} for an empty text
// or a text of one page.
std::vector<int> debuts_de_pages(const std::string* lignes, int nb_lignes);

// The cells of a normal line, at most 15: the first starts at the first
// character, each later one `saut` + 1 characters after its '#', and each
// runs to the next '#' or to the end of the line.  `derniere` tells whether
// the cell ran to the end of the line (no '#' closes it).
struct cellule {
  std::string texte;
  bool derniere;
};
std::vector<cellule> cellules(const std::string& ligne, int saut);

}  // namespace afficheur

#endif
