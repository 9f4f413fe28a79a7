// The PostScript drawing of a chart on one A4 page: steps as squares with
// their numbers (initial steps with an inner square), actions as boxes on
// the right of their steps, transitions as filled bars with their numbers
// and receptivities, and the graphic links as lines and bars.
//
// The page is measured in millimetres with y turned upside down (297 - y);
// a, the side of a step square, sizes everything.  Step and transition
// positions are multiplied by a, link coordinates are divided by 20 first.
// Every drawing procedure consumes its operands, so the operand stack is
// empty when the page is shown.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include "grafcet/gt_norm.h"
#include "utils/Stringpp.h"

namespace {

// The procedures of the drawing.  A step number is converted into a string
// buffer that holds any number (cvs of a large number gives a real).
const char* const kProcedures[] = {
    "/translate_coord_etape {a 2 div sub exch a 2 div sub exch} def",
    "/translate_coord_trans {exch a 2 div sub exch} def",
    "/carre {a 0 rlineto 0 a rlineto a neg 0 rlineto closepath stroke}def",
    "/etape_initiale {carre moveto currentpoint a 7 div dup rmoveto a 5 7 div mul 0 rlineto 0 a 5 "
    "7 div mul rlineto a neg 5 7 div mul 0 rlineto closepath stroke}def",
    "/taille_defaut {/Times-Roman findfont a 4 7 div mul scalefont setfont show} def",
    "/taille_reduite {/Times-Roman findfont a 0.4 mul scalefont setfont show} def",
    "/etape_unite {3 1 roll moveto a 1 3 div mul a 2 7 div mul rmoveto /ch 32 string def ch cvs "
    "taille_defaut}def",
    "/etape_dizaine {3 1 roll moveto a 21 100 div mul a 2 7 div mul rmoveto /ch 32 string def ch "
    "cvs taille_defaut}def",
    "/etape_centaine {3 1 roll moveto a 1 5 div mul a 0.35 mul rmoveto /ch 32 string def ch cvs "
    "taille_reduite}def",
    "/ecrit_chiffre {3 2 roll dup 10 lt {etape_unite} {dup 100 lt {etape_dizaine} "
    "{etape_centaine} ifelse}ifelse} def",
    "/trace_etape {translate_coord_etape moveto currentpoint carre ecrit_chiffre} def ",
    "/trace_etape_initiale {translate_coord_etape moveto currentpoint etape_initiale "
    "ecrit_chiffre} def ",
    "/taille_var { exch a 2 mul add exch 2 copy a 2 7 div mul add exch a 2 15 div mul add exch "
    "moveto 3 2 roll dup taille_defaut stringwidth pop a 4 15 div mul add dup 4 2 roll moveto 0 "
    "rlineto 0 a rlineto neg 0 rlineto closepath stroke} def",
    "/taille_min { dup stringwidth pop a 2 mul exch sub 2 div 4 2 roll exch a 2 mul add exch 2 "
    "copy moveto 4 2 roll a 2 7 div mul rmoveto taille_defaut moveto a 2 mul 0 rlineto 0 a "
    "rlineto a 2 mul neg 0 rlineto closepath stroke } def",
    "/lien_direct {translate_coord_etape a 2 div add exch a add exch moveto epaisseur 0 rmoveto a "
    "epaisseur 2 mul sub 0 rlineto stroke} def",
    "/lien_decale { 3 1 roll translate_coord_etape moveto a 3 2 div mul a 2 div rmoveto a mul neg "
    "0 exch rlineto a 2 div 0 rlineto stroke} def",
    "/trace_action { translate_coord_etape 2 copy exch a 2 mul add exch 2 copy a 2 7 div mul add "
    "exch a 2 15 div mul add exch moveto 5 4 roll taille_defaut (N) stringwidth pop a 4 15 div "
    "mul add dup dup 5 3 roll moveto 0 rlineto 0 a rlineto neg 0 rlineto closepath stroke exch 3 "
    "1 roll add exch taille_texte} def ",
    "/taille_texte { 3 2 roll dup stringwidth pop a 2 mul lt {taille_min} {3 1 roll taille_var} "
    "ifelse} def",
    "/transition { moveto a 0 rlineto 0 a 5 div rlineto a neg 0 rlineto closepath fill stroke } "
    "def",
    "/texte_transition { translate_coord_trans 2 copy transition 3 2 roll dup stringwidth pop 4 2 "
    "roll 2 copy 6 2 roll 3 1 roll sub neg a 5 div sub exch a 15 div sub moveto taille_defaut "
    "moveto a 6 5 div mul a 15 div neg rmoveto taille_defaut} def",
    "/addcondition { translate_coord_etape a add exch a 2.2 mul add exch moveto 0 a 4 div rlineto "
    "a 5 div neg a 10 div rmoveto taille_defaut stroke} def",
    "/trace_trait {moveto lineto stroke} def",
    "/trace_double_barre {a add dup dup 2 div 5 4 roll exch sub 4 1 roll 4 2 roll a 8 div add "
    "moveto 0 rlineto 0 a 4 div neg rmoveto neg 0 rlineto stroke} def",
    "/trace_simple_barre {epaisseur add dup 2 div 4 3 roll exch sub 3 1 roll 3 1 roll moveto 0 "
    "rlineto stroke} def",
};

// A text as the inside of a PostScript string: ( ) and \ escaped.
std::string ps_text(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// A step's number as a PostScript number: its name, which is the decimal
// text of its number (a name that is not one reads as its Stol value).
std::string ps_step_number(const std::string& name) {
  return checkuint(name) ? name : long2S(Stol(name));
}

// A link coordinate in grid units.
double grid(long drawing) { return static_cast<double>(drawing) / 20; }

// A step with its actions.
void put_step(std::ostream& out, const tpen_fichier& chart, const tpen_etape& e, bool initial) {
  const int x = e.mon_xpos(), y = e.mon_ypos();
  out << ps_step_number(e.mon_nom()) << " a " << x << " mul" << " 297 a " << y << " mul sub"
      << (initial ? " trace_etape_initiale" : " trace_etape") << std::endl;
  if (e.actions.empty()) return;
  out << "a " << x << " mul 297 a " << y << " mul sub" << " lien_direct" << std::endl;
  // Row r of the action boxes, one box high each; a later action with a
  // condition takes one more row for it.
  int r = 0;
  for (const tpen_action& action : e.actions) {
    const std::string condition = action.ma_condition();
    out << "(" << ps_text(chart.nom_output(action.mon_ident())) << ") ("
        << ps_text(action.convert_qualificatif()) << ") a " << x << " mul  297 a " << y
        << " mul sub ";
    if (r == 0) {
      out << " trace_action" << std::endl;
      if (condition != "1")
        out << "(" << ps_text(condition) << ") a " << x << " mul  297 a " << y
            << " mul sub addcondition" << std::endl;
    } else if (condition == "1") {
      out << r << " a mul sub" << " trace_action" << std::endl;
    } else {
      ++r;
      out << r << " a mul sub" << " trace_action" << std::endl;
      out << "(" << ps_text(condition) << ") a " << x << " mul  297 a " << y << " mul sub a " << r
          << " mul sub addcondition" << std::endl;
    }
    if (r > 0) out << x << " a mul 297 " << y << " a  mul sub " << r << " lien_decale" << std::endl;
    ++r;
  }
}

// The end point of a single-segment branch, on the edge of its step.
void put_branch_end(std::ostream& out, const lien_graphique_elem& b) {
  out << grid(b.last_x()) << " a mul 297 " << grid(b.last_y());
  if (b.type_of_link() == lien_vers_etape)
    out << " a mul a 2 div" << (b.first_y() > b.last_y() ? " add sub " : " sub sub ");
  else
    out << " a mul sub ";
}

// A branch's polyline as a path; `bar_offset` starts it a/8 off a double
// bar.  A trailing coordinate without its pair is not drawn.
void put_branch_path(std::ostream& out, const lien_graphique_elem& b, bool bar_offset) {
  const std::list<long>& coords = b.my_line().my_coords();
  const long first_y = b.first_y(), last_y = b.last_y();
  const bool up = b.my_line().nb_coords() >= 4 && *std::next(coords.begin(), 3) > first_y;
  long previous_y = first_y;
  int i = 1;
  const int drawn = b.line_nb_coords() - b.line_nb_coords() % 2;
  for (auto it = coords.begin(); i <= drawn; ++it, ++i) {
    const long v = *it;
    if (i % 2 == 1) {
      out << grid(v) << " a mul ";
      continue;
    }
    if (v == first_y) {
      out << " 297 a " << grid(v);
      if (bar_offset)
        out << " mul a 8 div " << (up ? " add sub " : " sub sub ") << " moveto" << std::endl;
      else
        out << " mul sub moveto" << std::endl;
    } else {
      if (b.type_of_link() == lien_vers_etape && v == last_y)
        out << " 297 a " << grid(v) << " mul a 2 div " << (last_y >= previous_y ? "sub sub " : "add sub ");
      else
        out << " 297 a " << grid(v) << " mul sub ";
      out << "lineto" << std::endl;
    }
    previous_y = v;
  }
  out << "stroke" << std::endl;
}

void put_link(std::ostream& out, const lien_graphique& l) {
  const std::list<lien_graphique_elem>& branches = l.ma_liste_liens_elem();
  int m = 0;
  for (const lien_graphique_elem& b : branches)
    if (b.line_nb_coords() > m) m = b.line_nb_coords();

  if (l.ma_largeur() == 0 && m <= 4) {
    // Single segments meeting at a point: the first branch's end is joined
    // to every other branch's end.
    if (branches.size() < 2) return;
    for (auto it = std::next(branches.begin()); it != branches.end(); ++it) {
      put_branch_end(out, branches.front());
      put_branch_end(out, *it);
      out << "trace_trait" << std::endl;
    }
    return;
  }
  const bool two = branches.size() == 2;
  if (!two || l.ma_largeur() != 0)
    out << grid(l.mon_x()) << " a mul 297 " << grid(l.mon_y()) << " a mul sub "
        << grid(l.ma_largeur()) << (two ? " a mul trace_simple_barre" : " a mul trace_double_barre")
        << std::endl;
  for (const lien_graphique_elem& b : branches) put_branch_path(out, b, !two);
}

}  // namespace

bool tpen_fichier::put_postscripts(const std::string& /*first*/, const std::string& name,
                                   float a) const {
  const std::string file = name + ".ps";
  std::cout << file << std::endl;
  std::ofstream out(file, std::ios::out | std::ios::trunc);
  if (!out) {
    std::cerr << "ERROR: cannot open " << file << " for writing" << std::endl;
    return false;
  }
  out << "%!PS-Adobe-2.0" << std::endl;
  out << "%%BoundingBox 0 0 70 100" << std::endl;
  out << "35 " << -50 << " translate" << std::endl;
  out << "2.8346 2.8346 scale" << std::endl;
  out << "/a " << a << " def" << std::endl;
  out << "/epaisseur a 20 div  def" << std::endl;
  out << "epaisseur setlinewidth" << std::endl;
  for (const char* procedure : kProcedures) out << procedure << std::endl;

  for (int s = 0; s < nbr_etapes(); ++s) put_step(out, *this, table_etapes[s], etape_initiale(s));
  for (const tpen_transition& t : table_transitions)
    out << "(" << ps_text(t.ma_receptivite()) << ") ((" << t.mon_numero_grafcet() << ")) "
        << t.mon_xpos() << " a mul 297 " << t.mon_ypos() << " a mul sub texte_transition"
        << std::endl;
  for (const lien_graphique& l : table_liens) put_link(out, l);
  out << "showpage" << std::endl;
  out.close();
  if (!out) {
    std::cerr << "ERROR: writing " << file << " failed" << std::endl;
    return false;
  }
  return true;
}

namespace {

// The largest value of a coordinate over the steps and transitions, at
// least 0.
template <class Coordinate>
int largest(const std::vector<tpen_etape>& steps, const std::vector<tpen_transition>& transitions,
            Coordinate coordinate) {
  int value = 0;
  for (const tpen_etape& e : steps) value = std::max(value, coordinate(e));
  for (const tpen_transition& t : transitions) value = std::max(value, coordinate(t));
  return value;
}

}  // namespace

int tpen_fichier::largueur_max() const {
  return largest(table_etapes, table_transitions, [](const auto& e) { return e.mon_xpos(); }) + 10;
}

int tpen_fichier::hauteur_max() const {
  return largest(table_etapes, table_transitions, [](const auto& e) { return e.mon_ypos(); });
}
