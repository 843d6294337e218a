// Precedence climbing over C's operator levels; the script uses a subset of them.

#include "tools/rc/expr.h"

namespace rc {
namespace {

// Higher levels bind tighter, and 0 means the token is no binary operator, which ends an
// expression. Levels start at 2 because 1 belongs to the conditional.
int levelOf(const Token& t) {
    if (t.kind != Token::Punct) return 0;
    const std::string& s = t.text;
    if (s == "||") return 2;
    if (s == "&&") return 3;
    if (s == "|") return 4;
    if (s == "^") return 5;
    if (s == "&") return 6;
    if (s == "==" || s == "!=") return 7;
    if (s == "<" || s == ">" || s == "<=" || s == ">=") return 8;
    if (s == "<<" || s == ">>") return 9;
    if (s == "+" || s == "-") return 10;
    if (s == "*" || s == "/" || s == "%") return 11;
    return 0;
}

// Prefix operators recurse, so the one nearest the operand applies first: -~1 is -(-2), which is
// 2.
int64_t unary(Cursor& c, ExprMode mode) {
    const Token& t = c.next();
    if (t.kind == Token::Number) return t.value;
    if (t.isPunct("-")) return -unary(c, mode);
    if (t.isPunct("+")) return unary(c, mode);
    if (t.isPunct("~")) return ~unary(c, mode);
    if (t.isPunct("!")) return !unary(c, mode);
    if (t.isPunct("(")) {
        // Parentheses start again at the loosest level, so a '|' or '?' is accepted inside them
        // even when the caller's minLevel excludes it outside.
        const int64_t v = evaluate(c, mode);
        const Token& close = c.next();
        if (!close.isPunct(")"))
            throw Error(close.loc, "expected ')' to close the '(' at column " +
                                       std::to_string(t.loc.column) + ", found " +
                                       close.describe());
        return v;
    }
    if (t.kind == Token::BadNumber) throw Error(t.loc, "malformed number '" + t.text + "'");
    if (t.kind == Token::Identifier) {
        // An unknown name counts as 0 in a directive; in a script it is reported just below.
        if (mode == ExprMode::Directive) return 0;
        throw Error(t.loc,
                    "'" + t.text + "' is not defined (is a #define or an #include missing?)");
    }
    throw Error(t.loc, "expected a number or an expression, found " + t.describe());
}

} // namespace

bool startsExpression(const Token& t) {
    return t.kind == Token::Number || t.kind == Token::BadNumber ||
           (t.kind == Token::Punct &&
            (t.text == "-" || t.text == "+" || t.text == "~" || t.text == "!" || t.text == "("));
}

// Folds operators into left for as long as they bind at least as tightly as minLevel. For 2 + 3 *
// 4, the '+' asks for a right side at level 11, that call takes 3 * 4 = 12, and left becomes 14.
int64_t evaluate(Cursor& c, ExprMode mode, int minLevel) {
    int64_t left = unary(c, mode);
    for (;;) {
        const Token& op = c.peek();
        // Both arms are read before one is chosen, which leaves the cursor after the whole
        // expression. The second arm may itself be a conditional, so a ? b : c ? d : e groups to
        // the right.
        if (op.isPunct("?") && minLevel <= kLevelConditional) {
            c.next();
            const int64_t a = evaluate(c, mode);
            const Token& colon = c.next();
            if (!colon.isPunct(":"))
                throw Error(colon.loc,
                            "expected ':' in a conditional expression, found " + colon.describe());
            const int64_t b = evaluate(c, mode);
            left = left ? a : b;
            continue;
        }
        const int level = levelOf(op);
        // The operator is only peeked at, so it is still there for the caller. With minLevel 5, a
        // '|' at level 4 stops here.
        if (level == 0 || level < minLevel || level < 2) return left;
        const Token opTok = c.next();
        // Asking for one level higher makes equal operators group to the left: 10 - 4 - 3 gives 6,
        // then 3.
        const int64_t right = evaluate(c, mode, level + 1);
        // Sums, differences and products below go through uint64_t, where overflow wraps instead
        // of being undefined. Shift counts outside 0 to 63 give 0 for the same reason.
        const std::string& s = opTok.text;
        if (s == "||")
            left = left || right;
        else if (s == "&&")
            left = left && right;
        else if (s == "|")
            left |= right;
        else if (s == "^")
            left ^= right;
        else if (s == "&")
            left &= right;
        else if (s == "==")
            left = left == right;
        else if (s == "!=")
            left = left != right;
        else if (s == "<")
            left = left < right;
        else if (s == ">")
            left = left > right;
        else if (s == "<=")
            left = left <= right;
        else if (s == ">=")
            left = left >= right;
        else if (s == "<<")
            left = (right < 0 || right > 63) ? 0 : int64_t(uint64_t(left) << right);
        else if (s == ">>")
            left = (right < 0 || right > 63) ? 0 : left >> right;
        else if (s == "+")
            left = int64_t(uint64_t(left) + uint64_t(right));
        else if (s == "-")
            left = int64_t(uint64_t(left) - uint64_t(right));
        else if (s == "*")
            left = int64_t(uint64_t(left) * uint64_t(right));
        else {
            if (right == 0) throw Error(opTok.loc, "division by zero");
            // Dividing the smallest int64_t by -1 overflows, so this divisor avoids the machine
            // division: '/' negates in unsigned arithmetic and '%' is 0. For example, 7 / -1 is -7
            // and 7 % -1 is 0.
            if (right == -1)
                left = int64_t(0 - uint64_t(left)) * (s == "/" ? 1 : 0);
            else
                left = s == "/" ? left / right : left % right;
        }
    }
}

} // namespace rc
