// Splits script and header text into tokens: identifiers, numbers, strings, punctuation, line ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/diagnostics.h"

namespace rc {

struct Token {
    enum Kind {
        Identifier,
        Number,
        String,
        Punct,
        Newline,
        BadNumber, // looked like a number but is none; an error only where a value is needed
        Other,     // text of a header that scripts never use (character literals, stray bytes)
        End,
    };
    Kind kind = End;
    std::string text;    // spelling; for strings the decoded bytes (UTF-8)
    uint32_t value = 0;  // numbers
    bool isLong = false; // number with an L suffix: a 32-bit item in raw data
    bool wide = false;   // L"..." string
    SourceLoc loc;

    bool is(Kind k, std::string_view t) const { return kind == k && text == t; }
    bool isPunct(std::string_view t) const { return is(Punct, t); }
    // Keywords of the script language are not case-sensitive.
    bool isKeyword(std::string_view word) const;
    std::string describe() const;
};

// Lexes a whole file. With `strict` false (headers), text that no script could use is kept as
// Other tokens instead of failing, since headers also hold C++ declarations.
std::vector<Token> lex(std::string_view text, const std::shared_ptr<const std::string>& file,
                       bool strict);

} // namespace rc
