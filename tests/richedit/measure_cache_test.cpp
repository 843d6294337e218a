// The measurer keeps each character's width per font once measured: what it answers from what it
// kept must be what measuring the run afresh gives, beyond Latin-1, around surrogates (which it
// never keeps) and for control characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/runtime.h"
#include "platform/win/user/richedit_state.h"

namespace {

std::vector<int32_t> Measure(pl::richedit::GdiMeasurer& m, const pl::rich::CharFormat& f,
                             const std::u16string& s) {
    std::vector<int32_t> w(s.size(), -7);
    m.Advances(f, 96, s, w.data());
    return w;
}

} // namespace

TEST(RichEditMeasureCache, KeptWidthsAreTheWidthsMeasuredAfresh) {
    pl::HeadlessBackend backend;
    pl::InitPlatform(&backend);
    const std::u16string runs[] = {
        u"plain words",
        u"a\u20acb \u201cquoted\u201d \u2014 dash",
        u"\u03a9\u4e2d\u6587 mixed",
        u"x\U0001F600y pair",
        std::u16string(u"lone ") + char16_t(0xD800) + u"z",
        std::u16string(u"low ") + char16_t(0xDC05) + u"q",
        std::u16string(u"half of the pair above: ") + char16_t(0xD83D) + u"!",
        u"tab\there",
        u"\u20ac",
        u"zq\u4e2d",
    };
    pl::rich::CharFormat formats[2];
    formats[1].face = "Arial";
    formats[1].bold = true;
    formats[1].sizeTwips = 300;
    for (const pl::rich::CharFormat& f : formats) {
        pl::richedit::GdiMeasurer warm;
        for (const std::u16string& s : runs)
            Measure(warm, f, s); // every character met once, in another run's company
        for (const std::u16string& s : runs) {
            pl::richedit::GdiMeasurer fresh;
            std::vector<int32_t> want = Measure(fresh, f, s);
            EXPECT_EQ(Measure(warm, f, s), want) << "run of " << s.size() << " units";
            for (int32_t w : want)
                EXPECT_GE(w, 0);
        }
    }
    pl::ShutdownPlatform();
}
