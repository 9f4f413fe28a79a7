// Target dispatch in-process, over the fixed table and over tables of
// recording writers.
#include "driver/tovk_targets.h"
#include "tests/support/process.h"
#include "utils/mode_flags.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

TEST(StandardTargets, FixedOrderOfGeneration)
{
  struct expected_row {
    const int* flag;
    std::string run_files::*file;
    std::string run_files::*header;
    equational_handling equational;
  };
  const expected_row expected[] = {
      {&sc_mode, &run_files::sc, nullptr, equational_handling::refuse},
      {&qud_mode, &run_files::qd, nullptr, equational_handling::write},
      {&esterel_mode, &run_files::strl, nullptr, equational_handling::write},
      {&lustre_mode, &run_files::lus, nullptr, equational_handling::write},
      {&blif_mode, &run_files::blif, nullptr, equational_handling::write},
      {&pn_mode, &run_files::pn, nullptr, equational_handling::write},
      {&internal_mode, &run_files::fba, nullptr, equational_handling::skip},
      {&c_mode, &run_files::c, &run_files::h, equational_handling::write},
      {&ino_mode, &run_files::ino, nullptr, equational_handling::write},
      {&vhdl_mode, &run_files::vhd, nullptr, equational_handling::write},
      {&doc_mode, &run_files::doc, nullptr, equational_handling::write},
  };
  const target_table table = standard_targets();
  ASSERT_EQ(table.size, sizeof expected / sizeof expected[0]);
  for (std::size_t i = 0; i < table.size; ++i) {
    EXPECT_EQ(table.rows[i].flag, expected[i].flag) << i;
    EXPECT_EQ(table.rows[i].file, expected[i].file) << i;
    EXPECT_EQ(table.rows[i].header_file, expected[i].header) << i;
    EXPECT_EQ(table.rows[i].in_equational_mode, expected[i].equational) << i;
  }
  EXPECT_STREQ(table.rows[0].refusal,
               "SC generation is incompatible with the equationnal compilation mode");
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
void write_equational(tovk_run&, std::ostream& out, std::ostream&)
{
  calls.push_back("equational");
  out << "equational";
}

const target_row fake_rows[] = {
    {&sc_mode, &run_files::sc, nullptr, write_sc, nullptr, equational_handling::refuse, "no sc here"},
    {&qud_mode, &run_files::qd, nullptr, write_qd, write_equational, equational_handling::write,
     nullptr},
    {&internal_mode, &run_files::fba, nullptr, write_fba, nullptr, equational_handling::skip, nullptr},
    {&c_mode, &run_files::c, &run_files::h, write_c, write_equational, equational_handling::write,
     nullptr},
    {&doc_mode, &run_files::doc, nullptr, nullptr, nullptr, equational_handling::write, nullptr},
};
const target_table fake_table{fake_rows, sizeof fake_rows / sizeof fake_rows[0]};

class Dispatch : public testing::Test {
 protected:
  void SetUp() override
  {
    unsetenv("DISPLAY");  // the message box must never wait in a test
    reset_mode_flags();
    calls.clear();
    run.files = make_run_files(dir.work() + "/x");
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
  EXPECT_EQ(generate(fake_table), "ERROR: cannot write " + run.files.qd + "\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"sc", "qd", "fba"}));
  EXPECT_EQ(dir.read("x.sc"), "sc");
  EXPECT_EQ(dir.read("x.fba"), "fba");
  EXPECT_TRUE(run.write_failed);
}

TEST_F(Dispatch, CSourceAndHeaderFailApart)
{
  c_mode = 1;
  dir.make_dir("x.c");
  EXPECT_EQ(generate(fake_table), "ERROR: cannot write " + run.files.c + "\n");
  EXPECT_EQ(dir.read("x.h"), "header");
  EXPECT_TRUE(run.write_failed);
}

TEST_F(Dispatch, WriterNotBuiltCreatesNoFile)
{
  doc_mode = 1;
  EXPECT_EQ(generate(fake_table), "ERROR: no writer for " + run.files.doc + " in this build\n");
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
