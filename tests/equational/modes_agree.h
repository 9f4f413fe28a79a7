// Which charts the equational mode and the default mode must compile to
// the same behaviour: no assertion, receptivities and action conditions
// over the inputs and the step activities only, N actions on bool outputs
// and P actions on event outputs.
#ifndef TOVK_TESTS_EQUATIONAL_MODES_AGREE_H
#define TOVK_TESTS_EQUATIONAL_MODES_AGREE_H

#include <memory>
#include <string>

#include "compiler/tovk_encoded_chart.h"

// The chart of a .gt file, parsed (a parse failure fails the test).
std::unique_ptr<tpen_fichier> read_chart(const std::string& path);
// The chart of a .gt text, parsed likewise.
std::unique_ptr<tpen_fichier> chart_of_text(const std::string& text);

bool modes_must_agree(tpen_BDD_fichier& chart);

#endif
