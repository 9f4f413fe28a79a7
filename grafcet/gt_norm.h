// The Grafcet chart model: declarations, actions, steps, transitions, the
// graphic links of the drawing, and the chart `tpen_fichier` that holds them
// all in tables.
//
// Every record is a plain value type (deep copies, no virtual function).
// Steps, transitions, inputs, outputs, links and assertions are referred to
// everywhere by their 0-based position in the chart's tables, which is their
// order in the .gt file.
//
// The chart's tables are std::vector: the count of a table is its size
// (`nbr_etapes()` is `table_etapes.size()`), so a count can never disagree
// with the table it counts.  An empty table plays the part of an absent one.
#ifndef TOVK_GRAFCET_GT_NORM_H
#define TOVK_GRAFCET_GT_NORM_H

#include <cstdint>
#include <initializer_list>
#include <list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "utils/list_templates.h"

class tpen_fichier;

// ---------------------------------------------------------------------------
// One declared input or output: its type word ("bool" or "event" in a chart
// read from a .gt text; not checked here) and its name.
class gt_declaration_variables {
 public:
  gt_declaration_variables();  // "?" and "?"
  gt_declaration_variables(const std::string* type_word, const std::string* name);
  gt_declaration_variables(const std::string& type_word, const std::string* name);

  std::string typev() const { return type_word_; }
  std::string nom() const { return name_; }

  bool operator==(const gt_declaration_variables& other) const;
  bool operator!=(const gt_declaration_variables& other) const;

  // .gt text: "\"name\": type".
  void put_gt(std::ostream& out) const;

 private:
  std::string type_word_;
  std::string name_;
};

// "name : type", no line end.
std::ostream& operator<<(std::ostream& out, const gt_declaration_variables& d);

// ---------------------------------------------------------------------------
// One action of a step.  Qualifier codes: 1 N, 2 R, 3 S, 4 P, 5 L, 6 D, 7 SD,
// 8 DS, 9 SL, 10 VIDE (no qualifier, the default).  The output position is
// the 0-based rank of the driven output in the chart's output table, -1 for
// none; the condition is a Boolean expression text, "1" meaning always.
class tpen_action {
 public:
  tpen_action();  // code 10, output -1, condition "1"
  // Note the argument order: output position first, then the qualifier.
  tpen_action(int output_position, int qualifier, const std::string& condition);
  tpen_action(int output_position, int qualifier, const std::string* condition);

  int mon_qualificatif() const { return qualificatif_; }
  int mon_ident() const { return ident_output_; }
  std::string ma_condition() const { return condition_; }

  // The qualifier's word ("N", ..., "VIDE"); "" for an unknown code.
  std::string convert_qualificatif() const;

  bool operator==(const tpen_action& other) const;
  bool operator!=(const tpen_action& other) const;

  // .gt text: "output \"WORD\" : \"condition\"" (the chart is not read).
  void put_gt(std::ostream& out, const tpen_fichier& chart) const;

 private:
  int32_t qualificatif_;
  int32_t ident_output_;
  std::string condition_;
};

// "output code condition" (the code in decimal, not its word), no line end.
std::ostream& operator<<(std::ostream& out, const tpen_action& a);

// ---------------------------------------------------------------------------
// Step kind codes; the words are the .gt kind keywords without their colon.
enum {
  etape_IS = 1,
  etape_NS = 2,
  etape_MS = 3,
  etape_BMS = 4,
  etape_EMS = 5,
  etape_ES = 6,
  etape_EIS = 7,
  etape_SES = 8,
  etape_SEIS = 9
};

// One step.  Its name is the decimal text of the number the chart gives it.
// `transitions_amont` holds the positions of the transitions that lead into
// the step (it is in their TO: list), `transitions_aval` those that leave it
// (it is in their FR: list).
class tpen_etape {
 public:
  tpen_etape();  // kind NS, at (0, 0), name "", nothing linked
  // The name is the number read as an unsigned 32-bit value (7 -> "7").
  // A null action list gives a step without actions.
  tpen_etape(int kind, int number, int x, int y, const std::list<tpen_action>* actions);

  int mon_type() const { return type_; }
  int mon_xpos() const { return xpos_; }
  int mon_ypos() const { return ypos_; }
  std::string mon_nom() const { return nom_; }

  // The kind's word ("IS", "NS", ...); "" for an unknown code.
  std::string convert_type() const;

  // Equal only when kind, position, name, action lists (in order) and both
  // sets are equal.
  bool operator!=(const tpen_etape& other) const;

  // Renumbers the outputs of the actions after outputs were removed or
  // reordered: table[old] is the new position, or negative for a removed
  // output.  Actions on a removed output, or on a position outside the
  // table's `table_size` entries, are dropped; the others keep their order.
  void update_outputs_ident(const int* table, int table_size);

  // .gt text: "KIND: name x y " and its Action: section, without the last
  // line end.
  void put_gt(std::ostream& out, const tpen_fichier& chart) const;

  std::list<tpen_action> actions;
  std::set<int> transitions_amont;
  std::set<int> transitions_aval;

 private:
  int32_t type_;
  int32_t xpos_;
  int32_t ypos_;
  std::string nom_;
};

// "KIND name x y " and, when the step has actions, "table des actions:", a
// line end and ": output \"code\" : \"condition\"" per action (no line end).
std::ostream& operator<<(std::ostream& out, const tpen_etape& e);

// ---------------------------------------------------------------------------
// One transition.  The number is the label written in the chart, never an
// index.  `etapes_amont` holds the positions of its upstream steps (FR:),
// `etapes_aval` those of its downstream steps (TO:).
class tpen_transition {
 public:
  tpen_transition();  // receptivity "", at (0, 0), number 0
  tpen_transition(int x, int y, int number);

  std::string ma_receptivite() const { return receptivite_; }
  void ma_receptivite(const std::string& receptivity) { receptivite_ = receptivity; }
  int mon_xpos() const { return xpos_; }
  void mon_xpos(int x) { xpos_ = x; }
  int mon_ypos() const { return ypos_; }
  void mon_ypos(int y) { ypos_ = y; }
  int mon_numero_grafcet() const { return numero_; }
  void mon_numero_grafcet(int number) { numero_ = number; }

  // .gt text: "number x y FR: (..) TO: (..)  : \"receptivity\"", with the
  // step positions as stored.
  void put_gt(std::ostream& out, const tpen_fichier& chart) const;
  // The same with the step positions renumbered among the written steps
  // (keep[k] is 1 for a written step): a reference to a step that is not
  // written is left out.
  void put_gt_with_supp_steps(std::ostream& out, const std::vector<int>& keep,
                              const tpen_fichier& chart) const;
  // The position of step k among the written steps: the number of written
  // steps before it.  A k outside `keep` writes two error lines and is
  // returned unchanged.
  int renum_conserv_step(int k, const std::vector<int>& keep) const;

  std::set<int> etapes_amont;
  std::set<int> etapes_aval;

 private:
  std::string receptivite_;
  int32_t xpos_;
  int32_t ypos_;
  int32_t numero_;
};

// ---------------------------------------------------------------------------
// A polyline of the drawing: coordinates x1, y1, x2, y2, ... in drawing
// units (20 per grid unit).  Coordinates are addressed from 1.
class tpe_graphique {
 public:
  tpe_graphique() {}
  explicit tpe_graphique(const std::list<long>* coords);
  tpe_graphique(std::initializer_list<long> coords) : coords_(coords) {}

  void add(long coordinate) { coords_.push_back(coordinate); }
  const std::list<long>& my_coords() const { return coords_; }
  int nb_coords() const { return static_cast<int>(coords_.size()); }

  // Each is 0 when the polyline has no such coordinate.
  long first_x() const;
  long first_y() const;
  long last_x() const;  // the coordinate before the last one
  long last_y() const;  // the last coordinate

  bool operator==(const tpe_graphique& other) const { return coords_ == other.coords_; }
  bool operator!=(const tpe_graphique& other) const { return !(*this == other); }

  // --- Following moves (direction dir: 2 to, 3 from) ----------------------
  // Coordinates 1 and 3 (the x of the first two points) become x.
  void update_first_x_and_co(long x);
  // The first y becomes y and the next horizontal segment is kept 10 clear
  // of it, on the side given by dir; the end point is never moved.
  void update_first_y_and_co(long y, int dir);
  // The x of the last two points become x.
  void update_last_x_and_co(long x);
  // The last y becomes y and the previous horizontal segment is kept 20
  // clear of it; the start point on the bar is never moved.
  void update_last_y_and_co(long y, int dir);
  // Moves segment seg (from point seg to point seg + 1, from 1) to column x
  // when vertical, to height y when horizontal and clear of the branch's end
  // (end_y, end_kind, dir).  0 when nothing could or had to move.
  int update_segment(int seg, long x, long y, long end_y, int end_kind, int dir);

  // .gt text: "Line: c1 c2 ... EndLine:".
  void put_gt(std::ostream& out) const;

 private:
  // Coordinate `position` (from 1), 0 when absent; setting an absent one
  // does nothing.
  long coord(int position) const;
  void set_coord(int position, long value);

  std::list<long> coords_;
};

// "(x1, y1, ...)" and a line end.
std::ostream& operator<<(std::ostream& out, const tpe_graphique& g);

// Branch end kinds and directions of a link branch.
enum { lien_vers_etape = 0, lien_vers_transition = 1 };
enum { sens_to = 2, sens_from = 3 };

// One branch of a graphic link: the step (end kind 0) or transition (end kind
// 1) at its end, given by its position in the chart's tables, the direction
// of the flow (2: from the bar to the step or transition, 3: into the bar)
// and its polyline, which starts on the bar and ends at the step or
// transition.
class lien_graphique_elem {
 public:
  lien_graphique_elem();  // step end, direction 3, identifier -1, no line
  lien_graphique_elem(int end_kind, int direction, int identifier, const tpe_graphique* line);

  int type_of_link() const { return type_; }
  int sens_of_link() const { return sens_; }
  int mon_identifiant() const { return ident_; }

  tpe_graphique& my_line() { return ligne_; }
  const tpe_graphique& my_line() const { return ligne_; }
  int line_nb_coords() const { return ligne_.nb_coords(); }
  long first_x() const { return ligne_.first_x(); }
  long first_y() const { return ligne_.first_y(); }
  long last_x() const { return ligne_.last_x(); }
  long last_y() const { return ligne_.last_y(); }

  void change_sens(int direction) { sens_ = direction; }
  void change_line(const tpe_graphique& line) { ligne_ = line; }

  bool operator==(const lien_graphique_elem& other) const;
  bool operator!=(const lien_graphique_elem& other) const { return !(*this == other); }

  // After element k of kind e (0 steps, 1 transitions) left its table.
  void decrement_identification(int e, int k);

  // --- Following moves (few: 1 when the link has at most two branches) ---
  void update_last_x(long x);
  // Moves the end to height y, re-routing the branch by a detour when its
  // end passes to the other side of the bar, and straight again when back.
  void update_last_y(long y, int few);
  void update_first_x(long x);
  void update_first_y(long y);
  // Follows the branch's step or transition; 1 when the branch changed.
  int update_deplacements(const tpen_etape* steps, int nb_steps, const tpen_transition* transitions,
                          int nb_transitions, int few);
  // Follows a bar moved to height y (x is not used); 1 when it changed.
  int update_deplacements(long x, long y, int few);
  // Moves segment seg of the polyline; the result of update_segment.
  int update_deplacements(int seg, long x, long y);

  // .gt text: "IdentS: id Line: ... EndLine:" (IdentT: for a transition).
  void put_gt(std::ostream& out) const;

 private:
  int32_t type_;
  int32_t sens_;
  int32_t ident_;
  tpe_graphique ligne_;
};

// "to step: 3 : (...)" and the polyline's line end; "from ..." for any
// direction other than 2, "transition" for any end kind other than 0.
std::ostream& operator<<(std::ostream& out, const lien_graphique_elem& b);

// ---------------------------------------------------------------------------
// A graphic link: the double bar of a convergence (kind 1, steps join into a
// transition) or of a divergence (kind 0), with one branch per step or
// transition meeting it.  x is the bar's centre, y its height, width its
// length, in drawing units.
class lien_graphique {
 public:
  lien_graphique();  // convergence, no branch, bar at 0 of width 0
  // Sets each branch's direction from the kind, recomputes the bar and
  // smooths a two-branch link into a vertical passage.
  lien_graphique(int kind, const std::list<lien_graphique_elem>* branches);

  int suisje_convergence() const { return kind_; }
  int mon_x() const { return x_; }
  int mon_y() const { return y_; }
  int ma_largeur() const { return largeur_; }
  std::list<lien_graphique_elem>& ma_liste_liens_elem() { return branches_; }
  const std::list<lien_graphique_elem>& ma_liste_liens_elem() const { return branches_; }
  int nombre_sousliens() const { return static_cast<int>(branches_.size()); }

  // The bar spans the first x of the branches; its height is the first y of
  // the last transition branch.
  void update_double_trait();
  // A link of exactly two branches forming a vertical passage becomes a
  // point bar half way between their ends.
  void lissage_simple_trait();

  // The identifier of the last transition branch of a convergence
  // (trans_aval) or a divergence (trans_amont); -1 otherwise.
  int trans_aval() const;
  int trans_amont() const;

  // --- Editing: arcs of the chart drawn as branches -------------------------
  // Grid positions (20 drawing units each).  The link becomes or stays a
  // convergence (resp. divergence) and gets a routed branch for the step.
  void add_etape_transition_sublink(int s, int sx, int sy, int t, int tx, int ty);
  void add_transition_etape_sublink(int t, int tx, int ty, int s, int sx, int sy);
  // Removes the step's branches when this link is the convergence into t
  // (resp. the divergence out of t); a lone remaining branch goes too.
  void sup_etape_transition_sublink(int s, int t);
  void sup_transition_etape_sublink(int t, int s);
  // After element k of kind e left its table: later identifiers move down.
  void decrement_identification(int e, int k);

  // --- Following moves -----------------------------------------------------
  // Every branch follows its step or transition; the bar is recomputed and
  // smoothed.  1 when a branch changed.
  int update_deplacements(const tpen_etape* steps, int nb_steps, const tpen_transition* transitions,
                          int nb_transitions);
  // Every branch follows the bar moved to height y.
  void update_deplacements(long x, long y);
  // Branch i (from 1) moves its segment seg.
  void update_deplacements_souslien(int i, int seg, long x, long y);

  // .gt text: "BeginLink: Conv:" (or "Div:"), one line per branch, "EndLink:".
  void put_gt(std::ostream& out) const;

  bool operator==(const lien_graphique& other) const;
  bool operator!=(const lien_graphique& other) const { return !(*this == other); }

 private:
  int last_transition_branch() const;

  int32_t kind_;
  int32_t x_;
  int32_t y_;
  int32_t largeur_;
  std::list<lien_graphique_elem> branches_;
};

// "x y width CONVERGENCE  (branch, branch)" (DIVERGENCE for kind 0).
std::ostream& operator<<(std::ostream& out, const lien_graphique& l);

// ---------------------------------------------------------------------------
// A transition as read from the .gt text, before its step lists are turned
// into the chart's position sets.
class tpe_transition {
 public:
  tpe_transition();
  tpe_transition(int number, int x, int y, const std::list<int>* fr, const std::list<int>* to,
                 const std::string* receptivity);

  int mon_numero() const { return numero_; }
  std::string ma_receptivite() const { return receptivite_; }
  int mon_xpos() const { return xpos_; }
  int mon_ypos() const { return ypos_; }
  const std::list<int>& ma_liste_FR() const { return FR_; }
  const std::list<int>& ma_liste_TO() const { return TO_; }

  bool operator!=(const tpe_transition& other) const;

 private:
  int32_t numero_;
  int32_t xpos_;
  int32_t ypos_;
  std::string receptivite_;
  std::list<int> FR_;
  std::list<int> TO_;
};

// "number receptivity x y (FR...) (TO...)" and a line end.
std::ostream& operator<<(std::ostream& out, const tpe_transition& t);

// A step position of a transition's FR: or TO: list that names no step:
// the arc was dropped when the links were built.
struct tpen_arc_ignore {
  int transition;    // the transition's position
  bool liste_FR;     // true for the FR: list, false for TO:
  int position;      // the position written
};

// ---------------------------------------------------------------------------
// The chart.
//
// Misuse of a query by position (a position outside its table) writes two
// lines on std::cerr and returns a neutral value; nothing here ever reads
// outside a table.
class tpen_fichier {
 public:
  tpen_fichier();  // the empty chart
  // Reading constructor (the parser's header rule): module name and the
  // input and output declarations, in file order.
  tpen_fichier(const std::string* name, const std::list<gt_declaration_variables>* inputs,
               const std::list<gt_declaration_variables>* outputs);

  // The chart is never copied as a whole; the encoded chart copies the
  // tables through the accessors.
  tpen_fichier(const tpen_fichier&) = delete;
  tpen_fichier& operator=(const tpen_fichier&) = delete;

  // --- Building from a parse --------------------------------------------
  void parse_etapes(const std::list<tpen_etape>* steps);
  // Assertions, then transitions with their step links, then graphic links.
  void parse_body(const std::list<tpe_transition>* transitions,
                  const std::list<lien_graphique>* links,
                  const std::list<std::string>* assertions);
  void normalise_table_transitions(const std::list<tpe_transition>* transitions);
  // Fills both sides of the step/transition links from the FR: and TO:
  // lists; a step position outside the step table is dropped, and recorded
  // in arcs_ignores().
  void normalise_liens_etape_transition(const std::list<tpe_transition>* transitions);
  // The arcs dropped by the last building of the links, in file order.
  const std::vector<tpen_arc_ignore>& arcs_ignores() const { return arcs_ignores_; }

  // --- Whole tables and counts ------------------------------------------
  std::string mon_nom_module() const { return nom_module; }
  int nbr_assertions() const { return static_cast<int>(table_assertions.size()); }
  const std::vector<std::string>& ma_table_assertions_textuelle() const { return table_assertions; }
  int nbr_etapes() const { return static_cast<int>(table_etapes.size()); }
  const std::vector<tpen_etape>& ma_table_etapes() const { return table_etapes; }
  int nbr_transitions() const { return static_cast<int>(table_transitions.size()); }
  const std::vector<tpen_transition>& ma_table_transitions() const { return table_transitions; }
  int nbr_inputs() const { return static_cast<int>(table_inputs.size()); }
  const std::vector<gt_declaration_variables>& ma_table_inputs() const { return table_inputs; }
  int nbr_outputs() const { return static_cast<int>(table_outputs.size()); }
  const std::vector<gt_declaration_variables>& ma_table_outputs() const { return table_outputs; }
  int nbr_liens() const { return static_cast<int>(table_liens.size()); }
  const std::vector<lien_graphique>& ma_table_liens() const { return table_liens; }

  // --- Items by position (misuse message and neutral value outside) ------
  std::string nom_input(int i) const;                // "?"
  std::string type_input(int i) const;               // "?"
  std::string nom_output(int i) const;               // "?"
  std::string type_output(int i) const;              // "?"
  std::string nom_etape(int i) const;                // ""
  int num_grafcet_transition(int t) const;           // -1
  std::string receptivite_transition(int t) const;   // ""
  int nbr_actions(int s) const;                      // 0
  int ident_output(int s, int k) const;              // 0
  std::string cond_action(int s, int k) const;       // "" (bad step), "1" (bad action)

  // --- Other lookups (no message) ----------------------------------------
  std::string assertion_textuelle(int i) const;      // "1" outside the table
  int ident_etape(const std::string& name) const;    // first step so named, -1
  int ident_output(const char* name) const;          // first output so named, -1
  bool etape_initiale(int s) const;                  // kind IS, EIS or SEIS

  // --- Step and transition sets -------------------------------------------
  std::set<int> ens_ident_etapes() const;
  std::set<int> ens_ident_transitions() const;
  std::set<int> ens_ident_pre_transition(int t) const;
  std::set<int> ens_ident_post_transition(int t) const;
  std::set<int> ens_ident_pre_ens_transitions(std::set<int> T) const;
  std::set<int> ens_ident_post_ens_transitions(std::set<int> T) const;
  // The steps that no transition outside T has upstream (resp. downstream).
  std::set<int> ens_ident_pre_tilde_ens_transitions(std::set<int> T) const;
  std::set<int> ens_ident_post_tilde_ens_transitions(std::set<int> T) const;
  std::set<int> ens_ident_pre_etape(int s) const;
  std::set<int> ens_ident_post_etape(int s) const;
  std::set<int> ens_ident_pre_ens_etapes(std::set<int> S) const;
  std::set<int> ens_ident_post_ens_etapes(std::set<int> S) const;
  // The transitions sharing an upstream step with t (t included).
  std::set<int> ens_ident_post_pre_transitions(int t) const;

  // --- Inputs and outputs by type or qualifier ----------------------------
  int nombre_input_bool() const;
  int nombre_input_ev() const;
  std::set<std::string> ens_entrees(std::string type_word) const;
  std::list<std::string> liste_outputs_impulsionnelles() const;  // "event" outputs
  std::set<int> ens_ident_outputs_impuls() const;                // "event" outputs
  std::set<int> ens_ident_outputs_cont() const;                  // "bool" outputs
  std::set<int> ens_ident_outputs_impuls_etape(int s) const;     // P actions of s
  std::set<int> ens_ident_outputs_cont_etape(int s) const;       // N actions of s
  std::set<int> ens_ident_outputs_cont_ens_etapes(std::set<int> S) const;

  // BDD variable indices of the internal conditions and events.
  std::set<int> ens_var_internes() const;

  // --- Chart checks ---------------------------------------------------------
  bool verif_existence_etape_initiale() const;
  // The label of the first step kind other than IS and NS, or "".
  std::string verif_traitement_tout_type_etape_tovk() const;
  // The name of the first step with a namesake further on, or "".
  std::string verif_noms_identiques_etapes() const;
  // The first action, in step order then action order, whose output
  // position names no declared output: its step's position and the output
  // position; false when every action names a declared output.
  bool verif_sorties_des_actions(int& step, int& output) const;

  // Whether a text is a well-formed expression over the chart's inputs, the
  // constants, tick and the step variables X, RE and FE.
  bool expression_valide(std::string expression) const;

  // --- Dump and export ---------------------------------------------------------
  // The readable dump of the whole chart written into the .log.
  void put(std::ostream& out) const;
  // Declares for each step a "bool" output EXPORTED_ZX<name> (N action) and
  // an "event" output EXPORTED_RE<name> (P action).
  void export_etapes();
  // The first declared output whose name export_etapes() would give again,
  // or "".
  std::string verif_noms_exports_etapes() const;

  // --- Editing -----------------------------------------------------------------
  void add_fin_etape(const tpen_etape& e);
  void add_fin_transition(const tpen_transition& t);
  void add_fin_action(const tpen_action& a);  // not done: one line on cerr
  // Arcs between step s and transition t, kept on both sides and drawn in
  // the graphic links.  Adding an arc that exists changes nothing.
  void add_etape_transition_link(int s, int t);
  void add_transition_etape_link(int t, int s);
  void sup_etape_transition_link(int s, int t);
  void sup_transition_etape_link(int t, int s);
  // Removes a step (a transition) with its arcs; later positions move down.
  void sup_etape(int s);
  void sup_transition(int t);
  void sup_action(int num);  // not done: one line on cerr
  void sup_lien(int k);      // not done: one line on cerr
  int identification_numero_etape_max() const;
  int identification_numero_transition_max() const;

  // Every graphic link follows the steps and transitions it meets.
  void update_deplacements_liens();

  // --- Writing ---------------------------------------------------------------
  // Writes the chart as .gt text into `file`, with `module` as its name and
  // only the steps and transitions whose positions are in the two sets;
  // positions are renumbered among the written ones, and references and
  // link branches to what is not written are left out.  A chart that would
  // not read back the same (a text that cannot be a .gt string, a negative
  // number, ...) is refused before the file is opened.  false, with a
  // message on cerr, when nothing or not all could be written.
  bool put_gt(const std::string& file, const std::string& module, const std::set<int>& steps,
              const std::set<int>& transitions) const;

  // Draws the chart on one A4 PostScript page in the file name + ".ps"
  // (the first text is not read); a is the side of a step square in mm.
  // false, with a message on cerr, when the file could not be written.
  bool put_postscripts(const std::string& first, const std::string& name, float a) const;
  // The extent of the chart in grid units.
  int largueur_max() const;
  int hauteur_max() const;

 protected:
  // The encoded chart (derived class) reads and fills these directly.
  std::vector<std::string> table_assertions;
  std::vector<gt_declaration_variables> table_inputs;
  std::vector<gt_declaration_variables> table_outputs;
  std::string nom_module;
  std::set<int> conditions_externes;
  std::set<int> evenements_externes;
  std::set<int> conditions_internes;
  std::set<int> evenements_internes;
  std::vector<tpen_etape> table_etapes;
  std::vector<tpen_transition> table_transitions;
  std::vector<lien_graphique> table_liens;

 private:
  std::vector<tpen_arc_ignore> arcs_ignores_;

  bool etape_valide(int s) const { return s >= 0 && s < nbr_etapes(); }
  bool transition_valide(int t) const { return t >= 0 && t < nbr_transitions(); }
  // The positions of the outputs whose type word is `type_word`.
  std::set<int> outputs_of_type(const std::string& type_word) const;
  // The output positions of the actions of step s with that qualifier.
  std::set<int> outputs_of_qualifier(int s, int qualifier) const;
  void put_declarations(std::ostream& out, const char* title,
                        const std::vector<gt_declaration_variables>& table) const;
};

#endif
