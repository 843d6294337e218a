// CPenSelector: a solid one-pixel pen selected into a device context for one scope. The pen
// that was selected before construction is selected again when the object goes, however often
// the colour was changed in between.
#pragma once

#include "platform/fw/pen.h"
#include "platform/win/types.h"

class CPenSelector : public CPen {
public:
    CPenSelector(HDC hdc, COLORREF colour);
    ~CPenSelector() override;

    // Replaces the pen by a new one of this colour.
    void SetColor(COLORREF colour);
    // The colour of the pen now selected.
    COLORREF GetColor() const;

    HDC m_hDC;         // not owned
    HGDIOBJ m_hOldPen; // selected before construction; restored at the end

private:
    void CreateAndSelect(COLORREF colour);
};
