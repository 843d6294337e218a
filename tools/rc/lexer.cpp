// The script language's tokens; strings follow the resource-script escapes ("" is a quote).

#include "tools/rc/lexer.h"

#include <cctype>

namespace rc {

// Only the token's text is raised to upper case, so the word must be given in capitals: "begin" in
// a script matches BEGIN, but a word passed as "Begin" matches nothing.
bool Token::isKeyword(std::string_view word) const {
    if (kind != Identifier || text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// The wording is made to follow "found" in an error message. A string's content is left out, and
// line and file ends get a phrase because they have no text to quote.
std::string Token::describe() const {
    switch (kind) {
    case Identifier:
        return "'" + text + "'";
    case Number:
        return "the number " + text;
    case BadNumber:
        return "'" + text + "'";
    case String:
        return "a string";
    case Punct:
        return "'" + text + "'";
    case Newline:
        return "the end of the line";
    case Other:
        return "'" + text + "'";
    case End:
        return "the end of the file";
    }
    return "?";
}

namespace {

// Turns the text into tokens in one forward pass. In strict mode malformed strings, bad escapes
// and unexpected ASCII characters throw; otherwise they are kept as Other tokens or the bad escape
// is dropped, and lexing goes on. An unterminated block comment throws in both modes.
class Lexer {
public:
    Lexer(std::string_view s, const std::shared_ptr<const std::string>& file, bool strict)
        : s_(s), file_(file), strict_(strict) {}

    // The result ends with an End token even for empty text, and Cursor relies on that when it
    // looks past the end.
    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            skipSpace();
            Token t;
            // Taken after the skipping, so the location is that of the token's first character.
            t.loc = here();
            if (pos_ >= s_.size()) {
                t.kind = Token::End;
                out.push_back(t);
                return out;
            }
            const char c = s_[pos_];
            // Line ends are tokens of their own. Those within a block comment or after a
            // continuing backslash are skipped and produce none.
            if (c == '\n') {
                advance();
                t.kind = Token::Newline;
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                // This has to come before the identifier case, or the prefix of L"text" would
                // become a name. A word such as LTEXT still goes there, because no quote follows
                // its L.
                if ((c == 'L' || c == 'l') && peek(1) == '"') {
                    advance();
                    lexString(t);
                    t.wide = true;
                } else {
                    t.kind = Token::Identifier;
                    while (pos_ < s_.size() &&
                           (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
                        t.text += advance();
                }
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                lexNumber(t);
            } else if (c == '"') {
                lexString(t);
            } else if (c == '\'') {
                t.kind = Token::Other;
                t.text += advance();
                // Stops before a line end, so an unclosed quote does not swallow the following
                // line.
                while (pos_ < s_.size() && s_[pos_] != '\'' && s_[pos_] != '\n') {
                    // Copies the backslash so that the next line takes the escaped character with
                    // it, and the middle quote of '\'' does not close the token.
                    if (s_[pos_] == '\\') t.text += advance();
                    if (pos_ < s_.size()) t.text += advance();
                }
                if (pos_ < s_.size() && s_[pos_] == '\'') t.text += advance();
            } else {
                lexPunct(t);
            }
            out.push_back(std::move(t));
        }
    }

private:
    SourceLoc here() const { return SourceLoc{file_, line_, column_}; }
    // Gives NUL beyond the end, so lookahead needs no length check of its own.
    char peek(size_t ahead) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
    // pos_ moves nowhere else, which keeps the line and column in step with it. Callers must make
    // sure a character is left.
    char advance() {
        const char c = s_[pos_++];
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        return c;
    }

    void skipSpace() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                advance();
            } else if (c == '\\' && (peek(1) == '\n' || (peek(1) == '\r' && peek(2) == '\n'))) {
                advance();
                if (s_[pos_] == '\r') advance();
                advance();
            } else if (c == '/' && peek(1) == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\n')
                    advance();
            } else if (c == '/' && peek(1) == '*') {
                // Remembered so that the error points to where the comment opens and not to the
                // end of the file.
                const SourceLoc start = here();
                advance();
                advance();
                while (pos_ < s_.size() && !(s_[pos_] == '*' && peek(1) == '/'))
                    advance();
                if (pos_ >= s_.size()) throw Error(start, "unterminated comment");
                advance();
                advance();
            } else {
                return;
            }
        }
    }

    void lexNumber(Token& t) {
        // Takes the whole run of letters, digits, '_' and '.', so 12ab becomes one malformed
        // number rather than a number followed by a name.
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) ||
                                    s_[pos_] == '_' || s_[pos_] == '.'))
            t.text += advance();
        std::string digits = t.text;
        // Suffixes may come in any order and number, and only an L is remembered: 0x10UL leaves
        // 0x10 with isLong set.
        while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' ||
                                   digits.back() == 'U' || digits.back() == 'u')) {
            if (digits.back() == 'L' || digits.back() == 'l') t.isLong = true;
            digits.pop_back();
        }
        int base = 10;
        size_t i = 0;
        // Only 0x changes the base. A leading zero alone does not mean octal, so 010 is ten.
        if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            i = 2;
        }
        uint64_t v = 0;
        // False when no digits follow the prefix, which makes a bare 0x a BadNumber.
        bool ok = i < digits.size();
        for (; i < digits.size() && ok; ++i) {
            const char d = digits[i];
            int n;
            if (std::isdigit(static_cast<unsigned char>(d)))
                n = d - '0';
            else if (base == 16 && std::isxdigit(static_cast<unsigned char>(d)))
                n = std::tolower(static_cast<unsigned char>(d)) - 'a' + 10;
            else
                n = 99;
            if (n >= base) ok = false;
            v = v * base + n;
            // Values must fit 32 bits: 4294967295 is accepted and 4294967296 is not. The loop
            // stops at the first excess, so the 64-bit sum cannot overflow itself.
            if (v > 0xFFFFFFFFull) ok = false;
        }
        t.kind = ok ? Token::Number : Token::BadNumber;
        t.value = static_cast<uint32_t>(v);
    }

    void lexString(Token& t) {
        t.kind = Token::String;
        // The caller has already stepped over an L prefix, so the quote is the current character
        // here.
        advance(); // opening quote
        for (;;) {
            // The line end is left unread, so in the lenient mode it still becomes a Newline token
            // after the broken string.
            if (pos_ >= s_.size() || s_[pos_] == '\n') {
                if (!strict_) {
                    t.kind = Token::Other;
                    return;
                }
                throw Error(t.loc, "unterminated string (a string ends on the line it starts)");
            }
            const char c = advance();
            if (c == '"') {
                // A doubled quote stands for one quote and the string continues: "a""b" holds a"b.
                // Two strings written without a space between them are therefore read as one.
                if (pos_ < s_.size() && s_[pos_] == '"') {
                    advance();
                    t.text += '"';
                    continue;
                }
                return;
            }
            if (c != '\\') {
                t.text += c;
                continue;
            }
            // The backslash has just been consumed, so its own column is one back. It is never a
            // line end, so the line number is still right.
            const SourceLoc escLoc = SourceLoc{file_, line_, column_ - 1};
            // A backslash as the very last character has nothing to escape; the check at the top
            // of the loop then handles the missing closing quote.
            if (pos_ >= s_.size()) continue;
            const char e = advance();
            switch (e) {
            case 'n':
                t.text += '\n';
                break;
            case 't':
                t.text += '\t';
                break;
            case 'r':
                t.text += '\r';
                break;
            case 'a':
                t.text += '\b';
                break; // menus: right-align the rest of the text
            case 'b':
                t.text += '\b';
                break;
            case 'f':
                t.text += '\f';
                break;
            case 'v':
                t.text += '\v';
                break;
            case '\\':
                t.text += '\\';
                break;
            case '"':
                t.text += '"';
                break;
            case '\'':
                t.text += '\'';
                break;
            case 'x':
            case 'X': {
                unsigned v = 0;
                int n = 0;
                // Up to four digits are read and then the value is checked, not the digit count:
                // \x0041 is 0x41 and passes, while \x141 is 321 and exceeds a byte.
                while (n < 4 && pos_ < s_.size() &&
                       std::isxdigit(static_cast<unsigned char>(s_[pos_]))) {
                    const char d = advance();
                    v = v * 16 + (std::isdigit(static_cast<unsigned char>(d))
                                      ? d - '0'
                                      : std::tolower(static_cast<unsigned char>(d)) - 'a' + 10);
                    ++n;
                }
                if (n == 0 || v > 0xFF) {
                    if (!strict_) break;
                    throw Error(escLoc, "'\\x' needs one or two hexadecimal digits");
                }
                t.text += static_cast<char>(v);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    // Up to three octal digits are read, the first already in e: \101 is 64 + 0 +
                    // 1 = 65, while \400 is 256 and too large. \0 puts a NUL into the text.
                    unsigned v = e - '0';
                    for (int n = 1; n < 3 && pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '7';
                         ++n)
                        v = v * 8 + (advance() - '0');
                    if (v > 0xFF) {
                        if (!strict_) break;
                        throw Error(escLoc, "octal escape larger than a byte");
                    }
                    t.text += static_cast<char>(v);
                } else {
                    if (!strict_) break;
                    throw Error(escLoc, std::string("unknown escape sequence '\\") + e + "'");
                }
            }
        }
    }

    void lexPunct(Token& t) {
        // Pairs are tried before single characters, or "<<" would come out as two "<" tokens.
        static const char* const twoChar[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>", "##"};
        t.kind = Token::Punct;
        for (const char* p : twoChar) {
            if (s_[pos_] == p[0] && peek(1) == p[1]) {
                t.text += advance();
                t.text += advance();
                return;
            }
        }
        const char c = s_[pos_];
        if (std::string_view("#,|&+-*/%~!^()<>={}?:;[].").find(c) == std::string_view::npos) {
            // Bytes from 0x80 up pass even in strict mode, as Other tokens of one byte each, so a
            // UTF-8 character outside a string yields several tokens.
            if (strict_ && !(static_cast<unsigned char>(c) & 0x80)) {
                throw Error(t.loc, std::string("unexpected character '") + c + "'");
            }
            t.kind = Token::Other;
        }
        t.text += advance();
    }

    // A view, so the text must stay alive until run() returns. The shared file name is held by
    // each token's location and may outlive the lexer.
    std::string_view s_;
    std::shared_ptr<const std::string> file_;
    bool strict_;
    size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

} // namespace

std::vector<Token> lex(std::string_view text, const std::shared_ptr<const std::string>& file,
                       bool strict) {
    return Lexer(text, file, strict).run();
}

} // namespace rc
