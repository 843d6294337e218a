// What one rich-edit window keeps (its document, layout, selection, scrolling and settings) and
// the pieces of the class that the files richedit_*.cpp share.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/rich/layout/layout.h"
#include "platform/rich/model/document.h"
#include "platform/win/gdi.h"
#include "platform/win/richedit.h"
#include "platform/win/window.h"

namespace pl::gdi {
class Metafile;
}

namespace pl::richedit {

using rich::Pos;

// Fonts made for character formats, kept until the measurer goes; measures through a memory DC.
class GdiMeasurer : public rich::Measurer {
public:
    GdiMeasurer();
    ~GdiMeasurer() override;
    GdiMeasurer(const GdiMeasurer&) = delete;
    GdiMeasurer& operator=(const GdiMeasurer&) = delete;

    rich::FontMetrics Metrics(const rich::CharFormat& format, int dpi) override;
    void Advances(const rich::CharFormat& format, int dpi, std::u16string_view text,
                  int32_t* widths) override;

    // The font text in `format` is drawn with at `dpi` (super- and subscripts smaller).
    HFONT Font(const rich::CharFormat& format, int dpi);
    // How far the baseline of `format` is raised above the line's (negative: lowered), pixels.
    static int Raise(const rich::CharFormat& format, int dpi);
    // The decoded image of a PNG or JPEG picture (or of an object's result), NULL for others.
    HBITMAP Picture(const rich::ObjectPtr& object);
    // The loaded metafile of a WMF or EMF picture (or of an object's result), null for others
    // and for a metafile that cannot be drawn.
    std::shared_ptr<const gdi::Metafile> Metafile(const rich::ObjectPtr& object);

private:
    struct Decoded {
        rich::ObjectPtr keep; // the key's object stays alive while its bitmap is kept
        HBITMAP bitmap = nullptr;
        std::shared_ptr<const gdi::Metafile> metafile;
    };
    const Decoded& Decode(const rich::ObjectPtr& object);
    std::map<const rich::EmbeddedObject*, Decoded> pictures_;
    using Key = std::tuple<std::string, int, bool, bool, bool, bool, int>;
    std::map<Key, HFONT> fonts_;
    std::map<Key, rich::FontMetrics> metrics_;
    // The width of each code unit (surrogates aside) per font once measured, in pages of 256
    // made as they are met (-1: not yet): layout and painting measure the same text again and
    // again.
    using WidthPage = std::array<int32_t, 256>;
    using WidthTable = std::array<std::unique_ptr<WidthPage>, 256>;
    std::map<HFONT, std::unique_ptr<WidthTable>> widths_;
    HDC dc_ = nullptr;
};

// The text area's distance from the client edges, pixels.
constexpr int kInsetX = 2;
constexpr int kInsetY = 1;

struct RichEdit;

// The document one or more rich-edit windows show (more than one after EM_SHARETEXT).
struct SharedText {
    rich::Document doc;
    std::vector<RichEdit*> windows; // the windows showing it
};

struct RichEdit {
    HWND hwnd = nullptr;
    std::shared_ptr<SharedText> text = std::make_shared<SharedText>();
    rich::Document& doc() const { return text->doc; }
    GdiMeasurer measurer;
    std::unique_ptr<rich::Layout> layout;
    int dpi = 96;

    Pos anchor = 0; // the end of the selection that stays put
    Pos caret = 0;  // the end that moves; where the caret shows
    int goalX = -1; // the x Up and Down keep to, -1 when not moving vertically
    std::optional<rich::CharFormat> typingFormat; // set for an empty selection by SCF_SELECTION

    // Pixels of the document above and left of the text area; a document's height may pass
    // what 32 bits hold (the scroll bar then reaches as far as they do).
    int scrollX = 0;
    int64_t scrollY = 0;
    bool vscroll = false, hscroll = false; // created with the bars
    bool inScrollUpdate = false;
    bool thumbHeld = false; // the vertical bar's thumb is being dragged

    bool focus = false;
    bool hideSelection = false;
    bool sysBackground = true;
    COLORREF background = 0xFFFFFF;
    DWORD eventMask = 0;
    LONG limit = 32767;
    int targetWidthTwips = 0; // EM_SETTARGETDEVICE: 0 wraps to the window
    bool noWrap = false;
    HFONT font = nullptr;           // WM_SETFONT
    rich::CharFormat defaultFormat; // text of an empty document, set by WM_SETFONT, SCF_DEFAULT

    // EM_FORMATRANGE lays the document out again for the device it prints on, once per device
    // resolution, width and revision of the text.
    std::unique_ptr<rich::Layout> printLayout;
    int printDpi = 0, printWidth = 0;
    uint64_t printRevision = 0;

    // Mouse selection.
    bool tracking = false;
    bool wordTracking = false; // after a double click: extends by words
    rich::Range wordAnchor;
    POINT lastMouse{0, 0};
    UINT_PTR timer = 0;

    // Keeping up with the other windows on the same text (richedit_shared.cpp).
    uint64_t seenRevision = 0; // the revision the layout and the selection last matched
    int64_t shownHeight = 0;   // the text's height then
    Pos topLineStart = 0;      // the text at the top of the text area then,
    int64_t topOffset = 0;     // how far its line's top lay above the area's top,
    Pos topParaStart = 0;      // and the start of its paragraph
};

constexpr UINT_PTR kAutoScrollTimer = 0x5245;

// ---- helpers (richedit_window.cpp) ---
rich::Range Selection(const RichEdit& e);
bool ReadOnly(const RichEdit& e);
RECT TextArea(const RichEdit& e); // client coordinates
int LayoutWidth(const RichEdit& e);
void ResetLayout(RichEdit& e); // after the document was replaced or the width changed
// After every change to the text: catches the layout up, scrolls, repaints from `from` down,
// tells the parent (EN_CHANGE).
void TextChanged(RichEdit& e, Pos from);
// Moves the selection; scrolls the caret into view when asked; tells the parent (EN_SELCHANGE).
void SetSelection(RichEdit& e, Pos anchor, Pos caret, bool scroll = true);
void UpdateScrollBars(RichEdit& e);
void ScrollTo(RichEdit& e, int x, int64_t y);
void ScrollCaretIntoView(RichEdit& e);
void PlaceCaret(RichEdit& e);
POINT ClientPoint(RichEdit& e, Pos p); // top-left of the caret at p
Pos HitTest(RichEdit& e, POINT client);
void InvalidateRange(RichEdit& e, rich::Range r);
// Replaces the selection with UTF-8 text (honouring the limit for typing and pasting).
// `undo` false: the change is not recorded, and the undo history before it is dropped.
bool ReplaceSelection(RichEdit& e, std::string_view utf8, bool undo, bool typing = false);
// Drops the undo history (undo and redo) after a change made without recording it.
void ForgetUndoBefore(RichEdit& e);
void NotifySelChange(RichEdit& e);

// ---- windows sharing one text (richedit_shared.cpp) ---
// Records what shows at the top of the text area (after scrolling or a change).
void NoteTop(RichEdit& e);
// After this window changed the text, or replaced the document: the other windows follow.
void TellOtherWindows(RichEdit& e, bool replaced);
// EM_SHARETEXT: shows the other window's text from now on.
bool JoinText(RichEdit& e, RichEdit& other);
void LeaveText(RichEdit& e);

// ---- words (richedit_words.cpp) ---
bool IsWordChar(char16_t c);
rich::Range WordAt(const rich::Document& doc, Pos p);
Pos PrevWordStart(const rich::Document& doc, Pos p);
Pos NextWordStart(const rich::Document& doc, Pos p);

// ---- painting (richedit_paint.cpp) ---
struct PaintColors {
    COLORREF text = 0;
    COLORREF background = 0xFFFFFF;
    COLORREF selText = 0xFFFFFF;
    COLORREF selBack = 0x800000;
};
// Draws one laid-out line whose top-left is (x, y) on `dc`; `sel` is highlighted.
void DrawLine(HDC dc, const rich::Document& doc, const rich::Line& line, int x, int y,
              GdiMeasurer& fonts, int dpi, rich::Range sel, const PaintColors& colors);
void Paint(RichEdit& e, HDC dc, const RECT& clip);

// ---- input (richedit_input.cpp) ---
void KeyDown(RichEdit& e, WPARAM vk);
void Char(RichEdit& e, uint32_t cp);
void MouseDown(RichEdit& e, POINT pt, WPARAM keys, bool doubleClick);
void MouseMove(RichEdit& e, POINT pt);
void MouseUp(RichEdit& e);
void AutoScrollTick(RichEdit& e);
void Wheel(RichEdit& e, int delta);
void ScrollMessage(RichEdit& e, int bar, WPARAM wParam);

// ---- clipboard and streams (richedit_stream.cpp) ---
void Copy(RichEdit& e);
void Cut(RichEdit& e);
void Paste(RichEdit& e);
// Whether the clipboard holds something to paste in the format (0: in any).
bool CanPaste(UINT format = 0);
// EM_PASTESPECIAL: pastes the clipboard in one format (text without formats, the rich copy, or
// the picture it is); nothing when the clipboard does not hold that format.
void PasteSpecial(RichEdit& e, UINT format);
LRESULT StreamIn(RichEdit& e, WPARAM format, EDITSTREAM* es);
LRESULT StreamOut(RichEdit& e, WPARAM format, EDITSTREAM* es);
// WM_SETTEXT and EM_SETTEXTEX: RTF when it looks like RTF, plain text otherwise.
void SetText(RichEdit& e, std::string_view bytes, bool selectionOnly, bool keepUndo);

// ---- formats (richedit_format.cpp) ---
void ToCharFormat(const rich::CharFormat& f, uint32_t same, CHARFORMAT2A* out);
// The model's format and mask from a CHARFORMAT or CHARFORMAT2 (by cbSize).
bool FromCharFormat(const CHARFORMATA* in, rich::CharFormat& f, uint32_t& mask);
void ToParaFormat(const rich::ParaFormat& f, uint32_t same, PARAFORMAT2* out);
bool FromParaFormat(const PARAFORMAT* in, const rich::ParaFormat& current, rich::ParaFormat& f,
                    uint32_t& mask);
rich::CharFormat FormatFromFont(HFONT font, const rich::CharFormat& base);

// ---- messages (richedit_messages.cpp, richedit_print.cpp) ---
// The EM_ and text messages; false when `msg` is not one of them.
bool EditMessage(RichEdit& e, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
LRESULT FormatRange(RichEdit& e, BOOL render, FORMATRANGE* fr);

// ---- embedded objects (richedit_objects.cpp) ---
bool ObjectMessage(RichEdit& e, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
// The box the object at cp is drawn in, client coordinates; false when cp holds no object.
bool ObjectBox(RichEdit& e, Pos cp, RECT& out);
// The position of the object drawn at the point, or -1.
Pos ObjectFromPoint(RichEdit& e, POINT pt);

// 32-bit values carried in WPARAM/LPARAM.
// A document coordinate as the 32-bit window coordinates and scroll positions take it: as far as
// they reach.
inline LONG Saturate(int64_t v) {
    return static_cast<LONG>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

inline LONG Signed(WPARAM w) {
    return static_cast<LONG>(static_cast<DWORD>(w));
}
inline LONG Signed(LPARAM l) {
    return static_cast<LONG>(static_cast<DWORD>(l));
}

} // namespace pl::richedit
