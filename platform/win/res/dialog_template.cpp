// Both template forms share their layout after the first fields; items start on 4-byte
// boundaries counted from the template's start.

#include "platform/win/res/dialog_template.h"

#include "platform/win/res/byte_reader.h"
#include "platform/win/res/report.h"
#include "platform/win/res/resource_table.h"
#include "platform/win/resources.h"

namespace pl::res {
namespace {

// Turns the bytes of a dialog resource into a DialogTemplate, reading both forms in one forward
// pass. LoadDialogTemplate fetches the bytes and reports a parse failure, while
// ParseDialogTemplate reads the header and then the controls through one ByteReader. A failed read
// yields zeros and sticks, so fields are read unchecked and tested once per stage. The read order
// is the binary layout, so moving a read shifts every field after it.
NameOrOrdinal readNameOrOrdinal(ByteReader& r) {
    NameOrOrdinal n;
    const size_t at = r.pos();
    const WORD first = r.u16();
    if (first == 0xFFFF) {
        n.isOrdinal = true;
        n.ordinal = r.u16();
    } else if (first != 0) {
        // The word just read was the string's first character, so step back and read it again. A
        // zero first word needs no more reading: it is the whole empty field.
        r.seek(at);
        n.name = r.wstr();
    }
    return n;
}

} // namespace

std::string DialogItemTemplate::className() const {
    if (!windowClass.isOrdinal) return windowClass.name;
    switch (windowClass.ordinal) {
    case 0x80:
        return "BUTTON";
    case 0x81:
        return "EDIT";
    case 0x82:
        return "STATIC";
    case 0x83:
        return "LISTBOX";
    case 0x84:
        return "SCROLLBAR";
    case 0x85:
        return "COMBOBOX";
    }
    // Any other ordinal stays visible as a number: 0x86 gives "#134".
    return "#" + std::to_string(windowClass.ordinal);
}

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> data, std::string* error) {
    ByteReader r(data);
    DialogTemplate t;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    const WORD version = r.u16();
    const WORD signature = r.u16();
    t.extended = version == 1 && signature == 0xFFFF;
    // The old form has its style in these four bytes, so both forms restart from 0. Seeking does
    // not clear a failed read; data too short for the two words is still rejected after the
    // header.
    r.seek(0);
    if (t.extended) {
        r.u32();
        t.helpId = r.u32();
        t.exStyle = r.u32();
        t.style = r.u32();
    } else {
        t.style = r.u32();
        t.exStyle = r.u32();
    }
    const WORD count = r.u16();
    t.x = r.i16();
    t.y = r.i16();
    t.cx = r.i16();
    t.cy = r.i16();
    t.menu = readNameOrOrdinal(r);
    t.windowClass = readNameOrOrdinal(r);
    t.title = r.wstr();
    t.hasFont = (t.style & 0x40) != 0; // DS_SETFONT
    if (t.hasFont) {
        t.pointSize = r.u16();
        if (t.extended) {
            t.weight = r.u16();
            t.italic = r.u8();
            t.charset = r.u8();
        }
        t.faceName = r.wstr();
    }
    // Needed even with no controls, since the loop's own check would then never run.
    if (!r.ok()) return fail("the dialog's header is cut short");
    for (WORD i = 0; i < count; ++i) {
        // Padding comes before an item, not after: one ending at offset 50 puts the next at 52.
        r.align4();
        DialogItemTemplate item;
        if (t.extended) {
            item.helpId = r.u32();
            item.exStyle = r.u32();
            item.style = r.u32();
        } else {
            item.style = r.u32();
            item.exStyle = r.u32();
        }
        item.x = r.i16();
        item.y = r.i16();
        item.cx = r.i16();
        item.cy = r.i16();
        item.id = t.extended ? r.u32() : r.u16();
        item.windowClass = readNameOrOrdinal(r);
        item.text = readNameOrOrdinal(r);
        const WORD extra = r.u16();
        // The old form counts its size word in the creation data; the extended form does not.
        const size_t extraBytes = t.extended ? extra : (extra >= 2 ? extra - 2 : 0);
        // An old-form size word of 6 leaves 4 bytes to read; 0 or 1 leaves none instead of
        // wrapping below zero.
        const auto bytes = r.bytes(extraBytes);
        item.creationData.assign(bytes.begin(), bytes.end());
        // Tested before the class, because a failed read also leaves the class empty and would
        // give the wrong message.
        if (!r.ok())
            return fail("control " + std::to_string(i + 1) + " of " + std::to_string(count) +
                        " lies past the template's end");
        if (item.windowClass.empty())
            return fail("control " + std::to_string(i + 1) + " has no window class");
        t.items.push_back(std::move(item));
    }
    return t;
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE module, LPCSTR name) {
    const auto data = FindResourceData(module, RT_DIALOG, name);
    // No data returns quietly; only a template that fails to parse is reported.
    if (data.empty()) return std::nullopt;
    std::string why;
    auto t = ParseDialogTemplate(data, &why);
    if (!t) ReportBadResource("dialog", name, why);
    return t;
}

} // namespace pl::res
