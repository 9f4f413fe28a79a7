// The results and the pending work of the PFI computation.
//
// `trans_instantanee` is one instantaneous evolution: from which situation
// to which situation, under which input condition, and under which condition
// each output is emitted on the way.
//
// `tpe_contexte` is the first-in first-out queue of the contexts that the
// computation set aside when it split the input space.
#ifndef TOVK_COMPILER_TOVK_EVOLUTION_H
#define TOVK_COMPILER_TOVK_EVOLUTION_H

#include <algorithm>
#include <cstddef>
#include <list>
#include <ostream>
#include <set>
#include <vector>

#include "compiler/tovk_index_set.h"
#include "compiler/tovk_valuation.h"

class trans_instantanee {
 public:
  // Both situations empty, no chart, a null condition, no emission.
  trans_instantanee();
  // With a chart f: the condition cond, and one emission condition per
  // output of f copied from actions[0 .. nbr_outputs()-1].  Without a chart:
  // a null condition and no emission conditions.
  trans_instantanee(std::set<int> initiale, std::set<int> finale, const bdd* actions, bdd cond,
                    tpen_BDD_fichier* f);
  // Obsolete: warns on the error stream, then evolves from {i} to {j}.
  trans_instantanee(int i, int j, const bdd* actions, bdd cond, tpen_BDD_fichier* f);
  trans_instantanee(const trans_instantanee& e) = default;
  trans_instantanee(trans_instantanee&& e) noexcept = default;
  // Copies everything; assigning an evolution without chart writes a "bad
  // initialisation" line and leaves a null condition and no emissions.
  trans_instantanee& operator=(const trans_instantanee& e);
  ~trans_instantanee() = default;

  // Becomes what the constructor makes of (initiale, the members of finale,
  // actions, cond, f), f a chart, reusing the room of its two situations:
  // their tree nodes are refilled rather than freed and allocated again.
  void reprend(const std::set<int>& initiale, const index_set& finale, const bdd* actions,
               const bdd& cond, tpen_BDD_fichier* f);

  std::set<int> situation_initiale;
  std::set<int> situation_finale;
  std::vector<bdd> cond_actions;  // by output position; empty without chart
  bdd condition;                  // on the inputs
  tpen_BDD_fichier* fichier;      // not owned
};

// Two evolutions are the same element when their two situations and their
// chart are equal; conditions are not compared.
bool operator!=(const trans_instantanee& a, const trans_instantanee& b);

// "[ initial: {..}, final:{..}, cond: <text> cond actions : 0--> <text> ...]"
// and a line end.  The evolution must have a chart.
std::ostream& operator<<(std::ostream& os, const trans_instantanee& e);

// A first-in first-out queue kept as a ring of slots: the queue is
// `count` slots from `head` on.  A slot popped keeps its room, which the
// next push into it reuses, so that a computation that pushes and pops many
// items allocates for the longest queue only.
template <class Slot>
class slot_ring {
 public:
  // The slot at the back of the queue, for the caller to fill: the room of
  // a slot popped earlier, or, when every slot is queued, a new one at the
  // end of the ring, made by `make`.
  template <class Make>
  Slot& push(Make make)
  {
    if (count == slots.size()) {
      // Full: the ring is unrolled so that the new slot goes at its end.
      std::rotate(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(head), slots.end());
      head = 0;
      slots.push_back(make());
      ++count;
      return slots.back();
    }
    Slot& slot = slots[(head + count) % slots.size()];
    ++count;
    return slot;
  }
  // The front slot, taken out of the queue; it stays as it is until a push
  // reuses it.  The queue must not be empty.
  Slot& pop()
  {
    Slot& front = slots[head];
    head = (head + 1) % slots.size();
    --count;
    return front;
  }
  bool empty() const { return count == 0; }
  // Every slot taken out of the queue; their room is kept.
  void clear()
  {
    head = 0;
    count = 0;
  }
  // Every slot gone with its room.
  void release()
  {
    slots.clear();
    clear();
  }

 private:
  std::vector<Slot> slots;
  std::size_t head = 0;
  std::size_t count = 0;
};

class tpe_contexte {
 public:
  // What a computation derives from a context's own sets, queued with it so
  // that a popped context need not derive it again: the steps whose rising
  // edge is in Ecp (entered) and in Eca (unentered), and, when
  // `absent_known`, the edge variables that Tcnf leaves absent.
  struct derived_sets {
    index_set entered, unentered, absent;
    bool absent_known = false;
    // Where the context holds the assertions besides its literals, and a
    // computation follows them: the cube of its literals, and of those on
    // the inputs of the assertions.
    bdd literals, assertion_literals;
  };

  tpe_contexte() = default;

  // Copies of the arguments at the back of the queue.
  void push(const std::set<int>& X, const std::set<int>& Ecp, const std::set<int>& Eca,
            const std::set<int>& Tcf, const std::set<int>& Tcnf, const valuateur& V);
  // The same over bit sets (steps, edge variables, transitions by position),
  // with the sets derived from them; the queued valuation is handed back,
  // valid until the next push or pop, so that it can be constrained in its
  // place.
  valuateur& push_bits(const index_set& X, const index_set& Ecp, const index_set& Eca,
                       const index_set& Tcf, const index_set& Tcnf, const valuateur& V,
                       const derived_sets& derived);
  // The front context into the arguments (the valuation comes back with
  // every value unknown), then removed.  The queue must not be empty.
  void pop(std::set<int>& X, std::set<int>& Ecp, std::set<int>& Eca, std::set<int>& Tcf,
           std::set<int>& Tcnf, valuateur& V);
  void pop_bits(index_set& X, index_set& Ecp, index_set& Eca, index_set& Tcf,
                index_set& Tcnf, valuateur& V, derived_sets& derived);
  bool empty() const { return slots.empty(); }
  // Every context removed; the room is kept.
  void clear() { slots.clear(); }

 private:
  struct context {
    index_set X, Ecp, Eca, Tcf, Tcnf;
    valuateur V;
    derived_sets derived;
  };
  slot_ring<context> slots;
};

#endif
