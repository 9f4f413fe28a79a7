// Helpers of the grafcet tests: reading a chart from a text.
#ifndef TOVK_TESTS_GRAFCET_GT_TEST_UTIL_H
#define TOVK_TESTS_GRAFCET_GT_TEST_UTIL_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grafcet/parse_gt.h"

// What one parse gave: its status, the chart (null when the header was not
// reached), the scanner's echo and the trace written into the log, and the
// messages written on the error stream.
struct parse_outcome {
  int status = -1;
  std::unique_ptr<tpen_fichier> chart;
  std::string log;
  std::string errors;
};

parse_outcome parse_chart(const std::string& text, int explain = 0);

// The chart's dump, as put() writes it into the log.
std::string dump_of(const tpen_fichier& chart);

// The tokens of a text: (code, token text) pairs up to the end, and the echo.
std::vector<std::pair<int, std::string>> scan(const std::string& text, std::string* echo = nullptr);

// The text of a file of the examples folder.
std::string example_text(const std::string& file_name);

// The names of the example charts (the .gt files of the examples folder).
std::vector<std::string> example_files();

#endif
