/*
 * Checks the text of a game script and lists what it declares, in one forward pass without
 * building a syntax tree. The text is split into tokens, brackets are paired, function names are
 * collected, and then each top-level declaration is walked in order, so a name counts as known
 * only from its declaration onward. Lexer and checker append to one list of findings, lexer
 * findings first, so the list is not sorted by line. Bracket pairing must succeed before anything
 * else runs, because the later steps jump from a bracket to its partner without testing that it
 * has one. Line ends are checked apart from this on the raw text, since the lexer drops carriage
 * returns.
 */
#include "NssLint.h"

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace nsslint {
namespace {

// Limits of the game's script compilers.
constexpr std::size_t kMaxTokenLength = 499;  // identifiers and string literals
constexpr std::size_t kMaxParameters = 32;
// Marks a token without a partner in match_. It is the largest size_t, so it cannot be mistaken
// for a real token index.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// std::less<> lets these sets be searched with a string_view directly, without building a
// std::string for each lookup.
const std::set<std::string, std::less<>> kTypes = {
    "void", "int", "float", "string", "object", "location", "vector",
    "effect", "event", "talent", "itemproperty", "action"};
const std::set<std::string, std::less<>> kKeywords = {
    "if", "else", "for", "while", "do", "switch", "case", "default",
    "break", "continue", "return", "const", "struct"};
// Object constants built into the compiler rather than declared in nwscript.nss.
const std::set<std::string, std::less<>> kBuiltinValues = {"OBJECT_SELF", "OBJECT_INVALID"};

bool isType(std::string_view s) { return kTypes.count(s) != 0; }
// Names that no declaration may use. Engine functions and constants are not among them; the
// checker reports those separately as redefinitions, so that parsing can go on.
bool isReserved(std::string_view s) { return isType(s) || kKeywords.count(s) != 0 || kBuiltinValues.count(s) != 0; }

struct Token {
    enum Kind { Ident, Number, String, Punct, End } kind = End;
    // An owned copy, so tokens stay valid after the source text is gone.
    std::string text;  // a string literal keeps its quotes
    int line = 0;
};

// ---------------------------------------------------------------- lexer

class Lexer {
public:
    // Keeps only a view of the source, so the text must outlive the lexer.
    Lexer(std::string_view src, std::vector<Finding>& out) : src_(src), out_(out) {}

    // Each round skips blanks, then consumes at least one character, so the loop ends for any
    // input. Problems are reported and lexing continues, which lets one run show several of them.
    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            skipSpaceAndComments();
            if (pos_ >= src_.size())
                break;
            char c = src_[pos_];
            int line = line_;
            if (c == '#') {
                report(line, "preprocessor directive");
                // Stops before the newline, so that skipSpaceAndComments counts it; consuming it
                // here would shift all later line numbers by one.
                while (pos_ < src_.size() && src_[pos_] != '\n')
                    ++pos_;
            } else if (c == '"') {
                tokens.push_back({Token::String, stringLiteral(), line});
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '.' && pos_ + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])))) {
                std::size_t start = pos_;
                // Takes letters as well as digits and dots, so 10.0f and 0x1F each become one
                // token. The form of the number is not checked. A dot starts a number only before
                // a digit: .5 is a number, while the dot in v.x is punctuation.
                while (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '.'))
                    ++pos_;
                tokens.push_back({Token::Number, std::string(src_.substr(start, pos_ - start)), line});
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                std::size_t start = pos_;
                while (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_'))
                    ++pos_;
                std::string name(src_.substr(start, pos_ - start));
                if (name.size() > kMaxTokenLength)
                    report(line, "identifier of " + std::to_string(name.size()) + " characters (500 or more)");
                tokens.push_back({Token::Ident, name, line});
            } else {
                tokens.push_back({Token::Punct, punct(), line});
            }
        }
        // The End token lets the checker look one token ahead of any real token without a bounds
        // test, and its loops stop on it.
        tokens.push_back({Token::End, "", line_});
        return tokens;
    }

private:
    void report(int line, std::string message) { out_.push_back({line, std::move(message)}); }

    void skipSpaceAndComments() {
        while (pos_ < src_.size()) {
            char c = src_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (src_.compare(pos_, 2, "//") == 0) {
                // The newline is left for the next round, where the branch above counts it.
                while (pos_ < src_.size() && src_[pos_] != '\n')
                    ++pos_;
            } else if (src_.compare(pos_, 2, "/*") == 0) {
                int line = line_;
                std::size_t end = src_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) {
                    report(line, "unterminated comment");
                    // Makes end + 2 equal the text size, so the loop below stays inside the text
                    // and the lexer then stops as if the comment had been closed. The opening two
                    // characters guarantee that the subtraction cannot wrap.
                    end = src_.size() - 2;
                }
                // The jump below passes over the whole comment, so its newlines have to be counted
                // here.
                for (std::size_t i = pos_; i < end + 2; ++i)
                    line_ += src_[i] == '\n';
                pos_ = end + 2;
            } else {
                break;
            }
        }
    }

    // Reads from the opening quote to the next quote or line end. A backslash does not protect a
    // quote: in "a\"b" the literal ends right after the backslash, and the backslash is reported.
    // Stopping at CR as well as LF keeps a line end out of the text of an unclosed literal.
    std::string stringLiteral() {
        std::size_t start = pos_++;
        while (pos_ < src_.size() && src_[pos_] != '"' && src_[pos_] != '\n' && src_[pos_] != '\r') {
            if (src_[pos_] == '\\')
                report(line_, "backslash in a string literal (escape sequences are not portable)");
            ++pos_;
        }
        if (pos_ >= src_.size() || src_[pos_] != '"')
            report(line_, "unterminated string literal");
        else
            ++pos_;
        std::string text(src_.substr(start, pos_ - start));
        // The text includes both quotes, hence the 2: 499 characters between quotes give a size of
        // 501 and pass, 500 give 502 and are reported.
        if (text.size() > kMaxTokenLength + 2)
            report(line_, "string literal of " + std::to_string(text.size() - 2) + " characters (500 or more)");
        return text;
    }

    std::string punct() {
        // The first match wins, so a longer operator must stand before any that is its prefix:
        // with >> ahead of >>=, the latter would be split into >> and =.
        static const char* const kLong[] = {">>>", "<<=", ">>=", "==", "!=", "<=", ">=", "&&", "||", "++", "--",
                                            "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<", ">>"};
        for (const char* op : kLong) {
            std::string_view s(op);
            if (src_.compare(pos_, s.size(), s) == 0) {
                pos_ += s.size();
                return std::string(s);
            }
        }
        // Consumes the character even when it is not a known one, which keeps the lexer moving.
        char c = src_[pos_++];
        if (std::string_view("(){}[];,.=+-*/%<>!~&|^?:").find(c) == std::string_view::npos)
            report(line_, std::string("unexpected character '") + c + "'");
        return std::string(1, c);
    }

    std::string_view src_;
    std::vector<Finding>& out_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// ---------------------------------------------------------------- checker

struct Function {
    std::string returnType;
    std::vector<std::string> paramTypes;
    // Fewest arguments a call may pass: the position of the last parameter without a default.
    std::size_t required = 0;
    // False while only a prototype has been seen.
    bool defined = false;
};

// The default value is the joined token text, and an empty one means that the parameter has no
// default.
struct Parameter {
    std::string type, name, defaultValue;
};

// Names declared in one brace block. isSwitch marks the block directly after switch (...), where
// declaring a local is reported.
struct Scope {
    std::set<std::string> names;
    bool isSwitch = false;
};

// Walks the token list by index. Parsing methods take the index of the first token they own and
// return the index where the caller goes on. It holds references to the tokens and the findings,
// so both must outlive it.
class Checker {
public:
    Checker(const std::vector<Token>& tokens, std::vector<Finding>& out) : t_(tokens), out_(out) {}

    std::vector<Declaration> run() {
        // With unbalanced brackets the partner indexes are incomplete and following one could
        // leave the token list, so nothing further is checked and no declarations are returned.
        if (!matchBrackets())
            return {};
        collectFunctionNames();
        std::size_t i = 0;
        while (t_[i].kind != Token::End)
            i = topLevel(i);
        // Runs last because a body may follow its calls, as long as a prototype came first. The
        // lookup with at() cannot fail: call() records a name only after finding it in functions_,
        // and nothing is removed from there.
        for (const auto& [name, line] : calls_)
            if (!functions_.at(name).defined)
                report(line, name + " is called but never defined");
        return declarations_;
    }

private:
    void report(int line, std::string message) { out_.push_back({line, std::move(message)}); }
    bool is(std::size_t i, std::string_view text) const { return t_[i].kind != Token::String && t_[i].text == text; }

    // Pairs every bracket with its partner; false when they do not balance.
    bool matchBrackets() {
        match_.assign(t_.size(), kNone);
        std::vector<std::size_t> open;
        bool ok = true;
        for (std::size_t i = 0; i < t_.size(); ++i) {
            if (t_[i].kind != Token::Punct)
                continue;
            const std::string& s = t_[i].text;
            if (s == "(" || s == "[" || s == "{") {
                open.push_back(i);
            } else if (s == ")" || s == "]" || s == "}") {
                char want = s == ")" ? '(' : s == "]" ? '[' : '{';
                if (open.empty() || t_[open.back()].text[0] != want) {
                    report(t_[i].line, "unbalanced '" + s + "'");
                    // After a wrong closing bracket the remaining pairs would be guesswork, so
                    // only this one is reported. Brackets still open at the end are each reported.
                    return false;
                }
                match_[open.back()] = i;
                match_[i] = open.back();
                open.pop_back();
            }
        }
        for (std::size_t i : open) {
            report(t_[i].line, "unclosed '" + t_[i].text + "'");
            ok = false;
        }
        return ok;
    }

    // Every function declared anywhere at top level, to tell a call that
    // comes too early from a call of an unknown function.
    void collectFunctionNames() {
        for (std::size_t i = 1; i + 1 < t_.size(); ++i) {
            if (is(i, "{")) {
                // Jumps over bodies, where a name before a parenthesis is a call and not a
                // declaration.
                i = match_[i];
                continue;
            }
            // The token before the name must be a word, as in int Foo( or struct Point Foo(. In a
            // global such as int x = Foo(1) the token before is =, so that call is not taken for a
            // declaration.
            if (t_[i].kind == Token::Ident && is(i + 1, "(") && !isReserved(t_[i].text) &&
                t_[i - 1].kind == Token::Ident)
                laterFunctions_.insert(t_[i].text);
        }
    }

    // Moves past the next stop token, used to resume after an error. Bracketed groups are stepped
    // over whole, so a semicolon inside them does not count. Returns the End index when there is
    // no stop token.
    std::size_t skipTo(std::size_t i, std::string_view stop) {
        while (t_[i].kind != Token::End && !is(i, stop))
            i = is(i, "(") || is(i, "{") || is(i, "[") ? match_[i] + 1 : i + 1;
        return t_[i].kind == Token::End ? i : i + 1;
    }

    // "int", "struct Name" or nothing; advances i past the type.
    std::string parseType(std::size_t& i) {
        if (t_[i].kind == Token::Ident && isType(t_[i].text))
            return t_[i++].text;
        if (is(i, "struct") && t_[i + 1].kind == Token::Ident) {
            i += 2;
            return "struct " + t_[i - 1].text;
        }
        return {};
    }

    // Joins token texts without blanks, so 1 + 2 is recorded as 1+2 however the source spaces it.
    static std::string joined(const std::vector<Token>& t, std::size_t from, std::size_t to) {
        std::string s;
        for (std::size_t i = from; i < to; ++i)
            s += t[i].text;
        return s;
    }

    // Handles one top-level item: a stray semicolon, a struct definition, a function or a list of
    // globals. Struct members are skipped unchecked.
    std::size_t topLevel(std::size_t i) {
        int line = t_[i].line;
        if (is(i, ";"))
            return i + 1;
        // The qualifier is dropped, so recorded declarations do not show it.
        if (is(i, "const"))
            ++i;
        if (is(i, "struct") && t_[i + 1].kind == Token::Ident && is(i + 2, "{")) {
            structs_.insert(t_[i + 1].text);
            return skipTo(match_[i + 2], ";");
        }
        std::string type = parseType(i);
        if (type.empty() || t_[i].kind != Token::Ident || isReserved(t_[i].text)) {
            report(line, "expected a declaration at '" + t_[i].text + "'");
            return skipTo(i, ";");
        }
        // The 7 is the length of "struct " with its blank: "struct Point" leaves Point. Only
        // structs defined further up are known.
        if (type.rfind("struct ", 0) == 0 && structs_.count(type.substr(7)) == 0)
            report(line, "unknown " + type);
        if (is(i + 1, "("))
            return function(type, i);
        return globals(type, i);
    }

    // A list of declarators, "name [= value] {, name [= value]} ;", at i.
    // Calls declare(name, first value token, end of value) for each and
    // returns the index after the ';'.
    template <class Declare>
    std::size_t declarators(std::size_t i, bool inFunction, Declare&& declare) {
        while (true) {
            if (t_[i].kind != Token::Ident || isReserved(t_[i].text)) {
                report(t_[i].line, "expected a name at '" + t_[i].text + "'");
                return skipTo(i, ";");
            }
            const Token& name = t_[i++];
            // Without an initializer, start and end of the value stay equal and the value text
            // comes out empty.
            std::size_t valueStart = i;
            if (is(i, "=")) {
                valueStart = ++i;
                i = expression(i, inFunction);
            }
            // Called only after the initializer has been checked, so a name is not yet visible in
            // its own value: int a = a; reports an undeclared a unless an outer one exists. Within
            // a list, later declarators do see the earlier ones.
            declare(name, valueStart, i);
            if (is(i, ","))
                ++i;
            else if (is(i, ";"))
                return i + 1;
            else {
                report(t_[i].line, "expected ';' after " + name.text);
                return skipTo(i, ";");
            }
        }
    }

    // Functions and globals share one set of names here, so a global that reuses the name of an
    // earlier function is reported too.
    std::size_t globals(const std::string& type, std::size_t i) {
        return declarators(i, false, [&](const Token& name, std::size_t valueStart, std::size_t valueEnd) {
            if (globals_.count(name.text) || functions_.count(name.text))
                report(name.line, name.text + " is declared twice");
            if (isEngineConstant(name.text) || findEngineFunction(name.text))
                report(name.line, name.text + " redefines an engine name");
            globals_.insert(name.text);
            declarations_.push_back({Declaration::Kind::Global, name.text, type + " " + name.text,
                                     joined(t_, valueStart, valueEnd), name.line});
        });
    }

    // Handles a prototype or a definition at the name token i, whose next token must be the
    // opening parenthesis.
    std::size_t function(const std::string& type, std::size_t i) {
        const Token& name = t_[i];
        std::size_t open = i + 1, close = match_[open];
        std::vector<Parameter> params = parameters(open, close);
        Function fn{type, {}, 0, false};
        for (const Parameter& p : params) {
            fn.paramTypes.push_back(p.type);
            // For (int a, int b = 1) this sets required to 1 at a and leaves it there at b, so
            // calls may pass one or two arguments.
            if (p.defaultValue.empty())
                fn.required = fn.paramTypes.size();
        }
        std::string signature = type + " " + name.text + " (";
        for (std::size_t k = 0; k < params.size(); ++k) {
            signature += (k ? ", " : "") + params[k].type + " " + params[k].name;
            if (!params[k].defaultValue.empty())
                signature += " = " + params[k].defaultValue;
        }
        signature += ")";

        bool body = is(close + 1, "{");
        if (!body && !is(close + 1, ";"))
            report(t_[close + 1].line, "expected ';' or a body after " + name.text + " (...)");
        if (globals_.count(name.text) || findEngineFunction(name.text) || isEngineConstant(name.text))
            report(name.line, name.text + " redefines a name declared before");
        auto known = functions_.find(name.text);
        // The name is registered before the body is checked, which is what lets a function call
        // itself.
        if (known == functions_.end()) {
            fn.defined = body;
            functions_.emplace(name.text, fn);
        } else {
            // Only types are compared, so parameter names and defaults may differ between
            // prototype and definition. The first declaration stays in the map, and calls are
            // counted against its defaults.
            if (known->second.returnType != fn.returnType || known->second.paramTypes != fn.paramTypes)
                report(name.line, "declaration of " + name.text + " differs from the earlier one");
            if (body && known->second.defined)
                report(name.line, name.text + " is defined twice");
            known->second.defined = known->second.defined || body;
        }
        declarations_.push_back({body ? Declaration::Kind::Function : Declaration::Kind::Prototype, name.text,
                                 signature, "", name.line});
        if (!body)
            return close + 2;
        Scope outer;
        for (const Parameter& p : params)
            outer.names.insert(p.name);
        checkBody(close + 1, type, std::move(outer));
        return match_[close + 1] + 1;
    }

    // Reads the list between the two parentheses. After a malformed entry it returns the
    // parameters read so far, and the caller continues with that shorter list.
    std::vector<Parameter> parameters(std::size_t open, std::size_t close) {
        std::vector<Parameter> params;
        std::set<std::string> names;
        std::size_t i = open + 1;
        while (i < close) {
            int line = t_[i].line;
            if (is(i, "const"))
                ++i;
            Parameter p;
            p.type = parseType(i);
            if (p.type.empty() || t_[i].kind != Token::Ident || isReserved(t_[i].text)) {
                report(line, "malformed parameter at '" + t_[i].text + "'");
                return params;
            }
            p.name = t_[i++].text;
            if (!names.insert(p.name).second)
                report(line, "parameter " + p.name + " appears twice");
            if (is(i, "=")) {
                std::size_t start = ++i;
                // Checked as code outside a body, so a default may use only globals and engine
                // constants. Brackets as in [0.0,0.0,0.0] raise the depth in expression(), which
                // keeps their commas from ending the value.
                i = expression(i, false);
                p.defaultValue = joined(t_, start, i);
                // Any parenthesis counts as a call here, even one used only for grouping.
                for (std::size_t k = start; k < i; ++k)
                    if (is(k, "("))
                        report(line, "default value of " + p.name + " is not a constant");
            } else if (!params.empty() && !params.back().defaultValue.empty()) {
                report(line, "parameter " + p.name + " without a default follows one with a default");
            }
            params.push_back(p);
            if (is(i, ","))
                ++i;
            else if (i != close) {
                report(t_[i].line, "malformed parameter list at '" + t_[i].text + "'");
                return params;
            }
        }
        // The message spells out the limit, so it has to change together with kMaxParameters.
        if (params.size() > kMaxParameters)
            report(t_[open].line, std::to_string(params.size()) + " parameters (at most 32)");
        return params;
    }

    // Checks the tokens of an expression from i up to the first ',' or ';'
    // outside brackets (or the closing bracket of the enclosing list);
    // returns the index of that stop token.
    std::size_t expression(std::size_t i, bool inBody) {
        int depth = 0;
        for (; t_[i].kind != Token::End; ++i) {
            if (depth == 0 && (is(i, ",") || is(i, ";") || is(i, ")") || is(i, "]") || is(i, "{") || is(i, "}")))
                break;
            if (is(i, "(") || is(i, "["))
                ++depth;
            else if (is(i, ")") || is(i, "]"))
                --depth;
            identifier(i, inBody);
        }
        return i;
    }

    // Checks one token of an expression when it is a name.
    void identifier(std::size_t i, bool inBody) {
        const Token& tok = t_[i];
        if (tok.kind != Token::Ident || kBuiltinValues.count(tok.text))
            return;
        // checkBody passes statement words through here too, so if, return and the like are
        // accepted silently. A type name arriving here stands where no declaration is allowed, for
        // example in for (int i = 0; ...).
        if (isType(tok.text) || kKeywords.count(tok.text)) {
            if (isType(tok.text) || tok.text == "struct" || tok.text == "const")
                report(tok.line, "unexpected '" + tok.text + "' in an expression");
            return;
        }
        if (i > 0 && is(i - 1, "."))
            return;  // member of a vector or struct
        if (is(i + 1, "("))
            call(i);
        else
            variable(tok, inBody);
    }

    // Checks the name and the number of arguments at token i. The arguments themselves are checked
    // by the caller, whose walk goes on through the tokens between the parentheses.
    void call(std::size_t i) {
        const Token& tok = t_[i];
        std::size_t open = i + 1, close = match_[open];
        std::size_t args = 0;
        // Counts the commas outside nested brackets, plus one. In f(a, g(b, c), d) the group after
        // g is jumped over, leaving two commas and so three arguments; empty parentheses give
        // none.
        if (close > open + 1) {
            args = 1;
            for (std::size_t k = open + 1; k < close; ++k) {
                if (is(k, "(") || is(k, "["))
                    k = match_[k];
                else if (is(k, ","))
                    ++args;
            }
        }
        std::size_t least, most;
        // The script's own functions are looked up before engine functions, so a redefined engine
        // name is judged by the script's parameter list.
        if (auto fn = functions_.find(tok.text); fn != functions_.end()) {
            least = fn->second.required;
            most = fn->second.paramTypes.size();
            // emplace keeps an existing entry, so the line stays that of the first call.
            calls_.emplace(tok.text, tok.line);
        } else if (const EngineFunction* engine = findEngineFunction(tok.text)) {
            least = static_cast<std::size_t>(engine->minArgs);
            most = static_cast<std::size_t>(engine->maxArgs);
        } else {
            // Reached when no declaration has been read yet; the names collected beforehand
            // separate a call placed too early from an unknown name.
            if (laterFunctions_.count(tok.text))
                report(tok.line, tok.text + " is called before it is declared");
            else if (isDeclaredVariable(tok.text))
                report(tok.line, tok.text + " is called but is not a function");
            else
                report(tok.line, tok.text + " is called but declared nowhere (nor an engine function of the allow-list)");
            return;
        }
        if (args < least || args > most)
            report(tok.line, tok.text + " takes " + std::to_string(least) + " to " + std::to_string(most) +
                                 " arguments, not " + std::to_string(args));
    }

    // Outside a body scopes_ is empty, so only globals count. Globals are added in source order,
    // so one declared below a function is unknown inside it.
    bool isDeclaredVariable(const std::string& name) const {
        for (const Scope& scope : scopes_)
            if (scope.names.count(name))
                return true;
        return globals_.count(name) != 0;
    }

    void variable(const Token& tok, bool inBody) {
        if (isDeclaredVariable(tok.text) || isEngineConstant(tok.text))
            return;
        if (functions_.count(tok.text) || findEngineFunction(tok.text))
            report(tok.line, "function " + tok.text + " used without a call");
        else
            report(tok.line, std::string(inBody ? "" : "in a global or default value: ") + "undeclared identifier " +
                                 tok.text);
    }

    // Whether token i begins a statement (so a type name there declares a local).
    bool statementStart(std::size_t i, int parenDepth) const {
        // Semicolons inside for (...) separate clauses and do not begin a statement.
        if (parenDepth > 0)
            return false;
        const Token& prev = t_[i - 1];
        // The colon covers the statement after a case or default label.
        if (prev.kind == Token::Punct && (prev.text == "{" || prev.text == "}" || prev.text == ";" || prev.text == ":"))
            return true;
        if (is(i - 1, "else") || is(i - 1, "do"))
            return true;
        // A closing parenthesis begins a statement only when it ends the head of an if, while or
        // for; after a plain call it does not. The test for 0 keeps the subtraction below from
        // wrapping.
        if (is(i - 1, ")") && match_[i - 1] > 0) {
            std::size_t head = match_[i - 1] - 1;
            return is(head, "if") || is(head, "while") || is(head, "for");
        }
        return false;
    }

    // Walks a body token by token while keeping the stack of open blocks. The outermost braces
    // push no scope of their own: parameters and top-level locals share the first one, so a local
    // with the name of a parameter is reported as declared twice. A nested block may reuse the
    // name.
    void checkBody(std::size_t open, const std::string& returnType, Scope outer) {
        std::size_t close = match_[open];
        scopes_.assign(1, std::move(outer));
        int parenDepth = 0;
        for (std::size_t i = open + 1; i < close;) {
            if (is(i, "{")) {
                // A brace opens a switch block when the parenthesis before it pairs with one that
                // follows the word switch. Braces nested inside get an ordinary scope, where
                // locals are accepted.
                bool isSwitch = is(i - 1, ")") && match_[i - 1] > 0 && is(match_[i - 1] - 1, "switch");
                scopes_.push_back({{}, isSwitch});
                ++i;
            } else if (is(i, "}")) {
                scopes_.pop_back();
                ++i;
            } else if (statementStart(i, parenDepth) &&
                       (is(i, "const") || is(i, "struct") || (t_[i].kind == Token::Ident && isType(t_[i].text)))) {
                i = local(i);
            } else {
                if (is(i, "(")) ++parenDepth;
                if (is(i, ")")) --parenDepth;
                // Only the presence of a value is compared with the return type, not the type of
                // the value.
                if (is(i, "return")) {
                    bool bare = is(i + 1, ";");
                    if (bare && returnType != "void")
                        report(t_[i].line, "return without a value in a function returning " + returnType);
                    if (!bare && returnType == "void")
                        report(t_[i].line, "return with a value in a void function");
                }
                identifier(i, true);
                ++i;
            }
        }
        // Locals must not stay visible to the globals and default values checked after this body.
        scopes_.clear();
        if (returnType != "void") {
            // Steps back from the final semicolon to the first token of the last statement, which
            // must be return. For { x = 1; return x; } it stops at return. A body ending in if (a)
            // return 1; stops at if and is reported, as is an empty body or one ending in a
            // closing brace, even when every branch inside returns.
            std::size_t k = close - 1;
            if (is(k, ";"))
                while (k > open && !is(k - 1, ";") && !is(k - 1, "{") && !is(k - 1, "}"))
                    --k;
            if (!is(k, "return"))
                report(t_[close].line, "function returning " + returnType + " does not end with a return");
        }
    }

    // A local declaration statement at i; returns the index after it.
    std::size_t local(std::size_t i) {
        int line = t_[i].line;
        if (is(i, "const"))
            ++i;
        std::string type = parseType(i);
        if (type.empty() || type == "void" || type == "action")
            report(line, "local of type '" + (type.empty() ? t_[i].text : type) + "'");
        return declarators(i, true, [&](const Token& name, std::size_t, std::size_t) {
            // The name goes into the innermost block only, so hiding a name of an outer block is
            // not reported.
            Scope& scope = scopes_.back();
            if (scope.isSwitch)
                report(name.line, "local " + name.text + " declared in a switch block outside braces");
            if (!scope.names.insert(name.text).second)
                report(name.line, "local " + name.text + " declared twice in one scope");
        });
    }

    const std::vector<Token>& t_;
    std::vector<Finding>& out_;
    // For each token the index of its partner bracket, or kNone if the token is not a bracket.
    std::vector<std::size_t> match_;
    std::set<std::string> laterFunctions_, globals_, structs_;
    std::map<std::string, Function> functions_;
    std::map<std::string, int> calls_;  // user function -> line of its first call
    std::vector<Scope> scopes_;
    std::vector<Declaration> declarations_;
};

// The tokens live in a local variable because the checker only refers to them; the returned
// declarations hold their own strings.
std::vector<Declaration> analyse(std::string_view source, std::vector<Finding>& findings) {
    std::vector<Token> tokens = Lexer(source, findings).run();
    return Checker(tokens, findings).run();
}

}  // namespace

std::vector<Finding> lint(std::string_view source) {
    std::vector<Finding> findings;
    analyse(source, findings);
    return findings;
}

// Lists the declarations in source order and drops the findings. The list is empty when brackets
// do not balance, and malformed declarations are left out, so an incomplete list is explained only
// by running lint on the same text.
std::vector<Declaration> declarations(std::string_view source) {
    std::vector<Finding> findings;
    return analyse(source, findings);
}

std::vector<Finding> checkLineEnds(std::string_view source) {
    std::vector<Finding> findings;
    int line = 1;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\r' && (i + 1 >= source.size() || source[i + 1] != '\n'))
            findings.push_back({line, "CR without LF"});
        if (source[i] == '\n') {
            if (i == 0 || source[i - 1] != '\r')
                findings.push_back({line, "LF without CR"});
            ++line;
        }
    }
    if (!source.empty() && source.back() != '\n')
        findings.push_back({line, "no line end at the end of the text"});
    return findings;
}

// One line of text per finding, in list order; the result is empty when there are none.
std::string format(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings)
        text += "line " + std::to_string(f.line) + ": " + f.message + "\n";
    return text;
}

}  // namespace nsslint
