// Directives are handled line by line; a script's other lines are macro-expanded into the output.

#include "tools/rc/preprocessor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/rc/expr.h"

namespace fs = std::filesystem;

namespace rc {
namespace {

// The script itself is at depth 0, so a chain of 32 includes is accepted and the 33rd throws. This
// ends a header that keeps including itself before the recursion uses up the stack.
constexpr int kMaxIncludeDepth = 32;
// No line of a real script comes near this many tokens once its macros are expanded.
constexpr size_t kMaxExpansion = 20000;

// Tells C and C++ sources from scripts by extension. processText() obeys the directives of such a
// source but drops its other lines, so the declarations in a shared header do not reach the
// resource parser.
bool isHeaderName(const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".hh" || ext == ".hxx" || ext == ".c" ||
           ext == ".cpp";
}

// `ok` is set right after opening, before the contents are read, so an empty file counts as a
// success with empty text.
std::string readFile(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// RC_INVOKED is predefined as 1, as resource compilers do, so headers can hide C declarations
// behind #ifndef RC_INVOKED.
Preprocessor::Preprocessor(std::vector<std::string> includeDirs)
    : includeDirs_(std::move(includeDirs)) {
    Macro one;
    Token t;
    t.kind = Token::Number;
    t.text = "1";
    t.value = 1;
    one.body.push_back(t);
    macros_["RC_INVOKED"] = one;
}

std::vector<Token> Preprocessor::run(std::string_view text, const std::string& name) {
    out_.clear();
    processText(text, name, 0);
    Token end;
    end.kind = Token::End;
    end.loc = SourceLoc{std::make_shared<const std::string>(name), 0, 0};
    if (!out_.empty()) {
        end.loc = out_.back().loc;
        end.loc.column += static_cast<int>(out_.back().text.size());
    }
    out_.push_back(end);
    return std::move(out_);
}

// Works on one file and is called again through include() for nested ones, with macros_ and out_
// shared between them. That is how a header's #define reaches the lines after the #include.
// `conds` is local, so a conditional must be closed in the file that opened it.
void Preprocessor::processText(std::string_view text, const std::string& name, int depth) {
    const auto file = std::make_shared<const std::string>(name);
    const bool header = isHeaderName(name);
    const std::vector<Token> tokens = lex(text, file, !header);
    std::vector<Conditional> conds;
    std::vector<Token> line;
    auto active = [&] { return conds.empty() || conds.back().active; };
    for (const Token& t : tokens) {
        // End closes a line just as Newline does, so a last line without a newline is still
        // handled.
        if (t.kind != Token::Newline && t.kind != Token::End) {
            line.push_back(t);
            continue;
        }
        if (!line.empty()) {
            // Directives are passed on even in a skipped region, as directive() has to keep track
            // of nested #if and #endif there.
            if (line[0].isPunct("#")) {
                directive(line, conds, name, depth);
            } else if (active() && !header) {
                // A line is expanded on its own, so a macro's arguments must end on the line where
                // they began.
                Hidden none;
                for (Token& e : expand(line, none, nullptr))
                    out_.push_back(std::move(e));
            }
        }
        line.clear();
    }
    if (!conds.empty()) throw Error(conds.back().loc, "this conditional has no #endif");
}

// Conditionals come first because they count in skipped regions too. The rest take effect only in
// an active region, so a skipped #error or unknown directive does nothing.
void Preprocessor::directive(const std::vector<Token>& line, std::vector<Conditional>& conds,
                             const std::string& file, int depth) {
    if (line.size() < 2) return; // a lone '#' is allowed
    const Token& d = line[1];
    const bool active = conds.empty() || conds.back().active;
    const std::string& w = d.text;
    if (w == "if" || w == "ifdef" || w == "ifndef") {
        bool value = false;
        // In a skipped region the test is not evaluated, so it cannot raise an error. The entry is
        // pushed all the same, to give the matching #endif something to pop.
        if (active) {
            if (w == "if") {
                value = condition(line, 2);
            } else {
                if (line.size() < 3 || line[2].kind != Token::Identifier)
                    throw Error(d.loc, "#" + w + " needs a macro name");
                value = isDefined(line[2].text) == (w == "ifdef");
            }
        }
        // The new entry's active state already includes that of its parent, so looking at the
        // innermost entry is enough everywhere else.
        conds.push_back({active, active && value, active && value, false, d.loc});
        return;
    }
    if (w == "elif" || w == "else" || w == "endif") {
        if (conds.empty()) throw Error(d.loc, "#" + w + " without #if");
        Conditional& c = conds.back();
        if (w == "endif") {
            conds.pop_back();
            return;
        }
        if (c.seenElse) throw Error(d.loc, "#" + w + " after #else");
        if (w == "else") {
            c.seenElse = true;
            c.active = c.parentActive && !c.taken;
        } else {
            // The order of the tests matters: the expression is evaluated only if the parent is
            // active and no earlier branch was taken.
            c.active = c.parentActive && !c.taken && condition(line, 2);
        }
        // Remembers that a branch has been used. Over #if 0, #elif 1, #else it goes false, true,
        // true, so the #else part stays inactive.
        c.taken = c.taken || c.active;
        return;
    }
    if (!active) return;
    if (w == "define") {
        define(line);
    } else if (w == "undef") {
        if (line.size() < 3 || line[2].kind != Token::Identifier)
            throw Error(d.loc, "#undef needs a macro name");
        // Removing a name that is not defined does nothing.
        macros_.erase(line[2].text);
    } else if (w == "include") {
        include(line, file, depth);
    } else if (w == "pragma") {
        // For an included file this is the path that include() built, the same text it looks up in
        // once_.
        if (line.size() >= 3 && line[2].text == "once") once_.insert(file);
    } else if (w == "error") {
        std::string text;
        for (size_t i = 2; i < line.size(); ++i)
            text += (i > 2 ? " " : "") + line[i].text;
        throw Error(d.loc, "#error " + text);
    } else if (w == "line" || w == "warning") {
        // Nothing for a script to act on.
    } else {
        throw Error(d.loc, "unknown directive '#" + w + "'");
    }
}

void Preprocessor::define(const std::vector<Token>& line) {
    if (line.size() < 3 || line[2].kind != Token::Identifier)
        throw Error(line[1].loc, "#define needs a macro name");
    const Token& name = line[2];
    Macro m;
    // Tokens 0 to 2 are '#', define and the name, so the body starts at 3 or after a parameter
    // list. "#define ID (1)" has a gap before '(' and gets the body (1), while "#define ID(x) x"
    // gets a parameter.
    size_t i = 3;
    // Parameters only when '(' touches the name, as in C.
    if (i < line.size() && line[i].isPunct("(") && line[i].loc.line == name.loc.line &&
        line[i].loc.column == name.loc.column + static_cast<int>(name.text.size())) {
        m.functionLike = true;
        ++i;
        while (i < line.size() && !line[i].isPunct(")")) {
            if (line[i].kind == Token::Identifier)
                m.params.push_back(line[i].text);
            else if (!line[i].isPunct(","))
                throw Error(line[i].loc, "expected a parameter name in the #define of '" +
                                             name.text + "', found " + line[i].describe());
            ++i;
        }
        if (i == line.size())
            throw Error(name.loc, "the parameter list of '" + name.text + "' has no ')'");
        ++i;
    }
    m.body.assign(line.begin() + static_cast<long>(i), line.end());
    // Replaces an earlier definition without complaint. An empty body is allowed and expands to
    // nothing.
    macros_[name.text] = std::move(m);
}

// Works out the rest of an #if or #elif line in three steps: `defined` is replaced by 1 or 0,
// macros are expanded, and evaluate() computes the value. With FOO defined and BAR as 3,
// "defined(FOO) && BAR > 2" becomes "1 && 3 > 2", which is true.
bool Preprocessor::condition(const std::vector<Token>& line, size_t from) {
    std::vector<Token> toks;
    for (size_t i = from; i < line.size(); ++i) {
        // Has to be done before expansion, or the name would be replaced by its body: with FOO
        // defined as 1, defined(FOO) would turn into defined(1).
        if (line[i].kind == Token::Identifier && line[i].text == "defined") {
            size_t j = i + 1;
            const bool paren = j < line.size() && line[j].isPunct("(");
            if (paren) ++j;
            if (j >= line.size() || line[j].kind != Token::Identifier)
                throw Error(line[i].loc, "'defined' needs a macro name");
            Token v;
            v.kind = Token::Number;
            v.value = isDefined(line[j].text) ? 1 : 0;
            v.text = std::to_string(v.value);
            v.loc = line[i].loc;
            toks.push_back(v);
            if (paren) {
                ++j;
                if (j >= line.size() || !line[j].isPunct(")"))
                    throw Error(line[i].loc, "'defined(' needs a ')'");
            }
            // j is at the last token used, and the loop's ++i moves past it.
            i = j;
            continue;
        }
        toks.push_back(line[i]);
    }
    Hidden none;
    std::vector<Token> expanded = expand(toks, none, nullptr);
    Token end;
    end.kind = Token::End;
    end.loc = line.back().loc;
    // Reached by a bare #if and also by a condition whose macros expand to nothing.
    if (expanded.empty()) throw Error(line[1].loc, "#" + line[1].text + " needs an expression");
    expanded.push_back(end);
    Cursor c(expanded);
    const int64_t v = evaluate(c, ExprMode::Directive);
    // Refuses leftovers, as in "#if 1 2".
    if (!c.atEnd())
        throw Error(c.peek().loc, "unexpected " + c.peek().describe() + " in #" + line[1].text);
    return v != 0;
}

// A quoted name is looked for beside the including file and then in includeDirs_; a name in angle
// brackets only in includeDirs_. The first regular file found is used.
void Preprocessor::include(const std::vector<Token>& line, const std::string& file, int depth) {
    const Token& d = line[1];
    if (line.size() < 3) throw Error(d.loc, "#include needs a file name");
    std::string target;
    bool angle = false;
    if (line[2].kind == Token::String) {
        target = line[2].text;
    } else if (line[2].isPunct("<")) {
        angle = true;
        // The name between the brackets arrives as separate tokens, so it is put together again up
        // to '>'.
        for (size_t i = 3; i < line.size() && !line[i].isPunct(">"); ++i)
            target += line[i].text;
    } else {
        throw Error(line[2].loc, "#include needs \"file\" or <file>");
    }
    std::vector<fs::path> candidates;
    if (!angle) candidates.push_back(fs::path(file).parent_path() / target);
    for (const std::string& dir : includeDirs_)
        candidates.push_back(fs::path(dir) / target);
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        const std::string path = p.lexically_normal().string();
        if (once_.count(path)) return;
        if (depth + 1 > kMaxIncludeDepth)
            throw Error(d.loc, "#include nested more than " + std::to_string(kMaxIncludeDepth) +
                                   " deep (does a header include itself?)");
        bool ok = false;
        const std::string text = readFile(path, &ok);
        if (!ok) throw Error(line[2].loc, "cannot read '" + path + "'");
        // This list holds absolute paths, while `path`, which may be relative, serves for messages
        // and for once_.
        files_.push_back(fs::absolute(p).lexically_normal().string());
        processText(text, path, depth + 1);
        return;
    }
    // A system header of the C++ library holds nothing a script uses.
    if (angle) return;
    throw Error(line[2].loc, "cannot find the included file '" + target + "'");
}

// Replaces macros in a run of tokens, recursing into their bodies. `at` is null for a line of
// input; in a nested call it is the place of the outermost use, which ordinary tokens take as
// their location so that errors point there and not at a #define. `hidden` is a stack of the
// macros being expanded, held as pointers to keys of macros_, which this const method does not
// change.
std::vector<Token> Preprocessor::expand(const std::vector<Token>& in,
                                        Hidden& hidden,
                                        const SourceLoc* at) const {
    if (!at) expansionLeft_ = kMaxExpansion; // a line of the script, or of a directive
    std::vector<Token> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Token& t = in[i];
        auto m = t.kind == Token::Identifier ? macros_.find(t.text) : macros_.end();
        // A hidden name is copied like an ordinary token, which ends self-reference: with "#define
        // A A + 1", A becomes A + 1 and goes no further.
        if (m == macros_.end() ||
            std::any_of(hidden.begin(), hidden.end(),
                        [&](const std::string* name) { return *name == t.text; })) {
            // The budget is shared by the nested calls for one line. Fifteen macros that each
            // double the one before would make 2^15 = 32768 tokens, so they are stopped here. An
            // argument's tokens are charged when it is expanded and again when the body is
            // rescanned.
            if (expansionLeft_ == 0)
                throw Error(at ? *at : t.loc,
                            "the macros of this line expand to more than " +
                                std::to_string(kMaxExpansion) + " tokens");
            --expansionLeft_;
            out.push_back(t);
            if (at) out.back().loc = *at;
            continue;
        }
        const SourceLoc use = at ? *at : t.loc;
        if (!m->second.functionLike) {
            hidden.push_back(&m->first);
            std::vector<Token> body = expand(m->second.body, hidden, &use);
            hidden.pop_back();
            for (Token& e : body)
                out.push_back(std::move(e));
            continue;
        }
        // A function-like name with no '(' right after it is left as it is.
        if (i + 1 >= in.size() || !in[i + 1].isPunct("(")) {
            out.push_back(t);
            continue;
        }
        // Arguments: split at top-level commas.
        std::vector<std::vector<Token>> args(1);
        // Counts inner parentheses, so F(a, (b, c)) has two arguments, a and (b, c).
        int level = 0;
        size_t j = i + 2;
        for (; j < in.size(); ++j) {
            if (in[j].isPunct("(")) ++level;
            if (in[j].isPunct(")")) {
                if (level == 0) break;
                --level;
            }
            if (in[j].isPunct(",") && level == 0)
                args.emplace_back();
            else
                args.back().push_back(in[j]);
        }
        if (j >= in.size()) throw Error(t.loc, "the arguments of '" + t.text + "' have no ')'");
        const auto& params = m->second.params;
        // `args` starts with one empty list, so F() looks like one empty argument. For a macro
        // without parameters that means none; for a macro with one parameter the empty argument
        // stands.
        if (args.size() == 1 && args[0].empty() && params.empty()) args.clear();
        if (args.size() != params.size())
            throw Error(t.loc, "'" + t.text + "' takes " + std::to_string(params.size()) +
                                   " arguments, given " + std::to_string(args.size()));
        std::vector<Token> body;
        for (const Token& b : m->second.body) {
            size_t p = 0;
            while (p < params.size() && !(b.kind == Token::Identifier && b.text == params[p]))
                ++p;
            if (p == params.size()) {
                body.push_back(b);
            } else {
                // The argument is expanded before its own macro is hidden, so a nested use works:
                // with ID(x) as (x + 1), ID(ID(2)) gives ((2 + 1) + 1).
                for (Token& e : expand(args[p], hidden, &use))
                    body.push_back(std::move(e));
            }
        }
        // The filled-in body is scanned again for other macros, with this one hidden so that it
        // cannot expand itself.
        hidden.push_back(&m->first);
        std::vector<Token> expanded = expand(body, hidden, &use);
        hidden.pop_back();
        for (Token& e : expanded)
            out.push_back(std::move(e));
        // j is at the closing ')', and the loop's ++i steps past it.
        i = j;
    }
    return out;
}

} // namespace rc
