// Builds a DIALOG template in memory, in the binary form the dialog manager reads, for dialogs
// the framework lays out itself (the file and the find dialogs) instead of loading a resource.
#pragma once

#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/styles.h"

namespace pl::fw {

class DialogTemplateWriter {
public:
    // The predefined control classes as the template names them (by atom).
    enum class Kind : WORD {
        Button = 0x80,
        Edit = 0x81,
        Static = 0x82,
        ListBox = 0x83,
        ComboBox = 0x85
    };

    // The styles the framework's own dialogs are made of: a modal dialog centred on its owner, a
    // label, and a control the Tab key stops at.
    static constexpr DWORD kModalStyle =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_3DLOOK;
    static constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
    static constexpr DWORD kTabStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

    // style gets DS_SETFONT with the font given; sizes are dialog units.
    DialogTemplateWriter(DWORD style, short cx, short cy, const std::string& caption,
                         WORD pointSize = 8, const std::string& face = "MS Sans Serif");

    void add(Kind kind, const std::string& text, DWORD style, short x, short y, short cx, short cy,
             WORD id, DWORD exStyle = 0);

    // The template; valid while this writer lives and nothing more is added.
    LPCDLGTEMPLATE get() const { return reinterpret_cast<LPCDLGTEMPLATE>(words_.data()); }

private:
    void putDword(DWORD v);
    void putString(const std::string& utf8);
    void alignDword();

    // WORDs from an allocation aligned for DWORDs: alignment is counted from the start.
    std::vector<WORD> words_;
    size_t countAt_ = 0;
};

} // namespace pl::fw
