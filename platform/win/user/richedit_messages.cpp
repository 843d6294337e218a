// The rich-edit window's messages: text, selection, undo, formats, find, lines and positions,
// the clipboard, streams and settings. Positions count UTF-16 units; a paragraph break is one.
#include <algorithm>
#include <cstring>

#include "platform/rich/text/utf16.h"
#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

// Copies UTF-8 into a buffer of `max` bytes with a terminator, never cutting a character.
LRESULT CopyOut(const std::string& s, char* buffer, size_t max) {
    // The result leaves out the terminator. Without a buffer, or with no room even for the
    // terminator, nothing is written.
    if (!buffer || max == 0) return 0;
    size_t n = std::min(s.size(), max - 1);
    // s[n] is the first byte left out; while it is a continuation byte the cut lies inside a
    // character. "aé" is three bytes, so with a max of 3 n starts at 2, falls back to 1 and only
    // "a" is copied.
    while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// A range from a message: -1 for the end means the document's end; clamped to the document.
rich::Range RangeOf(const RichEdit& e, LONG a, LONG b) {
    // Ends given in reverse are swapped, so 9 and 4 give 4 to 9. Only the end has a special
    // negative value; a negative start becomes 0.
    Pos len = e.doc().Length();
    if (b < 0) b = len;
    a = std::clamp<LONG>(a, 0, len);
    b = std::clamp<LONG>(b, 0, len);
    return {std::min(a, b), std::max(a, b)};
}

// Shared by EM_SETSEL and EM_EXSETSEL. The start becomes the anchor and the end the caret, and
// they are not put in order: 8 and 3 select the same text as 3 and 8 but leave the caret at 3. 0
// and -1 select the whole document.
void SetSel(RichEdit& e, LONG start, LONG end) {
    if (start == -1) {
        SetSelection(e, e.caret, e.caret, false); // no selection; the caret stays
        return;
    }
    Pos len = e.doc().Length();
    if (end < 0) end = len;
    start = std::clamp<LONG>(start, 0, len);
    end = std::clamp<LONG>(end, 0, len);
    SetSelection(e, start, end, false);
}

// Gives the start of the match or -1. `found` is reset first, so every failing return leaves -1,
// -1 in it. A search without FR_DOWN runs backward.
LRESULT FindText(RichEdit& e, WPARAM flags, const FINDTEXTA* ft, CHARRANGE* found) {
    if (found) *found = CHARRANGE{-1, -1};
    if (!ft || !ft->lpstrText) return -1;
    rich::FindOptions opt;
    opt.matchCase = (flags & FR_MATCHCASE) != 0;
    opt.wholeWord = (flags & FR_WHOLEWORD) != 0;
    opt.backward = (flags & FR_DOWN) == 0;
    Pos len = e.doc().Length();
    // A negative cpMin starts from the document's end. A negative cpMax is handed on as -1 rather
    // than clamped, because 0 would be a real position to stop at.
    Pos from = std::clamp<LONG>(ft->chrg.cpMin < 0 ? len : ft->chrg.cpMin, 0, len);
    Pos limit = ft->chrg.cpMax < 0 ? -1 : std::clamp<LONG>(ft->chrg.cpMax, 0, len);
    rich::Range r = e.doc().Find(ft->lpstrText, from, opt, limit);
    if (r.start < 0) return -1;
    if (found) *found = CHARRANGE{r.start, r.end};
    return r.start;
}

int CaretLine(RichEdit& e) {
    return e.layout->LineFromChar(e.caret);
}

// After an undo or redo: the step's range is selected (an empty one places the caret).
LRESULT UndoRedo(RichEdit& e, bool redo) {
    if (redo ? !e.doc().CanRedo() : !e.doc().CanUndo()) return FALSE;
    rich::Range r = redo ? e.doc().Redo() : e.doc().Undo();
    if (r.start < 0) return FALSE;
    // The step may have shortened the text and left the old selection past its end, so anchor and
    // caret are replaced before TextChanged and the selection notice run. A format waiting to be
    // typed belonged to the old caret and is dropped.
    e.anchor = r.start;
    e.caret = r.end;
    e.typingFormat.reset();
    TextChanged(e, r.start);
    NotifySelChange(e);
    return TRUE;
}

// Applies only the attributes in the mask. SCF_ALL changes the text and the default format,
// SCF_SELECTION and SCF_WORD the selected text or the format for typing, and a scope with none of
// these the default format alone. A read-only window refuses the selection scopes.
LRESULT SetCharFormatMessage(RichEdit& e, WPARAM scope, const CHARFORMATA* cf) {
    rich::CharFormat f;
    uint32_t mask = 0;
    if (!FromCharFormat(cf, f, mask)) return FALSE;
    if (ReadOnly(e) && (scope & (SCF_SELECTION | SCF_WORD))) return FALSE;
    rich::Range r;
    if (scope & SCF_ALL) {
        r = {0, e.doc().Length()};
        e.defaultFormat.Apply(f, mask);
    } else if (scope & (SCF_SELECTION | SCF_WORD)) {
        r = Selection(e);
        // With SCF_WORD a bare caret stands for the word around it. If that is empty too, the
        // format goes to the text typed next.
        if (r.Empty() && (scope & SCF_WORD)) r = WordAt(e.doc(), e.caret);
        if (r.Empty()) {
            // Building on a typing format already waiting lets messages add up: bold and then
            // italic at a bare caret give bold italic.
            rich::CharFormat typing = e.typingFormat ? *e.typingFormat : e.doc().GetCharFormat(r);
            typing.Apply(f, mask);
            e.typingFormat = typing;
            return TRUE;
        }
    } else {
        e.defaultFormat.Apply(f, mask);
        if (e.doc().Length() != 0) return TRUE;
        r = {0, 0};
    }
    // The typing format is copied before the edit and put back after it, so TextChanged can't lose
    // it. After SCF_ALL it is not put back, since the copy lacks the attributes just applied.
    std::optional<rich::CharFormat> keep = e.typingFormat;
    if (!r.Empty()) {
        e.doc().SetCharFormat(r, f, mask, rich::EditFlags{true, false});
        TextChanged(e, r.start);
    }
    if (keep && !(scope & SCF_ALL)) e.typingFormat = keep;
    return TRUE;
}

// cbSize tells which of the two structures the caller passed, so another size is refused before
// anything is written. The result is the mask of the attributes that are valid in it.
LRESULT GetCharFormatMessage(RichEdit& e, WPARAM scope, CHARFORMAT2A* out) {
    if (!out || (out->cbSize != sizeof(CHARFORMATA) && out->cbSize != sizeof(CHARFORMAT2A)))
        return 0;
    // Only GetCharFormat on document text can narrow this mask, when the range mixes formats. The
    // typing format and the default are single formats and keep every bit.
    uint32_t same = rich::cf::kAll;
    rich::CharFormat f;
    if (scope & SCF_SELECTION) {
        rich::Range sel = Selection(e);
        if (sel.Empty() && e.typingFormat)
            f = *e.typingFormat;
        else
            f = e.doc().GetCharFormat(sel, &same);
    } else {
        f = e.defaultFormat;
    }
    ToCharFormat(f, same, out);
    return static_cast<LRESULT>(out->dwMask);
}

// A null font means the look of SYSTEM_FONT, but e.font stays null, so WM_GETFONT returns what was
// set. The mask limits the change to what a font determines; other attributes of the existing
// text, such as raised or lowered script, stay.
void ApplyFont(RichEdit& e, HFONT font) {
    e.font = font;
    e.defaultFormat = FormatFromFont(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)),
                                     e.defaultFormat);
    constexpr uint32_t mask = rich::cf::kFace | rich::cf::kSize | rich::cf::kBold |
                              rich::cf::kItalic | rich::cf::kUnderline | rich::cf::kStrike |
                              rich::cf::kCharset;
    // An empty document has nothing to change: text typed into it takes the default format.
    if (e.doc().Length() > 0) {
        e.doc().SetCharFormat({0, e.doc().Length()}, e.defaultFormat, mask,
                            rich::EditFlags{false, false});
        TextChanged(e, 0);
    }
}

// The document gives a paragraph break as a lone "\r". With crlf "a\rb" grows from 3 bytes to 4,
// the same growth EM_GETTEXTLENGTHEX adds for each break.
std::string TextOf(const RichEdit& e, rich::Range r, bool crlf) {
    std::string s = e.doc().GetText(r);
    if (!crlf) return s;
    std::string out;
    for (char c : s) {
        if (c == '\r')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

} // namespace

// Returns whether the message is one of those handled here; the answer to the sender goes into
// `result`. Since that starts at 0, a case that leaves early on a null pointer or a wrong size
// still counts as handled and answers 0. False leaves the message to the caller.
bool EditMessage(RichEdit& e, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (msg) {
    // ---- text ---
    case WM_GETTEXTLENGTH:
        // Bytes of the narrow text WM_GETTEXT gives; for ASCII the count of characters. The
        // model keeps the count, so asking costs nothing in a long document.
        result = static_cast<LRESULT>(e.doc().Utf8Length());
        return true;
    case WM_GETTEXT:
        result = CopyOut(e.doc().GetText(), reinterpret_cast<char*>(lParam),
                         static_cast<size_t>(wParam));
        return true;
    case WM_SETTEXT: {
        const char* s = reinterpret_cast<const char*>(lParam);
        // A null pointer counts as empty text and so clears the document.
        SetText(e, s ? s : "", false, false);
        result = TRUE;
        return true;
    }
    case EM_SETTEXTEX: {
        const auto* st = reinterpret_cast<const SETTEXTEX*>(wParam);
        const char* s = reinterpret_cast<const char*>(lParam);
        // Without a SETTEXTEX the message acts as ST_DEFAULT: the whole text is replaced and the
        // undo steps are not asked to be kept.
        DWORD flags = st ? st->flags : ST_DEFAULT;
        SetText(e, s ? s : "", (flags & ST_SELECTION) != 0, (flags & ST_KEEPUNDO) != 0);
        result = 1;
        return true;
    }
    case EM_GETTEXTEX: {
        const auto* gt = reinterpret_cast<const GETTEXTEX*>(wParam);
        if (!gt || !lParam || gt->cb == 0) return true;
        rich::Range r =
            (gt->flags & GT_SELECTION) ? Selection(e) : rich::Range{0, e.doc().Length()};
        std::string s = TextOf(e, r, (gt->flags & GT_USECRLF) != 0);
        // Code page 1200 is UTF-16, so this branch converts and its result counts units, while the
        // other one counts bytes.
        if (gt->codepage == 1200) {
            std::u16string w = rich::Utf8ToUtf16(s);
            // cb is in bytes, and one unit is set aside for the terminator: a cb of 10 takes at
            // most 4 units of text.
            size_t n = std::min<size_t>(w.size(), gt->cb / 2 - 1);
            auto* out = reinterpret_cast<char16_t*>(lParam);
            std::memcpy(out, w.data(), n * 2);
            out[n] = 0;
            result = static_cast<LRESULT>(n);
        } else {
            result = CopyOut(s, reinterpret_cast<char*>(lParam), gt->cb);
        }
        return true;
    }
    case EM_GETTEXTLENGTHEX: {
        const auto* gl = reinterpret_cast<const GETTEXTLENGTHEX*>(wParam);
        DWORD flags = gl ? gl->flags : GTL_DEFAULT;
        bool crlf = (flags & GTL_USECRLF) != 0;
        // Each "\r" a paragraph break gives becomes "\r\n" with GTL_USECRLF.
        const auto breaks = crlf ? static_cast<LRESULT>(e.doc().ParagraphCount()) - 1 : 0;
        // Three measures are possible. For "a\ré" with GTL_USECRLF there is one break to add: the
        // narrow byte count is 4 + 1 = 5, the count of units is 3 + 1 = 4, and the byte count for
        // code page 1200 is twice that, 8.
        if ((flags & GTL_NUMBYTES) && !(gl && gl->codepage == 1200))
            result = static_cast<LRESULT>(e.doc().Utf8Length()) + breaks;
        else
            result = (static_cast<LRESULT>(e.doc().Length()) + breaks) *
                     ((flags & GTL_NUMBYTES) ? 2 : 1);
        return true;
    }
    case EM_GETTEXTRANGE: {
        auto* tr = reinterpret_cast<TEXTRANGEA*>(lParam);
        if (!tr || !tr->lpstrText) return true;
        rich::Range r = RangeOf(e, tr->chrg.cpMin, tr->chrg.cpMax);
        std::string s = e.doc().GetText(r);
        std::memcpy(tr->lpstrText, s.data(), s.size());
        tr->lpstrText[s.size()] = '\0';
        result = static_cast<LRESULT>(s.size());
        return true;
    }
    case EM_GETSELTEXT: {
        char* out = reinterpret_cast<char*>(lParam);
        if (!out) return true;
        std::string s = e.doc().GetText(Selection(e));
        std::memcpy(out, s.data(), s.size());
        out[s.size()] = '\0';
        result = static_cast<LRESULT>(s.size());
        return true;
    }
    case EM_REPLACESEL: {
        const char* s = reinterpret_cast<const char*>(lParam);
        ReplaceSelection(e, s ? s : "", wParam != 0);
        return true;
    }

    // ---- selection and scrolling ---
    case EM_GETSEL: {
        rich::Range s = Selection(e);
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s.start);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(s.end);
        // The packed result has 16 bits for each end, so a selection reaching past 65535 answers
        // -1 and the caller has to use the two pointers, which get the full values.
        result = (s.start > 0xFFFF || s.end > 0xFFFF) ? -1 : MAKELRESULT(s.start, s.end);
        return true;
    }
    case EM_SETSEL:
        SetSel(e, Signed(wParam), Signed(lParam));
        return true;
    case EM_EXGETSEL: {
        auto* cr = reinterpret_cast<CHARRANGE*>(lParam);
        rich::Range s = Selection(e);
        if (cr) *cr = CHARRANGE{s.start, s.end};
        return true;
    }
    case EM_EXSETSEL: {
        const auto* cr = reinterpret_cast<const CHARRANGE*>(lParam);
        if (cr) SetSel(e, cr->cpMin, cr->cpMax);
        // The result is read back after the change, so it shows the end as clamped to the
        // document, not the one asked for.
        result = Selection(e).end;
        return true;
    }
    case EM_SELECTIONTYPE: {
        rich::Range s = Selection(e);
        if (s.Empty()) return true;
        // An embedded object takes up one kObjectChar in the text. A single object gives
        // SEL_OBJECT alone; an object and a letter give SEL_TEXT, SEL_OBJECT and SEL_MULTICHAR
        // together. A paragraph break counts as text.
        std::u16string t = e.doc().GetText16(s);
        bool object = std::find(t.begin(), t.end(), rich::kObjectChar) != t.end();
        bool text =
            std::any_of(t.begin(), t.end(), [](char16_t c) { return c != rich::kObjectChar; });
        result = (text ? SEL_TEXT : 0) | (object ? SEL_OBJECT : 0) |
                 (s.Length() > 1 ? SEL_MULTICHAR : 0);
        return true;
    }
    case EM_HIDESELECTION:
        // Repeating the current setting does nothing, which spares a repaint.
        if (e.hideSelection != (wParam != 0)) {
            e.hideSelection = wParam != 0;
            InvalidateRect(e.hwnd, nullptr, FALSE);
            PlaceCaret(e);
        }
        return true;
    case EM_SCROLLCARET:
        ScrollCaretIntoView(e);
        result = TRUE;
        return true;
    case EM_GETFIRSTVISIBLELINE:
        // The first visible line is the one found at the scroll offset, even if only its lower
        // part still shows.
        result = e.layout->LineFromChar(e.layout->PosFromPoint({0, e.scrollY}));
        return true;
    case EM_LINESCROLL: {
        // Lines may differ in height, so the caret's line stands for all of them: with a caret
        // line of 16 px, 3 lines scroll 48 px. A horizontal step is 8 px.
        int line = std::max(1, e.layout->LineAt(e.caret).height);
        ScrollTo(e, e.scrollX + Signed(wParam) * 8, e.scrollY + Signed(lParam) * line);
        result = TRUE;
        return true;
    }
    case EM_GETSCROLLPOS:
        // The vertical offset can be larger than a POINT member holds, so it is saturated rather
        // than wrapped.
        if (auto* p = reinterpret_cast<POINT*>(lParam)) *p = POINT{e.scrollX, Saturate(e.scrollY)};
        result = 1;
        return true;
    case EM_SETSCROLLPOS:
        if (auto* p = reinterpret_cast<const POINT*>(lParam)) ScrollTo(e, p->x, p->y);
        result = 1;
        return true;
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = TextArea(e);
        return true;

    // ---- undo and modification ---
    case EM_CANUNDO:
        result = e.doc().CanUndo() ? TRUE : FALSE;
        return true;
    case EM_CANREDO:
        result = e.doc().CanRedo() ? TRUE : FALSE;
        return true;
    case EM_UNDO:
    case WM_UNDO:
        result = UndoRedo(e, false);
        return true;
    case EM_REDO:
        result = UndoRedo(e, true);
        return true;
    case EM_EMPTYUNDOBUFFER:
        e.doc().ClearUndo();
        return true;
    case EM_GETMODIFY:
        result = e.doc().Modified() ? TRUE : FALSE;
        return true;
    case EM_SETMODIFY:
        e.doc().SetModified(wParam != 0);
        return true;

    // ---- notifications and settings ---
    case EM_SETEVENTMASK:
        // The old mask is the answer, so a program can silence notifications for a while and then
        // restore them.
        result = static_cast<LRESULT>(e.eventMask);
        e.eventMask = static_cast<DWORD>(lParam);
        return true;
    case EM_GETEVENTMASK:
        result = static_cast<LRESULT>(e.eventMask);
        return true;
    case EM_SETBKGNDCOLOR:
        // Answers the colour in use until now, which is the system's window colour while
        // sysBackground is set. Going back to the system colour ignores lParam. The mask drops the
        // top byte, which is not part of the RGB value.
        result = static_cast<LRESULT>(e.sysBackground ? GetSysColor(COLOR_WINDOW) : e.background);
        e.sysBackground = wParam != 0;
        if (!e.sysBackground) e.background = static_cast<COLORREF>(lParam) & 0xFFFFFF;
        InvalidateRect(e.hwnd, nullptr, TRUE);
        return true;
    case EM_SETREADONLY: {
        LONG style = GetWindowLongA(e.hwnd, GWL_STYLE);
        SetWindowLongA(e.hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
        result = TRUE;
        return true;
    }
    case EM_LIMITTEXT:
        // Zero brings back the default limit of 65536, and larger values are capped so that they
        // fit a LONG. EM_EXLIMITTEXT follows the same rule and also takes negative values as zero.
        e.limit = wParam ? static_cast<LONG>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 65536;
        return true;
    case EM_EXLIMITTEXT:
        e.limit = lParam > 0 ? static_cast<LONG>(std::min<LPARAM>(lParam, 0x7FFFFFFE)) : 65536;
        return true;
    case EM_GETLIMITTEXT:
        result = e.limit;
        return true;
    case EM_SETTARGETDEVICE:
        // No device and a width of 1 turn wrapping off. Otherwise the width is kept in twips, with
        // a negative one raised to 0.
        e.noWrap = wParam == 0 && Signed(lParam) == 1;
        e.targetWidthTwips = e.noWrap ? 0 : std::max<LONG>(0, Signed(lParam));
        // The steps depend on each other: the old horizontal offset belongs to the old lines, the
        // new width must reach the layout before the visible part is laid out, and the scroll bars
        // and caret are then set from the new lines.
        e.scrollX = 0;
        e.layout->SetWidth(LayoutWidth(e));
        e.layout->EnsureVisible(e.scrollY, e.scrollY + (TextArea(e).bottom - TextArea(e).top));
        UpdateScrollBars(e);
        InvalidateRect(e.hwnd, nullptr, TRUE);
        PlaceCaret(e);
        result = TRUE;
        return true;
    case WM_SETFONT:
        ApplyFont(e, reinterpret_cast<HFONT>(wParam));
        if (LOWORD(lParam)) InvalidateRect(e.hwnd, nullptr, TRUE);
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(e.font);
        return true;

    // ---- formats ---
    case EM_GETCHARFORMAT:
        result = GetCharFormatMessage(e, wParam, reinterpret_cast<CHARFORMAT2A*>(lParam));
        return true;
    case EM_SETCHARFORMAT:
        result = SetCharFormatMessage(e, wParam, reinterpret_cast<const CHARFORMATA*>(lParam));
        return true;
    case EM_GETPARAFORMAT: {
        auto* pf = reinterpret_cast<PARAFORMAT2*>(lParam);
        // The pointer is typed as the larger structure, so cbSize has to be checked before
        // anything past the smaller one may be touched.
        if (!pf || (pf->cbSize != sizeof(PARAFORMAT) && pf->cbSize != sizeof(PARAFORMAT2)))
            return true;
        uint32_t same = rich::pf::kAll;
        rich::ParaFormat f = e.doc().GetParaFormat(Selection(e), &same);
        ToParaFormat(f, same, pf);
        result = static_cast<LRESULT>(pf->dwMask);
        return true;
    }
    case EM_SETPARAFORMAT: {
        const auto* in = reinterpret_cast<const PARAFORMAT*>(lParam);
        rich::Range sel = Selection(e);
        rich::ParaFormat f;
        uint32_t mask = 0;
        // A structure that FromParaFormat refuses answers 0. One that is accepted but names no
        // attribute answers TRUE without making an edit.
        if (!FromParaFormat(in, e.doc().GetParaFormat(sel), f, mask)) return true;
        if (mask) {
            e.doc().SetParaFormat(sel, f, mask, rich::EditFlags{true, false});
            // Paragraph formats act on whole paragraphs, so the change begins at the start of the
            // first one, which may lie before the selection.
            TextChanged(e, e.doc().ParagraphStart(e.doc().ParagraphAt(sel.start)));
        }
        result = TRUE;
        return true;
    }

    // ---- find ---
    case EM_FINDTEXT:
        result = FindText(e, wParam, reinterpret_cast<const FINDTEXTA*>(lParam), nullptr);
        return true;
    case EM_FINDTEXTEX: {
        auto* ft = reinterpret_cast<FINDTEXTEXA*>(lParam);
        // FINDTEXTEXA begins with the members of FINDTEXTA, so it can be passed as one. The match
        // goes into the extra chrgText, which leaves the range searched untouched.
        result = FindText(e, wParam, reinterpret_cast<const FINDTEXTA*>(ft),
                          ft ? &ft->chrgText : nullptr);
        return true;
    }

    // ---- lines and positions ---
    case EM_GETLINECOUNT:
        result = e.layout->LineCount();
        return true;
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: {
        LONG p = msg == EM_LINEFROMCHAR ? Signed(wParam) : Signed(lParam);
        // A negative position means the start of the selection here, whereas a negative line in
        // EM_LINEINDEX means the caret's line. The two differ when a selection spans lines and the
        // caret is at its end.
        if (p < 0) p = Selection(e).start;
        result = e.layout->LineFromChar(std::clamp<LONG>(p, 0, e.doc().Length()));
        return true;
    }
    case EM_LINEINDEX: {
        LONG line = Signed(wParam);
        if (line < 0) line = CaretLine(e);
        // Lines count from 0, so an index equal to the count is already past the last one.
        if (line >= e.layout->LineCount()) {
            result = -1;
            return true;
        }
        result = e.layout->GetLine(line).start;
        return true;
    }
    case EM_LINELENGTH: {
        // wParam is a character position, not a line number; the length is that of the line
        // holding it. The position at the very end of the text is still valid and belongs to a
        // line.
        LONG p = Signed(wParam);
        if (p < 0) p = e.caret;
        if (p > e.doc().Length()) {
            result = 0;
            return true;
        }
        result = e.layout->LineAt(p).length;
        return true;
    }
    case EM_POSFROMCHAR: {
        // The rich-edit form passes a POINTL to fill and the index in lParam; the edit form
        // passes the index in wParam and gets the point packed in the result.
        if (wParam > 0xFFFF) {
            auto* pt = reinterpret_cast<POINTL*>(wParam);
            LONG p = Signed(lParam);
            // A position outside the text leaves the caller's point as it was; the edit form
            // answers -1 instead.
            if (p < 0 || p > e.doc().Length()) return true;
            POINT c = ClientPoint(e, p);
            *pt = POINTL{c.x, c.y};
            return true;
        }
        LONG p = Signed(wParam);
        if (p < 0 || p > e.doc().Length()) {
            result = -1;
            return true;
        }
        POINT c = ClientPoint(e, p);
        // Each coordinate keeps its low 16 bits, so one scrolled out of view survives: -5 is
        // packed as 0xFFFB, which the sender must read back as a signed 16-bit value.
        result = MAKELRESULT(static_cast<WORD>(c.x), static_cast<WORD>(c.y));
        return true;
    }
    case EM_CHARFROMPOS: {
        const auto* pt = reinterpret_cast<const POINTL*>(lParam);
        if (!pt) {
            result = -1;
            return true;
        }
        result = HitTest(e, POINT{pt->x, pt->y});
        return true;
    }

    // ---- clipboard and streams ---
    case WM_CUT:
        Cut(e);
        return true;
    case WM_COPY:
        Copy(e);
        return true;
    case WM_PASTE:
        Paste(e);
        return true;
    case WM_CLEAR:
        // Unlike WM_CUT this leaves the clipboard alone. An empty selection is skipped, so no edit
        // is made for it.
        if (!ReadOnly(e) && !Selection(e).Empty()) ReplaceSelection(e, {}, true);
        return true;
    case EM_CANPASTE:
        result = CanPaste(static_cast<UINT>(wParam)) ? TRUE : FALSE;
        return true;
    case EM_PASTESPECIAL:
        PasteSpecial(e, static_cast<UINT>(wParam));
        return true;
    case EM_STREAMIN:
        result = StreamIn(e, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
        return true;
    case EM_STREAMOUT:
        result = StreamOut(e, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
        return true;
    case EM_FORMATRANGE:
        result = FormatRange(e, static_cast<BOOL>(wParam), reinterpret_cast<FORMATRANGE*>(lParam));
        return true;
    default:
        return false;
    }
}

} // namespace pl::richedit
