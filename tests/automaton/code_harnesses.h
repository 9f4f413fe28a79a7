// The texts that run a chart's generated code on an input sequence and
// print its reaction trace (code_model.h): a C main program, the hooks and
// callbacks of an Arduino sketch with a main program, a VHDL testbench, a
// Verilog testbench for the netlist made of the BLIF file, and the files
// that carry the sequence.
//
// Every program reads the sequence from a file of the work directory:
// "inputs.txt", one line per reaction, ":" then one digit per input in the
// automaton's order (the C and sketch programs take its path as their
// argument, the VHDL testbench opens it by name), or "inputs.mem", the same
// digits for Verilog's $readmemb (a lone 0 when there is no input), whose
// number of reactions the Verilog testbench takes from the plus-argument
// +reactions=N.
//
// The VHDL testbench holds the reset at '0' for 10 ns, then gives each
// reaction a 20 ns clock cycle: inputs set, rising edge 5 ns later (the
// design samples them), falling edge 5 ns after that (it sets the outputs
// and the new state), and 5 ns later the outputs are written.  The state
// signals are internal to the design's architecture, so they are read from
// the VCD dump of the run at the same instants (vhdl_states).
#ifndef TOVK_TESTS_AUTOMATON_CODE_HARNESSES_H
#define TOVK_TESTS_AUTOMATON_CODE_HARNESSES_H

#include <string>
#include <vector>

#include "code_model.h"

// The names that the harnesses need: the module, the inputs and the
// actions in the automaton's order, the step names, and which actions are
// pulse outputs (one callback in the sketch).
struct chart_names {
  std::string module;
  std::vector<std::string> inputs;
  std::vector<std::string> actions;
  std::vector<std::string> steps;
  std::vector<bool> pulse;
};
chart_names names_of(const compiled_chart& chart);

std::string sequence_text(const input_sequence& sequence);

// The lines of a program's output that belong to a trace ("S=", "O=") or
// report its hooks ("hooks").
trace_lines trace_of(const std::string& output);
std::string sequence_memory(const input_sequence& sequence);

// Calls the reset function, then the reaction function once per line; to
// be compiled with the generated .c file and its .h file included.
std::string c_harness(const chart_names& names);
// Supplies the sketch's hooks, input readers and output callbacks and calls
// setup() once and loop() once per line.  A non-pulse output whose
// callbacks are not called exactly once in a tick shows as '?', and hooks
// called the wrong number of times add a last line that no trace has.
std::string sketch_harness(const chart_names& names);
// The testbench entity tovk_tb, for the plain (bit) or Altera (std_logic)
// variant of the design.
std::string vhdl_testbench(const chart_names& names, bool altera);
// The same for a design whose ports are named by `port_prefix` followed by
// the input, "reset", "clk" or the action (the equational mode's design
// names them bare).
std::string vhdl_testbench(const chart_names& names, bool altera, const std::string& port_prefix);
// The output lines that the testbench wrote and the states of the VCD dump
// merged into a trace; `error` says what is wrong with the dump.
trace_lines vhdl_trace(const std::string& testbench_output, const std::string& vcd,
                       const chart_names& names, std::string& error);

// The testbench entity tovk_tb of the chart-level design unit, whose ports
// bear the chart's names beside "reset" and "clk".  The reset holds for
// 10 ns with the first line's inputs (the design loads the state that the
// initial state reaches under them), then each further line is one 20 ns
// reaction from 20 ns on: inputs set, rising edge 5 ns later (outputs and
// state change together), outputs written 5 ns after it.  The state after
// the reset is read at 15 ns, after reaction k at 20k + 15 ns.
std::string chart_vhdl_testbench(const chart_names& names, bool altera);
std::vector<long long> chart_vhdl_instants(std::size_t reactions);

// The class TovkRun whose Main drives the generated C# class: the inputs of
// each line of the file given as argument set through the P_ properties,
// one call of Automaton(), the outputs read through the GS_ properties; the
// state (private fields) read by reflection.
std::string csharp_driver(const chart_names& names);

// The values of the design's state signals (X<step>, instance "dut") in
// the VCD dump at the instants, in ns: one digit per step in step order,
// '?' for a signal without value yet.
std::vector<std::string> vcd_states(const std::string& vcd, const chart_names& names,
                                    const std::vector<long long>& instants_ns, std::string& error);

// The BLIF model with every latch clocked on the rising edge of a new input
// "tovk_clock", so that its Verilog form is an ordinary clocked design.
std::string clocked_blif(const std::string& blif);
// The testbench module tovk_tb for the Verilog netlist: per reaction, inputs
// set, outputs read, one clock pulse, state read.
std::string verilog_testbench(const chart_names& names);

// The avr-gcc command that compiles a sketch as the Arduino IDE does for an
// Uno: the Arduino core's Arduino.h included first.  Empty when the core
// (Debian package arduino-core-avr) is not installed.
std::vector<std::string> arduino_build_command(const std::string& avr_gcc,
                                               const std::string& sketch,
                                               const std::string& object);

#endif
