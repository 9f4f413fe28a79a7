// The print filter of the paged text viewer: the marked-up lines
// (afficheur_markup.h) as a printable document, in PostScript or in PDF 1.4.
//
// Both forms share one page geometry: a left margin at 40 points, a line
// pitch of 10 points, 5 points per character of column width, Times-Roman
// at 7 points, 77 counted lines per page.  The top of a page is at 800 in
// PostScript (A4 paper) and at 780 in PDF (612 x 792 media box).  Column
// lines draw the vertical rules of their flagged columns down the rows they
// cover; rule lines draw a horizontal rule across the layout.
//
// Lines end with CR LF.  The text of a cell is written as a string of the
// document, with '(', ')' and '\' escaped, so every byte shows as written.
#ifndef TOVK_FORMS_OFD_AFFICHEUR_FILTRE_IMPRESSION_H
#define TOVK_FORMS_OFD_AFFICHEUR_FILTRE_IMPRESSION_H

#include "forms/afficheur_markup.h"

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class OFD_afficheur_filtre_impression {
 public:
  // The lines stay the caller's and must outlive the filter.
  OFD_afficheur_filtre_impression(std::string* lignes, int nb_lignes);

  int typeligne(const std::string& ligne) const { return afficheur::typeligne(ligne); }

  // PostScript: the whole document, and the steps it is made of.
  void imprime_postscript(std::fstream& f);
  void begin_postscript(std::fstream& f);
  void next_page_postscript(std::fstream& f, int page);
  void end_postscript(std::fstream& f);
  void postscript(std::fstream& f, const std::string& ligne);

  // PDF: the whole document, and the steps it is made of.  The page number
  // of next_page_pdf is not used: the filter counts its pages itself.
  void imprime_pdf(std::fstream& f);
  void begin_pdf(std::fstream& f);
  void next_page_pdf(std::fstream& f, int page);
  void end_pdf(std::fstream& f);
  void pdf(std::fstream& f, const std::string& ligne);

 private:
  // Takes the lines in order: `saut` before each line that begins a page
  // after the first (with the number of pages begun after the first), then
  // `ligne`.
  void parcourt(std::fstream& f, void (OFD_afficheur_filtre_impression::*saut)(std::fstream&, int),
                void (OFD_afficheur_filtre_impression::*ligne)(std::fstream&, const std::string&));
  // A column line: for #C, the rules of the layout so far (`traits_courants`)
  // and the table starts at the current slot; for #P, the next line goes to
  // slot 0.  Then the new layout.  False, doing nothing, for other lines.
  bool lit_colonnes(const std::string& ligne, const std::function<void()>& traits_courants);
  // The x of a column's left edge, and of its text.
  int bord_colonne(int colonne) const;
  int texte_colonne(int colonne) const { return bord_colonne(colonne) + 5; }
  // The cells of a normal line that are written: the x of each and its text,
  // cut to its column's width (a cell of one blank is not written).
  std::vector<std::pair<int, std::string>> cellules_ecrites(const std::string& ligne) const;
  void traits_postscript(std::fstream& f);
  // The vertical rules of the layout into the current page's content, with
  // `retrait` blanks before their first two lines.
  void traits_pdf(int retrait);
  void ligne_pdf(std::fstream& f, const std::string& texte);
  void noter_position_pdf(int objet);
  void contenu_pdf(const std::string& texte);
  void objet_page_pdf(std::fstream& f, int page);
  void objet_contenu_pdf(std::fstream& f, int page);

  std::string* lignes;
  int nb_lignes;
  int haut_postscript;
  int haut_pdf;
  int page_pdf;
  int marge_gauche;
  int largeurs[afficheur::nb_colonnes];
  bool traits[afficheur::nb_colonnes];
  int ligne_courante;
  int ligne_debut_tableau;

  // PDF bookkeeping: bytes written so far, the offset of each object, and
  // the content of the page being filled.
  long octets_pdf = 0;
  std::vector<long> positions_pdf;  // indexed by object number; -1 when unused
  std::string contenu_page_pdf;
};

// The text as a string of a PostScript or PDF document: '(', ')' and '\'
// behind a backslash.
std::string chaine_document(const std::string& texte);

#endif
