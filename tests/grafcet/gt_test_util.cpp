/*
 * Runs the grafcet scanner and parser over in-memory texts and keeps what each run produced:
 * status, chart, log and error-stream text. parse_chart is the core: its lexer echoes into the
 * same log the parser traces into, so one string holds both. The example helpers and
 * write_and_read build on it; write_and_read writes a chart with put_gt into a scratch directory
 * and parses the file back only when put_gt reported success.
 */
#include "gt_test_util.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/capture_stderr.h"
#include "tests/support/files.h"

parse_outcome parse_chart(const std::string& text, int explain) {
  parse_outcome outcome;
  std::istringstream in(text);
  std::ostringstream log;
  gtFlexLexer lexer(&in, &log);
  class_gt_parser parser;
  parser.lexer = &lexer;
  {
    // The capture lasts only for this block, so the error text is taken while the capture still
    // holds the stream.
    capture_stderr errors;
    outcome.status = parser.parse(log, explain);
    outcome.errors = errors.text();
  }
  // The outcome takes ownership of whatever pointer the parser left in result, a null one
  // included.
  outcome.chart.reset(parser.result);
  outcome.log = log.str();
  return outcome;
}

std::string dump_of(const tpen_fichier& chart) {
  std::ostringstream out;
  chart.put(out);
  return out.str();
}

std::vector<std::pair<int, std::string>> scan(const std::string& text, std::string* echo) {
  std::istringstream in(text);
  std::ostringstream out;
  gtFlexLexer lexer(&in, &out);
  std::vector<std::pair<int, std::string>> tokens;
  while (int code = lexer.yylex()) tokens.emplace_back(code, lexer.YYText());
  if (echo) *echo = out.str();
  return tokens;
}

std::string example_text(const std::string& file_name) {
  return read_file(std::string(TOVK_EXAMPLES_DIR) + "/" + file_name);
}

std::vector<std::string> example_files() { return files_ending_with(TOVK_EXAMPLES_DIR, ".gt"); }

std::unique_ptr<tpen_fichier> read_example(const std::string& file_name) {
  parse_outcome p = parse_chart(example_text(file_name));
  // These expectations do not stop the test, so the chart is returned even after a failure and
  // callers still have to check it.
  EXPECT_EQ(p.status, 0) << file_name << ": " << p.errors;
  EXPECT_EQ(p.errors, "") << file_name;
  EXPECT_EQ(p.log, "") << file_name << ": stray characters echoed";
  return std::move(p.chart);
}

std::set<int> positions_below(int count) {
  std::set<int> positions;
  for (int i = 0; i < count; ++i) positions.insert(i);
  return positions;
}

written_chart write_and_read(const tpen_fichier& chart, const std::string& module,
                             const std::set<int>* steps, const std::set<int>* transitions) {
  // Both full sets are built first so that a null selection stands for every step or every
  // transition.
  const std::set<int> all_steps = positions_below(chart.nbr_etapes());
  const std::set<int> all_transitions = positions_below(chart.nbr_transitions());
  scratch_dir dir;
  written_chart w;
  {
    capture_stderr errors;
    w.written = chart.put_gt(dir.file("chart.gt"), module, steps ? *steps : all_steps,
                             transitions ? *transitions : all_transitions);
    w.errors = errors.text();
  }
  w.text = dir.read("chart.gt");
  // A refused write leaves read at its defaults: status -1 and no chart.
  if (w.written) w.read = parse_chart(w.text);
  return w;
}
