// The faults that stop an operation of the engine (see bdd_errors.h).
#include "bdd/bdd_errors.h"

#include <sstream>

#include "utils/run_error.h"

// Every fault ends here: the text becomes the run's internal error and is thrown, so none of these
// functions returns to its caller.
void bdd_fault(const std::string& text) { throw run_error::internal(text); }

void bdd_null_operand(const char* operation) {
  bdd_fault(std::string("ERROR: call bddpp_manager::") + operation + "() with null reference");
}

void bdd_foreign_operand(const char* operation, const bdd& f) {
  // The lines and the streamed handle are gathered into one string so that a single throw carries
  // the whole message.
  std::ostringstream text;
  text << "ERROR in bddpp_manager::" << operation << "():\n"
       << "   bdd : " << f << ", is not allocated or associated with a bad BDD manager...";
  bdd_fault(text.str());
}
