// Graphic links following the steps and transitions that were moved on the
// drawing: the polyline moves an end point or a segment, the branch follows
// its step or transition (with a detour when its end passes to the other
// side of the bar), the link lets every branch follow and recomputes its
// bar, and the chart lets every link follow.
//
// Drawing units, y growing downward; a grid position (x, y) is the drawing
// point (20x, 20y).  Direction 2 (to) branches run from the bar down to their
// element, direction 3 (from) branches from their element down to the bar.
#include <iostream>
#include <iterator>

#include "grafcet/gt_norm.h"

namespace {

const long kGrid = 20;        // one grid unit: detours and the end's clearance
const long kStartClear = 10;  // between the start and the next horizontal segment
const long kStepClear = 15;   // between a moved segment and a step end
const long kTransClear = 5;   // between a moved segment and a transition end

}  // namespace

// ---------------------------------------------------------------------------
// tpe_graphique

long tpe_graphique::coord(int position) const {
  if (position < 1 || position > nb_coords()) return 0;
  return *std::next(coords_.begin(), position - 1);
}

void tpe_graphique::set_coord(int position, long value) {
  if (position < 1 || position > nb_coords()) return;
  *std::next(coords_.begin(), position - 1) = value;
}

void tpe_graphique::update_first_x_and_co(long x) {
  set_coord(1, x);
  set_coord(3, x);
}

void tpe_graphique::update_first_y_and_co(long y, int dir) {
  const int n = nb_coords();
  set_coord(2, y);
  if (n <= 4) return;
  // The horizontal segment after the first bend (points 2 and 3) stays
  // clear of the start; on a three-point line point 3 is the end, which
  // stays on its step or transition.
  const long clear = dir == sens_from ? y - kStartClear : y + kStartClear;
  const bool too_close = dir == sens_from ? coord(4) > clear : coord(4) < clear;
  if (!too_close) return;
  set_coord(4, clear);
  if (6 < n) set_coord(6, clear);
}

void tpe_graphique::update_last_x_and_co(long x) {
  const int n = nb_coords();
  set_coord(n - 1, x);
  set_coord(n - 3, x);
}

void tpe_graphique::update_last_y_and_co(long y, int dir) {
  const int n = nb_coords();
  set_coord(n, y);
  if (n <= 4) return;
  // The horizontal segment before the last bend (points n/2 - 2 and
  // n/2 - 1) stays clear of the end; on a three-point line the first of
  // them is the start, which stays on the bar.
  const long clear = dir == sens_to ? y - kGrid : y + kGrid;
  const bool too_close = dir == sens_to ? coord(n - 2) > clear : coord(n - 2) < clear;
  if (!too_close) return;
  set_coord(n - 2, clear);
  if (n - 4 > 2) set_coord(n - 4, clear);
}

int tpe_graphique::update_segment(int seg, long x, long y, long end_y, int end_kind, int dir) {
  const char* error = nullptr;
  if (nb_coords() < 4)
    error = "   error: less than 2 points !";
  else if (seg < 1)
    error = "   error: segment number below 1 !";
  else if (2 * seg + 2 > nb_coords())
    error = "   error: not enough points !";
  if (error) {
    std::cerr << "in tpe_graphique::update_segment(int seg, long x,long y)" << std::endl;
    std::cerr << error << std::endl;
    return 0;
  }
  const long x1 = coord(2 * seg - 1), y1 = coord(2 * seg);
  const long x2 = coord(2 * seg + 1), y2 = coord(2 * seg + 2);
  if (x1 == x2) {  // vertical: moves sideways
    if (x1 == x) return 0;
    set_coord(2 * seg - 1, x);
    set_coord(2 * seg + 1, x);
    return 1;
  }
  if (y1 != y2) return 1;  // oblique: stays
  if (y1 == y) return 0;
  // Horizontal: moves up or down, but not too close to the branch's end.
  const long clear = end_kind == lien_vers_etape ? kStepClear : kTransClear;
  bool allowed = false;
  if (dir == sens_from) allowed = end_y + clear <= y;
  if (dir == sens_to) allowed = end_y - clear >= y;
  if (allowed) {
    set_coord(2 * seg, y);
    set_coord(2 * seg + 2, y);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// lien_graphique_elem

void lien_graphique_elem::update_last_x(long x) { ligne_.update_last_x_and_co(x); }

void lien_graphique_elem::update_first_x(long x) { ligne_.update_first_x_and_co(x); }

void lien_graphique_elem::update_first_y(long y) { ligne_.update_first_y_and_co(y, sens_); }

void lien_graphique_elem::update_last_y(long y, int few) {
  const int n = ligne_.nb_coords();
  const long fx = ligne_.first_x(), fy = ligne_.first_y(), lx = ligne_.last_x();
  if (sens_ == sens_to) {
    if ((y > fy && n <= 4) || (y <= fy && n > 4)) {
      ligne_.update_last_y_and_co(y, sens_to);
    } else if (y < fy && n <= 4) {
      // The end passed above the bar: around it from the left.
      if (few)
        ligne_ = tpe_graphique{fx - kGrid, fy, fx - kGrid, y - kGrid, fx, y - kGrid, fx, y};
      else
        ligne_ = tpe_graphique{fx, fy, fx, fy + kStartClear, fx - kGrid, fy + kStartClear, fx - kGrid,
                           y - kGrid, fx, y - kGrid, fx, y};
    } else {
      ligne_ = tpe_graphique{lx, fy, lx, y};
    }
  } else if (sens_ == sens_from) {
    if ((y < fy && n <= 4) || (y >= fy && n > 4)) {
      ligne_.update_last_y_and_co(y, sens_from);
    } else if (y >= fy && n <= 4) {
      if (few)
        ligne_ = tpe_graphique{fx - kGrid, fy, fx - kGrid, y + kGrid, fx, y + kGrid, fx, y};
      else
        ligne_ = tpe_graphique{fx, fy, fx, fy - kStartClear, fx - kGrid, fy - kStartClear, fx - kGrid,
                           y + kGrid, fx, y + kGrid, fx, y};
    } else {
      ligne_ = tpe_graphique{lx, fy, lx, y};
    }
  } else {
    std::cerr << "PROBLEME SUR LIEN" << std::endl;
  }
}

int lien_graphique_elem::update_deplacements(const tpen_etape* steps, int nb_steps,
                                             const tpen_transition* transitions,
                                             int nb_transitions, int few) {
  const bool transition = type_ == lien_vers_transition;
  const int count = transition ? nb_transitions : nb_steps;
  const bool table = transition ? transitions != nullptr : steps != nullptr;
  if (ident_ < 0 || ident_ >= count || !table) {
    std::cerr << "internal erreur 1 in lien_graphique_elem::update_deplacements()" << std::endl;
    return 0;
  }
  const long ex = kGrid * (transition ? transitions[ident_].mon_xpos() : steps[ident_].mon_xpos());
  const long ey = kGrid * (transition ? transitions[ident_].mon_ypos() : steps[ident_].mon_ypos());
  if (last_x() == ex && last_y() == ey) return 0;
  update_last_x(ex);
  update_last_y(ey, few);
  return 1;
}

int lien_graphique_elem::update_deplacements(long /*x*/, long y, int few) {
  if (first_y() == y) return 0;
  update_first_y(y);
  update_last_y(last_y(), few);  // the end's clearance again
  return 1;
}

int lien_graphique_elem::update_deplacements(int seg, long x, long y) {
  return ligne_.update_segment(seg, x, y, last_y(), type_, sens_);
}

// ---------------------------------------------------------------------------
// lien_graphique

int lien_graphique::update_deplacements(const tpen_etape* steps, int nb_steps,
                                        const tpen_transition* transitions, int nb_transitions) {
  const int few = branches_.size() <= 2 ? 1 : 0;
  int changed = 0;
  const std::list<lien_graphique_elem> before = branches_;
  int i = 1;
  for (lien_graphique_elem b : before) {
    if (b.update_deplacements(steps, nb_steps, transitions, nb_transitions, few) == 1) {
      replace_number(branches_, i, b);
      update_double_trait();
      lissage_simple_trait();
      changed = 1;
    }
    ++i;
  }
  lissage_simple_trait();
  return changed;
}

void lien_graphique::update_deplacements(long x, long y) {
  const int few = branches_.size() <= 2 ? 1 : 0;
  const std::list<lien_graphique_elem> before = branches_;
  int i = 1;
  for (lien_graphique_elem b : before) {
    if (b.update_deplacements(x, y, few) == 1) {
      replace_number(branches_, i, b);
      update_double_trait();
      lissage_simple_trait();
    }
    ++i;
  }
}

void lien_graphique::update_deplacements_souslien(int i, int seg, long x, long y) {
  if (i < 1 || i > nombre_sousliens()) return;
  lien_graphique_elem b = read_number(branches_, i);
  if (b.update_deplacements(seg, x, y) != 1) return;
  replace_number(branches_, i, b);
  update_double_trait();
  lissage_simple_trait();
}

// ---------------------------------------------------------------------------
// tpen_fichier

void tpen_fichier::update_deplacements_liens() {
  for (lien_graphique& l : table_liens)
    l.update_deplacements(table_etapes.data(), nbr_etapes(), table_transitions.data(),
                          nbr_transitions());
}
