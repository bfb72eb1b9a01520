#pragma once
// nsslint: a small checker for NWScript source, for tests of the stored
// script texts and of exported scripts.
//
// It is no compiler: it does not type expressions. It catches the faults
// that make the game's script compiler (1.69 and Enhanced Edition alike)
// reject hand-written or generated code:
//   - escape sequences (any backslash) in string literals, unterminated
//     strings and comments, characters outside the language;
//   - identifiers and string literals of 500 characters or more;
//   - functions with more than 32 parameters;
//   - calls of functions that are neither declared earlier in the text nor
//     engine functions of the allow-list, calls with a wrong number of
//     arguments, and calls of functions that are declared but never defined;
//   - identifiers that are neither keywords, globals declared earlier,
//     locals or parameters in scope, nor engine constants of the allow-list;
//   - a local declared twice in one scope, a declaration directly inside a
//     switch block, a function defined twice or declared with differing
//     types, globals declared twice, engine names redefined;
//   - return statements that do not fit the function's type, and non-void
//     functions whose body does not end with a return;
//   - unbalanced parentheses, brackets and braces.
// The engine allow-lists (EngineNames.cpp) hold the engine functions and
// constants that the stored texts and the generated code use, each checked
// against the game's nwscript.nss.

#include <string>
#include <string_view>
#include <vector>

namespace nsslint {

struct Finding {
    int line = 0;  // 1-based line of the source
    std::string message;
};

// Checks a whole script or include file; empty when nothing was found.
std::vector<Finding> lint(std::string_view source);

// Checks the line ends of a text that must use CR LF throughout: no lone
// CR or LF, and a line end at the very end.
std::vector<Finding> checkLineEnds(std::string_view source);

// "line N: message", one finding a line, for test failure output.
std::string format(const std::vector<Finding>& findings);

// A top-level declaration, in the order of the source. For functions and
// prototypes `signature` is canonical: "int Name (int nA, object oB = OBJECT_SELF)",
// one blank between type, name and parameter list, defaults written
// without blanks. For globals `signature` is "type name" and `value` the
// initializer without blanks (empty when there is none).
struct Declaration {
    enum class Kind { Function, Prototype, Global };
    Kind kind = Kind::Global;
    std::string name;
    std::string signature;
    std::string value;
    int line = 0;
};

// The top-level declarations of a source that lint() accepts.
std::vector<Declaration> declarations(std::string_view source);

// The allow-lists.
struct EngineFunction {
    std::string_view name;
    int minArgs;  // parameters without a default
    int maxArgs;  // parameters that the 1.69 and the EE declarations both have
};
const EngineFunction* findEngineFunction(std::string_view name);
bool isEngineConstant(std::string_view name);

}  // namespace nsslint
