// Dialog templates (DIALOG and DIALOGEX) read into one structure for the dialog manager:
// the dialog's frame, caption and font, then its controls in template order (the tab order).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace pl::res {

// A template field holding a string, or 0xFFFF and an ordinal (a class atom, an icon's id).
struct NameOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string name; // UTF-8

    bool empty() const { return !isOrdinal && name.empty(); }
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD id = 0;                       // IDC_STATIC reads as 0xFFFF
    NameOrOrdinal windowClass;          // atoms 0x80 to 0x85: BUTTON ... COMBOBOX
    NameOrOrdinal text;
    std::vector<BYTE> creationData;

    // The class's name: "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" for the
    // predefined atoms, else the name the template gives.
    std::string className() const;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;        // empty: none
    NameOrOrdinal windowClass; // empty: the dialog class
    std::string title;
    bool hasFont = false; // DS_SETFONT
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> data, std::string* error);
// RT_DIALOG `name` of the module (NULL: the program).
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE module, LPCSTR name);

} // namespace pl::res
