// The identifier rules of the code targets (C, Arduino's C++, VHDL, C#,
// SystemC's C++): how an
// identifier is spelt, the words each language reserves, and whether two
// identifiers are told apart by the case of their letters.  A writer lists
// every identifier it will make, with the chart name it comes from, and
// asks for the first one that its language cannot take; the answer is an
// error text naming the target and the name, or the empty text.
//
//     identifier_list ids{{"m_X1", "the step \"1\""}, {"m_go", "the input \"go\""}};
//     const std::string refusal = first_refusal(c_language, ids);
#ifndef TOVK_UTILS_CODE_IDENTIFIERS_H
#define TOVK_UTILS_CODE_IDENTIFIERS_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// What an identifier is made from, as the error text names it: the input
// "a", the step "3", the module name "m".  Either the text itself, or the
// parts that make it: a text before, a chart name quoted (from its
// character `from` on) and a text after, joined only when a refusal names
// it: a writer lists tens of thousands of identifiers, and refuses few.
struct identifier_origin {
  identifier_origin(std::string whole) : text_(std::move(whole)) {}
  identifier_origin(const char* whole) : text_(whole) {}
  identifier_origin(const char* before, const std::string& name, const char* after = "",
                    std::size_t from = 0)
      : before_(before), name_(&name), after_(after), from_(from) {}
  // The name is held by reference: never a temporary.
  identifier_origin(const char*, std::string&&, const char* = "", std::size_t = 0) = delete;

  std::string text() const;

 private:
  std::string text_;
  const char* before_ = nullptr;
  const std::string* name_ = nullptr;  // held by the caller of the check
  const char* after_ = "";
  std::size_t from_ = 0;
};

// One identifier that a writer makes, and what it is made from.
struct generated_identifier {
  std::string identifier;
  identifier_origin origin;
};

using identifier_list = std::vector<generated_identifier>;

// A language: how its identifiers are spelt, the words it reserves, whether
// it tells identifiers apart by the case of their letters, and how long they
// may be.
struct code_language {
  std::string name;    // "C", "C++", "VHDL"
  std::string target;  // the target as the error names it
  bool (*is_identifier)(const std::string&);
  // Why the identifier cannot be used although it is well formed; empty
  // when it can.
  std::string (*reserved)(const std::string&);
  bool ignores_case;
  // The longest identifier that the language's tools take (ghdl: 1,023
  // characters, mcs: 512); 0 when they take any length (gcc, g++, avr-gcc).
  std::size_t longest;
};

// C (the .c and .h files), C++ with the Arduino core's names (the .ino
// sketch), VHDL (the .vhd file and the chart-level design unit, case
// folded), C# (the class), C++ with the names of SystemC and of the
// headers that systemc.h includes (the SystemC module).
extern const code_language c_language;
extern const code_language sketch_language;
extern const code_language vhdl_language;
extern const code_language csharp_language;
extern const code_language systemc_language;
extern const code_language chart_vhdl_language;

// The text between double quotes, as the error texts quote names.
std::string quoted_name(const std::string& text);

// The refusal of one identifier for the reason `why`.
std::string identifier_refusal(const code_language& language, const generated_identifier& id,
                               const std::string& why);
// The refusal of the first identifier that is ill-formed, too long or
// reserved.
std::string check_spelling(const code_language& language, const identifier_list& ids);
// The refusal of the first identifier that the language cannot tell from
// an earlier one of the same scope.
std::string check_distinct(const code_language& language, const identifier_list& ids);
// The spelling check, then, when it passes, the distinctness check.
std::string first_refusal(const code_language& language, const identifier_list& ids);

#endif
