// The paged text viewer: a modal window that shows a text of marked-up lines
// (afficheur_markup.h) page by page and writes it out as a PDF document or
// as plain text.  Labels and messages are in French or in English.
//
//     OFD_afficheur viewer(main_window, 1);                 // English
//     viewer.activation(lines, "Report", "/usr/bin/evince");
//
// The user moves to the previous or the next page, types a page number and
// jumps to it with the small button beside the field, writes the text as
// PDF (opened in the PDF reader when one is given, else kept in the current
// folder) or as a text file (kept in the current folder), and leaves with
// the cancel button or by closing the window through its frame.
//
// Files get names of their own when they are created ("tmpXXXXXX.pdf",
// "tmpXXXXXX.txt" in the current folder, kept; a PDF for the reader
// "tovk-XXXXXX.pdf" in the temporary folder, removed once the reader has
// returned); the message box names the files that are kept.
#ifndef TOVK_FORMS_OFD_AFFICHEUR_H
#define TOVK_FORMS_OFD_AFFICHEUR_H

#include "forms/OFD_afficheur_filtre_affichage.h"
#include "forms/OFD_afficheur_filtre_impression.h"
#include "forms/OFD_afficheur_filtre_texte.h"

#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <string>

class Fl_Browser;
class Fl_Input;
class Fl_Widget;
class Fl_Window;

class OFD_afficheur {
 public:
  // Builds the window, hidden; `anglais` 0 gives French labels and
  // messages, any other value English.  `fenetre_appelante` (may be null) is
  // made inactive while the viewer is up.
  OFD_afficheur(Fl_Window* fenetre_appelante, int anglais);
  ~OFD_afficheur();
  OFD_afficheur(const OFD_afficheur&) = delete;
  OFD_afficheur& operator=(const OFD_afficheur&) = delete;

  // One modal viewing of the lines, from the first page; returns when the
  // user cancels.  A null array shows nothing.  The lines stay the caller's.
  void activation(std::string* lignes, int nb_lignes, const std::string& titre,
                  const std::string& lecteur_pdf);
  void activation(std::list<std::string>& lignes, const std::string& titre,
                  const std::string& lecteur_pdf);

  // Shows page `page_courante`.
  void visu_page();
  void page_precedente();
  void page_suivante();
  // Goes to the 0-based page when it exists.
  void page_numero(int page);
  // The two file buttons.
  void fichier_pdf();
  void fichier_texte();
  // The text written as PDF, or as PostScript, into a temporary file that
  // the PDF reader, or the PostScript viewer "ghostview", is started on; the
  // file is removed once the program has returned (kept, and named to the
  // user, when the program cannot be started).
  void imprime_tmp_pdf();
  void imprime_tmp_ps();

  int anglais;
  int page_courante = 0;
  std::unique_ptr<OFD_afficheur_filtre_affichage> filtre_affichage;
  std::unique_ptr<OFD_afficheur_filtre_impression> filtre_impression;
  std::unique_ptr<OFD_afficheur_filtre_texte> filtre_texte;
  std::string lecteur_pdf;
  Fl_Window* fenetre;
  Fl_Window* fenetre_appelante;
  Fl_Widget* texte_titre;
  Fl_Widget* indicateur_page;
  Fl_Browser* navigateur;
  Fl_Widget* bouton_precedente;
  Fl_Widget* bouton_suivante;
  Fl_Widget* bouton_annuler;
  Fl_Widget* bouton_pdf;
  Fl_Widget* bouton_texte;
  Fl_Input* saisie_page;
  Fl_Widget* bouton_aller;

 private:
  // The label or message in the viewer's language.
  const char* texte(const char* francais, const char* english) const;
  // The message that a file has been written, or could not be.
  void annonce(const std::string& fichier, bool ecrit);
  // Writes a new file "<prefixe>XXXXXX<suffixe>" of `dossier` with `ecrire`;
  // its path, or "" after telling the user it could not be written.
  std::string ecrit_fichier(const std::string& dossier, const std::string& prefixe,
                            const std::string& suffixe,
                            const std::function<void(std::fstream&)>& ecrire);
  // Starts a viewer program on a temporary file and removes the file once
  // the program has returned; tells the user when it cannot start.
  void lance(const std::string& programme, const std::string& fichier);
};

#endif
