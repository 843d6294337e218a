// CWindowListBox: the window list dialog's owner-drawn list of document windows: each entry shows
// its window's small icon, then the entry's text; the flat border comes from CListBoxQuor.
#pragma once

#include "controls/list_box_quor.h"

class CWindowListBox : public CListBoxQuor {
public:
    CWindowListBox() = default;
    ~CWindowListBox() override = default;

    // One entry: an icon column of 18 pixels, then the text on the highlight or window colour.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
