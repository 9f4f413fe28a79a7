#include "gt_test_util.h"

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
    capture_stderr errors;
    outcome.status = parser.parse(log, explain);
    outcome.errors = errors.text();
  }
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
