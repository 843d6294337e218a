// The C preprocessor as far as scripts need it: #include, #define (also with parameters),
// #undef, #if/#ifdef/#ifndef/#elif/#else/#endif, #pragma once, #error. Headers (.h, .c, ...)
// contribute only their directives, so a script can include the C++ headers of its identifiers.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/lexer.h"

namespace rc {

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::string> includeDirs);

    // The script's tokens after directives and macro expansion, without line ends, closed by an
    // End token. `name` is the file name that messages give and that relative includes start from.
    std::vector<Token> run(std::string_view text, const std::string& name);

    // Every file read, the script's own included, for the build's dependency list.
    const std::vector<std::string>& files() const { return files_; }

    bool isDefined(const std::string& name) const { return macros_.count(name) != 0; }

private:
    struct Macro {
        bool functionLike = false;
        std::vector<std::string> params;
        std::vector<Token> body;
    };
    struct Conditional {
        bool parentActive;
        bool active;
        bool taken; // some branch was active
        bool seenElse;
        SourceLoc loc;
    };

    void processText(std::string_view text, const std::string& name, int depth);
    void directive(const std::vector<Token>& line, std::vector<Conditional>& conds,
                   const std::string& file, int depth);
    void define(const std::vector<Token>& line);
    bool condition(const std::vector<Token>& line, size_t from);
    void include(const std::vector<Token>& line, const std::string& file, int depth);
    // `hidden`: the macros being expanded around this text, which it may not expand again.
    using Hidden = std::vector<const std::string*>;
    std::vector<Token> expand(const std::vector<Token>& in, Hidden& hidden,
                              const SourceLoc* at) const;

    std::vector<std::string> includeDirs_;
    std::map<std::string, Macro> macros_;
    std::set<std::string> once_;
    std::vector<std::string> files_;
    std::vector<Token> out_;
    // Tokens the expansion of the current line may still produce: macros that each use the
    // next twice double at every level, and would otherwise fill the memory.
    mutable size_t expansionLeft_ = 0;
};

} // namespace rc
