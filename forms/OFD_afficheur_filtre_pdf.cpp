// The PDF form of the print filter.
//
// Objects: 1 catalogue, 2 outlines, 3 page tree, 4 procedure sets, 5 the
// font; page k is object 10 + 2k and its content stream 11 + 2k.  Each page
// object is written when its page begins, its content when it is complete
// (so that its length is known).  The byte offset of every object is kept
// for the cross-reference table.
#include "forms/OFD_afficheur_filtre_impression.h"

#include <cstdio>
#include <string>

namespace {

// Every line ends with these two bytes, which ligne_pdf counts as 2.
const char* const fin_de_ligne = "\r\n";

std::string nombre(long n) { return std::to_string(n); }

// For 0-based page k: page 0 uses objects 10 and 11, and page 2 uses 14 and 15.
int objet_page(int k) { return 10 + 2 * k; }
int objet_contenu(int k) { return 11 + 2 * k; }

}  // namespace

// One line of the file, counted.
void OFD_afficheur_filtre_impression::ligne_pdf(std::fstream& f, const std::string& texte)
{
  f << texte << fin_de_ligne;
  // octets_pdf must equal the bytes actually in the file, since it gives each object's offset for
  // the cross-reference table. Anything written to f without passing through here must be added to
  // it by hand.
  octets_pdf += static_cast<long>(texte.size()) + 2;
}

void OFD_afficheur_filtre_impression::noter_position_pdf(int numero)
{
  const std::size_t i = static_cast<std::size_t>(numero);
  // Object numbers are not dense (6 to 9 are never used), so the gaps are filled with -1.
  if (i >= positions_pdf.size()) positions_pdf.resize(i + 1, -1);
  positions_pdf[i] = octets_pdf;
}

// One line of the current page's content.
void OFD_afficheur_filtre_impression::contenu_pdf(const std::string& texte)
{
  contenu_page_pdf += texte;
  contenu_page_pdf += fin_de_ligne;
}

void OFD_afficheur_filtre_impression::imprime_pdf(std::fstream& f)
{
  begin_pdf(f);
  parcourt(f, &OFD_afficheur_filtre_impression::next_page_pdf,
           &OFD_afficheur_filtre_impression::pdf);
  end_pdf(f);
}

void OFD_afficheur_filtre_impression::begin_pdf(std::fstream& f)
{
  // The page count is fixed before anything is written, because the page tree lists every page
  // object up front; parcourt must then begin exactly n - 1 further pages for the list to match.
  const int n = static_cast<int>(afficheur::debuts_de_pages(lignes, nb_lignes).size());
  ligne_courante = 1;
  ligne_debut_tableau = 1;
  // Each document starts without columns, whatever an earlier one ended with.
  afficheur::lire_colonnes("", largeurs, traits);
  page_pdf = 0;
  octets_pdf = 0;
  positions_pdf.clear();
  contenu_page_pdf.clear();

  ligne_pdf(f, "%PDF-1.4");
  auto objet = [&](int numero) {
    noter_position_pdf(numero);
    ligne_pdf(f, nombre(numero) + " 0 obj");
  };
  objet(1);
  for (const char* l : {"  << /Type /Catalog", "     /Outlines 2 0 R", "     /Pages 3 0 R", "  >>",
                        "endobj", ""})
    ligne_pdf(f, l);
  objet(2);
  for (const char* l : {"  << /Type /Outlines", "     /Count 0", "  >>", "endobj", ""})
    ligne_pdf(f, l);
  objet(3);
  ligne_pdf(f, "  << /Type /Pages");
  ligne_pdf(f, "     /Kids [");
  std::string marge;
  // Kids are written one per line, the first right after "[" and the rest indented; with n = 2 the
  // list holds 10 0 R and 12 0 R.
  for (int k = 0; k < n; ++k) {
    ligne_pdf(f, marge + nombre(objet_page(k)) + " 0 R");
    marge = "         ";
  }
  ligne_pdf(f, marge + "]");
  ligne_pdf(f, "     /Count " + nombre(n));
  for (const char* l : {"  >>", "endobj", ""}) ligne_pdf(f, l);
  objet(4);
  for (const char* l : {"   [/PDF /Text]", "endobj", ""}) ligne_pdf(f, l);
  objet(5);
  for (const char* l : {"  << /Type /Font", "     /Subtype /Type1", "     /Name /F1",
                        "     /BaseFont /Times-Roman", "     /Encoding /WinAnsiEncoding", "  >>",
                        "endobj", ""})
    ligne_pdf(f, l);
  // Page 0's object is written now; its content waits in contenu_page_pdf until the page is
  // complete.
  objet_page_pdf(f, 0);
}

void OFD_afficheur_filtre_impression::objet_page_pdf(std::fstream& f, int page)
{
  noter_position_pdf(objet_page(page));
  ligne_pdf(f, nombre(objet_page(page)) + " 0 obj");
  for (const std::string& l :
       {std::string("  << /Type /Page"), std::string("     /Parent 3 0 R"),
        std::string("     /MediaBox [0 0 612 792]"),
        "     /Contents " + nombre(objet_contenu(page)) + " 0 R",
        std::string("     /Resources << /ProcSet 4 0 R"),
        std::string("                   /Font << /F1 5 0 R >>"), std::string("                >>"),
        std::string("  >>"), std::string("endobj"), std::string("")})
    ligne_pdf(f, l);
  // The new page's content starts empty, and every line rendered after this goes into it.
  contenu_page_pdf.clear();
}

void OFD_afficheur_filtre_impression::objet_contenu_pdf(std::fstream& f, int page)
{
  noter_position_pdf(objet_contenu(page));
  ligne_pdf(f, nombre(objet_contenu(page)) + " 0 obj");
  // The content ends with a line end, which belongs to the "endstream" line.
  const long longueur =
      contenu_page_pdf.empty() ? 0 : static_cast<long>(contenu_page_pdf.size()) - 2;
  ligne_pdf(f, "  << /Length " + nombre(longueur) + " >>");
  ligne_pdf(f, "stream");
  // Written straight to f, so its size is added to octets_pdf by hand.
  f << contenu_page_pdf;
  octets_pdf += static_cast<long>(contenu_page_pdf.size());
  for (const char* l : {"endstream", "endobj", ""}) ligne_pdf(f, l);
  contenu_page_pdf.clear();
}

void OFD_afficheur_filtre_impression::traits_pdf(int retrait)
{
  const std::string blancs(static_cast<std::size_t>(retrait), ' ');
  // y1 is the top of the current row and y2 the top of the row where the table began. With
  // haut_pdf 780, a table from row 1 to row 5 gives y2 = 780 and y1 = 740.
  const int y1 = haut_pdf - 10 * ligne_courante + 10;
  const int y2 = haut_pdf - 10 * ligne_debut_tableau + 10;
  for (int i = 0; i < afficheur::nb_colonnes; ++i) {
    if (!traits[i]) continue;
    const std::string x = nombre(bord_colonne(i));
    contenu_pdf(blancs + x + " " + nombre(y1) + " m");
    contenu_pdf(blancs + x + " " + nombre(y2) + " l");
    contenu_pdf("       S");
  }
}

void OFD_afficheur_filtre_impression::next_page_pdf(std::fstream& f, int)
{
  // Draws the open table's rules down to the page's foot before the content is written, then
  // writes the next page's object and resets the rows to 1 so the rules restart at the new page's
  // top.
  traits_pdf(4);
  objet_contenu_pdf(f, page_pdf);
  ++page_pdf;
  objet_page_pdf(f, page_pdf);
  ligne_courante = 1;
  ligne_debut_tableau = 1;
}

void OFD_afficheur_filtre_impression::end_pdf(std::fstream& f)
{
  traits_pdf(6);
  objet_contenu_pdf(f, page_pdf);
  // n is the number of pages actually written; the xref subsection and /Size are built from it.
  const int n = page_pdf + 1;

  const long position_xref = octets_pdf;
  // With the CR LF, each entry is exactly 20 bytes: a ten-digit offset, a five-digit generation
  // and "n". An object number that was never noted gets offset 0.
  auto entree = [&](int numero) {
    char texte[32];
    const std::size_t i = static_cast<std::size_t>(numero);
    const long position = i < positions_pdf.size() ? positions_pdf[i] : 0L;
    std::snprintf(texte, sizeof texte, "%010ld 00000 n", position);
    ligne_pdf(f, texte);
  };
  ligne_pdf(f, "xref");
  // Two subsections: objects 0 to 5, then 2n objects from 10, leaving out 6 to 9, which are never
  // written.
  ligne_pdf(f, "0 6");
  ligne_pdf(f, "0000000000 65535 f");
  for (int numero = 1; numero <= 5; ++numero) entree(numero);
  ligne_pdf(f, "10 " + nombre(2 * n));
  for (int numero = 10; numero < 10 + 2 * n; ++numero) entree(numero);
  ligne_pdf(f, "");
  ligne_pdf(f, "trailer");
  // /Size is one more than the highest object number, 11 + 2(n - 1).
  ligne_pdf(f, "  << /Size " + nombre(10 + 2 * n));
  ligne_pdf(f, "     /Root 1 0 R");
  ligne_pdf(f, "  >>");
  ligne_pdf(f, "startxref");
  ligne_pdf(f, nombre(position_xref));
  ligne_pdf(f, "%%EOF");
}

void OFD_afficheur_filtre_impression::pdf(std::fstream&, const std::string& ligne)
{
  // A column line draws the rules of the table before it, indented 4 blanks, and changes the
  // layout; it takes no row.
  if (lit_colonnes(ligne, [this] { traits_pdf(4); })) return;
  // Row r sits at 780 - 10r: row 1 at 770, row 2 at 760.
  const std::string y = nombre(haut_pdf - 10 * ligne_courante);
  if (typeligne(ligne) == afficheur::ligne_trait) {
    contenu_pdf("    " + nombre(marge_gauche) + " " + y + " m");
    // The rule runs from the left margin to the right edge of the last column.
    contenu_pdf("    " + nombre(bord_colonne(afficheur::nb_colonnes)) + " " + y + " l");
    contenu_pdf("       S");
    ++ligne_courante;
    return;
  }
  for (const auto& cell : cellules_ecrites(ligne)) {
    contenu_pdf("   BT");
    contenu_pdf("     /F1 7 Tf");
    // Each cell is its own text object, placed at its column's text x on this row.
    contenu_pdf("     " + nombre(cell.first) + " " + y + " Td");
    contenu_pdf("(" + chaine_document(cell.second) + ") Tj");
    contenu_pdf("   ET");
  }
  ++ligne_courante;
}
