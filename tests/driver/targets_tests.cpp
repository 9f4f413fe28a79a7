// Target dispatch in-process, over the fixed table and over tables of
// recording writers.
#include "driver/tovk_options.h"
#include "driver/tovk_targets.h"
#include "tests/support/process.h"
#include "utils/mode_flags.h"
#include "utils/run_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

TEST(StandardTargets, FixedOrderOfGeneration)
{
  struct expected_row {
    const char* word;
    const int* flag;
    const char* extension;
    const char* header;
    equational_handling equational;
  };
  const expected_row expected[] = {
      {"-sc", &sc_mode, ".sc", nullptr, equational_handling::refuse},
      {"-qud", &qud_mode, ".qd", nullptr, equational_handling::write},
      {"-esterel", &esterel_mode, ".strl", nullptr, equational_handling::write},
      {"-lustre", &lustre_mode, ".lus", nullptr, equational_handling::write},
      {"-blif", &blif_mode, ".blif", nullptr, equational_handling::write},
      {"-pn", &pn_mode, ".pn", nullptr, equational_handling::write},
      {"-intern", &internal_mode, ".fba", nullptr, equational_handling::skip},
      {"-c", &c_mode, ".c", ".h", equational_handling::write},
      {"-ino", &ino_mode, ".ino", nullptr, equational_handling::write},
      {"-vhdl", &vhdl_mode, ".vhd", nullptr, equational_handling::write},
      {"-altera", &altera_mode, nullptr, nullptr, equational_handling::write},
      {"-doc", &doc_mode, ".doc", nullptr, equational_handling::write},
  };
  const target_table table = standard_targets();
  ASSERT_EQ(table.size, sizeof expected / sizeof expected[0]);
  for (std::size_t i = 0; i < table.size; ++i) {
    EXPECT_STREQ(table.rows[i].word, expected[i].word) << i;
    EXPECT_EQ(table.rows[i].flag, expected[i].flag) << i;
    EXPECT_STREQ(table.rows[i].extension, expected[i].extension) << i;
    EXPECT_STREQ(table.rows[i].header_extension, expected[i].header) << i;
    EXPECT_EQ(table.rows[i].in_equational_mode, expected[i].equational) << i;
  }
  EXPECT_STREQ(table.rows[0].refusal,
               "SC generation is incompatible with the equationnal compilation mode");
  // The variant row selects its target too.
  EXPECT_EQ(table.rows[10].also, &vhdl_mode);
}

TEST(StandardTargets, EveryOptionWordSelectsItsRow)
{
  for (const target_row& row : standard_targets()) {
    SCOPED_TRACE(row.word);
    reset_mode_flags();
    ASSERT_TRUE(apply_option_word(row.word));
    EXPECT_EQ(*row.flag, 1);
    if (row.also) {
      EXPECT_EQ(*row.also, 1);
    }
    // A target that writes a file is a request for output.
    EXPECT_TRUE(outputs_requested());
    // Every target has its paragraph in the usage text but the internal dump.
    const bool in_usage = usage_text().find(std::string(" ") + row.word + " : ") != std::string::npos;
    EXPECT_EQ(in_usage, std::string(row.word) != "-intern");
  }
  reset_mode_flags();
}

// The writers of the fake table record their calls and write their name.
std::vector<std::string> calls;

void write_sc(tovk_run&, std::ostream& out, std::ostream&) { calls.push_back("sc"); out << "sc"; }
void write_qd(tovk_run&, std::ostream& out, std::ostream&) { calls.push_back("qd"); out << "qd"; }
void write_fba(tovk_run&, std::ostream& out, std::ostream&) { calls.push_back("fba"); out << "fba"; }
void write_c(tovk_run&, std::ostream& out, std::ostream& header)
{
  calls.push_back("c");
  out << "source";
  header << "header";
}
// Writes half its text, then fails as the product limit does, or as memory
// running out does.
bool fail_by_bad_alloc = false;
void write_half(tovk_run&, std::ostream& out, std::ostream&)
{
  calls.push_back("pn");
  out << "half";
  if (fail_by_bad_alloc) throw std::bad_alloc();
  throw run_error::internal("internal error: too many products");
}
void write_equational(tovk_run&, std::ostream& out, std::ostream&)
{
  calls.push_back("equational");
  out << "equational";
}

const check_box_place no_box{nullptr, 0, 0, 0, 0};
const usage_entry no_usage{0, 0, nullptr};

const target_row fake_rows[] = {
    {"-sc", &sc_mode, nullptr, ".sc", nullptr, no_box, no_usage, write_sc, nullptr,
     equational_handling::refuse, "no sc here", code_names::none},
    {"-qud", &qud_mode, nullptr, ".qd", nullptr, no_box, no_usage, write_qd, write_equational,
     equational_handling::write, nullptr, code_names::none},
    {"-intern", &internal_mode, nullptr, ".fba", nullptr, no_box, no_usage, write_fba, nullptr,
     equational_handling::skip, nullptr, code_names::none},
    {"-pn", &pn_mode, nullptr, ".pn", nullptr, no_box, no_usage, write_half, write_half,
     equational_handling::write, nullptr, code_names::none},
    {"-c", &c_mode, nullptr, ".c", ".h", no_box, no_usage, write_c, write_equational,
     equational_handling::write, nullptr, code_names::c},
    {"-doc", &doc_mode, nullptr, ".doc", nullptr, no_box, no_usage, nullptr, nullptr,
     equational_handling::write, nullptr, code_names::none},
};
const target_table fake_table{fake_rows, sizeof fake_rows / sizeof fake_rows[0]};

// An automaton of either mode, as the flag says, whose C names are refused
// when `refused_c_names` is set.
class fake_automaton : public compiled_automaton {
 public:
  target_writer writer(const target_row& row) const override
  {
    return equ_mode ? row.equational_writer : row.default_writer;
  }
  std::string names_refusal(code_names rules, const tovk_run&) const override
  {
    return rules == code_names::c && refused_c_names ? "ERROR: no C here" : "";
  }
  long node_count() const override { return 0; }
  void collect_garbage() override {}
  void reorder_variables() override {}
  void dump(std::ostream&) const override {}

  bool refused_c_names = false;
};

class Dispatch : public testing::Test {
 protected:
  void SetUp() override
  {
    unsetenv("DISPLAY");  // the message box must never wait in a test
    reset_mode_flags();
    calls.clear();
    run.files = make_run_files(dir.work() + "/x");
    run.automaton = std::make_unique<fake_automaton>();
  }

  // Runs the generation stage, returning its error-stream text.
  std::string generate(const target_table& table)
  {
    CaptureStderr();
    generate_targets(run, table);
    return GetCapturedStderr();
  }

  scratch_dir dir;
  tovk_run run;
};

TEST_F(Dispatch, RequestedTargetsInTableOrder)
{
  c_mode = qud_mode = sc_mode = 1;
  EXPECT_EQ(generate(fake_table), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"sc", "qd", "c"}));
  EXPECT_EQ(dir.read("x.sc"), "sc");
  EXPECT_EQ(dir.read("x.qd"), "qd");
  EXPECT_EQ(dir.read("x.c"), "source");
  EXPECT_EQ(dir.read("x.h"), "header");
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"x.sc", "x.qd", "x.c", "x.h"}));
  EXPECT_FALSE(run.write_failed);
}

TEST_F(Dispatch, UnwritableFileIsReportedAndTheOthersAreWritten)
{
  sc_mode = qud_mode = internal_mode = 1;
  dir.make_dir("x.qd");  // a directory cannot be opened as a file, even by root
  EXPECT_EQ(generate(fake_table), "ERROR: cannot write " + target_file(run.files, ".qd") + ": Is a directory\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"sc", "qd", "fba"}));
  EXPECT_EQ(dir.read("x.sc"), "sc");
  EXPECT_EQ(dir.read("x.fba"), "fba");
  EXPECT_TRUE(run.write_failed);
}

// The .c and .h take their names together: when one cannot be written the
// other is not written either, and no temporary file is left.
TEST_F(Dispatch, CSourceAndHeaderFailTogether)
{
  c_mode = 1;
  dir.make_dir("x.c");
  EXPECT_EQ(generate(fake_table), "ERROR: cannot write " + target_file(run.files, ".c") + ": Is a directory\n");
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"x.c"}));
  EXPECT_TRUE(run.write_failed);
}

TEST_F(Dispatch, WriterNotBuiltCreatesNoFile)
{
  doc_mode = 1;
  EXPECT_EQ(generate(fake_table), "ERROR: no writer for " + target_file(run.files, ".doc") + " in this build\n");
  EXPECT_FALSE(dir.exists("x.doc"));
  EXPECT_TRUE(run.write_failed);
}

TEST_F(Dispatch, EquationalModeRefusesSkipsOrWrites)
{
  equ_mode = 1;
  sc_mode = internal_mode = c_mode = 1;
  EXPECT_EQ(generate(fake_table), "no sc here\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"equational"}));
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"x.c", "x.h"}));
  EXPECT_EQ(dir.read("x.c"), "equational");
  EXPECT_FALSE(run.write_failed);
}

TEST_F(Dispatch, RefusedCodeNamesLeaveNoFileOfThatTarget)
{
  c_mode = qud_mode = 1;
  static_cast<fake_automaton&>(*run.automaton).refused_c_names = true;
  EXPECT_EQ(generate(fake_table), "ERROR: no C here\n");
  EXPECT_EQ(calls, std::vector<std::string>{"qd"});
  EXPECT_EQ(dir.entries(), std::set<std::string>{"x.qd"});
  EXPECT_TRUE(run.write_failed);

  // The previous files of the refused target stay as they were.
  dir.write("x.c", "previous source");
  EXPECT_EQ(generate(fake_table), "ERROR: no C here\n");
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"x.c", "x.qd"}));
  EXPECT_EQ(dir.read("x.c"), "previous source");
}

// A writer that fails half-way ends the stage (the error goes on to the
// pipeline): the targets before it are complete, its own file keeps its
// previous text, the later targets are not written, and no temporary file
// is left; whether it failed on its own (run_error) or for lack of memory.
TEST_F(Dispatch, WriterFailingHalfWayLeavesThePreviousFile)
{
  for (bool bad_alloc : {false, true}) {
    SCOPED_TRACE(bad_alloc);
    fail_by_bad_alloc = bad_alloc;
    calls.clear();
    qud_mode = pn_mode = c_mode = 1;
    dir.write("x.pn", "previous pn");
    CaptureStderr();
    if (bad_alloc)
      EXPECT_THROW(generate_targets(run, fake_table), std::bad_alloc);
    else
      EXPECT_THROW(generate_targets(run, fake_table), run_error);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(calls, (std::vector<std::string>{"qd", "pn"}));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"x.pn", "x.qd"}));
    EXPECT_EQ(dir.read("x.pn"), "previous pn");
    EXPECT_EQ(dir.read("x.qd"), "qd");
  }
  fail_by_bad_alloc = false;
}

// A file written anew keeps the permissions of the one it replaces, and a
// target that is a symbolic link stays one: the file it leads to is
// replaced.
TEST_F(Dispatch, ReplacedFileKeepsItsPermissionsAndItsLink)
{
  qud_mode = sc_mode = 1;
  dir.write("x.qd", "previous");
  ASSERT_EQ(chmod(dir.file("x.qd").c_str(), 0640), 0);
  dir.make_dir("kept");
  dir.write("kept/real.sc", "previous");
  ASSERT_EQ(symlink("kept/real.sc", dir.file("x.sc").c_str()), 0);
  EXPECT_EQ(generate(fake_table), "");
  EXPECT_EQ(dir.read("x.qd"), "qd");
  struct stat status;
  ASSERT_EQ(stat(dir.file("x.qd").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  ASSERT_EQ(lstat(dir.file("x.sc").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(dir.read("kept/real.sc"), "sc");
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"kept", "x.qd", "x.sc"}));
  EXPECT_EQ(dir.entries("kept"), std::set<std::string>{"real.sc"});
}

TEST_F(Dispatch, NoRequestGivesTheWarningOnly)
{
  EXPECT_EQ(generate(fake_table),
            "Warning: no outputs required : only generation of .log file ...\n");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_FALSE(run.write_failed);
}

TEST_F(Dispatch, SimulAloneIsARequestWithoutFile)
{
  simul_mode = show_mode = 1;
  CaptureStdout();
  EXPECT_EQ(generate(fake_table), "");
  EXPECT_EQ(GetCapturedStdout(), "GENERATION\n");
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
