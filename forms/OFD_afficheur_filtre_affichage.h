// The screen filter of the paged text viewer: turns one page of marked-up
// lines (afficheur_markup.h) into the rows of the viewer's browser.
//
// A normal line becomes one row in a fixed-pitch font of size 12, its cells
// laid out in the columns of the current layout; a rule line 122 '-'; a
// column line an empty row, after it has set the layout.  The layout is the
// one of the last column line rendered, on this page or on a page viewed
// before: it is carried from page to page in the order the pages are viewed.
#ifndef TOVK_FORMS_OFD_AFFICHEUR_FILTRE_AFFICHAGE_H
#define TOVK_FORMS_OFD_AFFICHEUR_FILTRE_AFFICHAGE_H

#include "forms/afficheur_markup.h"

#include <string>

class OFD_afficheur_filtre_affichage {
 public:
  // The lines stay the caller's and must outlive the filter.
  OFD_afficheur_filtre_affichage(std::string* lignes, int nb_lignes);

  int typeligne(const std::string& ligne) const { return afficheur::typeligne(ligne); }
  // The 0-based number of the last page.
  int nb_pages() const;
  // The rows of the 0-based page, each followed by '\n'; "" when the text has
  // no such page.
  std::string visu_page(int page);
  // The row of one line; a column line also replaces the layout.
  std::string visu_ligne(const std::string& ligne);

 private:
  std::string texte;
  int largeurs[afficheur::nb_colonnes];
  bool traits[afficheur::nb_colonnes];
  int nb_lignes;
  std::string* lignes;
};

#endif
