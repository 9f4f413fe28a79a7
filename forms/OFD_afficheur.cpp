/*
 * Builds and runs the modal paged viewer. The constructor lays out a fixed 820 x 500 window.
 * activation() makes three filters over the caller's lines, shows the first page, then loops on
 * queued widgets until the cancel button or the window itself is used, sending each button to
 * paging or file writing. Paging keeps page_courante between 0 and the display filter's last page
 * number and redraws through visu_page(). Both file buttons go through ecrit_fichier(), which
 * creates a uniquely named file, lets a filter write into it, and on failure removes it and tells
 * the user. A PDF meant for a reader is then handed to lance(), which deletes it once the reader
 * has returned.
 */
#include "forms/OFD_afficheur.h"

#include "driver/formspp.h"
#include "forms/external_program.h"
#include "forms/forms_text.h"
#include "utils/Stringpp.h"
#include "utils/list_templates.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

#include <cstdio>

namespace {

// Rows longer than this are cut in visu_page; the count includes the font codes the display filter
// puts at the start of each row.
const std::size_t longueur_rangee = 161;  // the most characters of a browser row

// Adds a normal button, in 12-point Times, to the window being built, the one whose end() has not
// yet been called.
Fl_Widget* bouton(int x, int y, int w, int h, const char* label)
{
  Fl_Button* b = fl_add_button(FL_NORMAL_BUTTON, x, y, w, h, label);
  b->labelfont(FL_TIMES);
  b->labelsize(12);
  return b;
}

}  // namespace

OFD_afficheur::OFD_afficheur(Fl_Window* appelante, int anglais_)
    : anglais(anglais_), fenetre_appelante(appelante)
{
  // Widgets made from here up to fenetre->end() become children of this window, which is why
  // deleting the window also deletes them.
  fenetre = new Fl_Window(820, 500);
  fenetre->box(FL_NO_BOX);
  // The raised box under every other widget draws the window's background, since the window itself
  // is set to draw no box.
  new Fl_Box(FL_UP_BOX, 0, 0, 820, 500, "");
  navigateur = new Fl_Browser(10, 50, 800, 370);
  navigateur->type(FL_HOLD_BROWSER);
  navigateur->box(FL_DOWN_BOX);
  navigateur->color(FL_BACKGROUND_COLOR);
  navigateur->labelfont(FL_TIMES);
  texte_titre = new Fl_FormsText(FL_NO_BOX, 230, 20, 310, 20);
  texte_titre->align(FL_ALIGN_INSIDE);
  texte_titre->labelfont(FL_HELVETICA_BOLD);
  texte_titre->labelsize(14);
  indicateur_page = new Fl_FormsText(FL_NO_BOX, 80, 20, 120, 20);
  indicateur_page->align(FL_ALIGN_LEFT);
  bouton_suivante = bouton(270, 430, 120, 20, texte("page suivante", "next page"));
  bouton_precedente = bouton(270, 460, 120, 20, texte("page precedente", "previous page"));
  bouton_annuler = bouton(40, 430, 90, 50, texte("ANNULER", "CANCEL"));
  bouton_pdf = bouton(460, 430, 100, 50, texte("fichier pdf", "pdf file"));
  bouton_texte = bouton(660, 430, 100, 50, texte("fichier texte", "text file"));
  saisie_page = new Fl_Input(150, 445, 40, 20);
  // The unlabeled 20 x 20 button just right of the page field is the go-to button; activation()
  // reads the field when it is clicked.
  bouton_aller = fl_add_button(FL_NORMAL_BUTTON, 190, 445, 20, 20, "");
  // Closed by end(): the forms layer's fl_end_form would turn every y upside
  // down (the old Forms library counted from the bottom), and the layout is
  // given from the top.
  fenetre->end();
}

OFD_afficheur::~OFD_afficheur()
{
  delete fenetre;  // with its widgets
}

const char* OFD_afficheur::texte(const char* francais, const char* english) const
{
  return anglais == 0 ? francais : english;
}

void OFD_afficheur::activation(std::string* lignes, int nb_lignes, const std::string& titre,
                               const std::string& lecteur)
{
  // The caller's window is greyed out for the whole call, even when there is nothing to show, and
  // made active again at the end on every path.
  if (fenetre_appelante != nullptr) fenetre_appelante->deactivate();
  // With a null array, or when message_box_available() is false, no window is shown and the call
  // only toggles the caller's window.
  if (lignes != nullptr && message_box_available()) {
    lecteur_pdf = lecteur;
    page_courante = 0;
    // Each call makes fresh filters, so no layout or page count from an earlier text carries over.
    filtre_affichage.reset(new OFD_afficheur_filtre_affichage(lignes, nb_lignes));
    filtre_impression.reset(new OFD_afficheur_filtre_impression(lignes, nb_lignes));
    filtre_texte.reset(new OFD_afficheur_filtre_texte(lignes, nb_lignes));
    visu_page();
    fl_set_object_Slabel(texte_titre, titre, 81);
    fl_show_form(fenetre, FL_PLACE_MOUSE, FL_TRANSIENT, "");

    // This loop is what makes the viewer modal: each used widget comes back from the queue, and
    // only the cancel button or the window itself ends it.
    for (;;) {
      Fl_Widget* w = wait_for_queued_widget(fenetre);
      if (w == bouton_annuler || w == fenetre) break;
      if (w == bouton_precedente) page_precedente();
      if (w == bouton_suivante) page_suivante();
      if (w == bouton_pdf) fichier_pdf();
      if (w == bouton_texte) fichier_texte();
      // The field holds 1-based numbers and page_numero takes 0-based ones; it ignores values out
      // of range, so typing 0 or a number past the last page leaves the page as it is.
      if (w == bouton_aller) page_numero(Stol(saisie_page->value()) - 1);
    }
    fenetre->hide();
    // The filters point into the caller's lines, which may go once this returns.
    filtre_affichage.reset();
    filtre_impression.reset();
    filtre_texte.reset();
  }
  if (fenetre_appelante != nullptr) fenetre_appelante->activate();
}

void OFD_afficheur::activation(std::list<std::string>& lignes, const std::string& titre,
                               const std::string& lecteur)
{
  // The array built from the list is deleted once the viewing has returned, because the filters
  // point into it only while activation runs.
  std::string* tableau = array_convert(lignes);
  activation(tableau, static_cast<int>(lignes.size()), titre, lecteur);
  delete[] tableau;
}

void OFD_afficheur::visu_page()
{
  // There is nothing to show before activation() has made the filters, or after it has released
  // them.
  if (filtre_affichage == nullptr) return;
  const std::string page = filtre_affichage->visu_page(page_courante);
  navigateur->clear();
  std::string reste = page;
  // Splits the page at each '\n'. The filter ends every row with one, so the last split leaves an
  // empty rest and stops without adding an empty row. For example, "a\nb\n" adds "a" and "b".
  while (!reste.empty()) {
    const std::string::size_type fin = reste.find('\n');
    const std::string rangee = reste.substr(0, fin);
    navigateur->add(rangee.substr(0, longueur_rangee).c_str());
    reste = fin == std::string::npos ? "" : reste.substr(fin + 1);
  }
  navigateur->show();
  // nb_pages() is the 0-based number of the last page, so adding one gives the count: a text of 3
  // pages shows "page 1 / 3".
  fl_set_object_Slabel(indicateur_page,
                       "page " + unslong2S(static_cast<uint32_t>(page_courante + 1)) + " / " +
                           unslong2S(static_cast<uint32_t>(filtre_affichage->nb_pages() + 1)) +
                           "    ",
                       25);
  // After each redraw the field shows the page on screen, replacing whatever was typed into it.
  fl_set_Sinput(saisie_page, unslong2S(static_cast<uint32_t>(page_courante + 1)));
}

void OFD_afficheur::page_precedente()
{
  if (filtre_affichage != nullptr && page_courante > 0) {
    --page_courante;
    visu_page();
  }
}

void OFD_afficheur::page_suivante()
{
  // page_courante can reach nb_pages(), the 0-based number of the last page, and no further.
  if (filtre_affichage != nullptr && page_courante < filtre_affichage->nb_pages()) {
    ++page_courante;
    visu_page();
  }
}

void OFD_afficheur::page_numero(int page)
{
  if (filtre_affichage != nullptr && page >= 0 && page <= filtre_affichage->nb_pages()) {
    page_courante = page;
    visu_page();
  }
}

void OFD_afficheur::annonce(const std::string& fichier, bool ecrit)
{
  if (ecrit)
    fl_show_Smessages(anglais == 0 ? "generation du fichier " + fichier
                                   : "generation of " + fichier + " file");
  else
    fl_show_Smessages(anglais == 0 ? "echec de la generation du fichier " + fichier
                                   : "generation of " + fichier + " file failed");
}

std::string OFD_afficheur::ecrit_fichier(const std::string& dossier, const std::string& prefixe,
                                         const std::string& suffixe,
                                         const std::function<void(std::fstream&)>& ecrire)
{
  // create_unique_file fills in the XXXXXX part. An empty path means no file could be made, so the
  // message names the pattern instead.
  const std::string chemin = create_unique_file(dossier, prefixe, suffixe);
  if (chemin.empty()) {
    annonce((dossier.empty() ? "" : dossier + "/") + prefixe + "XXXXXX" + suffixe, false);
    return "";
  }
  // Opened in binary so that the CR LF line ends the filters write stay as written.
  std::fstream f(chemin, std::ios::out | std::ios::binary | std::ios::trunc);
  if (f) ecrire(f);
  f.close();
  // Checked after close() so that a failure to flush the last bytes also counts. A file that
  // failed at any point, including one that never opened, is removed rather than left behind.
  if (!f) {
    std::remove(chemin.c_str());
    annonce(chemin, false);
    return "";
  }
  return chemin;
}

void OFD_afficheur::fichier_pdf()
{
  if (filtre_impression == nullptr) return;
  // With a reader given, the PDF goes to the temporary folder and is opened there; otherwise it is
  // kept as tmpXXXXXX.pdf in the current folder.
  if (!lecteur_pdf.empty()) {
    imprime_tmp_pdf();
    return;
  }
  const std::string chemin = ecrit_fichier(
      "", "tmp", ".pdf", [this](std::fstream& f) { filtre_impression->imprime_pdf(f); });
  if (!chemin.empty()) annonce(chemin, true);
}

void OFD_afficheur::fichier_texte()
{
  if (filtre_texte == nullptr) return;
  const std::string chemin =
      ecrit_fichier("", "tmp", ".txt", [this](std::fstream& f) { filtre_texte->imprime(f); });
  if (!chemin.empty()) annonce(chemin, true);
}

void OFD_afficheur::lance(const std::string& programme, const std::string& fichier)
{
  // A relative path is given from "./", so that a temporary folder whose
  // name starts with "-" is never read as an option of the program.
  const std::string argument = fichier.compare(0, 1, "/") == 0 ? fichier : "./" + fichier;
  // The file is removed only when run_and_wait reports that the program ran; otherwise it stays
  // and the user is told its name.
  if (run_and_wait({programme, argument})) {
    std::remove(fichier.c_str());
    return;
  }
  // Kept for the user, who is told where it is.
  fl_show_Smessages((anglais == 0 ? "impossible de lancer " : "cannot start ") + programme);
  annonce(fichier, true);
}

void OFD_afficheur::imprime_tmp_pdf()
{
  if (filtre_impression == nullptr) return;
  const std::string chemin =
      ecrit_fichier(temporary_folder(), "tovk-", ".pdf",
                    [this](std::fstream& f) { filtre_impression->imprime_pdf(f); });
  if (chemin.empty()) return;
  // fichier_pdf comes here only when a reader is set, so an empty reader is reached only by a
  // direct call; the file is then kept and named to the user.
  if (lecteur_pdf.empty())
    annonce(chemin, true);
  else
    lance(lecteur_pdf, chemin);
}

void OFD_afficheur::imprime_tmp_ps()
{
  if (filtre_impression == nullptr) return;
  const std::string chemin =
      ecrit_fichier(temporary_folder(), "tovk-", ".ps",
                    [this](std::fstream& f) { filtre_impression->imprime_postscript(f); });
  // The PostScript file always goes to ghostview, whatever PDF reader was given.
  if (!chemin.empty()) lance("ghostview", chemin);
}
