// The PostScript form of the print filter, and what both forms share.
#include "forms/OFD_afficheur_filtre_impression.h"

#include <string>

namespace {

// Same line end as the PDF form, but the PostScript form writes straight to f and keeps no byte
// count.
const char* const fin_de_ligne = "\r\n";

// The font of every page, set again after each showpage.
void police_postscript(std::fstream& f)
{
  f << "/Times-Roman findfont" << fin_de_ligne << "7 scalefont" << fin_de_ligne << "setfont"
    << fin_de_ligne;
}

}  // namespace

std::string chaine_document(const std::string& texte)
{
  std::string resultat;
  for (const char c : texte) {
    // Escapes only the three bytes that would end or break a string literal; every other byte
    // passes unchanged. For example, "a(b)" becomes "a\(b\)".
    if (c == '(' || c == ')' || c == '\\') resultat += '\\';
    resultat += c;
  }
  return resultat;
}

// A null array or a negative count is taken as an empty text. Rows start at 1, so the first row is
// 10 points below the top.
OFD_afficheur_filtre_impression::OFD_afficheur_filtre_impression(std::string* lignes_,
                                                                 int nb_lignes_)
    : lignes(lignes_), nb_lignes(lignes_ == nullptr || nb_lignes_ < 0 ? 0 : nb_lignes_),
      haut_postscript(800), haut_pdf(780), page_pdf(0), marge_gauche(40), largeurs{}, traits{},
      ligne_courante(1), ligne_debut_tableau(1)
{
}

int OFD_afficheur_filtre_impression::bord_colonne(int colonne) const
{
  // Scales the character count from somme_largeurs by 5 points and adds the margin: a sum of 30
  // gives 40 + 150 = 190.
  return marge_gauche + 5 * afficheur::somme_largeurs(largeurs, colonne);
}

std::vector<std::pair<int, std::string>> OFD_afficheur_filtre_impression::cellules_ecrites(
    const std::string& ligne) const
{
  std::vector<std::pair<int, std::string>> ecrites;
  const std::vector<afficheur::cellule> cells = afficheur::cellules(ligne, 1);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const int colonne = static_cast<int>(k);
    const std::string texte = cells[k].texte.substr(0, static_cast<std::size_t>(largeurs[k]));
    // A cell that is a single blank after cutting is skipped, so an empty column adds no text
    // operator.
    if (texte == " ") continue;
    ecrites.emplace_back(texte_colonne(colonne), texte);
  }
  return ecrites;
}

void OFD_afficheur_filtre_impression::parcourt(
    std::fstream& f, void (OFD_afficheur_filtre_impression::*saut)(std::fstream&, int),
    void (OFD_afficheur_filtre_impression::*ligne)(std::fstream&, const std::string&))
{
  const std::vector<int> debuts = afficheur::debuts_de_pages(lignes, nb_lignes);
  std::size_t page = 0;
  for (int i = 0; i < nb_lignes; ++i) {
    // debuts[0] is the first page, so only later starts call saut: page is 1 at the second page's
    // first line and 2 at the third's.
    if (page + 1 < debuts.size() && debuts[page + 1] == i) {
      ++page;
      (this->*saut)(f, static_cast<int>(page));
    }
    (this->*ligne)(f, lignes[i]);
  }
}

bool OFD_afficheur_filtre_impression::lit_colonnes(const std::string& ligne,
                                                   const std::function<void()>& traits_courants)
{
  switch (typeligne(ligne)) {
    case afficheur::ligne_colonnes_C:
      // For #C, the rules of the table before it are drawn down to the current row, and a new
      // table starts at this row.
      traits_courants();
      ligne_debut_tableau = ligne_courante;
      break;
    case afficheur::ligne_colonnes_P:
      // For #P, the row becomes 0, so the next rendered line is placed 10 points above row 1 and
      // then moves the count to 1; the table start is left as it was.
      ligne_courante = 0;
      break;
    default:
      return false;
  }
  // The new layout replaces the widths and rule flags for every later line, across page breaks.
  afficheur::lire_colonnes(ligne, largeurs, traits);
  return true;
}

void OFD_afficheur_filtre_impression::imprime_postscript(std::fstream& f)
{
  begin_postscript(f);
  parcourt(f, &OFD_afficheur_filtre_impression::next_page_postscript,
           &OFD_afficheur_filtre_impression::postscript);
  end_postscript(f);
}

void OFD_afficheur_filtre_impression::begin_postscript(std::fstream& f)
{
  ligne_courante = 1;
  ligne_debut_tableau = 1;
  // Each document starts without columns, whatever an earlier one ended with.
  afficheur::lire_colonnes("", largeurs, traits);
  // The page count for %%Pages comes from the same page starts that parcourt follows.
  const std::size_t pages = afficheur::debuts_de_pages(lignes, nb_lignes).size();
  f << "%!PS-Adobe-2.0" << fin_de_ligne << "%%Creator: mirandel" << fin_de_ligne
    << "%%Title: tmp.ps" << fin_de_ligne << "%%Pages: " << pages << fin_de_ligne
    << "%%PageOrder: Ascend" << fin_de_ligne << "%%BoundingBox: 0 0 595 842" << fin_de_ligne
    << "%%DocumentPaperSizes: a4" << fin_de_ligne << "%%EndComments" << fin_de_ligne
    // A4 paper where the interpreter can choose it; ignored by one that cannot.
    << "/setpagedevice where { pop << /PageSize [595 842] >> setpagedevice } if" << fin_de_ligne
    << "%%Page: 1 1" << fin_de_ligne;
  police_postscript(f);
}

void OFD_afficheur_filtre_impression::traits_postscript(std::fstream& f)
{
  // Same geometry as the PDF form, with a top of 800: the rules run from the top of the table's
  // first row to the top of the current row.
  const int y1 = haut_postscript - 10 * ligne_courante + 10;
  const int y2 = haut_postscript - 10 * ligne_debut_tableau + 10;
  for (int i = 0; i < afficheur::nb_colonnes; ++i) {
    if (!traits[i]) continue;
    const int x = bord_colonne(i);
    f << "newpath " << x << " " << y1 << " moveto " << x << " " << y2 << " lineto stroke "
      << fin_de_ligne;
  }
}

void OFD_afficheur_filtre_impression::next_page_postscript(std::fstream& f, int page)
{
  traits_postscript(f);
  // The rules are drawn before showpage so that they land on the page that is ending.
  f << "showpage" << fin_de_ligne;
  // `page` counts the pages begun after the first: this one is page + 1.
  f << "%%Page: " << page + 1 << " " << page + 1 << fin_de_ligne;
  police_postscript(f);
  ligne_courante = 1;
  ligne_debut_tableau = 1;
}

void OFD_afficheur_filtre_impression::end_postscript(std::fstream& f)
{
  traits_postscript(f);
  f << "showpage" << fin_de_ligne << "%%EOF" << fin_de_ligne;
}

void OFD_afficheur_filtre_impression::postscript(std::fstream& f, const std::string& ligne)
{
  if (lit_colonnes(ligne, [&] { traits_postscript(f); })) return;
  // Row r sits at 800 - 10r: row 1 at 790, row 2 at 780.
  const int y = haut_postscript - 10 * ligne_courante;
  if (typeligne(ligne) == afficheur::ligne_trait) {
    f << "newpath " << marge_gauche << " " << y << " moveto "
      << bord_colonne(afficheur::nb_colonnes) << " " << y << " lineto stroke " << fin_de_ligne;
    ++ligne_courante;
    return;
  }
  // Each written cell is moved to its column's text x on this row and shown as an escaped string.
  for (const auto& cell : cellules_ecrites(ligne))
    f << cell.first << " " << y << " moveto (" << chaine_document(cell.second) << ") show"
      << fin_de_ligne;
  ++ligne_courante;
}
