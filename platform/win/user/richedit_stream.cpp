// Text in and out of the rich-edit window: EM_STREAMIN/EM_STREAMOUT through the caller's
// callback (RTF or plain text, all or the selection), setting the whole text, and the clipboard:
// plain text through the back-end, the rich copy kept in-process beside it.
#include <algorithm>
#include <optional>

#include "platform/rich/plain/plain_text.h"
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"
#include "platform/win/clipboard.h"
#include "platform/win/runtime.h"
#include "platform/win/user/richedit_state.h"

namespace pl::richedit {

namespace {

// What this program put on the clipboard last: while the back-end still holds the same plain
// text, a paste inserts the rich copy instead.
struct RichClipboard {
    std::string plain;
    std::optional<rich::Document> rich;
};

RichClipboard& Clip() {
    static RichClipboard clip;
    return clip;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\r')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

// Replaces the whole document with one read from a file or a stream.
void TakeDocument(RichEdit& e, rich::Document doc) {
    e.doc() = std::move(doc);
    e.doc().ClearUndo();
    e.doc().SetModified(false);
    e.anchor = e.caret = 0;
    e.scrollX = e.scrollY = 0;
    e.typingFormat.reset();
    e.printLayout.reset();
    ResetLayout(e);
    TellOtherWindows(e, true);
    if (e.eventMask & ENM_CHANGE)
        SendMessageA(GetParent(e.hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(e.hwnd), EN_CHANGE),
                     reinterpret_cast<LPARAM>(e.hwnd));
    NotifySelChange(e);
}

// Inserts a document (RTF read from a stream or the clipboard) in place of the selection.
Pos InsertRich(RichEdit& e, const rich::Document& content, bool undo) {
    rich::Range sel = Selection(e);
    rich::Range done = e.doc().ReplaceRich(sel, content, rich::EditFlags{undo, false});
    if (!undo) ForgetUndoBefore(e);
    e.anchor = e.caret = done.end;
    TextChanged(e, sel.start);
    NotifySelChange(e);
    return done.Length();
}

std::string PlainToUtf8(std::string_view bytes) {
    rich::ReadResult r = rich::ReadPlainText(bytes);
    return r.document ? r.document->GetText() : std::string();
}

} // namespace

void Copy(RichEdit& e) {
    rich::Range sel = Selection(e);
    if (sel.Empty()) return;
    RichClipboard& clip = Clip();
    clip.plain = WithCrLf(e.doc().GetText(sel));
    clip.rich = e.doc().Copy(sel);
    if (Backend* b = CurrentBackend()) b->setClipboardText(clip.plain);
}

void Cut(RichEdit& e) {
    if (ReadOnly(e) || Selection(e).Empty()) return;
    Copy(e);
    ReplaceSelection(e, {}, true);
}

namespace {

std::string ClipboardText() {
    Backend* b = CurrentBackend();
    return b ? b->clipboardText() : std::string();
}

// The rich copy, while the clipboard still holds what this program put there; else null.
const rich::Document* RichCopy(const std::string& text) {
    const RichClipboard& clip = Clip();
    return clip.rich && !text.empty() && clip.plain == text ? &*clip.rich : nullptr;
}

// The clipboard's text without the object marks a rich copy's plain text has for its objects.
std::string Unformatted(const std::string& text) {
    static const std::string mark = "\xEF\xBF\xBC"; // U+FFFC in UTF-8
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, mark.size(), mark) == 0) {
            i += mark.size();
            continue;
        }
        out += text[i++];
    }
    return out;
}

// A copy that is one picture and nothing else: the clipboard offers it as a picture too.
bool IsPicture(const rich::Document* copy) {
    if (!copy || copy->Length() != 1) return false;
    rich::ObjectPtr object = copy->ObjectAtPos(0);
    return object && object->kind == rich::ObjectKind::Picture;
}

bool IsTextFormat(UINT format) {
    return format == CF_TEXT || format == CF_UNICODETEXT || format == CF_OEMTEXT;
}

bool IsPictureFormat(UINT format) {
    return format == CF_BITMAP || format == CF_DIB || format == CF_METAFILEPICT ||
           format == CF_ENHMETAFILE;
}

bool IsRichFormat(UINT format) {
    static const UINT rtf = RegisterClipboardFormatA(CF_RTF);
    static const UINT objects = RegisterClipboardFormatA(CF_RETEXTOBJ);
    return format == rtf || format == objects;
}

} // namespace

bool CanPaste(UINT format) {
    std::string text = ClipboardText();
    if (format == 0) return !text.empty();
    if (IsTextFormat(format)) return !Unformatted(text).empty();
    if (IsRichFormat(format)) return RichCopy(text) != nullptr;
    if (IsPictureFormat(format)) return IsPicture(RichCopy(text));
    return false;
}

void PasteSpecial(RichEdit& e, UINT format) {
    if (ReadOnly(e) || !CanPaste(format)) return;
    std::string text = ClipboardText();
    if (format == 0) {
        Paste(e);
    } else if (IsTextFormat(format)) {
        // Without formats: the text takes the format where it goes in.
        ReplaceSelection(e, Unformatted(text), true);
    } else {
        const rich::Document* copy = RichCopy(text);
        if (e.doc().Length() - Selection(e).Length() + copy->Length() > e.limit) return;
        InsertRich(e, *copy, true);
    }
}

void Paste(RichEdit& e) {
    if (ReadOnly(e)) return;
    Backend* b = CurrentBackend();
    if (!b) return;
    std::string text = b->clipboardText();
    if (text.empty()) return;
    RichClipboard& clip = Clip();
    if (clip.rich && clip.plain == text) {
        rich::Range sel = Selection(e);
        if (e.doc().Length() - sel.Length() + clip.rich->Length() > e.limit) return;
        InsertRich(e, *clip.rich, true);
        return;
    }
    ReplaceSelection(e, text, true);
}

LRESULT StreamIn(RichEdit& e, WPARAM format, EDITSTREAM* es) {
    if (!es || !es->pfnCallback) return 0;
    es->dwError = 0;
    // The callback writes straight into the text's buffer, asked for as much again as came so
    // far (at least 64 KiB), so a long stream is a few calls and no copy through a small one.
    std::string bytes;
    for (;;) {
        const size_t have = bytes.size();
        const auto ask = static_cast<LONG>(std::clamp<size_t>(have, 65536, 1u << 30));
        bytes.resize(have + static_cast<size_t>(ask));
        LONG got = 0;
        DWORD err = es->pfnCallback(es->dwCookie, reinterpret_cast<LPBYTE>(bytes.data() + have),
                                    ask, &got);
        bytes.resize(have + static_cast<size_t>(std::clamp<LONG>(err ? 0 : got, 0, ask)));
        if (err) {
            es->dwError = err;
            break;
        }
        if (got <= 0) break;
    }
    // Growing by doubling can leave half again the text's size unused, through the whole read.
    if (bytes.capacity() > bytes.size() + bytes.size() / 8) bytes.shrink_to_fit();
    bool selection = (format & SFF_SELECTION) != 0;
    bool rtf = (format & 0xFF) == SF_RTF || (format & 0xFF) == SF_RTFNOOBJS;
    if (rtf) {
        rich::ReadResult r = rich::ReadRtf(bytes);
        if (!r.document) {
            if (!es->dwError) es->dwError = static_cast<DWORD>(-16); // the stream was not RTF
            return 0;
        }
        if (!r.error.empty() && !es->dwError) es->dwError = static_cast<DWORD>(-16);
        if (selection) return InsertRich(e, *r.document, true);
        Pos n = r.document->Length();
        TakeDocument(e, std::move(*r.document));
        return n;
    }
    std::string text = PlainToUtf8(bytes);
    if (selection) {
        Pos before = e.doc().Length() - Selection(e).Length();
        ReplaceSelection(e, text, true);
        return e.doc().Length() - before;
    }
    rich::Document doc;
    doc.Replace({0, 0}, text, rich::EditFlags{false, false}, &e.defaultFormat);
    Pos n = doc.Length();
    TakeDocument(e, std::move(doc));
    return n;
}

LRESULT StreamOut(RichEdit& e, WPARAM format, EDITSTREAM* es) {
    if (!es || !es->pfnCallback) return 0;
    es->dwError = 0;
    rich::Range range = (format & SFF_SELECTION) ? Selection(e) : rich::Range{0, e.doc().Length()};
    bool rtf = (format & 0xFF) == SF_RTF || (format & 0xFF) == SF_RTFNOOBJS;
    std::string out =
        rtf ? ((format & SFF_SELECTION) ? rich::WriteRtf(e.doc(), range) : rich::WriteRtf(e.doc()))
            : WithCrLf(e.doc().GetText(range));
    size_t done = 0;
    while (done < out.size()) {
        auto chunk = static_cast<LONG>(std::min<size_t>(out.size() - done, 4096));
        LONG taken = 0;
        DWORD err = es->pfnCallback(es->dwCookie, reinterpret_cast<LPBYTE>(out.data() + done),
                                    chunk, &taken);
        if (err) {
            es->dwError = err;
            break;
        }
        if (taken <= 0) break; // the receiver takes no more
        done += static_cast<size_t>(std::min(taken, chunk));
    }
    return static_cast<LRESULT>(done);
}

void SetText(RichEdit& e, std::string_view bytes, bool selectionOnly, bool keepUndo) {
    if (rich::LooksLikeRtf(bytes)) {
        rich::ReadResult r = rich::ReadRtf(bytes);
        if (r.document) {
            if (selectionOnly)
                InsertRich(e, *r.document, keepUndo);
            else
                TakeDocument(e, std::move(*r.document));
            return;
        }
    }
    if (selectionOnly) {
        ReplaceSelection(e, bytes, keepUndo);
        return;
    }
    rich::Document doc;
    doc.Replace({0, 0}, bytes, rich::EditFlags{false, false}, &e.defaultFormat);
    TakeDocument(e, std::move(doc));
}

} // namespace pl::richedit
