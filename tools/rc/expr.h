// Integer expressions of directives (#if) and of script statements, over a cursor of tokens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rc/lexer.h"

namespace rc {

class Cursor {
public:
    explicit Cursor(const std::vector<Token>& tokens) : t_(tokens) {}
    const Token& peek(size_t ahead = 0) const {
        return pos_ + ahead < t_.size() ? t_[pos_ + ahead] : t_.back();
    }
    const Token& next() {
        const Token& t = peek();
        if (pos_ < t_.size() - 1) ++pos_;
        return t;
    }
    bool atEnd() const { return peek().kind == Token::End; }
    size_t position() const { return pos_; }

private:
    const std::vector<Token>& t_; // always ends with an End token
    size_t pos_ = 0;
};

enum class ExprMode {
    Directive, // identifiers left after macro expansion count as 0, as in C
    Script,    // an identifier here is an undefined name: an error
};

// Binary operator levels, loosest first; `minLevel` stops evaluation before looser operators,
// e.g. kLevelXor evaluates one operand of '|'.
constexpr int kLevelConditional = 1;
constexpr int kLevelXor = 5;

int64_t evaluate(Cursor& c, ExprMode mode, int minLevel = kLevelConditional);

// True when the token can begin an expression.
bool startsExpression(const Token& t);

} // namespace rc
