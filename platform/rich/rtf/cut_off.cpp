#include "platform/rich/rtf/cut_off.h"

#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/tokenizer.h"

namespace pl::rich {

std::optional<size_t> RtfCutOffAt(std::string_view bytes) {
    if (!LooksLikeRtf(bytes)) return std::nullopt;
    rtf::Tokenizer tok(bytes);
    size_t depth = 0;
    rtf::Token t;
    for (;;) {
        tok.Next(t);
        switch (t.kind) {
        case rtf::TokenKind::End: return bytes.size();
        case rtf::TokenKind::GroupOpen: ++depth; break;
        case rtf::TokenKind::GroupClose:
            if (--depth == 0) return std::nullopt;
            break;
        case rtf::TokenKind::Word:
            // \binN data may hold braces of its own; data running past the end is a cut too.
            if (t.text == "bin" && t.hasParam && t.param > 0) {
                std::string_view skipped;
                if (!tok.ReadBinary(static_cast<size_t>(t.param), skipped)) return bytes.size();
            }
            break;
        default: break;
        }
    }
}

} // namespace pl::rich
