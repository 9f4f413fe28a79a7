#include "utils/code_identifiers.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <unordered_map>

namespace {

bool is_letter(char c)
{
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c)
{
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A letter or "_", then letters, digits and "_".
bool is_c_identifier(const std::string& text)
{
  if (text.empty() || !(is_letter(text[0]) || text[0] == '_')) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return is_letter(c) || is_digit(c) || c == '_'; });
}

// VHDL's basic identifier: a letter, then letters and digits, each "_"
// between two of them (none at the end, never two in a row).
bool is_vhdl_identifier(const std::string& text)
{
  if (text.empty() || !is_letter(text[0]) || text.back() == '_') return false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '_' && text[k - 1] == '_') return false;
    if (!is_letter(c) && !is_digit(c) && c != '_') return false;
  }
  return true;
}

std::string lower(std::string text)
{
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const std::set<std::string> c_keywords = {
    "auto",       "break",     "case",           "char",
    "const",      "continue",  "default",        "do",
    "double",     "else",      "enum",           "extern",
    "float",      "for",       "goto",           "if",
    "inline",     "int",       "long",           "register",
    "restrict",   "return",    "short",          "signed",
    "sizeof",     "static",    "struct",         "switch",
    "typedef",    "union",     "unsigned",       "void",
    "volatile",   "while",     "_Alignas",       "_Alignof",
    "_Atomic",    "_Bool",     "_Complex",       "_Generic",
    "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local",
    "alignas",    "alignof",   "bool",           "constexpr",
    "false",      "nullptr",   "static_assert",  "thread_local",
    "true",       "typeof",    "typeof_unqual"};

const std::set<std::string> cpp_keywords = {"alignas",       "alignof",     "and",
                                            "and_eq",        "asm",         "auto",
                                            "bitand",        "bitor",       "bool",
                                            "break",         "case",        "catch",
                                            "char",          "char8_t",     "char16_t",
                                            "char32_t",      "class",       "compl",
                                            "concept",       "const",       "consteval",
                                            "constexpr",     "constinit",   "const_cast",
                                            "continue",      "co_await",    "co_return",
                                            "co_yield",      "decltype",    "default",
                                            "delete",        "do",          "double",
                                            "dynamic_cast",  "else",        "enum",
                                            "explicit",      "export",      "extern",
                                            "false",         "float",       "for",
                                            "friend",        "goto",        "if",
                                            "inline",        "int",         "long",
                                            "mutable",       "namespace",   "new",
                                            "noexcept",      "not",         "not_eq",
                                            "nullptr",       "operator",    "or",
                                            "or_eq",         "private",     "protected",
                                            "public",        "register",    "reinterpret_cast",
                                            "requires",      "return",      "short",
                                            "signed",        "sizeof",      "static",
                                            "static_assert", "static_cast", "struct",
                                            "switch",        "template",    "this",
                                            "thread_local",  "throw",       "true",
                                            "try",           "typedef",     "typeid",
                                            "typename",      "union",       "unsigned",
                                            "using",         "virtual",     "void",
                                            "volatile",      "wchar_t",     "while",
                                            "xor",           "xor_eq"};

// Names that a sketch sees before its first line: the macros, types,
// objects and argument-less functions of the Arduino core (Arduino.h and
// what it includes) that a function of the same name would clash with.
const std::set<std::string> arduino_core_names = {
    // macros
    "min", "max", "abs", "constrain", "round", "radians", "degrees", "sq", "interrupts",
    "noInterrupts", "clockCyclesPerMicrosecond", "clockCyclesToMicroseconds",
    "microsecondsToClockCycles", "lowByte", "highByte", "bitRead", "bitSet", "bitClear",
    "bitToggle", "bitWrite", "bit", "analogInPinToBit", "digitalPinToPort", "digitalPinToBitMask",
    "digitalPinToTimer", "digitalPinToInterrupt", "portOutputRegister", "portInputRegister",
    "portModeRegister", "HIGH", "LOW", "INPUT", "OUTPUT", "INPUT_PULLUP", "PI", "HALF_PI", "TWO_PI",
    "DEG_TO_RAD", "RAD_TO_DEG", "EULER", "SERIAL", "DISPLAY", "LSBFIRST", "MSBFIRST", "CHANGE",
    "FALLING", "RISING", "DEFAULT", "EXTERNAL", "INTERNAL", "INTERNAL1V1", "INTERNAL2V56",
    "INTERNAL2V56_EXTCAP", "NOT_A_PIN", "NOT_A_PORT", "NOT_AN_INTERRUPT", "NOT_ON_TIMER", "PA",
    "PB", "PC", "PD", "PE", "PF", "PG", "PH", "PJ", "PK", "PL", "TIMER0A", "TIMER0B", "TIMER1A",
    "TIMER1B", "TIMER1C", "TIMER2", "TIMER2A", "TIMER2B", "TIMER3A", "TIMER3B", "TIMER3C",
    "TIMER4A", "TIMER4B", "TIMER4C", "TIMER4D", "TIMER5A", "TIMER5B", "TIMER5C", "LED_BUILTIN", "F",
    "PSTR", "PROGMEM", "ISR", "sei", "cli", "NULL", "RAMEND", "E2END", "FLASHEND",
    // types
    "boolean", "byte", "word", "String", "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t",
    "uint16_t", "uint32_t", "uint64_t", "intptr_t", "uintptr_t", "size_t",
    // objects and pins
    "Serial", "Serial1", "Serial2", "Serial3", "SS", "MOSI", "MISO", "SCK", "SDA", "SCL",
    // functions without argument
    "millis", "micros", "init", "initVariant", "yield", "serialEvent", "serialEventRun", "abort",
    "rand", "random", "main"};

// The functions of the sketch itself.
const std::set<std::string> sketch_functions = {"setup", "loop", "my_setup", "my_before",
                                                "my_after"};

// B0 .. B11111111 (binary.h) and A0 .. A15 (the analog pins).
bool is_arduino_constant(const std::string& name)
{
  if (name.size() >= 2 && name.size() <= 9 && name[0] == 'B')
    return name.find_first_not_of("01", 1) == std::string::npos;
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'A')
    return std::all_of(name.begin() + 1, name.end(), is_digit);
  return false;
}

const std::set<std::string> vhdl_reserved_words = {"abs",
                                                   "access",
                                                   "after",
                                                   "alias",
                                                   "all",
                                                   "and",
                                                   "architecture",
                                                   "array",
                                                   "assert",
                                                   "assume",
                                                   "assume_guarantee",
                                                   "attribute",
                                                   "begin",
                                                   "block",
                                                   "body",
                                                   "buffer",
                                                   "bus",
                                                   "case",
                                                   "component",
                                                   "configuration",
                                                   "constant",
                                                   "context",
                                                   "cover",
                                                   "default",
                                                   "disconnect",
                                                   "downto",
                                                   "else",
                                                   "elsif",
                                                   "end",
                                                   "entity",
                                                   "exit",
                                                   "fairness",
                                                   "file",
                                                   "for",
                                                   "force",
                                                   "function",
                                                   "generate",
                                                   "generic",
                                                   "group",
                                                   "guarded",
                                                   "if",
                                                   "impure",
                                                   "in",
                                                   "inertial",
                                                   "inout",
                                                   "is",
                                                   "label",
                                                   "library",
                                                   "linkage",
                                                   "literal",
                                                   "loop",
                                                   "map",
                                                   "mod",
                                                   "nand",
                                                   "new",
                                                   "next",
                                                   "nor",
                                                   "not",
                                                   "null",
                                                   "of",
                                                   "on",
                                                   "open",
                                                   "or",
                                                   "others",
                                                   "out",
                                                   "package",
                                                   "parameter",
                                                   "port",
                                                   "postponed",
                                                   "procedure",
                                                   "process",
                                                   "property",
                                                   "protected",
                                                   "pure",
                                                   "range",
                                                   "record",
                                                   "register",
                                                   "reject",
                                                   "release",
                                                   "rem",
                                                   "report",
                                                   "restrict",
                                                   "restrict_guarantee",
                                                   "return",
                                                   "rol",
                                                   "ror",
                                                   "select",
                                                   "sequence",
                                                   "severity",
                                                   "shared",
                                                   "signal",
                                                   "sla",
                                                   "sll",
                                                   "sra",
                                                   "srl",
                                                   "strong",
                                                   "subtype",
                                                   "then",
                                                   "to",
                                                   "transport",
                                                   "type",
                                                   "unaffected",
                                                   "units",
                                                   "until",
                                                   "use",
                                                   "variable",
                                                   "vmode",
                                                   "vprop",
                                                   "vpkg",
                                                   "vunit",
                                                   "wait",
                                                   "when",
                                                   "while",
                                                   "with",
                                                   "xnor",
                                                   "xor"};

const std::set<std::string> csharp_keywords = {
    "abstract", "as",       "base",     "bool",      "break",     "byte",     "case",
    "catch",    "char",     "checked",  "class",     "const",     "continue", "decimal",
    "default",  "delegate", "do",       "double",    "else",      "enum",     "event",
    "explicit", "extern",   "false",    "finally",   "fixed",     "float",    "for",
    "foreach",  "goto",     "if",       "implicit",  "in",        "int",      "interface",
    "internal", "is",       "lock",     "long",      "namespace", "new",      "null",
    "object",   "operator", "out",      "override",  "params",    "private",  "protected",
    "public",   "readonly", "ref",      "return",    "sbyte",     "sealed",   "short",
    "sizeof",   "stackalloc", "static", "string",    "struct",    "switch",   "this",
    "throw",    "true",     "try",      "typeof",    "uint",      "ulong",    "unchecked",
    "unsafe",   "ushort",   "using",    "virtual",   "void",      "volatile", "while"};

// The object-like macros that systemc.h brings in with the C library's
// headers and that a chart name could plausibly match: a port or a signal
// of that name would be replaced by the macro's value.
const std::set<std::string> systemc_header_macros = {
    "errno",     "linux",        "unix",         "stdin",      "stdout",     "stderr",
    "P_tmpdir",  "L_tmpnam",     "L_ctermid",    "L_cuserid",  "math_errhandling",
    "sched_priority", "EOF",     "NULL",         "BUFSIZ",     "EXIT_SUCCESS", "EXIT_FAILURE",
    "RAND_MAX",  "CHAR_BIT",     "CHAR_MAX",     "CHAR_MIN",   "INT_MAX",    "INT_MIN",
    "LONG_MAX",  "LONG_MIN",     "UINT_MAX",     "ULONG_MAX",  "SIZE_MAX",   "PATH_MAX",
    "NAME_MAX",  "LINE_MAX",     "INFINITY",     "NAN",        "HUGE_VAL",   "CLOCKS_PER_SEC",
    "FILENAME_MAX", "FOPEN_MAX", "TMP_MAX",      "SEEK_SET",   "SEEK_CUR",   "SEEK_END",
    "BIG_ENDIAN", "LITTLE_ENDIAN", "BYTE_ORDER", "EDOM",
    "ERANGE",    "EINVAL",       "EIO",          "ENOENT",     "ENOMEM",     "EAGAIN",
    "EBUSY",     "EPERM",        "EACCES",       "EEXIST",     "EINTR",      "ETIME",
    "EPIPE",     "ESRCH",        "ECHILD",       "EFAULT",     "EXDEV"};

// The members of a SystemC module that the module's constructor uses.
const std::set<std::string> systemc_module_members = {"sensitive", "sensitive_pos",
                                                      "sensitive_neg", "SC_CURRENT_USER_MODULE"};

std::string c_reserved(const std::string& identifier)
{
  return c_keywords.count(identifier) ? "a reserved word of C" : "";
}

std::string sketch_reserved(const std::string& identifier)
{
  if (cpp_keywords.count(identifier)) return "a reserved word of C++";
  if (sketch_functions.count(identifier)) return "the name of a function of the sketch itself";
  if (arduino_core_names.count(identifier) || is_arduino_constant(identifier))
    return "a name that the Arduino core already defines";
  return "";
}

std::string vhdl_reserved(const std::string& identifier)
{
  return vhdl_reserved_words.count(lower(identifier)) ? "a reserved word of VHDL" : "";
}

std::string csharp_reserved(const std::string& identifier)
{
  return csharp_keywords.count(identifier) ? "a reserved word of C#" : "";
}

std::string systemc_reserved(const std::string& identifier)
{
  if (cpp_keywords.count(identifier)) return "a reserved word of C++";
  if (identifier.find("__") != std::string::npos ||
      (identifier.size() > 1 && identifier[0] == '_' &&
       std::isupper(static_cast<unsigned char>(identifier[1]))))
    return "a name that C++ reserves to its implementation";
  if (systemc_module_members.count(identifier)) return "a name that a SystemC module uses";
  if (identifier.compare(0, 3, "sc_") == 0 || identifier.compare(0, 3, "SC_") == 0)
    return "a name that SystemC reserves";
  if (systemc_header_macros.count(identifier)) return "a macro of the headers of SystemC";
  return "";
}

}  // namespace

// Each language with its tools' identifier length limit.
const code_language c_language{"C", "C (.c and .h)", is_c_identifier, c_reserved, false, 0};
const code_language sketch_language{"C++", "Arduino (.ino)", is_c_identifier, sketch_reserved,
                                    false, 0};
const code_language vhdl_language{"VHDL", "VHDL (.vhd)", is_vhdl_identifier, vhdl_reserved, true,
                                  1023};
const code_language csharp_language{"C#", "C# class", is_c_identifier, csharp_reserved, false,
                                    512};
const code_language systemc_language{"C++", "SystemC module", is_c_identifier, systemc_reserved,
                                      false, 0};
const code_language chart_vhdl_language{"VHDL", "chart-level VHDL", is_vhdl_identifier,
                                        vhdl_reserved, true, 1023};

std::string quoted_name(const std::string& text)
{
  return "\"" + text + "\"";
}

std::string identifier_origin::text() const
{
  if (!name_) return text_;
  return before_ + quoted_name(name_->substr(std::min(from_, name_->size()))) + after_;
}

std::string identifier_refusal(const code_language& language, const generated_identifier& id,
                    const std::string& why)
{
  return "ERROR: cannot write the " + language.target + " target: " + id.origin.text() +
         " gives the identifier " + quoted_name(id.identifier) + ", " + why;
}

// The refusal of the first identifier that is ill-formed, too long or
// reserved.
std::string check_spelling(const code_language& language, const identifier_list& ids)
{
  for (const generated_identifier& id : ids) {
    if (!language.is_identifier(id.identifier))
      return identifier_refusal(language, id, "which is not a valid " + language.name + " identifier");
    if (language.longest != 0 && id.identifier.size() > language.longest)
      return identifier_refusal(language, id,
                                "which has " + std::to_string(id.identifier.size()) +
                                    " characters, more than the " +
                                    std::to_string(language.longest) + " that " + language.name +
                                    " takes");
    const std::string why = language.reserved(id.identifier);
    if (!why.empty()) return identifier_refusal(language, id, why);
  }
  return "";
}

// The refusal of the first identifier that the language cannot tell from
// an earlier one of the same scope.
std::string check_distinct(const code_language& language, const identifier_list& ids)
{
  // Keyed by the identifiers in place, or by their lower-case copies.
  std::vector<std::string> folded;
  if (language.ignores_case) {
    folded.reserve(ids.size());
    for (const generated_identifier& id : ids) folded.push_back(lower(id.identifier));
  }
  std::unordered_map<std::string_view, const generated_identifier*> seen;
  seen.reserve(ids.size());
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const generated_identifier& id = ids[k];
    const std::string_view key = language.ignores_case ? folded[k] : id.identifier;
    const auto earlier = seen.emplace(key, &id);
    if (!earlier.second) {
      const generated_identifier& first = *earlier.first->second;
      return identifier_refusal(language, id,
                     "which " + language.name + " cannot tell from " + quoted_name(first.identifier) +
                         ", given by " + first.origin.text());
    }
  }
  return "";
}

std::string first_refusal(const code_language& language, const identifier_list& ids)
{
  const std::string spelling = check_spelling(language, ids);
  return spelling.empty() ? check_distinct(language, ids) : spelling;
}

