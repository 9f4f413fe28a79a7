/*
 * Generates small driver programs (C, an Arduino sketch, VHDL and Verilog testbenches, a C# class)
 * around compiled automaton code, and turns what they print back into trace lines. Every driver
 * reads one line of input digits per reaction, prints the initial state as "S=" digits, then for
 * each reaction prints "O=" output digits followed by " S=" state digits, so traces from different
 * back ends can be compared line by line. names_of supplies the module, input, action and step
 * names that every generator uses. sequence_text and sequence_memory write the input files.
 * trace_of, vhdl_trace and vcd_states read the results back, and the VHDL path takes the states
 * from a VCD dump.
 */
#include "code_harnesses.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "automaton/FBA_writing.h"

namespace {

std::string lower(std::string text)
{
  // The cast to unsigned char keeps std::tolower defined for characters with the high bit set.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "name[0], name[1], ..." for n entries, or the empty text.
std::string entries(const std::string& format_head, std::size_t n, const std::string& tail = "")
{
  std::string text;
  // For example, entries("in", 2) gives "in[0], in[1]" and entries("out", 2, " != 0") gives
  // "out[0] != 0, out[1] != 0"; n = 0 gives the empty text.
  for (std::size_t k = 0; k < n; ++k)
    text += (k ? ", " : "") + format_head + "[" + std::to_string(k) + "]" + tail;
  return text;
}

std::string repeated(const std::string& text, std::size_t n)
{
  std::string all;
  for (std::size_t k = 0; k < n; ++k) all += text;
  return all;
}

// The generated C names: P "_" and the automaton's name of the variable.
std::string c_name(const chart_names& names, const std::string& variable)
{
  // For example, module "P" and variable "X1" give "P_X1".
  return names.module + "_" + variable;
}

std::vector<std::string> c_state_names(const chart_names& names)
{
  std::vector<std::string> states;
  for (const std::string& step : names.steps) states.push_back(c_name(names, "X" + step));
  return states;
}

// printf("S=%d%d\n", P_X1 != 0, P_X2 != 0); as C text (the same in C++).
std::string print_state_statement(const chart_names& names)
{
  std::string arguments;
  for (const std::string& state : c_state_names(names)) arguments += ", " + state + " != 0";
  // Steps "1" and "2" give `  printf("S=%d%d\n", P_X1 != 0, P_X2 != 0);`. With no steps the
  // statement prints just "S=" and a line end.
  return "  printf(\"S=" + repeated("%d", names.steps.size()) + "\\n\"" + arguments + ");\n";
}

// The declarations of the state variables of the generated code.
std::string extern_states(const chart_names& names)
{
  // With no steps nothing is declared, because "extern int ;" would not compile.
  if (names.steps.empty()) return "";
  return "extern int " + joined(c_state_names(names), ", ") + ";\n";
}

}  // namespace

chart_names names_of(const compiled_chart& chart)
{
  const FBA_writing w(chart.automaton(), 0);
  chart_names names{w.name, w.inputs, w.actions, w.steps, {}};
  const std::list<std::string>& events = chart.event_outputs();
  // One flag per action, in the order of names.actions: true when the action's name is among the
  // chart's event outputs. The sketch harness uses the flag to choose the callback shape and the
  // value reset each tick.
  for (const std::string& action : names.actions)
    names.pulse.push_back(std::find(events.begin(), events.end(), action) != events.end());
  return names;
}

std::string sequence_text(const input_sequence& sequence)
{
  std::string text;
  // Each reaction becomes ':' followed by one digit per input, so the harnesses read input k at
  // column k + 1. For example, {1,0,1} gives ":101\n".
  for (const input_values& inputs : sequence) {
    text += ':';
    for (int v : inputs) text += v ? '1' : '0';
    text += '\n';
  }
  return text;
}

trace_lines trace_of(const std::string& output)
{
  trace_lines lines;
  std::istringstream in(output);
  // rfind(prefix, 0) == 0 is a prefix test. Only state, output and hook-count lines are kept, so
  // anything else the program prints does not disturb the comparison.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("S=", 0) == 0 || line.rfind("O=", 0) == 0 || line.rfind("hooks", 0) == 0)
      lines.push_back(line);
  return lines;
}

std::string sequence_memory(const input_sequence& sequence)
{
  std::string text;
  for (const input_values& inputs : sequence) {
    // This is the $readmemb form, with no leading ':'. A reaction with no inputs still writes one
    // "0", so each line holds a value for the one-bit memory that verilog_testbench declares when
    // M is 0.
    if (inputs.empty()) text += '0';
    for (int v : inputs) text += v ? '1' : '0';
    text += '\n';
  }
  return text;
}

// ---------------------------------------------------------------------------
// C

std::string c_harness(const chart_names& names)
{
  const std::size_t M = names.inputs.size(), A = names.actions.size();
  // The same argument text serves the reset call and the reaction call: inputs by value, outputs
  // by address. The comma between the two groups appears only when both are non-empty. For
  // example, M = 1 and A = 2 give "in[0], &out[0], &out[1]".
  const std::string arguments = entries("in", M) + (M && A ? ", " : "") + entries("&out", A);
  const std::string output_values = A ? ", " + entries("out", A, " != 0") : "";
  std::ostringstream c;
  c << "#include <stdio.h>\n\n"
    << extern_states(names) << "\n"
    << "int main(int argc, char **argv)\n"
    << "{\n"
    << "  char line[4096];\n";
  // Each array is declared only when it has entries, since a zero-length array is not valid C.
  if (M) c << "  int in[" << M << "] = {0};\n";
  if (A) c << "  int out[" << A << "] = {0};\n";
  // Exit status 2 means no input file was given or it could not be opened, which keeps that case
  // apart from a normal run that returns 0.
  c << "  FILE *inputs = argc > 1 ? fopen(argv[1], \"r\") : NULL;\n"
    << "  if (inputs == NULL) return 2;\n"
    << "  " << names.module << "_reset_automaton(" << arguments << ");\n"
    << print_state_statement(names) << "  while (fgets(line, sizeof line, inputs) != NULL) {\n";
  // Only the character '1' counts as true; any other character in that column, including a short
  // line's terminator, reads as 0.
  for (std::size_t k = 0; k < M; ++k) c << "    in[" << k << "] = line[" << k + 1 << "] == '1';\n";
  c << "    " << names.module << "_automaton(" << arguments << ");\n"
    << "    printf(\"O=" << repeated("%d", A) << " \"" << output_values << ");\n"
    << "  " << print_state_statement(names) << "  }\n"
    << "  fclose(inputs);\n"
    << "  return 0;\n"
    << "}\n";
  return c.str();
}

// ---------------------------------------------------------------------------
// Arduino sketch

std::string sketch_harness(const chart_names& names)
{
  const std::size_t M = names.inputs.size(), A = names.actions.size();
  std::ostringstream s;
  s << "#include <cstdio>\n\n"
    << "void setup();\n"
    << "void loop();\n"
    << extern_states(names) << "\n"
    << (M ? "static int tovk_inputs[" + std::to_string(M) + "];\n" : "")
    << "// Per tick: 0 or 1 once its callback is called; -1 before the call of\n"
    << "// a non-pulse output's callback, 9 when a callback is called twice.\n"
    << "static int tovk_outputs[" << std::max<std::size_t>(A, 1) << "];\n"
    << "static int tovk_setups, tovk_befores, tovk_afters;\n\n"
    << "void my_setup(void) { ++tovk_setups; }\n"
    << "void my_before(void) { ++tovk_befores; }\n"
    << "void my_after(void) { ++tovk_afters; }\n";
  for (std::size_t k = 0; k < M; ++k)
    s << "int " << names.inputs[k] << "(void) { return tovk_inputs[" << k << "]; }\n";
  // Each tick, a pulse output is reset to 0 and its callback sets it to 1. A non-pulse output is
  // reset to -1 and must get exactly one call of _true or _false. Any second call leaves 9, which
  // prints as '?'.
  for (std::size_t a = 0; a < A; ++a) {
    const std::string out = "tovk_outputs[" + std::to_string(a) + "]";
    if (names.pulse[a]) {
      s << "void " << names.actions[a] << "(void) { " << out << " = " << out
        << " == 0 ? 1 : 9; }\n";
    } else {
      s << "void " << names.actions[a] << "_true(void) { " << out << " = " << out
        << " == -1 ? 1 : 9; }\n"
        << "void " << names.actions[a] << "_false(void) { " << out << " = " << out
        << " == -1 ? 0 : 9; }\n";
    }
  }
  // setup() runs once before the first line and loop() once per line; reactions counts the lines
  // so that the hook counters can be checked against it afterwards.
  s << "\nint main(int argc, char **argv)\n"
    << "{\n"
    << "  char line[4096];\n"
    << "  long reactions = 0;\n"
    << "  std::FILE *inputs = argc > 1 ? std::fopen(argv[1], \"r\") : nullptr;\n"
    << "  if (inputs == nullptr) return 2;\n"
    << "  setup();\n"
    << print_state_statement(names)
    << "  while (std::fgets(line, sizeof line, inputs) != nullptr) {\n"
    << "    ++reactions;\n";
  for (std::size_t k = 0; k < M; ++k)
    s << "    tovk_inputs[" << k << "] = line[" << k + 1 << "] == '1';\n";
  for (std::size_t a = 0; a < A; ++a)
    s << "    tovk_outputs[" << a << "] = " << (names.pulse[a] ? "0" : "-1") << ";\n";
  // After the last line, a setup count other than 1, or before/after counts that differ from the
  // number of reactions, adds a "hooks called" line, which trace_of keeps so the mismatch shows in
  // the trace.
  s << "    loop();\n"
    << "    std::printf(\"O=\");\n"
    << "    for (int a = 0; a < " << A << "; ++a)\n"
    << "      std::printf(\"%c\", tovk_outputs[a] == 0 ? '0' : tovk_outputs[a] == 1 ? '1' : '?');\n"
    << "    std::printf(\" \");\n"
    << "  " << print_state_statement(names) << "  }\n"
    << "  std::fclose(inputs);\n"
    << "  if (tovk_setups != 1 || tovk_befores != reactions || tovk_afters != reactions)\n"
    << "    std::printf(\"hooks called %d, %d, %d times\\n\", tovk_setups, tovk_befores, "
       "tovk_afters);\n"
    << "  return 0;\n"
    << "}\n";
  return s.str();
}

// ---------------------------------------------------------------------------
// VHDL

namespace {

// The testbench up to the drive process: the library clauses, the entity
// tovk_tb, its signals and image(), and the design's instance "dut", whose
// ports are named by `port_prefix` followed by the input, "reset", "clk" or
// the action.  Then the drive process's head, up to the reading of a line
// of inputs.txt.
std::string testbench_head(const chart_names& names, bool altera, const std::string& port_prefix)
{
  // With altera the signals are std_logic and the ieee library is named; otherwise they use the
  // built-in bit type and need no library clause.
  const std::string T = altera ? "std_logic" : "bit";
  const std::size_t M = names.inputs.size(), A = names.actions.size();
  std::ostringstream v;
  if (altera) v << "LIBRARY ieee;\nUSE ieee.std_logic_1164.all;\n";
  v << "use std.textio.all;\n\n"
    << "entity tovk_tb is\nend tovk_tb;\n\n"
    << "architecture run of tovk_tb is\n"
    << "  signal tb_reset, tb_clk : " << T << " := '0';\n";
  for (std::size_t k = 0; k < M; ++k) v << "  signal tb_in_" << k << " : " << T << " := '0';\n";
  for (std::size_t a = 0; a < A; ++a) v << "  signal tb_out_" << a << " : " << T << ";\n";
  v << "  function image(value : " << T << ") return character is\n"
    << "  begin\n"
    << "    if value = '1' then return '1'; elsif value = '0' then return '0'; end if;\n"
    << "    return 'X';\n"
    << "  end image;\n"
    << "begin\n"
    << "  dut: entity work." << names.module << " port map (";
  for (std::size_t k = 0; k < M; ++k)
    v << port_prefix << names.inputs[k] << " => tb_in_" << k << ", ";
  v << port_prefix << "reset => tb_reset, " << port_prefix << "clk => tb_clk";
  for (std::size_t a = 0; a < A; ++a)
    v << ", " << port_prefix << names.actions[a] << " => tb_out_" << a;
  v << ");\n\n"
    << "  drive: process\n"
    << "    file inputs : text open read_mode is \"inputs.txt\";\n"
    << "    variable row, text_out : line;\n"
    << "    variable digit : character;\n";
  return v.str();
}

// Reads one line of inputs.txt into the input signals.
std::string input_reading(const chart_names& names)
{
  // The first read consumes the ':' column that sequence_text writes, and each later read takes
  // the digit of the next input.
  std::string text = "      readline(inputs, row);\n"
                     "      read(row, digit);\n";
  for (std::size_t k = 0; k < names.inputs.size(); ++k) {
    const std::string in = "tb_in_" + std::to_string(k);
    text += "      read(row, digit);\n"
            "      if digit = '1' then " + in + " <= '1'; else " + in + " <= '0'; end if;\n";
  }
  return text;
}

// Writes "O=" and the outputs' digits as one line, with the indent.
std::string output_writing(const chart_names& names, const std::string& indent)
{
  // image() prints 'X' for any std_logic value other than '0' and '1', so an undriven output is
  // visible in the line.
  std::string text = indent + "write(text_out, string'(\"O=\"));\n";
  for (std::size_t a = 0; a < names.actions.size(); ++a)
    text += indent + "write(text_out, image(tb_out_" + std::to_string(a) + "));\n";
  return text + indent + "writeline(output, text_out);\n";
}

const char* const testbench_end = "    end loop;\n"
                                  "    wait;\n"
                                  "  end process;\n"
                                  "end run;\n";

}  // namespace

std::string vhdl_testbench(const chart_names& names, bool altera)
{
  // The default port prefix is the module name followed by "_".
  return vhdl_testbench(names, altera, names.module + "_");
}

std::string vhdl_testbench(const chart_names& names, bool altera, const std::string& port_prefix)
{
  // tb_reset goes to '1' at 10 ns. Each line then takes 20 ns: inputs are read, the clock rises 5
  // ns later and falls 5 ns after that, and outputs are written 5 ns later. Reaction k therefore
  // has its rising edge at 20k - 5 ns (15, 35, ...), which is why vhdl_trace samples the state at
  // 20k + 5 ns.
  return testbench_head(names, altera, port_prefix) +
         "  begin\n"
         "    wait for 10 ns;\n"
         "    tb_reset <= '1';\n"
         "    while not endfile(inputs) loop\n" +
         input_reading(names) +
         "      wait for 5 ns;\n"
         "      tb_clk <= '1';\n"
         "      wait for 5 ns;\n"
         "      tb_clk <= '0';\n"
         "      wait for 5 ns;\n" +
         output_writing(names, "      ") + "      wait for 5 ns;\n" + testbench_end;
}

std::string chart_vhdl_testbench(const chart_names& names, bool altera)
{
  // The first line's inputs are applied while reset is raised: tb_reset goes to '1' at 10 ns and
  // the first pass ends at 20 ns with no clock and no output line. Each later line is a reaction
  // whose clock rises 5 ns after its inputs, with outputs written while the clock is high.
  return testbench_head(names, altera, "") +
         "    variable first : boolean := true;\n"
         "  begin\n"
         "    while not endfile(inputs) loop\n" +
         input_reading(names) +
         "      if first then\n"
         "        first := false;\n"
         "        wait for 10 ns;\n"
         "        tb_reset <= '1';\n"
         "        wait for 10 ns;\n"
         "      else\n"
         "        wait for 5 ns;\n"
         "        tb_clk <= '1';\n"
         "        wait for 5 ns;\n" +
         output_writing(names, "        ") +
         "        tb_clk <= '0';\n"
         "        wait for 10 ns;\n"
         "      end if;\n" +
         testbench_end;
}

std::vector<long long> chart_vhdl_instants(std::size_t reactions)
{
  // These match chart_vhdl_testbench: 15 ns is 5 ns after tb_reset goes to '1'. Reaction k ends
  // with its clock falling at 20k + 10 ns and is sampled 5 ns later, so k = 1 is sampled at 35 ns.
  std::vector<long long> instants{15};
  for (std::size_t k = 1; k <= reactions; ++k) instants.push_back(20 * static_cast<long long>(k) + 15);
  return instants;
}

std::string csharp_driver(const chart_names& names)
{
  std::ostringstream s;
  // The state is read from the non-public instance fields named "X" plus the step. Inputs are set
  // through the members "P_" plus the input name, and outputs are read from "GS_" plus the action
  // name.
  s << "using System;\n"
    << "using System.IO;\n"
    << "using System.Reflection;\n\n"
    << "public class TovkRun\n"
    << "{\n"
    << "  static string State(object automaton)\n"
    << "  {\n"
    << "    string text = \"S=\";\n";
  for (const std::string& step : names.steps)
    s << "    text += (bool)automaton.GetType().GetField(\"X" << step
      << "\", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(automaton) ? \"1\" : "
         "\"0\";\n";
  s << "    return text;\n"
    << "  }\n\n"
    << "  public static int Main(string[] args)\n"
    << "  {\n"
    << "    " << names.module << " automaton = new " << names.module << "();\n"
    << "    Console.WriteLine(State(automaton));\n"
    << "    foreach (string line in File.ReadAllLines(args[0]))\n"
    << "    {\n";
  for (std::size_t k = 0; k < names.inputs.size(); ++k)
    s << "      automaton.P_" << names.inputs[k] << " = line[" << k + 1 << "] == '1';\n";
  s << "      automaton.Automaton();\n"
    << "      string outputs = \"O=\";\n";
  for (const std::string& action : names.actions)
    s << "      outputs += automaton.GS_" << action << " ? \"1\" : \"0\";\n";
  s << "      Console.WriteLine(outputs + \" \" + State(automaton));\n"
    << "    }\n"
    << "    return 0;\n"
    << "  }\n"
    << "}\n";
  return s.str();
}

namespace {

// The values of some signals of a VCD dump at given instants (in the dump's
// time unit).  ghdl writes one character per value of a one-bit signal.
class vcd_reader {
 public:
  // `signals`: the names, in lower case, of signals of the scope `scope`.
  vcd_reader(const std::string& vcd, const std::string& scope,
             const std::vector<std::string>& signals, const std::vector<long long>& instants,
             std::string& error)
  {
    std::istringstream in(vcd);
    std::map<std::string, std::size_t> column_of_code;
    std::vector<std::string> scopes;
    std::string word;
    // Header: the scopes and the variables.
    while (in >> word && word != "$enddefinitions") {
      // The unit is accepted whether it is written as one token "1fs" or as "1" then "fs". Any
      // other unit sets error, but reading goes on.
      if (word == "$timescale") {
        std::string unit, end;
        in >> unit;
        if (unit == "1") in >> end, unit += end;
        if (unit != "1fs") error = "unexpected time scale " + unit;
      } else if (word == "$scope") {
        std::string kind, name;
        in >> kind >> name;
        scopes.push_back(name);
      } else if (word == "$upscope") {
        if (!scopes.empty()) scopes.pop_back();
      } else if (word == "$var") {
        std::string kind, width, code, name;
        in >> kind >> width >> code >> name;
        const auto at = std::find(signals.begin(), signals.end(), name);
        // Only a variable declared directly in the innermost scope named `scope`, and named like
        // one of `signals`, is mapped from its code to that signal's column; every other variable
        // is ignored.
        if (!scopes.empty() && scopes.back() == scope && at != signals.end())
          column_of_code[code] = static_cast<std::size_t>(at - signals.begin());
      }
    }
    // An error set here replaces an earlier time-scale error, since error is assigned and not
    // appended.
    if (column_of_code.size() != signals.size()) error = "state signals missing in the VCD dump";

    // Changes: "#time" then one line per value change.
    std::string now(signals.size(), '?');
    std::size_t next = 0;
    while (in >> word) {
      if (word[0] == '#') {
        // On a time stamp, every pending instant earlier than it is sampled with the values as
        // they stand. A change at exactly an instant is therefore included in that instant's
        // sample, because the sample is taken only when a later time stamp arrives.
        const long long time = std::stoll(word.substr(1));
        while (next < instants.size() && instants[next] < time) samples.push_back(now), ++next;
      } else if (word.size() >= 2) {
        const auto column = column_of_code.find(word.substr(1));
        if (column != column_of_code.end()) now[column->second] = word[0];
      }
    }
    while (next < instants.size()) samples.push_back(now), ++next;
  }

  std::vector<std::string> samples;
};

}  // namespace

trace_lines vhdl_trace(const std::string& testbench_output, const std::string& vcd,
                       const chart_names& names, std::string& error)
{
  // The testbench's output lines, one per reaction, in order.
  std::vector<std::string> output_lines;
  std::istringstream in(testbench_output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("O=", 0) == 0) output_lines.push_back(line);

  // The state after the reset at 5 ns; after reaction k at 20k + 5 ns.
  std::vector<long long> instants{5};
  // Reaction k is sampled 10 ns after its rising edge at 20k - 5 ns; for example, reactions 1 and
  // 2 are sampled at 25 and 45 ns.
  for (std::size_t k = 1; k <= output_lines.size(); ++k)
    instants.push_back(20 * static_cast<long long>(k) + 5);
  const std::vector<std::string> states = vcd_states(vcd, names, instants, error);

  // states holds output_lines.size() + 1 entries, one per instant, so states[k + 1] is in range.
  // The lines take the same "O=... S=..." form as the C harness prints.
  trace_lines trace{"S=" + states[0]};
  for (std::size_t k = 0; k < output_lines.size(); ++k)
    trace.push_back(output_lines[k] + " S=" + states[k + 1]);
  return trace;
}

std::vector<std::string> vcd_states(const std::string& vcd, const chart_names& names,
                                    const std::vector<long long>& instants_ns, std::string& error)
{
  std::vector<std::string> signals;
  // The names are lowered because the reader compares VCD names exactly and expects them in lower
  // case.
  for (const std::string& step : names.steps) signals.push_back(lower("X" + step));
  const long long ns = 1000000;
  std::vector<long long> instants;
  // Instants are converted from ns to fs, the only time scale the reader accepts; for example, 25
  // ns becomes 25000000.
  for (long long t : instants_ns) instants.push_back(t * ns);
  return vcd_reader(vcd, "dut", signals, instants, error).samples;
}

// ---------------------------------------------------------------------------
// BLIF, through Verilog

std::string clocked_blif(const std::string& blif)
{
  std::istringstream in(blif);
  std::ostringstream out;
  bool has_inputs = blif.find("\n.inputs") != std::string::npos;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".inputs", 0) == 0) {
      // The clock is appended to the .inputs line. When the model has no such line, one holding
      // only tovk_clock is added right after .model.
      out << line << " tovk_clock\n";
    } else if (line.rfind(".latch ", 0) == 0) {
      // ".latch in out init" becomes ".latch in out re tovk_clock init".
      const std::size_t last = line.rfind(' ');
      // last is the position of the final space, so ".latch a b 0" becomes ".latch a b re
      // tovk_clock 0", a latch clocked on tovk_clock's rising edge.
      out << line.substr(0, last) << " re tovk_clock" << line.substr(last) << "\n";
    } else {
      out << line << "\n";
      if (line.rfind(".model", 0) == 0 && !has_inputs) out << ".inputs tovk_clock\n";
    }
  }
  return out.str();
}

std::string verilog_testbench(const chart_names& names)
{
  const std::size_t M = names.inputs.size(), A = names.actions.size();
  // Escaped identifiers take any BLIF name; "\x " is the same as x.
  auto escaped = [](const std::string& name) { return "\\" + name + " "; };
  std::ostringstream v;
  v << "module tovk_tb;\n"
    << "  reg clock = 0;\n"
    << "  reg [" << (M ? M - 1 : 0) << ":0] memory [0:65535];\n";
  for (std::size_t k = 0; k < M; ++k) v << "  reg in_" << k << " = 0;\n";
  for (std::size_t a = 0; a < A; ++a) v << "  wire out_" << a << ";\n";
  v << "  integer reactions, k;\n\n"
    << "  " << escaped(names.module) << "dut (." << escaped("tovk_clock") << "(clock)";
  for (std::size_t k = 0; k < M; ++k) v << ", ." << escaped(names.inputs[k]) << "(in_" << k << ")";
  for (std::size_t a = 0; a < A; ++a)
    v << ", ." << escaped(names.actions[a]) << "(out_" << a << ")";
  v << ");\n\n"
    << "  task write_state;\n"
    << "    begin\n"
    << "      $write(\"S=\");\n";
  for (const std::string& step : names.steps)
    v << "      $write(\"%b\", dut." << escaped("X" + step) << ");\n";
  v << "      $write(\"\\n\");\n"
    << "    end\n"
    << "  endtask\n\n"
    << "  initial begin\n"
    << "    if (!$value$plusargs(\"reactions=%d\", reactions)) reactions = 0;\n"
    << "    if (reactions > 0) $readmemb(\"inputs.mem\", memory, 0, reactions - 1);\n"
    << "    write_state;\n"
    << "    for (k = 0; k < reactions; k = k + 1) begin\n";
  for (std::size_t k = 0; k < M; ++k)
    v << "      in_" << k << " = memory[k][" << M - 1 - k << "];\n";
  // The #1 delay lets the outputs follow the new inputs before they are printed. The clock pulse
  // that follows commits the reaction, and the state is written after the clock falls.
  v << "      #1;\n"
    << "      $write(\"O=\");\n";
  for (std::size_t a = 0; a < A; ++a) v << "      $write(\"%b\", out_" << a << ");\n";
  v << "      $write(\" \");\n"
    << "      clock = 1;\n"
    << "      #1;\n"
    << "      clock = 0;\n"
    << "      #1;\n"
    << "      write_state;\n"
    << "    end\n"
    << "    $finish;\n"
    << "  end\n"
    << "endmodule\n";
  return v.str();
}

// ---------------------------------------------------------------------------
// Arduino core

std::vector<std::string> arduino_build_command(const std::string& avr_gcc,
                                               const std::string& sketch, const std::string& object)
{
  const std::string avr = "/usr/share/arduino/hardware/arduino/avr";
  const std::string core = avr + "/cores/arduino";
  // An empty command tells the caller that the Arduino core is not installed. Otherwise the sketch
  // is compiled as C++ for the atmega328p, with Arduino.h included first.
  if (access((core + "/Arduino.h").c_str(), R_OK) != 0) return {};
  return {avr_gcc,
          "-x",
          "c++",
          "-mmcu=atmega328p",
          "-DF_CPU=16000000L",
          "-DARDUINO=10807",
          "-DARDUINO_AVR_UNO",
          "-DARDUINO_ARCH_AVR",
          "-I",
          core,
          "-I",
          avr + "/variants/standard",
          "-include",
          "Arduino.h",
          "-c",
          sketch,
          "-o",
          object};
}
