// A system colour scheme in which every colour the flat controls use differs from every other
// (the classic scheme has black button text like the hot glyph, and the same grey for shadow
// and grey text), set for one test and put back afterwards.
#pragma once

#include <array>

#include "platform/win/gdi/syscolors.h"
#include "platform/win/styles.h"
#include "platform/win/types.h"

class DistinctPalette {
public:
    static constexpr COLORREF kFace = RGB(200, 196, 188);
    static constexpr COLORREF kShadow = RGB(120, 121, 122);
    static constexpr COLORREF kWindow = RGB(250, 251, 252);
    static constexpr COLORREF kHighlight = RGB(10, 36, 106);
    static constexpr COLORREF kBtnText = RGB(20, 30, 40);
    static constexpr COLORREF kGrayText = RGB(140, 141, 142);
    static constexpr COLORREF kDkShadow = RGB(60, 61, 62);

    DistinctPalette() {
        for (size_t i = 0; i < kIndex.size(); ++i)
            m_saved[i] = GetSysColor(kIndex[i]);
        const COLORREF colours[] = {kFace,    kShadow,   kWindow,  kHighlight,
                                    kBtnText, kGrayText, kDkShadow};
        SetSysColors(int(kIndex.size()), kIndex.data(), colours);
    }
    ~DistinctPalette() { SetSysColors(int(kIndex.size()), kIndex.data(), m_saved.data()); }
    DistinctPalette(const DistinctPalette&) = delete;
    DistinctPalette& operator=(const DistinctPalette&) = delete;

private:
    static constexpr std::array<INT, 7> kIndex{COLOR_BTNFACE,   COLOR_BTNSHADOW, COLOR_WINDOW,
                                               COLOR_HIGHLIGHT, COLOR_BTNTEXT,   COLOR_GRAYTEXT,
                                               COLOR_3DDKSHADOW};
    std::array<COLORREF, 7> m_saved{};
};
