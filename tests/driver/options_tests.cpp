// The command line read in-process: base names, option words, file names.
#include "driver/tovk_options.h"
#include "driver/tovk_targets.h"
#include "utils/mode_flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One expectation: a command-line argument and the name base_name_of must give for it.
struct base_name_case {
  const char* argument;
  const char* base;
};

// The name is cut at the first ".gt" of its file-name component that ends
// it or comes before another extension.
TEST(BaseName, CutAtTheFirstGtExtensionOfTheFileNameOnly)
{
  // Cases cover repeated and trailing extensions, look-alikes such as .gtx and .gt_b that stay, an
  // option-like word, directory parts containing .gt, and a %s passed through unchanged.
  const base_name_case cases[] = {
      {"x", "x"},
      {"x.gt", "x"},
      {"x.gt.old", "x"},
      {"x.gt.gt", "x"},
      {"a.gtx", "a.gtx"},
      {"foo.gtx.gt", "foo.gtx"},
      {"foo.gtx.gt.old", "foo.gtx"},
      {"a.gt_b", "a.gt_b"},
      {"x.gt.", "x"},
      {".gt", ""},
      {"-sc", "-sc"},
      {"p.gtk/d.gt", "p.gtk/d"},  // a directory holding ".gt" is kept whole
      {"p.gtk/d", "p.gtk/d"},
      {"a.gt/b.gt/c.gtx", "a.gt/b.gt/c.gtx"},
      {"dir/.gt", "dir/"},
      {"/abs/x.gt", "/abs/x"},
      {"x%s.gt", "x%s"},
  };
  // Streaming the argument names the failing case in the report.
  for (const base_name_case& c : cases) EXPECT_EQ(base_name_of(c.argument), c.base) << c.argument;
}

TEST(RunFiles, FourteenNamesFromOneBase)
{
  // Collects the .gt and .log names plus each file and header name the standard target rows give;
  // a null extension adds nothing.
  const run_files f = make_run_files("d/x");
  std::vector<std::string> names = {f.gt, f.log};
  for (const target_row& row : standard_targets()) {
    if (row.extension) names.push_back(target_file(f, row.extension));
    if (row.header_extension) names.push_back(target_file(f, row.header_extension));
  }
  // Sorting both lists makes the check ignore target order while still catching extra or repeated
  // names.
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"d/x.gt",  "d/x.log", "d/x.sc",   "d/x.qd", "d/x.lus",
                                             "d/x.strl", "d/x.blif", "d/x.pn", "d/x.fba", "d/x.c",
                                             "d/x.h",   "d/x.ino", "d/x.vhd",  "d/x.doc"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

// Reads a command line after resetting the flags, as the entry point does.
command_line read(std::vector<std::string> words)
{
  // The mode flags are shared globals, so resetting keeps flags from an earlier read out of this
  // one.
  reset_mode_flags();
  // The program name goes first, in the place argv[0] takes.
  words.insert(words.begin(), "tovk");
  std::vector<const char*> argv;
  // The pointers refer to strings in words, which lives until the call below returns.
  for (const std::string& w : words) argv.push_back(w.c_str());
  return read_command_line(static_cast<int>(argv.size()), argv.data());
}

// One option word and the single flag it should set.
struct flag_case {
  const char* word;
  int* flag;
};

TEST(OptionWords, EachWordSetsItsFlagAndNoOther)
{
  // All twenty flags, so each case can check that the nineteen others stay 0.
  int* const all_flags[] = {&show_mode,  &explain_mode, &equ_mode,     &optimisation_mode,
                            &noarrange_mode, &step_mode, &simul_mode,  &separate_mode,
                            &internal_mode, &sc_mode,   &qud_mode,     &lustre_mode,
                            &esterel_mode, &blif_mode,  &pn_mode,      &c_mode,
                            &ino_mode,   &vhdl_mode,    &altera_mode,  &doc_mode};
  const flag_case cases[] = {
      {"-separe", &separate_mode}, {"-simul", &simul_mode},      {"-explain", &explain_mode},
      {"-show", &show_mode},       {"-noarrange", &noarrange_mode}, {"-step", &step_mode},
      {"-equational", &equ_mode},  {"-sc", &sc_mode},            {"-qud", &qud_mode},
      {"-lustre", &lustre_mode},   {"-esterel", &esterel_mode},  {"-blif", &blif_mode},
      {"-pn", &pn_mode},           {"-intern", &internal_mode},  {"-c", &c_mode},
      {"-ino", &ino_mode},         {"-vhdl", &vhdl_mode},        {"-doc", &doc_mode},
  };
  for (const flag_case& c : cases) {
    const command_line line = read({"x", c.word});
    ASSERT_EQ(line.what, command_line::compile) << c.word;
    // For -c, c_mode is 1 and the others are 0, noarrange_mode and optimisation_mode included,
    // since settle_optimisation_flags is not called here.
    for (int* flag : all_flags) EXPECT_EQ(*flag, flag == c.flag ? 1 : 0) << c.word;
  }
}

TEST(OptionWords, AlteraSelectsVhdlAndItsVariant)
{
  // One word sets two flags.
  read({"x", "-altera"});
  EXPECT_EQ(vhdl_mode, 1);
  EXPECT_EQ(altera_mode, 1);
  // After a fresh read with -vhdl, altera_mode is 0: the variant comes only from -altera.
  read({"x", "-vhdl"});
  EXPECT_EQ(altera_mode, 0);
}

TEST(OptionWords, LastLevelWinsAndLevelZeroMeansNoReordering)
{
  // With -O2 then -O0 the later level stands, and settling turns level 0 into noarrange_mode=1.
  read({"x", "-O2", "-O0"});
  settle_optimisation_flags();
  EXPECT_EQ(optimisation_mode, 0);
  EXPECT_EQ(noarrange_mode, 1);

  read({"x", "-O0", "-O2"});
  settle_optimisation_flags();
  EXPECT_EQ(optimisation_mode, 2);
  EXPECT_EQ(noarrange_mode, 0);

  // Level 1 keeps reordering on; a repeated -c is accepted and c_mode stays 1.
  read({"x", "-O1", "-c", "-c"});
  settle_optimisation_flags();
  EXPECT_EQ(optimisation_mode, 1);
  EXPECT_EQ(c_mode, 1);
  EXPECT_EQ(noarrange_mode, 0);

  // With no level word, settling still gives noarrange_mode=1, as with -O0.
  read({"x"});
  settle_optimisation_flags();
  EXPECT_EQ(noarrange_mode, 1);
}

TEST(CommandLine, FirstArgumentCommandsAndChart)
{
  // No argument opens the window; -h or -v in first place decide the command whatever follows,
  // even an unknown word.
  EXPECT_EQ(read({}).what, command_line::open_window);
  EXPECT_EQ(read({"-h", "-nonsense"}).what, command_line::usage);
  EXPECT_EQ(read({"-v", "x"}).what, command_line::version);

  // In first place -sc is a chart name, not an option, so sc_mode stays 0.
  const command_line chart = read({"-sc"});  // a chart named -sc
  EXPECT_EQ(chart.what, command_line::compile);
  EXPECT_EQ(chart.base_name, "-sc");
  EXPECT_EQ(sc_mode, 0);
}

TEST(CommandLine, FirstUnknownWordIsReported)
{
  // After a chart name, -h and -v count as unknown, as do wrong case, an unsupported level, the
  // empty word, a word without a dash and one with a trailing space.
  const char* const unknown[] = {"-h", "-v", "-EXPLAIN", "-O3", "", "sc", "-c "};
  for (const char* word : unknown) {
    // The word under test comes before -nonsense, so the first unknown word must be the one
    // reported.
    const command_line line = read({"x.gt", "-c", word, "-nonsense"});
    EXPECT_EQ(line.what, command_line::bad_option) << word;
    EXPECT_EQ(line.bad_word, word);
  }
  // For the empty word the two quote marks come out adjacent, and the message ends with a blank
  // line.
  EXPECT_EQ(unknown_option_message(""),
            "`' option inconnue: tapez tovk -h pour en connaitre la liste\n\n");
}

}  // namespace
