// The equation forest of the equational mode.
//
//   Bddexpression      one Boolean equation: a left member, one BDD variable,
//                      equals a right member, a BDD of the same manager; with
//                      its name, the indices of the variables it reads
//                      (dependances), a weight, an early date, a user type
//                      and an optional definition text
//   Bddexpressionwood  the forest: at most one equation per variable index
//                      of one manager, the readers of every variable, the
//                      late date of every variable and a level count
//
// An equation registers itself in its forest from its constructors; the
// forest owns the equations it holds (and, unless shared, its manager).
//
// Sources, by area:
//   Bddexpression.cpp             equation model, copies, dependencies, setters
//   Bddexpression_shannon.cpp     Shannon expansion of one equation
//   Bddexpression_text.cpp        debug texts of one equation
//   Bddexpressionwood.cpp         forest life cycle, growth, registration, forgetting
//   Bddexpressionwood_lookup.cpp  lookups by index, bdd, name and rank
//   Bddexpressionwood_dump.cpp    the forest dump and statistics
//   Bddexpressionwood_dates.cpp   dates, loop detection, loop breaking, sorts
//   Bddexpressionwood_reduce.cpp  critical paths, constants, wires and locals
//   Bddexpression_put_doc.cpp     documentation text and netlist of equations
//   Bddexpression_put_blif.cpp    BLIF tables of equations
//   Bddexpression_put_c.cpp       C and Arduino statements of equations
//   Bddexpression_put_vhdl.cpp    VHDL statements and process of equations
//   Bddexpression_put_esterel.cpp Esterel statements and trees of equations
//   Bddexpression_pelnor.cpp      compiled Pelnor tables and dependency records
//
// A limit that the original design ends the process on (the 2^29-slot
// arrays, a variable substituted into its own equation) is kept as the
// forest's failure value instead: the forest stops the operation, records
// the message with status 1, and the caller reports it.
#ifndef TOVK_EQUATIONS_BDDEXPRESSION_H
#define TOVK_EQUATIONS_BDDEXPRESSION_H

#include <iosfwd>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "bdd/bdd_index_support.h"
#include "bdd/bddpp.h"

class Bddexpressionwood;
class equation_nodes;

// A fatal condition met by the forest: status 0 while nothing went wrong,
// else the exit status (1) and the message the run must report.
struct forest_failure {
  int status = 0;
  std::string message;
  bool failed() const { return status != 0; }
};

// ---------------------------------------------------------------------------
// One equation

class Bddexpression {
 public:
  // Registering constructors: with a forest, the equation var = exp is
  // concrete, computes its dependencies, is held by the forest under its
  // variable's index (replacing an earlier one) and the late date is stored
  // afterwards.  Without a forest: a standalone abstract equation.
  Bddexpression(std::string name, Bddexpressionwood* w, bdd v, bdd e, long early, long late);
  Bddexpression(std::string name, Bddexpressionwood* w, bdd v, bdd e, long early, long late,
                int user_type);
  // Abstract (e dropped) unless def is empty.
  Bddexpression(std::string name, Bddexpressionwood* w, bdd v, bdd e, std::string def, long early,
                long late, int user_type);
  // Named after the manager's name of v.
  Bddexpression(Bddexpressionwood* w, bdd v, bdd e, long early, long late);
  // Abstract equations on the variable of creation id `id`.
  Bddexpression(long id, Bddexpressionwood* w, std::set<long>* readers_of, std::set<long>* deps,
                long early, long late);
  Bddexpression(long id, Bddexpressionwood* w, std::set<long>* readers_of, std::set<long>* deps,
                std::string def, long early, long late);
  Bddexpression(long id, Bddexpressionwood* w, std::set<long>& deps, std::string def, long early,
                long late);

  // Not registered.
  Bddexpression();
  explicit Bddexpression(Bddexpressionwood* w);

  // Copy into forest w (translated into w's manager), not registered.
  Bddexpression(Bddexpressionwood* w, Bddexpression& src);
  Bddexpression(const Bddexpression& src);
  Bddexpression(Bddexpression& src);
  // Copy of an equation of `from` into `to`, registered in `to`.
  Bddexpression(Bddexpressionwood* from, Bddexpressionwood* to, Bddexpression& src);
  Bddexpression& operator=(const Bddexpression& src);
  Bddexpression& operator=(Bddexpression& src);
  ~Bddexpression();

  // Dependencies: the support of exp as variable indices (concrete only).
  void internal_build_dependances();
  void internal_build_dependances(bddpp_manager* m);
  // Grows the forest to its manager's variable count first.
  void build_normal_dependances();

  // Right member setters; the forest's readers follow.
  void setBddExp(bdd b, long early, long late);
  void setBddExp(bdd b);
  void setBddExp(bddpp_manager* m, bdd b);
  void setBddVar(bddpp_manager* m, bdd v);
  void setBddexpressionwood(Bddexpressionwood* w);
  void append_or_exp(bdd b);
  void append_and_exp(bdd b);
  void append_not_exp();
  void add_specific_var_dependance(long v);
  void setLateDate(long late);
  // The late date its forest holds for its variable; 0 without a forest
  // or a variable that the forest covers.
  long getLateDate() const;

  std::string my_bddname() const;
  std::set<long> set_of_index_used_variables() const;
  std::set<long> set_of_var_dependances() const { return dependances; }
  void setExpDef(const std::string& s);
  std::string getExpDef() const { return exp_def; }
  void setAbstraction(int a) { abstraction = a; }
  int getAbstraction() const { return abstraction; }
  int getUserType() const { return user_type; }
  void setUserType(int t) { user_type = t; }
  long getW() const { return W; }
  void setW(long w) { W = w; }

  // Splits the equation on the variable of index v into
  //   this = if v then y1 else y0,  y1 = exp[v=1],  y0 = exp[v=0]
  // over two new variables named name+"_"+V and name+"_not"+V (a suffix
  // "_<k>" is added while the manager already knows a name); a and b are
  // the indices of y1 and y0, or -3 when nothing was done.
  void Shannon_expand(long v, long& a, long& b);

  // "<name> " then the text of operator<< from the left member on.
  std::string debug_in_string() const;

  // ----- Writers of the equation for the target files, without a line end
  // after their last text.  They write nothing when the forest has no
  // manager or a member is not set.  The netlist forms write one line per
  // BDD node of the right member that `nodes` has not seen yet (the nodes a
  // file has written so far, see equation_nodes.h); without `nodes`, every
  // node of the right member.
  void put_basic_doc(std::ostream& os, int method) const;
  void put_doc(std::ostream& os, const std::string& node_prefix,
               equation_nodes* nodes = nullptr) const;
  void put_blif(std::ostream& os, const std::string& node_prefix,
                equation_nodes* nodes = nullptr) const;
  void put_c(std::ostream& os, const std::string& node_array,
             const std::list<std::string>& outputs, const std::string& prefix,
             const std::string& suffix, equation_nodes* nodes = nullptr) const;
  void put_c(std::ostream& os, const std::string& node_array,
             const std::list<std::string>& outputs) const;
  // mask: by variable index, 1 for a level output, else a pulse output.
  void put_ino_grafcet(std::ostream& os, const std::string& node_array,
                       const std::list<std::string>& outputs, const std::string& prefix,
                       const std::string& suffix, const int* mask,
                       equation_nodes* nodes = nullptr) const;
  void put_vhdl(std::ostream& os, const std::string& node_array,
                const std::list<std::string>& outputs, equation_nodes* nodes = nullptr) const;
  void put_esterel(std::ostream& os, int method) const;
  void put_tree(std::ostream& os) const;

  // ----- Emitters of one equation for the library targets; each writes
  // nothing when the forest has no manager or a member is unset, and no
  // line end after its last text unless said otherwise.
  // C# (Bddexpression_csharp.cpp): a netlist over node_array, one element
  // per BDD node; indent 0 gives two blanks, n > 0 n blanks, n < 0 none.
  void put_csharp(std::ostream& os, const std::string& node_array, int indent);
  void put_csharp(std::ostream& os, const std::string& node_array);
  void put_csharp(std::ostream& os, const std::string& node_array, const std::string& prefix,
                  const std::string& suffix, int indent);
  void put_csharp(std::ostream& os, const std::string& node_array, const std::string& prefix,
                  const std::string& suffix);
  // One assignment between elements of node_array by variable position.
  void put_cat(std::ostream& os, const std::string& node_array, int method);
  // Lustre (Bddexpression_lustre.cpp).
  void put_lustre(std::ostream& os, const std::string& node_array);
  void put_lustre_arrayless(std::ostream& os, const std::string& node_array);
  void Lustre_writing_node_used(int* used);
  void put_lustre_compatibilite(std::ostream& os, int method);
  // SystemC and LaTeX texts (Bddexpression_sop_texts.cpp).
  void put_systemc(std::ostream& os, int method);
  void put_latex(std::ostream& os, int method);
  // Compiled Pelnor entries (Bddexpression_pelnor.cpp), the variables
  // written by their entry in `numbering` (indexed by variable position).
  // 0.3.0: the dates on one line, then the right member as a product table
  // (it ends with a line end).  2.0.4: "early late n:" then the print
  // number of the right member's root in the forest's node list and its
  // sign, or -3,-3 when the right member is unset.  put_pnc: the 2.0.4
  // entry then ",(" and the numbers of the variables read, each followed by
  // a blank, and ")".
  void put_pnc_0_3_0(std::ostream& os, long* numbering, int method) const;
  void put_pnc_2_0_4(std::ostream& os, long* numbering) const;
  void put_pnc(std::ostream& os, long* numbering) const;

  Bddexpressionwood* getWood() const { return wood; }
  const std::string& getName() const { return name; }
  const bdd& getVar() const { return var; }
  const bdd& getExp() const { return exp; }
  const std::set<long>& getDependances() const { return dependances; }
  long getEarly() const { return early_date; }
  void setEarly(long e) { early_date = e; }

  friend bool operator==(const Bddexpression& a, const Bddexpression& b);
  friend bool operator!=(const Bddexpression& a, const Bddexpression& b);
  friend std::ostream& operator<<(std::ostream& os, const Bddexpression& e);
  friend class Bddexpressionwood;

 private:
  void copy_from(Bddexpressionwood* w, bddpp_manager* source_manager, const Bddexpression& src);
  void init_fields(const std::string& n, Bddexpressionwood* w, long early, int type);
  void register_concrete(bdd v, bdd e, long late);
  void register_abstract(long id, std::set<long>* readers_of, long late);
  void store_late(long late);
  // Steps shared by setBddExp(b) and the append forms.
  void replace_right_member(const bdd& b);
  bool needs_wood(const char* operation) const;

  Bddexpressionwood* wood;
  std::string name;
  bdd var;
  int abstraction;
  std::string exp_def;
  bdd exp;
  long W;
  std::set<long> dependances;
  long early_date;
  int user_type;
};

bool operator==(const Bddexpression& a, const Bddexpression& b);
bool operator!=(const Bddexpression& a, const Bddexpression& b);
std::ostream& operator<<(std::ostream& os, const Bddexpression& e);

// Writes, for i in 0..n-1, the name of variable i, ":", levels[i] and " ",
// then a line end, on the standard output.
void affiche_level(long n, bddpp_manager* m, long* levels);

// `wanted`, or wanted + "_1", "_2", ... : the first name that the manager
// does not know yet, so that a new variable is always one of its own.
std::string fresh_var_name(const bddpp_manager& m, const std::string& wanted);

// ---------------------------------------------------------------------------
// The forest

class Bddexpressionwood {
 public:
  Bddexpressionwood();
  explicit Bddexpressionwood(bddpp_manager* m);
  explicit Bddexpressionwood(Bddexpressionwood* w);
  Bddexpressionwood(const Bddexpressionwood& w);
  Bddexpressionwood(Bddexpressionwood& w);
  Bddexpressionwood& operator=(const Bddexpressionwood& w);
  Bddexpressionwood& operator=(Bddexpressionwood& w);
  ~Bddexpressionwood();

  // ----- Variables created through the forest
  bdd New_var_last(const std::string& name);
  long Index_new_var_last(const std::string& name);
  bdd New_var_before_by_bdd(bdd v, const std::string& name);
  bdd New_var_before_by_index(long i, const std::string& name);
  bdd New_var_after_by_bdd(bdd v, const std::string& name);
  bdd New_var_after_by_index(long i, const std::string& name);

  // ----- Growth and registration
  void update_bdd_vars();
  void update_bdd_vars(long nouv_index);
  void update_nb_level(long level) { nb_level = level; }
  void learn_expression(Bddexpression* e);
  void learn_abstract_expression(Bddexpression* e, std::set<long>* readers_of);
  void forget_expression_by_bddid(long v);
  void absolute_forget_expression_by_bddid(long v);
  void internal_global_build_dependances();
  long Bdd_if_index(bdd f) const;
  bddpp_manager* my_bdd_manager() const { return manager; }

  // ----- Lookups and accessors
  Bddexpression* exp_by_index(long i) const;
  Bddexpression* exp_by_bdd(bdd f) const;
  Bddexpression* exp_by_bddname(const std::string& text) const;
  Bddexpression* exp_by_name(const std::string& text) const;
  long Index_exp_by_name(const std::string& text) const;
  std::string Bddname_exp_by_index(long i) const;
  std::string Name_exp_by_index(long i) const;
  std::string Bddname_exp_by_bdd(bdd f) const;
  std::string Name_exp_by_bdd(bdd f) const;
  // The n-th equation (from 0) in ascending index order.
  Bddexpression* exp(long n) const;
  long exp_number() const { return static_cast<long>(exp_ids.size()); }
  long Nb_bdd_vars() const { return nb_bdd_vars; }
  long Nb_level() const { return nb_level; }
  Bddexpression** Exp_table() const { return exp_table; }
  // The indices that hold an equation, ascending.
  const std::set<long>& Exp_ids() const { return exp_ids; }
  const std::set<long>& Readers(long v) const { return readers[v]; }
  long Late_date(long v) const { return late_dates[v]; }
  std::set<long> Set_of_index_used_variables() const;
  void append_not_expression(long i);

  // ----- Emitters of all equations in earliest-date order, one line end
  // after each (Bddexpressionwood_emitters.cpp); the node netlists clear
  // every node mark first and write nothing without a manager.
  void Put_cat(std::ostream& os, const std::string& prefix, int method);
  void Put_lustre(std::ostream& os, const std::string& prefix);
  void Put_lustre_arrayless(std::ostream& os, const std::string& prefix);
  // Zeroes used[0..n-1], then flags the nodes the Lustre netlists define.
  void Lustre_writing_node_used(int n, int* used);
  // Four blanks before each equation.
  void Put_systemc(std::ostream& os, int method);
  // An itemize list, one "\item " per equation.
  void Put_latex(std::ostream& os, int method);
  void Put_csharp(std::ostream& os, const std::string& node_array);
  void Put_csharp(std::ostream& os, const std::string& node_array, int level);
  void Put_csharp(std::ostream& os, const std::string& node_array, const std::string& prefix,
                  const std::string& suffix);
  void Put_csharp(std::ostream& os, const std::string& node_array, const std::string& prefix,
                  const std::string& suffix, int level);
  // Writes "a faire" on the error stream; nothing else.
  void delete_prefixe_names(const std::string& prefix);

  // ----- Pelnor forms under a renumbering `recode` by variable index
  // (Bddexpression_pelnor.cpp).  The compiled tables walk the equations in
  // ascending index order and leave out those whose entry is -1 (announced
  // in a comment when `comments` is not 0); the 2.0.4 and current forms
  // first write the node list of the written right members, then
  // "expressions:".  Put_pna writes one dependency record per variable of
  // non-negative entry, its dependency lists limited to `kept`; the int
  // plays no part.  The second form ends every record with the name and
  // the variable's number, the first with its definition text, if any.
  void Put_pnc_0_3_0(std::ostream& os, long* recode, int method, int comments);
  void Put_pnc_2_0_4(std::ostream& os, long* recode, int comments);
  void Put_pnc(std::ostream& os, long* recode, int comments);
  void Put_pna(std::ostream& os, long* recode, std::set<long>& kept, int);
  void Put_pna(std::ostream& os, long* recode, std::set<long>& kept, int, std::string name);

  // ----- Dump and statistics
  void stat(std::ostream& os) const;
  void coherence_dependances_check(std::ostream& os) const;
  void stat_early_dep(std::ostream& os, long v);
  void internal_stat_early_dep(std::ostream& os, long v, int depth, std::list<long>* visited);
  friend std::ostream& operator<<(std::ostream& os, const Bddexpressionwood& w);

  // ----- Dates, loops, sorts
  long compute_dates();
  long compute_dates(std::list<long>& ids);
  void early_propagation(long v, long d);
  void late_propagation(long v, long d);
  std::list<long> loop_detection();
  std::set<long> loop_breaking(std::set<long> S, int& ok);
  // The number of equations that loop breaking never lets the forest pass
  // (100,000 unless set): a round that would go beyond stops the breaking
  // with ok = 0 and loop_breaking_limit_reached() true.
  void set_loop_breaking_limit(long n) { breaking_limit = n; }
  long loop_breaking_limit() const { return breaking_limit; }
  bool loop_breaking_limit_reached() const { return limit_reached; }
  // The text that reports that stop.
  std::string loop_breaking_limit_message() const;
  std::list<long> earliest_sort() const;
  std::list<long> latest_sort() const;

  // ----- Writers of every equation, in earliest-date order, each followed
  // by a line end (see the equation's writers).  The netlist forms write
  // every BDD node once per call, or once for all the calls that share
  // `nodes`.
  void Put_basic_doc(std::ostream& os, int method) const;
  void Put_doc(std::ostream& os, const std::string& node_prefix) const;
  void Put_blif(std::ostream& os, const std::string& node_prefix) const;
  // Only the equations whose mask entry (by variable index) is 1; an empty
  // line for the others.
  void Put_blif(std::ostream& os, const std::string& node_prefix, const int* mask) const;
  void Put_esterel(std::ostream& os, int method) const;
  void Put_c(std::ostream& os, const std::string& node_array,
             const std::list<std::string>& outputs) const;
  void Put_c(std::ostream& os, const std::string& node_array,
             const std::list<std::string>& outputs, const std::string& prefix,
             const std::string& suffix, equation_nodes* nodes = nullptr) const;
  // The number of node array elements that Put_c and Put_ino_grafcet write
  // when they number the nodes densely on their own: known before the
  // writing, the array is declared first and the equations written straight
  // to their file.
  long C_node_count() const;
  void Put_ino_grafcet(std::ostream& os, const std::string& node_array,
                       const std::list<std::string>& outputs, const std::string& prefix,
                       const std::string& suffix, const int* mask,
                       equation_nodes* nodes = nullptr) const;
  // The clocked process (reset, input sampling on the rising edge, outputs
  // and registers on the falling edge), "-- actualisation", then the
  // equations.
  void Put_vhdl(std::ostream& os, const std::string& node_array,
                const std::list<std::string>& inputs, const std::list<std::string>& outputs,
                const std::list<std::string>& reset_lines,
                const std::list<std::string>& clock_lines,
                equation_nodes* nodes = nullptr) const;

  // ----- Dependency closures and critical paths (queries: the forest is
  // left as it was).  A walk goes no deeper than the variable count: there
  // it has gone round a causality loop, and it writes a warning for each
  // index it would have gone on to.  The critical paths are the largest
  // sums of weights along the chains that such a walk follows (round a loop
  // until that depth).
  std::set<long> down_dependances(long v, long depth, std::set<long>& seen);
  std::set<long> up_dependances(long v, long depth, std::set<long>& seen);
  long down_critical_path(long v, long depth, long w);
  long up_critical_path(long v, long depth, long w);

  // ----- Reductions.  The equations at the indices of kept_indices survive
  // a propagation whatever their user type.
  void constants_propagation();
  void constants_propagation(std::list<int>& kept_types);
  void constants_propagation(std::list<int>& kept_types, const std::set<long>& kept_indices);
  void reduce_expressions(bdd care);
  void reduce_expressions(bdd care, std::list<int>& kept_types);
  void reduce_expressions(bdd care, std::list<int>& kept_types,
                          const std::set<long>& kept_indices);
  void reduce_expressions_when_var_forgotten_by_exist_op(long v);
  void reduce_expressions_when_var_forgotten_by_exist_op(long v,
                                                         const std::set<long>& kept_indices);
  void reduce_expressions_when_var_forgotten_by_forall_op(long v);
  void reduce_expressions_when_var_forgotten_by_forall_op(long v,
                                                          const std::set<long>& kept_indices);
  bdd reduce_proposition_by_assertion();
  long reduce_proposition_by_variable();
  int global_tautology();

  // ----- Instances and cleaning
  void Include_wood_instance(Bddexpressionwood& other, std::string& instance);
  void clean(std::set<long>& keep);
  void clean(std::list<long>& keep);

  // ----- Wires and locals
  void suppress_wires();
  void suppress_wires(std::list<int>& kept_types);
  void suppress_locals();
  void suppress_locals(std::list<int>& kept_types);
  void suppress_local(long v);
  // Substitutes v's equation into its readers; a self-dependence is
  // returned (and recorded) as a failure and changes nothing.
  forest_failure useless_local(long v);

  // A fatal condition met so far (status 0 when none).
  const forest_failure& failure() const { return failure_; }

  int shared_manager = 0;

 private:
  friend class Bddexpression;

  void size_arrays(long n, const char* limit_owner);
  bool grow_length_to(long n, const char* limit_owner);
  void release_arrays();
  void allocate_arrays();
  bool forget_index_checked(long v);
  void copy_from(const Bddexpressionwood& w);
  void ids_insert(long i);
  void ids_erase(long i);
  bool has_equation(long i) const { return i >= 0 && i < nb_bdd_vars && exp_table[i]; }
  void substitute(Bddexpression* into, const Bddexpression* e);
  void self_dependence_message(std::ostream& os, long v) const;
  void remove_local(long i);
  std::vector<std::vector<long>> causality_loops(const std::list<long>& L) const;
  // f with the variable of index v set to value (1 or 0).
  bdd cofactor(const bdd& f, long v, int value);
  // Replaces every assigned right member by rewrite(right member), keeping
  // the readers in step with the used variables.
  template <class Rewrite>
  void rewrite_expressions(Rewrite rewrite);
  struct chain_figures {
    long best, links;
    bool looped;
  };
  template <class Next>
  chain_figures chain_below(long start, Next next);
  template <class Next>
  long limited_chain_below(long start, long depth, Next next, const char* warning);
  template <class Bracket>
  void write_pna(std::ostream& os, long* recode, std::set<long>& kept, Bracket bracket);

  bddpp_manager* manager = nullptr;
  std::set<long> exp_ids;
  long nb_bdd_vars = 0;
  long length = 1;
  Bddexpression** exp_table = nullptr;
  std::set<long>* readers = nullptr;
  long* late_dates = nullptr;
  long nb_level = 0;

  forest_failure failure_;
  bool limit_reached = false;
  long breaking_limit = 100000;
  std::vector<int> split_literals;  // all 2 (free) between the calls of cofactor()
  // Whether a variable of the manager may have moved since the dependencies
  // were last recomputed on a growth (another forest of the manager placed
  // one before it), as far as the variables up to `checked_vars` tell.
  bool positions_moved = false;
  long checked_vars = 0;
  void note_moved_positions(long n);
  mutable std::vector<long> rank_cache;  // exp_ids as a vector, for exp(n)
  mutable bool rank_cache_valid = false;
};

std::ostream& operator<<(std::ostream& os, const Bddexpressionwood& w);

// The set of recode[s] for every s of S.
std::set<long> set_reencoding(const std::set<long>& S, long* recode);

// ----- PERT dating of a collection of equations
long PERT(Bddexpressionwood* w);
int learn_upstream_dependance(long nv, long* dates, Bddexpression& e, int* loop);
int learn_downstream_dependance(long nv, long* dates, Bddexpression& e, int* loop);
long normalise_min_min(long n, long* a, long* b);
long PERT_original_version(long n, Bddexpression** eqs);
long PERT_original_version(long n, Bddexpression* eqs);

#endif
