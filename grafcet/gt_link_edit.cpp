// Editing the graphic links with the chart: a routed branch for each arc
// added between a step and a transition, branches removed with their arcs,
// and identifiers renumbered when a step or a transition leaves its table.
//
// Positions are given in grid units and drawn in drawing units, 20 per grid
// unit; a transition branch meets the bar 10 away from its transition, and
// a step on the far side of the bar is reached by a detour one grid unit
// around it.
#include "grafcet/gt_norm.h"

namespace {

const long kGrid = 20;
const long kBarOffset = 10;

}  // namespace

void lien_graphique_elem::decrement_identification(int e, int k) {
  if (type_ == e && ident_ > k) --ident_;
}

void lien_graphique::decrement_identification(int e, int k) {
  for (lien_graphique_elem& b : branches_) b.decrement_identification(e, k);
}

void lien_graphique::add_etape_transition_sublink(int s, int sx, int sy, int t, int tx, int ty) {
  kind_ = 1;
  const long step_x = kGrid * sx, step_y = kGrid * sy, trans_x = kGrid * tx;
  if (branches_.empty()) {
    y_ = static_cast<int32_t>(kGrid * ty - kBarOffset);
    const tpe_graphique line = tpe_graphique{trans_x, y_, trans_x, kGrid * ty};
    branches_.push_back(lien_graphique_elem(lien_vers_transition, sens_to, t, &line));
  }
  const long y = y_;
  tpe_graphique line;
  if (y >= step_y) {
    line = tpe_graphique{step_x, y, step_x, step_y};
  } else if (branches_.size() == 1) {
    // The first step branch starts at the transition's column.
    const long m = kGrid * (tx + 1 < sx ? sx - 1 : tx - 1);
    line = tpe_graphique{trans_x, y, trans_x, y - kBarOffset, m, y - kBarOffset, m, step_y + kGrid,
                     step_x, step_y + kGrid, step_x, step_y};
  } else {
    line = tpe_graphique{step_x, y, step_x, y - kBarOffset, step_x - kGrid, y - kBarOffset,
                     step_x - kGrid, step_y + kGrid, step_x, step_y + kGrid, step_x, step_y};
  }
  branches_.push_back(lien_graphique_elem(lien_vers_etape, sens_from, s, &line));
  update_double_trait();
}

void lien_graphique::add_transition_etape_sublink(int t, int tx, int ty, int s, int sx, int sy) {
  kind_ = 0;
  const long step_x = kGrid * sx, step_y = kGrid * sy, trans_x = kGrid * tx;
  if (branches_.empty()) {
    y_ = static_cast<int32_t>(kGrid * ty + kBarOffset);
    const tpe_graphique line = tpe_graphique{trans_x, y_, trans_x, kGrid * ty};
    branches_.push_back(lien_graphique_elem(lien_vers_transition, sens_from, t, &line));
  }
  const long y = y_;
  tpe_graphique line;
  if (y <= step_y) {
    line = tpe_graphique{step_x, y, step_x, step_y};
  } else if (branches_.size() == 1) {
    const long m = kGrid * (tx + 1 < sx ? sx - 1 : tx - 1);
    line = tpe_graphique{trans_x, y, trans_x, y + kBarOffset, m, y + kBarOffset, m, step_y - kGrid,
                     step_x, step_y - kGrid, step_x, step_y};
  } else {
    line = tpe_graphique{step_x, y, step_x, y + kBarOffset, step_x - kGrid, y + kBarOffset,
                     step_x - kGrid, step_y - kGrid, step_x, step_y - kGrid, step_x, step_y};
  }
  branches_.push_back(lien_graphique_elem(lien_vers_etape, sens_to, s, &line));
  update_double_trait();
}

namespace {

// Leaves out the step branches of step s.  A single branch left over is
// dropped too, and then the bar stays where it was (false); otherwise the
// bar must be recomputed (true).
bool remove_step_branches(std::list<lien_graphique_elem>& branches, int s) {
  branches.remove_if([s](const lien_graphique_elem& b) {
    return b.type_of_link() == lien_vers_etape && b.mon_identifiant() == s;
  });
  if (branches.size() != 1) return true;
  branches.clear();
  return false;
}

}  // namespace

void lien_graphique::sup_etape_transition_sublink(int s, int t) {
  if (kind_ != 1 || trans_aval() != t) return;
  if (remove_step_branches(branches_, s)) update_double_trait();
}

void lien_graphique::sup_transition_etape_sublink(int t, int s) {
  if (kind_ != 0 || trans_amont() != t) return;
  if (remove_step_branches(branches_, s)) update_double_trait();
}
