// The colour model, byte for byte: conversions both ways, round trips and the painters' shades.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "draw/color_model.h"

namespace {

// Spells out a colour so that a failed comparison shows its channels. The top byte is not printed,
// so a comparison of these strings can't notice it.
std::string Rgb(COLORREF c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "RGB(%u, %u, %u)", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

// Prints hue, luminance and saturation in the argument order of MAKEHLS. As with Rgb, the top byte
// is lost.
std::string Hls(DWORD v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%u, %u, %u)", GetHValue(v), GetLValue(v), GetSValue(v));
    return buf;
}

// The conversions truncate their results, so a difference in the last bit of a factor can move a
// channel by one. All four values lie slightly above the exact reciprocal, as 1/255 =
// 0.00392156862... shows. Widening a float to double is exact, which is why the decimal
// comparisons can ask for equality.
TEST(ColorModelConstants, ReciprocalsHaveTheirSinglePrecisionBits) {
    EXPECT_EQ(std::bit_cast<uint32_t>(K510), 0x3B008081u);
    EXPECT_EQ(std::bit_cast<uint32_t>(K360), 0x3B360B61u);
    EXPECT_EQ(std::bit_cast<uint32_t>(K255), 0x3B808081u);
    EXPECT_EQ(std::bit_cast<uint32_t>(K60), 0x3C888889u);
    EXPECT_EQ(double(K510), 0.0019607844296842813);
    EXPECT_EQ(double(K360), 0.0027777778450399637);
    EXPECT_EQ(double(K255), 0.003921568859368563);
    EXPECT_EQ(double(K60), 0.01666666753590107);
}

TEST(ColorModelConstants, PackingHelpers) {
    // In hex the bytes are 9E, 3A and D3: hue is the lowest byte, luminance the second, saturation
    // the third, and the top byte stays zero.
    const DWORD v = MAKEHLS(158, 58, 211);
    EXPECT_EQ(v, 0x00D33A9Eu);
    EXPECT_EQ(GetHValue(v), 158);
    EXPECT_EQ(GetLValue(v), 58);
    EXPECT_EQ(GetSValue(v), 211);
}

struct RgbHlsCase {
    COLORREF rgb;
    DWORD hls;
};

// Every component is scaled to 0..255 and truncated. For RGB(10, 36, 106) the luminance is (106 +
// 10) / 510 * 255 = 58, the saturation 96 / 116 * 255 = 211.03, giving 211, and the hue 240 - 60 *
// 26 / 96 = 223.75 degrees, which scales to 158.49 and gives 158. Above half luminance the
// saturation divides by 510 - (max + min) instead: RGB(212, 208, 200) has 12 / 98 * 255 = 31.2,
// giving 31.
TEST(RGBtoHLS, KnownColours) {
    const RgbHlsCase cases[] = {
        {RGB(0, 0, 0), MAKEHLS(0, 0, 0)},
        {RGB(255, 255, 255), MAKEHLS(0, 255, 0)},
        {RGB(128, 128, 128), MAKEHLS(0, 128, 0)},
        {RGB(255, 0, 0), MAKEHLS(255, 127, 255)}, // hue 360 gives 255, not 0
        {RGB(0, 255, 0), MAKEHLS(85, 127, 255)},
        {RGB(0, 0, 255), MAKEHLS(170, 127, 255)},
        {RGB(255, 255, 0), MAKEHLS(42, 127, 255)},
        {RGB(0, 255, 255), MAKEHLS(127, 127, 255)},
        {RGB(255, 0, 255), MAKEHLS(212, 127, 255)},
        {RGB(10, 36, 106), MAKEHLS(158, 58, 211)},
        {RGB(49, 106, 197), MAKEHLS(153, 123, 153)},
        {RGB(212, 208, 200), MAKEHLS(28, 206, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Rgb(c.rgb));
        EXPECT_EQ(Hls(RGBtoHLS(c.rgb)), Hls(c.hls));
        // Checked apart because the strings compared above leave the top byte out.
        EXPECT_EQ(RGBtoHLS(c.rgb) & 0xFF000000u, 0u);
    }
}

// One step of green gives 60 / 255 = 0.24 degrees, which truncates to byte 0. One step of blue
// gives -0.24, which wraps to 359.76 degrees and scales to 254.8, so 254. Pure red lies between
// them and has byte 255.
TEST(RGBtoHLS, RedDominantHuesLandOnBothEndsOfTheByte) {
    EXPECT_EQ(GetHValue(RGBtoHLS(RGB(255, 1, 0))), 0);   // just past red toward yellow
    EXPECT_EQ(GetHValue(RGBtoHLS(RGB(255, 0, 1))), 254); // just before red, from magenta
}

TEST(RGBtoHLS, TopByteOfTheColourIsIgnored) {
    for (COLORREF c : {RGB(10, 36, 106), RGB(255, 0, 0), RGB(128, 128, 128)}) {
        SCOPED_TRACE(Rgb(c));
        EXPECT_EQ(RGBtoHLS(c | 0xFF000000u), RGBtoHLS(c));
        EXPECT_EQ(RGBtoHLS(c | 0x5A000000u), RGBtoHLS(c));
    }
}

// The luminance is 2v / 510 * 255, exactly v on paper. A float product that falls just short would
// truncate to v - 1, so all 256 greys are tried, and in both directions.
TEST(RGBtoHLS, EveryGreyKeepsItsLuminanceAndConvertsBackExactly) {
    for (int v = 0; v <= 255; ++v) {
        SCOPED_TRACE(v);
        const DWORD hls = RGBtoHLS(RGB(v, v, v));
        EXPECT_EQ(hls, MAKEHLS(0, BYTE(v), 0));
        EXPECT_EQ(HLStoRGB(hls), RGB(v, v, v));
    }
}

// Luminance 128 is just above one half, so at full saturation the lower bound m1 is 2 * 128 / 255
// - 1 = 1 / 255. That is why green and blue come out as 1 and not 0.
TEST(HLStoRGB, KnownValues) {
    const RgbHlsCase cases[] = {
        {RGB(128, 128, 128), MAKEHLS(170, 128, 0)}, // grey short-cut ignores the hue byte
        {RGB(255, 1, 1), MAKEHLS(0, 128, 255)},
        {RGB(255, 1, 1), MAKEHLS(255, 128, 255)}, // hue bytes 0 and 255 both stand for red
        {RGB(255, 255, 255), MAKEHLS(0, 255, 255)},
        {RGB(0, 0, 0), MAKEHLS(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Hls(c.hls));
        EXPECT_EQ(Rgb(HLStoRGB(c.hls)), Rgb(c.rgb));
    }
}

// The hues include both ends of the byte and those of the primary and mixed colours, the
// luminances both sides of the middle, where the formula changes.
TEST(HLStoRGB, ZeroSaturationIsTheGreyOfTheLuminanceByteWhateverTheHue) {
    for (int h : {0, 1, 42, 85, 127, 170, 212, 254, 255})
        for (int l : {0, 1, 58, 127, 128, 200, 254, 255}) {
            SCOPED_TRACE(Hls(MAKEHLS(BYTE(h), BYTE(l), 0)));
            EXPECT_EQ(HLStoRGB(MAKEHLS(BYTE(h), BYTE(l), 0)), RGB(l, l, l));
        }
}

// A stray bit in the top byte would make a result differ from the plain RGB value of the same
// colour.
TEST(HLStoRGB, TopByteOfTheInputIsIgnoredAndTheResultHasNone) {
    EXPECT_EQ(HLStoRGB(0xFF000000u | MAKEHLS(158, 58, 211)), HLStoRGB(MAKEHLS(158, 58, 211)));
    for (DWORD hls : {MAKEHLS(0, 255, 255), MAKEHLS(85, 200, 255), MAKEHLS(170, 255, 128)}) {
        SCOPED_TRACE(Hls(hls));
        EXPECT_EQ(HLStoRGB(hls) & 0xFF000000u, 0u);
    }
}

// Luminance 127.5 was cut to 127, so the largest channel comes back as 2 * 127 = 254. Yellow also
// loses on its hue: 60 degrees became byte 42, which is 59.29 degrees, and green is 254 * 59.29 /
// 60 = 251.
TEST(ColorModelRoundTrip, SaturatedColoursComeBackTruncated) {
    struct {
        COLORREF source;
        COLORREF back;
    } const cases[] = {
        {RGB(255, 0, 0), RGB(254, 0, 0)},
        {RGB(0, 255, 0), RGB(0, 254, 0)},
        {RGB(0, 0, 255), RGB(0, 0, 254)},
        {RGB(255, 255, 0), RGB(254, 251, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Rgb(c.source));
        EXPECT_EQ(Rgb(HLStoRGB(RGBtoHLS(c.source))), Rgb(c.back));
    }
}

TEST(HueToRGB, WrapsOnceAndTruncatesTowardZero) {
    // m1 a hair below zero, as for fully saturated colours: truncation gives 0, not -1.
    EXPECT_EQ(HueToRGB(-1e-7f, 1.0f, 300.0f), 0);
    // Hue 120 lies on the flat top from 60 to 180, where the value is m2.
    EXPECT_EQ(HueToRGB(0.0f, 1.0f, 120.0f), 255);
    // 360 stays 360 and falls into the last case, which gives m1 just as hue 0 does.
    EXPECT_EQ(HueToRGB(0.25f, 0.75f, 360.0f), 63);
    // The floor is 0.25 * 255 = 63.75, truncated to 63; the top in the next check is 0.75 * 255 =
    // 191.25, giving 191.
    EXPECT_EQ(HueToRGB(0.25f, 0.75f, 0.0f), 63);
    // 420 wraps to 60 (the flat top); -60 wraps to 300 (the m1 floor).
    EXPECT_EQ(HueToRGB(0.25f, 0.75f, 420.0f), 191);
    EXPECT_EQ(HueToRGB(0.25f, 0.75f, -60.0f), 63);
    // On the rising edge the value is m1 + (m2 - m1) * hue / 60.
    EXPECT_EQ(HueToRGB(0.0f, 1.0f, 30.0f), 127);
    // On the falling edge from 180 to 240 the value is m1 + (m2 - m1) * (240 - hue) / 60, here 0.5
    // * 255 = 127.5, giving 127.
    EXPECT_EQ(HueToRGB(0.0f, 1.0f, 210.0f), 127);
}

// The shifts are percentages from -100 to 100; zero leaves that component as it is.
struct AdjustCase {
    COLORREF colour;
    int lum;
    int sat;
    COLORREF expected;
};

// A positive shift moves a component by that share of its distance to 255, a negative one by that
// share of its distance to 0. Grey 192 with +50 gives 192 + 63 / 2 = 223.5, so 223, and with -10
// gives 192 - 19.2 = 172.8, so 172. A shift of (0, 0) still goes through the byte-sized HLS form,
// whose truncation turns 36 into 37 and 106 into 105.
TEST(AdjustLumSat, PainterShades) {
    const AdjustCase cases[] = {
        {RGB(10, 36, 106), 0, 0, RGB(10, 37, 105)}, // not the identity
        {RGB(10, 36, 106), 50, -50, RGB(115, 138, 196)},
        {RGB(10, 36, 106), 70, -57, RGB(173, 185, 216)},
        {RGB(10, 36, 106), 80, -66, RGB(203, 210, 226)},
        {RGB(10, 36, 106), 70, -66, RGB(178, 187, 211)},
        {RGB(10, 36, 106), 50, -66, RGB(128, 144, 183)},
        {RGB(10, 36, 106), 20, 0, RGB(16, 62, 177)},
        {RGB(49, 106, 197), 50, -50, RGB(169, 185, 208)},
        {RGB(49, 106, 197), 70, -57, RGB(204, 212, 225)},
        {RGB(49, 106, 197), 80, -66, RGB(222, 226, 233)},
        {RGB(212, 208, 200), 20, 0, RGB(219, 216, 210)},
        {RGB(212, 208, 200), -10, 0, RGB(193, 187, 176)},
        {RGB(212, 208, 200), -15, 0, RGB(184, 178, 165)},
        {RGB(212, 208, 200), -20, 0, RGB(175, 167, 152)},
        {RGB(212, 208, 200), -27, 0, RGB(162, 154, 137)},
        {RGB(192, 192, 192), 50, -50, RGB(223, 223, 223)}, // a grey stays grey
        {RGB(192, 192, 192), -10, 0, RGB(172, 172, 172)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Rgb(c.colour) + " with (" + std::to_string(c.lum) + ", " +
                     std::to_string(c.sat) + ")");
        EXPECT_EQ(Rgb(AdjustLumSat(c.colour, c.lum, c.sat)), Rgb(c.expected));
    }
}

// The steps 15, 17 and 51 all divide 255, so each channel reaches both of its ends. At luminance
// 255 both bounds m1 and m2 are 1, and at 0 both are 0, so the saturation can't show.
TEST(AdjustLumSat, FullLuminanceShiftsGiveWhiteAndBlackForAnyColour) {
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 17)
            for (int b = 0; b <= 255; b += 51) {
                const COLORREF c = RGB(r, g, b);
                SCOPED_TRACE(Rgb(c));
                for (int sat : {-100, -50, 0, 50, 100}) {
                    EXPECT_EQ(AdjustLumSat(c, 100, sat), RGB(255, 255, 255));
                    EXPECT_EQ(AdjustLumSat(c, -100, sat), RGB(0, 0, 0));
                }
            }
}

// The mask keeps the lowest byte, the hue. Byte 170 is exactly 240 degrees, so blue comes back to
// the same byte.
TEST(AdjustLumSat, HueBytePassesThrough) {
    // Dropping the saturation to zero gives a grey of the shifted luminance, hue ignored.
    EXPECT_EQ(AdjustLumSat(RGB(10, 36, 106), 0, -100), RGB(58, 58, 58));
    // A full saturation shift keeps the hue byte and the luminance.
    EXPECT_EQ(RGBtoHLS(AdjustLumSat(RGB(0, 0, 255), 0, 100)) & 0xFF, 170u);
}

} // namespace
