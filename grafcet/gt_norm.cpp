// The element records of the chart model: declarations, actions, steps,
// transitions, polylines, link branches, links and read transitions.
#include "grafcet/gt_norm.h"

#include <cstdint>
#include <iterator>

#include "utils/Stringpp.h"

// ---------------------------------------------------------------------------
// gt_declaration_variables

gt_declaration_variables::gt_declaration_variables() : type_word_("?"), name_("?") {}

// A null pointer for either text leaves that field at "?", the same value the default constructor
// gives.
gt_declaration_variables::gt_declaration_variables(const std::string* type_word,
                                                   const std::string* name)
    : type_word_(type_word ? *type_word : "?"), name_(name ? *name : "?") {}

// Only the name may be absent here; the type word is always copied as given.
gt_declaration_variables::gt_declaration_variables(const std::string& type_word,
                                                   const std::string* name)
    : type_word_(type_word), name_(name ? *name : "?") {}

bool gt_declaration_variables::operator==(const gt_declaration_variables& other) const {
  return type_word_ == other.type_word_ && name_ == other.name_;
}

bool gt_declaration_variables::operator!=(const gt_declaration_variables& other) const {
  return !(*this == other);
}

// Writes the name before the type word, which is the reverse of the constructor's argument order.
std::ostream& operator<<(std::ostream& out, const gt_declaration_variables& d) {
  return out << d.nom() << " : " << d.typev();
}

// ---------------------------------------------------------------------------
// tpen_action

tpen_action::tpen_action() : qualificatif_(10), ident_output_(-1), condition_("1") {}

tpen_action::tpen_action(int output_position, int qualifier, const std::string& condition)
    : qualificatif_(qualifier), ident_output_(output_position), condition_(condition) {}

// A null condition becomes "1", the same default as the no-argument constructor.
tpen_action::tpen_action(int output_position, int qualifier, const std::string* condition)
    : qualificatif_(qualifier),
      ident_output_(output_position),
      condition_(condition ? *condition : "1") {}

std::string tpen_action::convert_qualificatif() const {
  // Code c is words[c - 1]; for example, code 7 gives "SD" and code 10 gives "VIDE".
  static const char* const words[] = {"N", "R", "S", "P", "L", "D", "SD", "DS", "SL", "VIDE"};
  // This range check keeps the array index within the ten entries, so 0 or 11 gives "".
  if (qualificatif_ < 1 || qualificatif_ > 10) return "";
  return words[qualificatif_ - 1];
}

bool tpen_action::operator==(const tpen_action& other) const {
  return qualificatif_ == other.qualificatif_ && ident_output_ == other.ident_output_ &&
         condition_ == other.condition_;
}

bool tpen_action::operator!=(const tpen_action& other) const { return !(*this == other); }

std::ostream& operator<<(std::ostream& out, const tpen_action& a) {
  return out << a.mon_ident() << " " << a.mon_qualificatif() << " " << a.ma_condition();
}

// ---------------------------------------------------------------------------
// tpen_etape

tpen_etape::tpen_etape() : type_(etape_NS), xpos_(0), ypos_(0) {}

// The number is cast to unsigned 32 bits before it becomes text, so a negative number does not
// keep its sign in the name.
tpen_etape::tpen_etape(int kind, int number, int x, int y, const std::list<tpen_action>* actions)
    : type_(kind), xpos_(x), ypos_(y), nom_(unslong2S(static_cast<uint32_t>(number))) {
  // A null list leaves the step with no actions.
  if (actions) this->actions = *actions;
}

std::string tpen_etape::convert_type() const {
  // Kind code k is words[k - 1]; for example, etape_ES (6) gives "ES".
  static const char* const words[] = {"IS", "NS", "MS", "BMS", "EMS", "ES", "EIS", "SES", "SEIS"};
  if (type_ < 1 || type_ > 9) return "";
  return words[type_ - 1];
}

bool tpen_etape::operator!=(const tpen_etape& other) const {
  // The action lists are compared in order, and the two transition sets by content.
  return type_ != other.type_ || xpos_ != other.xpos_ || ypos_ != other.ypos_ ||
         nom_ != other.nom_ || actions != other.actions ||
         transitions_amont != other.transitions_amont ||
         transitions_aval != other.transitions_aval;
}

// The new list is built apart and assigned at the end, so the surviving actions keep their order.
// For example, with table {2, -1, 0} (size 3), actions on outputs 0, 1, 2 and 5 become actions on
// 2 and 0, while 1 (removed) and 5 (outside the table) are dropped.
void tpen_etape::update_outputs_ident(const int* table, int table_size) {
  std::list<tpen_action> renumbered;
  for (const tpen_action& a : actions) {
    int old_position = a.mon_ident();
    // A null table drops every action.
    if (table == nullptr || old_position < 0 || old_position >= table_size) continue;
    int new_position = table[old_position];
    if (new_position < 0) continue;
    // The action is rebuilt with the new output position, and its qualifier and condition are
    // kept.
    renumbered.push_back(tpen_action(new_position, a.mon_qualificatif(), a.ma_condition()));
  }
  actions = renumbered;
}

std::ostream& operator<<(std::ostream& out, const tpen_etape& e) {
  // The kind is written as its word, which is "" for an unknown code.
  out << e.convert_type() << " " << e.mon_nom() << " " << e.mon_xpos() << " " << e.mon_ypos()
      << " ";
  if (!e.actions.empty()) {
    out << "table des actions:" << std::endl;
    for (const tpen_action& a : e.actions)
      out << ": " << a.mon_ident() << " \"" << a.mon_qualificatif() << "\" : \""
          << a.ma_condition() << "\"";
  }
  return out;
}

// ---------------------------------------------------------------------------
// tpen_transition

tpen_transition::tpen_transition() : xpos_(0), ypos_(0), numero_(0) {}

tpen_transition::tpen_transition(int x, int y, int number) : xpos_(x), ypos_(y), numero_(number) {}

// ---------------------------------------------------------------------------
// tpe_graphique

tpe_graphique::tpe_graphique(const std::list<long>* coords) {
  // A null list gives an empty polyline, whose four end accessors then all return 0.
  if (coords) coords_ = *coords;
}

long tpe_graphique::first_x() const { return coords_.empty() ? 0 : coords_.front(); }

long tpe_graphique::first_y() const {
  // With a single coordinate, first_x and last_y both return it, while first_y and last_x return
  // 0.
  if (coords_.size() < 2) return 0;
  return *std::next(coords_.begin());
}

long tpe_graphique::last_x() const {
  if (coords_.size() < 2) return 0;
  // The x of the last point is the second-to-last coordinate, for example 40 in (0, 10, 40, 60).
  return *std::prev(coords_.end(), 2);
}

long tpe_graphique::last_y() const { return coords_.empty() ? 0 : coords_.back(); }

std::ostream& operator<<(std::ostream& out, const tpe_graphique& g) {
  out << g.my_coords() << std::endl;
  return out;
}

// ---------------------------------------------------------------------------
// lien_graphique_elem

lien_graphique_elem::lien_graphique_elem() : type_(lien_vers_etape), sens_(sens_from), ident_(-1) {}

lien_graphique_elem::lien_graphique_elem(int end_kind, int direction, int identifier,
                                         const tpe_graphique* line)
    : type_(end_kind), sens_(direction), ident_(identifier) {
  // Without a line, the branch has no points, and its first and last coordinates read as 0.
  if (line) ligne_ = *line;
}

bool lien_graphique_elem::operator==(const lien_graphique_elem& other) const {
  return type_ == other.type_ && sens_ == other.sens_ && ident_ == other.ident_ &&
         ligne_ == other.ligne_;
}

std::ostream& operator<<(std::ostream& out, const lien_graphique_elem& b) {
  // Only sens_to prints "to"; every other direction prints "from".
  const bool to = b.sens_of_link() == sens_to;
  if (b.type_of_link() == lien_vers_etape)
    out << (to ? "to step: " : "from step: ");
  else
    out << (to ? "to transition: " : "from transition: ");
  return out << b.mon_identifiant() << " : " << b.my_line();
}

// ---------------------------------------------------------------------------
// lien_graphique

lien_graphique::lien_graphique() : kind_(1), x_(0), y_(0), largeur_(0) {}

lien_graphique::lien_graphique(int kind, const std::list<lien_graphique_elem>* branches)
    : kind_(kind), x_(0), y_(0), largeur_(0) {
  // Whatever directions the given branches carry are overwritten just below.
  if (branches) branches_ = *branches;
  // In a convergence the flow comes from the steps and goes to the
  // transition; in a divergence it comes from the transition to the steps.
  for (lien_graphique_elem& b : branches_) {
    const bool step_branch = b.type_of_link() == lien_vers_etape;
    // In a convergence, step branches flow into the bar and the transition branch flows out of it;
    // in a divergence this is reversed.
    if (kind_ == 1)
      b.change_sens(step_branch ? sens_from : sens_to);
    else
      b.change_sens(step_branch ? sens_to : sens_from);
  }
  // The bar is computed before smoothing, because smoothing may replace x_, y_ and largeur_ with a
  // single point.
  update_double_trait();
  lissage_simple_trait();
}

void lien_graphique::update_double_trait() {
  // lo starts at this sentinel and hi at 0, so that the first branch's first x replaces at least
  // lo.
  const int64_t no_branch_lo = 1073741824;  // 2^30
  int64_t lo = no_branch_lo;
  int64_t hi = 0;
  for (const lien_graphique_elem& b : branches_) {
    const int64_t f = b.first_x();
    // The height is taken from the last transition branch in list order; when there is none, y_
    // keeps its previous value.
    if (b.type_of_link() == lien_vers_transition) y_ = static_cast<int32_t>(b.first_y());
    if (f < lo) lo = f;
    if (f > hi) hi = f;
  }
  // This case is reached with no branches, and the bar then collapses to 0, 0 with width 0.
  if (lo == no_branch_lo && hi == 0) {
    x_ = 0;
    y_ = 0;
    largeur_ = 0;
    return;
  }
  // Wider than 32 bits on purpose: the sum of two coordinates may not fit.
  largeur_ = static_cast<int32_t>(hi - lo);
  // For example, first x values of 40 and 100 give a width of 60 and a centre of 70.
  x_ = static_cast<int32_t>((hi + lo) / 2);
}

namespace {

// The polyline of a smoothed branch: a straight segment from the new bar
// point to the branch's end when the branch had bends, else the same line
// with its first y moved onto the bar.
tpe_graphique smoothed_line(const tpe_graphique& line, int32_t x, int32_t y) {
  // More than two points means the branch has bends; it is replaced by the straight segment from
  // (x, y) to its end.
  if (line.nb_coords() > 4) {
    tpe_graphique straight;
    straight.add(x);
    straight.add(y);
    straight.add(line.last_x());
    straight.add(line.last_y());
    return straight;
  }
  std::list<long> coords = line.my_coords();
  // With two points or fewer, only the first y moves onto the bar; the first x is kept.
  if (coords.size() >= 2) *std::next(coords.begin()) = y;
  return tpe_graphique(&coords);
}

}  // namespace

void lien_graphique::lissage_simple_trait() {
  // Smoothing applies only to exactly two branches; any other count leaves the bar as
  // update_double_trait left it.
  if (branches_.size() != 2) return;
  lien_graphique_elem& b1 = branches_.front();
  lien_graphique_elem& b2 = branches_.back();
  const int64_t lx1 = b1.last_x(), ly1 = b1.last_y();
  const int64_t lx2 = b2.last_x(), ly2 = b2.last_y();

  // This holds when both ends share one column, b2 ends above b1, and b1 flows out of the bar
  // while b2 flows in.
  const bool first_above = lx1 == lx2 && ly2 < ly1 && b1.sens_of_link() == sens_to &&
                           b2.sens_of_link() == sens_from;
  // This is the same pattern with b1 ending above b2; the roles of to and from are swapped, and
  // the ends' columns are not compared.
  const bool second_above =
      ly1 < ly2 && b2.sens_of_link() == sens_to && b1.sens_of_link() == sens_from;
  if (!first_above && !second_above) return;

  const int32_t new_x = static_cast<int32_t>(lx1);
  // The bar point is halfway between the two ends; for example, ends at y 200 and 100 give y 150,
  // with x taken from b1's end.
  const int32_t new_y = static_cast<int32_t>((ly1 + ly2) / 2);
  // When the link is already smoothed to this point, it returns without rewriting the lines.
  if (largeur_ == 0 && x_ == new_x && y_ == new_y) return;

  largeur_ = 0;
  x_ = new_x;
  y_ = new_y;
  // The bar fields are set first, because both new lines start from the updated x_ and y_.
  b1.change_line(smoothed_line(b1.my_line(), x_, y_));
  b2.change_line(smoothed_line(b2.my_line(), x_, y_));
}

int lien_graphique::last_transition_branch() const {
  int found = -1;
  for (const lien_graphique_elem& b : branches_)
    if (b.type_of_link() == lien_vers_transition) found = b.mon_identifiant();
  return found;
}

// For a divergence this returns -1 even when a transition branch exists.
int lien_graphique::trans_aval() const { return kind_ == 1 ? last_transition_branch() : -1; }

int lien_graphique::trans_amont() const { return kind_ == 0 ? last_transition_branch() : -1; }

bool lien_graphique::operator==(const lien_graphique& other) const {
  // The branches are compared in list order, so the same branches in another order make the links
  // unequal.
  return x_ == other.x_ && y_ == other.y_ && largeur_ == other.largeur_ && kind_ == other.kind_ &&
         branches_ == other.branches_;
}

std::ostream& operator<<(std::ostream& out, const lien_graphique& l) {
  // Any kind other than 0 prints "CONVERGENCE ", and kind 0 prints "DIVERGENCE ".
  out << l.mon_x() << " " << l.mon_y() << " " << l.ma_largeur() << " "
      << (l.suisje_convergence() ? "CONVERGENCE " : "DIVERGENCE ") << " ";
  return out << l.ma_liste_liens_elem();
}

// ---------------------------------------------------------------------------
// tpe_transition

tpe_transition::tpe_transition() : numero_(0), xpos_(0), ypos_(0) {}

tpe_transition::tpe_transition(int number, int x, int y, const std::list<int>* fr,
                               const std::list<int>* to, const std::string* receptivity)
    : numero_(number), xpos_(x), ypos_(y) {
  // Null lists or a null receptivity leave the field empty.
  if (fr) FR_ = *fr;
  if (to) TO_ = *to;
  if (receptivity) receptivite_ = *receptivity;
}

bool tpe_transition::operator!=(const tpe_transition& other) const {
  // The FR: and TO: lists are compared in order, including duplicates.
  return numero_ != other.numero_ || xpos_ != other.xpos_ || ypos_ != other.ypos_ ||
         receptivite_ != other.receptivite_ || FR_ != other.FR_ || TO_ != other.TO_;
}

std::ostream& operator<<(std::ostream& out, const tpe_transition& t) {
  // Unlike the other records, this one ends with a line end.
  return out << t.mon_numero() << " " << t.ma_receptivite() << " " << t.mon_xpos() << " "
             << t.mon_ypos() << " " << t.ma_liste_FR() << " " << t.ma_liste_TO() << std::endl;
}
