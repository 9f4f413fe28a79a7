// The text filter of the paged text viewer: the marked-up lines as a plain
// text file.  Column and rule lines become a separator of 55 '-'; every
// other line is copied unchanged, its '#' separators included.  Lines end
// with CR LF.
#ifndef TOVK_FORMS_OFD_AFFICHEUR_FILTRE_TEXTE_H
#define TOVK_FORMS_OFD_AFFICHEUR_FILTRE_TEXTE_H

#include "forms/afficheur_markup.h"

#include <fstream>
#include <string>

class OFD_afficheur_filtre_texte {
 public:
  // The lines stay the caller's and must outlive the filter.
  OFD_afficheur_filtre_texte(std::string* lignes, int nb_lignes);

  int typeligne(const std::string& ligne) const { return afficheur::typeligne(ligne); }
  void imprime(std::fstream& f);
  void imprime_ligne(std::fstream& f, const std::string& ligne);

 private:
  int nb_lignes;
  std::string* lignes;
};

#endif
