// BuDDy's C interface, for the benchmark and the oracle tests.
//
// BuDDy's C++ header defines a class `bdd`, as this system does, and compiles
// some of its members into the library: two classes of one name in one
// program would have their inline members merged by the linker.  So the
// C++ class is renamed while the header is read, and only the C functions on
// node numbers (`BDD`, an int) are used, through the counted holder below.
// Never include this header together with "bdd/bddpp.h".
#ifndef TOVK_BENCH_BUDDY_C_API_H
#define TOVK_BENCH_BUDDY_C_API_H

#define bdd buddy_cpp_bdd_unused
#include <bdd.h>
#undef bdd
#undef bdd_ithvar
#undef bddtrue
#undef bddfalse

// A BuDDy node number holding one reference.
class buddy_ref {
 public:
  buddy_ref() : root_(0) {}  // the constant false
  explicit buddy_ref(BDD root) : root_(root) { bdd_addref(root_); }
  buddy_ref(const buddy_ref& other) : root_(other.root_) { bdd_addref(root_); }
  buddy_ref& operator=(const buddy_ref& other) {
    bdd_addref(other.root_);
    bdd_delref(root_);
    root_ = other.root_;
    return *this;
  }
  ~buddy_ref() { bdd_delref(root_); }

  BDD root() const { return root_; }
  static buddy_ref constant(bool value) { return buddy_ref(value ? 1 : 0); }
  static buddy_ref variable(int v) { return buddy_ref(bdd_ithvar(v)); }

  buddy_ref operator&(const buddy_ref& g) const { return buddy_ref(bdd_apply(root_, g.root_, bddop_and)); }
  buddy_ref operator|(const buddy_ref& g) const { return buddy_ref(bdd_apply(root_, g.root_, bddop_or)); }
  buddy_ref operator^(const buddy_ref& g) const { return buddy_ref(bdd_apply(root_, g.root_, bddop_xor)); }
  buddy_ref implies(const buddy_ref& g) const { return buddy_ref(bdd_apply(root_, g.root_, bddop_imp)); }
  buddy_ref operator!() const { return buddy_ref(bdd_not(root_)); }

 private:
  BDD root_;
};

#endif
