// The binary DIALOG template: header, menu, class, caption, font, then DWORD-aligned items.
#include "platform/fw/dialog_template_writer.h"

#include "platform/win/res/utf.h"
#include "platform/win/styles.h"

namespace pl::fw {

DialogTemplateWriter::DialogTemplateWriter(DWORD style, short cx, short cy,
                                           const std::string& caption, WORD pointSize,
                                           const std::string& face) {
    // DS_SETFONT is forced because the point size and face are always written below; without the
    // flag a reader would take them for the first item.
    putDword(style | DS_SETFONT);
    putDword(0); // extended style
    // An index, not a pointer, since words_ reallocates as items are added.
    countAt_ = words_.size();
    words_.push_back(0); // item count, counted up by add
    words_.push_back(0); // x
    words_.push_back(0); // y
    words_.push_back(static_cast<WORD>(cx));
    words_.push_back(static_cast<WORD>(cy));
    words_.push_back(0); // no menu
    words_.push_back(0); // the dialog class
    putString(caption);
    words_.push_back(pointSize);
    putString(face);
}

void DialogTemplateWriter::add(Kind kind, const std::string& text, DWORD style, short x, short y,
                               short cx, short cy, WORD id, DWORD exStyle) {
    // Each item must start on a DWORD boundary, and the strings before it can end on an odd word.
    alignDword();
    putDword(style);
    putDword(exStyle);
    for (short v : {x, y, cx, cy})
        words_.push_back(static_cast<WORD>(v));
    words_.push_back(id);
    // 0xFFFF says that a class atom follows instead of a class name.
    words_.push_back(0xFFFF);
    words_.push_back(static_cast<WORD>(kind));
    putString(text);
    words_.push_back(0); // no creation data
    ++words_[countAt_];
}

// Low word first: 0x80C80000 is stored as 0x0000, 0x80C8.
void DialogTemplateWriter::putDword(DWORD v) {
    words_.push_back(static_cast<WORD>(v & 0xFFFF));
    words_.push_back(static_cast<WORD>(v >> 16));
}

// An empty string still writes its terminating zero word.
void DialogTemplateWriter::putString(const std::string& utf8) {
    std::u16string wide;
    pl::res::Utf8ToUtf16(utf8, wide);
    for (char16_t c : wide)
        words_.push_back(static_cast<WORD>(c));
    words_.push_back(0);
}

// 27 words become 28, so the next item starts at byte 56.
void DialogTemplateWriter::alignDword() {
    if (words_.size() % 2) words_.push_back(0);
}

} // namespace pl::fw
