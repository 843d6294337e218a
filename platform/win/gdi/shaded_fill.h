// A rectangle shaded from one colour at its left edge towards another at its right, as captions
// are painted: each column takes its own colour, the rows are copies of the first.
#pragma once

#include "platform/win/types.h"

namespace pl::gdi {

// Column x of r (logical coordinates) gets from + (to - from) * (x - r.left) / width per
// channel, in integers; the same as filling each column with a solid brush of that colour.
BOOL FillShadedColumns(HDC hdc, const RECT& r, COLORREF from, COLORREF to);

// The colour FillShadedColumns gives column t (0 <= t < span) of a rectangle span wide.
inline COLORREF ColumnShade(COLORREF from, COLORREF to, int t, int span) {
    auto channel = [&](int shift) {
        int a = static_cast<int>((from >> shift) & 0xFF),
            b = static_cast<int>((to >> shift) & 0xFF);
        return static_cast<COLORREF>((a + (b - a) * t / span) & 0xFF) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

} // namespace pl::gdi
