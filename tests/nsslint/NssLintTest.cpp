// The lint must reject each fault the game's compiler rejects, and accept
// the constructs that the stored texts and the generated code use.

#include "NssLint.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using nsslint::format;
using nsslint::lint;

// Runs nsslint over small NWScript texts and checks what it reports. The accepting tests want an
// empty finding list, and the single-fault texts go through one parameterized test that looks for
// a message fragment together with its line. The remaining tests check line ends and the canonical
// form of top-level declarations. The case table holds plain pointers, so the generated long
// sources are kept in namespace-scope strings that outlive the test run.
TEST(NssLint, AcceptsTheConstructsTheScriptsUse) {
    // Several constructs here sit just on the allowed side of a fault. The declaration of i in
    // case 0 has braces of its own, so it is not directly in the switch block. Later is called
    // above its body but below its prototype. The inner g_n hides the global from another scope,
    // so it is no duplicate.
    const char* source = R"(
// line comment
/* block
   comment */
int g_n;
location g_loc;
const int LIMIT = 3;
void Later (string s);
int Pick (int nType, object oT = OBJECT_SELF, float f = 0.0f, string s = "")
{
    int n = Random (LIMIT) + nType;
    vector v = GetPositionFromLocation (g_loc);
    float x = v.x + 0.1;
    switch (n)
    {
        case 0: { int i; for (i = 0; i < 2; i++) g_n++; } break;
        case 1: Later ("a"); break;
        default: break;
    }
    if (n > 1)
    {
        int g_n = 2;
        return g_n;
    }
    else
    {
        int k = 1;
        n = n + k;
    }
    AssignCommand (GetModule (), DelayCommand (1.0, Later (s)));
    return n;
}
void Later (string s)
{
    PrintString (s + "x");
}
void main ()
{
    Pick (1);
}
)";
    auto findings = lint(source);
    EXPECT_TRUE(findings.empty()) << format(findings);
}

// The counterpart of PrototypeCalledNeverDefined below: a prototype without a body becomes a fault
// through a call, not by itself.
TEST(NssLint, UnusedPrototypeWithoutBodyIsAccepted) {
    auto findings = lint("int NeverCalled ();\nvoid main ()\n{\n}\n");
    EXPECT_TRUE(findings.empty()) << format(findings);
}

// The pointers own nothing, so a source must be a literal or a string of static lifetime.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use letters
    // and digits.
    const char* name;
    const char* source;
    const char* expected;  // part of the message that must be reported
    // 1-based and compared exactly; a leading newline in the source would shift it by one.
    int line;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of dumping the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class NssLintRejects : public testing::TestWithParam<BadCase> {};

TEST_P(NssLintRejects, Fault) {
    const BadCase& c = GetParam();
    auto findings = lint(c.source);
    bool found = false;
    // Fragment and line must match in the same finding. Further findings do not fail the case, so
    // a text may trigger more than the fault it is written for.
    for (const auto& f : findings)
        found = found || (f.message.find(c.expected) != std::string::npos && f.line == c.line);
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" on line " << c.line << ", got:\n" << format(findings);
}

// 500 is the shortest length that is rejected. This string must stay above the two sources built
// from it, because initialization within a file follows the order of definition.
const std::string kLongName(500, 'a');
const std::string kLongIdentifier = "void main ()\n{\n    int " + kLongName + " = 1;\n}\n";
// The quotes are not part of the 500 characters.
const std::string kLongString = "void main ()\n{\n    PrintString (\"" + kLongName + "\");\n}\n";
std::string manyParameters() {
    std::string s = "void Wide (";
    // i runs from 0 to 32 and gives "int n0, int n1, ..., int n32": 33 parameters, one more than
    // the limit of 32.
    for (int i = 0; i < 33; ++i)
        s += (i ? ", int n" : "int n") + std::to_string(i);
    return s + ")\n{\n}\n";
}
const std::string kManyParameters = manyParameters();

INSTANTIATE_TEST_SUITE_P(
    Faults, NssLintRejects,
    testing::Values(
        BadCase{"UndeclaredCall", "void main ()\n{\n    Missing ();\n}\n", "Missing is called but declared nowhere", 3},
        BadCase{"CallBeforeDefinition", "void main ()\n{\n    Helper ();\n}\nvoid Helper ()\n{\n}\n",
                "Helper is called before it is declared", 3},
        BadCase{"PrototypeCalledNeverDefined", "int Later ();\nvoid main ()\n{\n    Later ();\n}\n",
                "Later is called but never defined", 4},
        BadCase{"EscapeInString", "void main ()\n{\n    PrintString (\"a\\nb\");\n}\n", "backslash", 3},
        BadCase{"UnterminatedString", "void main ()\n{\n    PrintString (\"ab);\n}\n", "unterminated string", 3},
        BadCase{"DuplicateLocal", "void main ()\n{\n    int n;\n    if (TRUE)\n    {\n        int n;\n    }\n    int n = 2;\n}\n",
                "local n declared twice", 8},
        BadCase{"LocalRedeclaresParameter", "void Use (int n)\n{\n    int n = 1;\n}\n", "local n declared twice", 3},
        BadCase{"DeclarationInSwitch", "void main ()\n{\n    switch (1)\n    {\n        case 1: int n = 1; break;\n    }\n}\n",
                "declared in a switch block", 5},
        BadCase{"UndeclaredIdentifier", "void main ()\n{\n    int n = NOT_A_CONSTANT;\n}\n",
                "undeclared identifier NOT_A_CONSTANT", 3},
        BadCase{"GlobalUsedBeforeDeclared", "int A = B;\nint B = 1;\n", "undeclared identifier B", 1},
        BadCase{"LocalOutOfScope", "void main ()\n{\n    if (TRUE)\n    {\n        int n;\n    }\n    n = 1;\n}\n",
                "undeclared identifier n", 7},
        BadCase{"FunctionDefinedTwice", "void F ()\n{\n}\nvoid F ()\n{\n}\n", "F is defined twice", 4},
        BadCase{"PrototypeDiffers", "void F (int n);\nvoid F (float n)\n{\n}\n", "differs", 2},
        BadCase{"GlobalDeclaredTwice", "int X;\nint X = 1;\n", "X is declared twice", 2},
        BadCase{"RedefinesEngineFunction", "int Random (int n)\n{\n    return n;\n}\n", "redefines", 1},
        BadCase{"EngineArgumentCount", "void main ()\n{\n    string s = GetStringRight (\"abc\");\n}\n",
                "GetStringRight takes 2 to 2 arguments, not 1", 3},
        BadCase{"UserArgumentCount", "void F (int a, int b = 1)\n{\n}\nvoid main ()\n{\n    F (1, 2, 3);\n}\n",
                "F takes 1 to 2 arguments, not 3", 6},
        BadCase{"TooManyParameters", kManyParameters.c_str(), "33 parameters", 1},
        BadCase{"LongIdentifier", kLongIdentifier.c_str(), "identifier of 500 characters", 3},
        BadCase{"LongString", kLongString.c_str(), "string literal of 500 characters", 3},
        BadCase{"ReturnValueInVoid", "void main ()\n{\n    return 1;\n}\n", "return with a value", 3},
        BadCase{"MissingReturn", "int F ()\n{\n    int n = 1;\n}\n", "does not end with a return", 4},
        BadCase{"UnbalancedBrace", "void main ()\n{\n    if (TRUE)\n    {\n}\n", "unclosed '{'", 2},
        BadCase{"Directive", "#include \"nw_i0_generic\"\nvoid main ()\n{\n}\n", "preprocessor directive", 1},
        BadCase{"TypeInExpression", "void main ()\n{\n    int n = 1 + int;\n}\n", "unexpected 'int'", 3}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(NssLint, LineEnds) {
    EXPECT_TRUE(nsslint::checkLineEnds("a\r\nb\r\n").empty());
    // The lone LF after b is the one fault; the CR LF pairs around it must add no finding.
    EXPECT_EQ(nsslint::checkLineEnds("a\r\nb\nc\r\n").size(), 1u);
    EXPECT_EQ(nsslint::checkLineEnds("a\rb\r\n").size(), 1u);
    // No lone CR or LF here; the finding is for the missing line end after b.
    EXPECT_EQ(nsslint::checkLineEnds("a\r\nb").size(), 1u);
}

TEST(NssLint, DeclarationsAreListedCanonically) {
    auto decls = nsslint::declarations(
        "int   A=-1 ;\nstring s;\nvoid  F(int n,object o=OBJECT_SELF ,float f = 0.0f);\n"
        "void F (int n, object o = OBJECT_SELF, float f = 0.0f)\n{\n}\n");
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(decls.size(), 4u);
    EXPECT_EQ(decls[0].signature, "int A");
    EXPECT_EQ(decls[0].value, "-1");
    EXPECT_EQ(decls[1].signature, "string s");
    EXPECT_EQ(decls[1].value, "");
    EXPECT_EQ(decls[2].kind, nsslint::Declaration::Kind::Prototype);
    EXPECT_EQ(decls[2].signature, "void F (int n, object o = OBJECT_SELF, float f = 0.0f)");
    EXPECT_EQ(decls[3].kind, nsslint::Declaration::Kind::Function);
    EXPECT_EQ(decls[3].line, 4);
}

}  // namespace
