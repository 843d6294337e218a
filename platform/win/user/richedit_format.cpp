// Between the model's character and paragraph formats and the CHARFORMAT/PARAFORMAT records of
// the rich-edit messages (either size of each record; masks say what is set or the same).
#include <algorithm>
#include <cstring>

#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

// Converts to the one-byte code of bUnderlineType. Each of the eight styles returned here survives
// the trip back through FromUnderlineType.
BYTE UnderlineType(rich::Underline u) {
    switch (u) {
    case rich::Underline::None:
        return CFU_UNDERLINENONE;
    case rich::Underline::Single:
        return CFU_UNDERLINE;
    case rich::Underline::Double:
        return CFU_UNDERLINEDOUBLE;
    case rich::Underline::Words:
        return CFU_UNDERLINEWORD;
    case rich::Underline::Dotted:
        return CFU_UNDERLINEDOTTED;
    case rich::Underline::Dash:
        return CFU_UNDERLINEDASH;
    case rich::Underline::Wave:
        return CFU_UNDERLINEWAVE;
    case rich::Underline::Thick:
        return CFU_UNDERLINETHICK;
    }
    // Reached only by a value outside the listed enumerators, which then shows as a plain single
    // underline.
    return CFU_UNDERLINE;
}

// An underline code the model has no style for degrades to Single, so the text stays underlined.
// CFU_UNDERLINE itself also takes the default branch.
rich::Underline FromUnderlineType(BYTE t) {
    switch (t) {
    case CFU_UNDERLINENONE:
        return rich::Underline::None;
    case CFU_UNDERLINEDOUBLE:
        return rich::Underline::Double;
    case CFU_UNDERLINEWORD:
        return rich::Underline::Words;
    case CFU_UNDERLINEDOTTED:
        return rich::Underline::Dotted;
    case CFU_UNDERLINEDASH:
        return rich::Underline::Dash;
    case CFU_UNDERLINEWAVE:
        return rich::Underline::Wave;
    case CFU_UNDERLINETHICK:
        return rich::Underline::Thick;
    default:
        return rich::Underline::Single;
    }
}

} // namespace

// The caller must set out->cbSize first, because it decides which record is written, and the
// buffer must hold at least a CHARFORMATA. A set bit in `same` means that property may be reported
// as uniform. Values are filled in from `f` even where the bit is clear, so a reader has to check
// dwMask before using a field.
void ToCharFormat(const rich::CharFormat& f, uint32_t same, CHARFORMAT2A* out) {
    UINT size = out->cbSize;
    bool two = size >= sizeof(CHARFORMAT2A);
    // The record is built in a zeroed full-size local, so fields not assigned below read as zero
    // and a caller with the short record gets no bytes past its end.
    CHARFORMAT2A cf{};
    cf.cbSize = size;
    DWORD mask = CFM_PROTECTED | CFM_LINK; // never set in this editor, so always the same
    // Turns one model bit into one or more CFM bits, and adds nothing when the property differs
    // across the range.
    auto map = [&](uint32_t bit, DWORD cfm) {
        if (same & bit) mask |= cfm;
    };
    map(rich::cf::kFace, CFM_FACE);
    map(rich::cf::kCharset, CFM_CHARSET);
    map(rich::cf::kSize, CFM_SIZE);
    // Weight and underline type have fields only in the larger record, so their mask bits are left
    // out for the short one.
    map(rich::cf::kBold, CFM_BOLD | (two ? CFM_WEIGHT : 0));
    map(rich::cf::kItalic, CFM_ITALIC);
    map(rich::cf::kUnderline, CFM_UNDERLINE | (two ? CFM_UNDERLINETYPE : 0));
    map(rich::cf::kStrike, CFM_STRIKEOUT);
    map(rich::cf::kColor, CFM_COLOR);
    // CFM_SUPERSCRIPT covers both the superscript and the subscript effect, so one bit reports all
    // three script states.
    map(rich::cf::kScript, CFM_SUPERSCRIPT);
    map(rich::cf::kOffset, CFM_OFFSET);
    map(rich::cf::kHidden, CFM_HIDDEN);
    if (two) map(rich::cf::kBackColor, CFM_BACKCOLOR);
    cf.dwMask = mask;
    DWORD fx = 0;
    if (f.bold) fx |= CFE_BOLD;
    if (f.italic) fx |= CFE_ITALIC;
    if (f.underline != rich::Underline::None) fx |= CFE_UNDERLINE;
    if (f.strike) fx |= CFE_STRIKEOUT;
    if (f.hidden) fx |= CFE_HIDDEN;
    if (f.script == rich::Script::Superscript) fx |= CFE_SUPERSCRIPT;
    if (f.script == rich::Script::Subscript) fx |= CFE_SUBSCRIPT;
    if (f.color == rich::kAutoColor) fx |= CFE_AUTOCOLOR;
    if (two && f.backColor == rich::kAutoColor) fx |= CFE_AUTOBACKCOLOR;
    cf.dwEffects = fx;
    cf.yHeight = f.sizeTwips;
    cf.yOffset = f.offsetTwips;
    // An automatic colour is reported twice: as the CFE_AUTOCOLOR effect and as the current system
    // colour, so a reader that ignores the effect still gets a usable value.
    cf.crTextColor = f.color == rich::kAutoColor ? GetSysColor(COLOR_WINDOWTEXT) : f.color;
    cf.bCharSet = f.charset;
    cf.bPitchAndFamily = DEFAULT_PITCH;
    // At most LF_FACESIZE - 1 bytes are copied, and the zeroed record supplies the terminator. A
    // longer name is cut.
    std::strncpy(cf.szFaceName, f.face.c_str(), LF_FACESIZE - 1);
    cf.wWeight = f.bold ? FW_BOLD : FW_NORMAL;
    cf.crBackColor = f.backColor == rich::kAutoColor ? GetSysColor(COLOR_WINDOW) : f.backColor;
    cf.bUnderlineType = UnderlineType(f.underline);
    std::memcpy(out, &cf, two ? sizeof(CHARFORMAT2A) : sizeof(CHARFORMATA));
}

// Overwrites in `f` just the properties the record's mask names, and reports them in `mask`. A
// null pointer or a cbSize matching neither record returns false before either output is touched.
bool FromCharFormat(const CHARFORMATA* in, rich::CharFormat& f, uint32_t& mask) {
    if (!in || (in->cbSize != sizeof(CHARFORMATA) && in->cbSize != sizeof(CHARFORMAT2A)))
        return false;
    bool two = in->cbSize == sizeof(CHARFORMAT2A);
    // This view may be read only when `two` is true; the short record has no storage for the extra
    // fields.
    const auto* in2 = reinterpret_cast<const CHARFORMAT2A*>(in);
    DWORD m = in->dwMask, fx = in->dwEffects;
    mask = 0;
    if (m & CFM_FACE) {
        // strnlen bounds the read, so a name that fills all LF_FACESIZE bytes without a terminator
        // is still taken correctly.
        f.face.assign(in->szFaceName, strnlen(in->szFaceName, LF_FACESIZE));
        mask |= rich::cf::kFace;
    }
    if (m & CFM_CHARSET) {
        f.charset = in->bCharSet;
        mask |= rich::cf::kCharset;
    }
    // A zero or negative height is skipped without setting kSize, so the old size stays. The cap
    // is 1638 points at 20 twips each, 32760 twips; 12 points arrives as 240 and passes unchanged.
    if ((m & CFM_SIZE) && in->yHeight > 0) {
        f.sizeTwips = std::min<LONG>(in->yHeight, 1638 * 20);
        mask |= rich::cf::kSize;
    }
    if (m & CFM_BOLD) {
        f.bold = (fx & CFE_BOLD) != 0;
        mask |= rich::cf::kBold;
    }
    // Runs after the CFM_BOLD step so that the weight wins when both are given: CFE_BOLD with a
    // weight of 400 ends up not bold, since FW_SEMIBOLD is 600.
    if (two && (m & CFM_WEIGHT)) {
        f.bold = in2->wWeight >= FW_SEMIBOLD;
        mask |= rich::cf::kBold;
    }
    if (m & CFM_ITALIC) {
        f.italic = (fx & CFE_ITALIC) != 0;
        mask |= rich::cf::kItalic;
    }
    if (m & CFM_UNDERLINE) {
        f.underline = (fx & CFE_UNDERLINE) ? rich::Underline::Single : rich::Underline::None;
        mask |= rich::cf::kUnderline;
    }
    // The explicit type likewise overrides the on/off effect read just before. With both mask bits
    // set, CFE_UNDERLINE plus the wave type gives Wave, not Single.
    if (two && (m & CFM_UNDERLINETYPE)) {
        f.underline = FromUnderlineType(in2->bUnderlineType);
        mask |= rich::cf::kUnderline;
    }
    if (m & CFM_STRIKEOUT) {
        f.strike = (fx & CFE_STRIKEOUT) != 0;
        mask |= rich::cf::kStrike;
    }
    if (m & CFM_HIDDEN) {
        f.hidden = (fx & CFE_HIDDEN) != 0;
        mask |= rich::cf::kHidden;
    }
    if (m & CFM_COLOR) {
        // The automatic effect takes precedence over crTextColor. Otherwise the top byte is
        // dropped, leaving the 24 colour bits.
        f.color = (fx & CFE_AUTOCOLOR) ? rich::kAutoColor : (in->crTextColor & 0xFFFFFF);
        mask |= rich::cf::kColor;
    }
    if (two && (m & CFM_BACKCOLOR)) {
        f.backColor = (fx & CFE_AUTOBACKCOLOR) ? rich::kAutoColor : (in2->crBackColor & 0xFFFFFF);
        mask |= rich::cf::kBackColor;
    }
    if (m & CFM_SUPERSCRIPT) {
        // If both effects are set, superscript wins; if neither is, the text returns to the normal
        // baseline.
        f.script = (fx & CFE_SUPERSCRIPT) ? rich::Script::Superscript
                   : (fx & CFE_SUBSCRIPT) ? rich::Script::Subscript
                                          : rich::Script::Normal;
        mask |= rich::cf::kScript;
    }
    if (m & CFM_OFFSET) {
        f.offsetTwips = in->yOffset;
        mask |= rich::cf::kOffset;
    }
    return true;
}

// Counterpart of ToCharFormat for paragraphs: out->cbSize must be set on entry and picks the
// record size, and `same` limits what dwMask claims. Fields are filled whether or not their mask
// bit is set.
void ToParaFormat(const rich::ParaFormat& f, uint32_t same, PARAFORMAT2* out) {
    UINT size = out->cbSize;
    bool two = size >= sizeof(PARAFORMAT2);
    PARAFORMAT2 pf{};
    pf.cbSize = size;
    // Numbering is reported as uniform for any range; wNumbering stays zero, which means none.
    DWORD mask = PFM_NUMBERING;
    // The record's start indent mixes both model indents, so it is uniform only if left and
    // first-line indents both are.
    if ((same & rich::pf::kLeftIndent) && (same & rich::pf::kFirstIndent))
        mask |= PFM_STARTINDENT | PFM_OFFSET;
    if (same & rich::pf::kRightIndent) mask |= PFM_RIGHTINDENT;
    if (same & rich::pf::kAlign) mask |= PFM_ALIGNMENT;
    if (same & rich::pf::kTabs) mask |= PFM_TABSTOPS;
    if (two) {
        if (same & rich::pf::kSpaceBefore) mask |= PFM_SPACEBEFORE;
        if (same & rich::pf::kSpaceAfter) mask |= PFM_SPACEAFTER;
        if (same & rich::pf::kLineSpacing) mask |= PFM_LINESPACING;
    }
    pf.dwMask = mask;
    // The model keeps the left indent of the following lines plus a relative first line; the
    // record keeps the first line's position plus the offset of the rest. Left 720 with first -360
    // becomes start 360 and offset 360.
    pf.dxStartIndent = f.leftIndent + f.firstIndent;
    pf.dxOffset = -f.firstIndent;
    pf.dxRightIndent = f.rightIndent;
    switch (f.align) {
    case rich::Align::Left:
        pf.wAlignment = PFA_LEFT;
        break;
    case rich::Align::Center:
        pf.wAlignment = PFA_CENTER;
        break;
    case rich::Align::Right:
        pf.wAlignment = PFA_RIGHT;
        break;
    case rich::Align::Justify:
        pf.wAlignment = PFA_JUSTIFY;
        break;
    }
    // Tabs beyond MAX_TAB_STOPS are dropped, because rgxTabs has room for no more.
    pf.cTabCount = static_cast<SHORT>(std::min<size_t>(f.tabs.size(), MAX_TAB_STOPS));
    for (int i = 0; i < pf.cTabCount; ++i) {
        const rich::TabStop& t = f.tabs[static_cast<size_t>(i)];
        // Packs the position into the low 24 bits, the kind into bits 24 to 27 and the leader into
        // bits 28 to 31. Position 1440 with kind 1 and leader 2 gives 0x210005A0.
        pf.rgxTabs[i] =
            static_cast<LONG>((t.pos & 0xFFFFFF) | (static_cast<uint32_t>(t.kind) << 24) |
                              (static_cast<uint32_t>(t.leader) << 28));
    }
    pf.dySpaceBefore = f.spaceBefore;
    pf.dySpaceAfter = f.spaceAfter;
    // The model's lineSpacing has several meanings: zero is single spacing, a multiple is counted
    // in 240ths of a line, a positive value is a minimum height and a negative one an exact
    // height. A multiple of 480 is sent as 480 / 12 = 40, and 40 / 20 is two lines.
    if (f.lineSpacing == 0) {
        pf.bLineSpacingRule = 0;
    } else if (f.lineMultiple) {
        pf.bLineSpacingRule = 5; // dyLineSpacing / 20 lines
        pf.dyLineSpacing = f.lineSpacing / 12;
    } else if (f.lineSpacing > 0) {
        pf.bLineSpacingRule = 3; // at least
        pf.dyLineSpacing = f.lineSpacing;
    } else {
        pf.bLineSpacingRule = 4; // exactly
        pf.dyLineSpacing = -f.lineSpacing;
    }
    std::memcpy(out, &pf, two ? sizeof(PARAFORMAT2) : sizeof(PARAFORMAT));
}

// Starts from `current` and applies the masked fields. False can also come from an unknown
// alignment or line-spacing rule, after `f` and `mask` have been partly filled, so both outputs
// count only when the result is true.
bool FromParaFormat(const PARAFORMAT* in, const rich::ParaFormat& current, rich::ParaFormat& f,
                    uint32_t& mask) {
    if (!in || (in->cbSize != sizeof(PARAFORMAT) && in->cbSize != sizeof(PARAFORMAT2)))
        return false;
    bool two = in->cbSize == sizeof(PARAFORMAT2);
    const auto* in2 = reinterpret_cast<const PARAFORMAT2*>(in);
    DWORD m = in->dwMask;
    mask = 0;
    f = current;
    if (m & (PFM_STARTINDENT | PFM_OFFSETINDENT | PFM_OFFSET)) {
        // Rebuilds the record's view of the current indents, so a message that sets just one of
        // them keeps the other. An absolute start wins over a relative one. With left 720 and
        // first -360, a relative 200 gives start 560 and offset 360, hence left 920 and first
        // -360.
        LONG start = current.leftIndent + current.firstIndent, offset = -current.firstIndent;
        if (m & PFM_STARTINDENT)
            start = in->dxStartIndent;
        else if (m & PFM_OFFSETINDENT)
            start += in->dxStartIndent;
        if (m & PFM_OFFSET) offset = in->dxOffset;
        // The left indent can't go below zero; the first line is then derived from the clamped
        // value, so its start stays where asked. Start 100 with offset -300 gives left 0 and first
        // 100.
        f.leftIndent = std::max<LONG>(0, start + offset);
        f.firstIndent = start - f.leftIndent;
        mask |= rich::pf::kLeftIndent | rich::pf::kFirstIndent;
    }
    if (m & PFM_RIGHTINDENT) {
        f.rightIndent = in->dxRightIndent;
        mask |= rich::pf::kRightIndent;
    }
    if (m & PFM_ALIGNMENT) {
        switch (in->wAlignment) {
        case PFA_LEFT:
            f.align = rich::Align::Left;
            break;
        case PFA_CENTER:
            f.align = rich::Align::Center;
            break;
        case PFA_RIGHT:
            f.align = rich::Align::Right;
            break;
        case PFA_JUSTIFY:
            f.align = rich::Align::Justify;
            break;
        default:
            return false;
        }
        mask |= rich::pf::kAlign;
    }
    if (m & PFM_TABSTOPS) {
        f.tabs.clear();
        // The count comes from the caller, so it is limited to the array's bounds; a negative
        // count clears the tabs.
        int n = std::clamp<int>(in->cTabCount, 0, MAX_TAB_STOPS);
        for (int i = 0; i < n; ++i) {
            auto v = static_cast<uint32_t>(in->rgxTabs[i]);
            rich::TabStop t;
            t.pos = static_cast<int32_t>(v & 0xFFFFFF);
            // Four bits can hold values up to 15, so kinds above 4 become 4 and leaders above 5
            // become 5 before the casts.
            t.kind = static_cast<rich::TabKind>(std::min<uint32_t>((v >> 24) & 0xF, 4));
            t.leader = static_cast<rich::TabLeader>(std::min<uint32_t>((v >> 28) & 0xF, 5));
            f.tabs.push_back(t);
        }
        // The record may list tabs in any order; the model receives them by rising position. Equal
        // positions are kept.
        std::sort(f.tabs.begin(), f.tabs.end(),
                  [](const rich::TabStop& a, const rich::TabStop& b) { return a.pos < b.pos; });
        mask |= rich::pf::kTabs;
    }
    // Spacing bits sent with the short record are ignored, since it has no fields for them.
    if (two) {
        if (m & PFM_SPACEBEFORE) {
            f.spaceBefore = std::max<LONG>(0, in2->dySpaceBefore);
            mask |= rich::pf::kSpaceBefore;
        }
        if (m & PFM_SPACEAFTER) {
            f.spaceAfter = std::max<LONG>(0, in2->dySpaceAfter);
            mask |= rich::pf::kSpaceAfter;
        }
        if (m & PFM_LINESPACING) {
            // Cleared first because rules 0, 3 and 4 don't set it, and a leftover true would turn
            // their heights into multiples.
            f.lineMultiple = false;
            switch (in2->bLineSpacingRule) {
            case 0:
                f.lineSpacing = 0;
                break;
            case 1:
                // 360 is one and a half lines in 240ths, and 480 below is two.
                f.lineSpacing = 360, f.lineMultiple = true;
                break;
            case 2:
                f.lineSpacing = 480, f.lineMultiple = true;
                break;
            case 3:
                f.lineSpacing = in2->dyLineSpacing;
                break;
            case 4:
                // The minus sign marks an exact height, matching ToParaFormat. A height of 0 under
                // rule 3 or 4 is stored as 0 and so reads back as single spacing.
                f.lineSpacing = -in2->dyLineSpacing;
                break;
            case 5:
                // Reverses the division in ToParaFormat: 30 twentieths of a line become 360.
                f.lineSpacing = in2->dyLineSpacing * 12, f.lineMultiple = true;
                break;
            default:
                return false;
            }
            mask |= rich::pf::kLineSpacing;
        }
    }
    return true;
}

// Overlays a GDI font's attributes on `base`. A null font, or one GetObjectA can't describe,
// returns `base` unchanged.
rich::CharFormat FormatFromFont(HFONT font, const rich::CharFormat& base) {
    rich::CharFormat f = base;
    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return f;
    if (lf.lfFaceName[0]) f.face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    // LOGFONT heights may carry either sign; the magnitude is used for both. At 96 pixels per
    // inch, -16 becomes 16 * 1440 / 96 = 240 twips, or 12 points. Zero keeps the base size.
    LONG h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    if (h > 0) f.sizeTwips = h * 1440 / 96;
    f.bold = lf.lfWeight >= FW_SEMIBOLD;
    f.italic = lf.lfItalic != 0;
    f.underline = lf.lfUnderline ? rich::Underline::Single : rich::Underline::None;
    f.strike = lf.lfStrikeOut != 0;
    f.charset = lf.lfCharSet;
    return f;
}

} // namespace pl::richedit
