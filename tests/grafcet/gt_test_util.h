// Helpers of the grafcet tests: reading a chart from a text.
#ifndef TOVK_TESTS_GRAFCET_GT_TEST_UTIL_H
#define TOVK_TESTS_GRAFCET_GT_TEST_UTIL_H

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "grafcet/parse_gt.h"
#include "tests/support/capture_stderr.h"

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

// What the call wrote on the error stream.
template <class F>
std::string errors_of(F call) {
  capture_stderr capture;
  call();
  return capture.text();
}

// The chart of an example file, read without a message.
std::unique_ptr<tpen_fichier> read_example(const std::string& file_name);

// The positions 0 .. count - 1.
std::set<int> positions_below(int count);

// What put_gt wrote for the chart (with the given selection, all of it by
// default), and the chart read back from it.
struct written_chart {
  bool written = false;  // put_gt's result
  std::string text;      // the file
  std::string errors;    // what put_gt wrote on the error stream
  parse_outcome read;    // the file read back
};
written_chart write_and_read(const tpen_fichier& chart, const std::string& module,
                             const std::set<int>* steps = nullptr,
                             const std::set<int>* transitions = nullptr);

#endif
