#include "draw/color_model.h"

// Every operation below is carried out in double precision; values that the conversions define
// as single precision are rounded to float where they are formed and used in that form. Real to
// integer conversions truncate toward zero; packing keeps the low 8 bits. This file is compiled
// without floating-point contraction (see draw/CMakeLists.txt), so no fused multiply-add can
// change a rounding.

namespace {

constexpr double k510 = K510;
constexpr double k360 = K360;
constexpr double k255 = K255;
constexpr double k60 = K60;

inline DWORD LowByte(int value) {
    return DWORD(value) & 0xFF;
}

// Applies a percentage move to one byte as AdjustLumSat describes; 32-bit signed arithmetic.
inline int Shift(int value, int percent) {
    if (percent > 0) return value + ((255 - value) * percent) / 100;
    if (percent < 0) return (value * (100 + percent)) / 100;
    return value;
}

} // namespace

DWORD RGBtoHLS(COLORREF colour) {
    const BYTE r = GetRValue(colour);
    const BYTE g = GetGValue(colour);
    const BYTE b = GetBValue(colour);
    BYTE max = r;
    if (g > max) max = g;
    if (b > max) max = b;
    BYTE min = r;
    if (g < min) min = g;
    if (b < min) min = b;

    const float delta = float(max - min);
    const float sum = float(max + min);
    const float lum = float(double(sum) * k510);

    double hue = 0.0;
    float sat = 0.0f;
    if (max != min) {
        const float dr = float(double(max - r) / double(delta));
        const float dg = float(double(max - g) / double(delta));
        const float db = float(double(max - b) / double(delta));
        if (double(lum) <= 0.5)
            sat = float(double(delta) / double(sum));
        else
            sat = float(double(delta) / (510.0 - double(sum)));
        // Later matches replace earlier ones: blue wins over green, green over red.
        if (r == max) hue = ((double(db) + 6.0) - double(dg)) * 60.0;
        if (g == max) hue = ((double(dr) + 2.0) - double(db)) * 60.0;
        if (b == max) hue = ((double(dg) + 4.0) - double(dr)) * 60.0;
        if (hue > 360.0) hue = hue - 360.0;
    }

    const DWORD satByte = LowByte(int(double(sat) * 255.0));
    const DWORD lumByte = LowByte(int(double(lum) * 255.0));
    const DWORD hueByte = LowByte(int((hue * 255.0) * k360));
    return hueByte | (lumByte << 8) | (satByte << 16);
}

int HueToRGB(float m1, float m2, float hue) {
    if (double(hue) > 360.0)
        hue = float(double(hue) - 360.0);
    else if (double(hue) < 0.0)
        hue = float(double(hue) + 360.0);

    const double lo = m1;
    const double hi = m2;
    const double h = hue;
    double v;
    if (h < 60.0)
        v = ((hi - lo) * h) * k60 + lo;
    else if (h < 180.0)
        v = hi;
    else if (h < 240.0)
        v = ((hi - lo) * (240.0 - h)) * k60 + lo;
    else
        v = lo;
    return int(v * 255.0);
}

COLORREF HLStoRGB(DWORD hls) {
    const int hueByte = GetHValue(hls);
    const int lumByte = GetLValue(hls);
    const int satByte = GetSValue(hls);

    const float hue = float(double(hueByte * 360) * k255);
    const double lum = double(lumByte) * k255;
    const double sat = double(satByte) * k255;

    if (satByte == 0) return RGB(lumByte, lumByte, lumByte);

    const float m2 = lum <= 0.5 ? float(lum * (sat + 1.0)) : float((sat + lum) - sat * lum);
    const float m1 = float((lum + lum) - double(m2));

    const DWORD red = LowByte(HueToRGB(m1, m2, float(double(hue) + 120.0)));
    const DWORD green = LowByte(HueToRGB(m1, m2, hue));
    const DWORD blue = LowByte(HueToRGB(m1, m2, float(double(hue) - 120.0)));
    return red | (green << 8) | (blue << 16);
}

COLORREF AdjustLumSat(COLORREF colour, int lumPercent, int satPercent) {
    const DWORD hls = RGBtoHLS(colour);
    const int lum = Shift(GetLValue(hls), lumPercent);
    const int sat = Shift(GetSValue(hls), satPercent);
    return HLStoRGB(DWORD(GetHValue(hls)) | (LowByte(lum) << 8) | (LowByte(sat) << 16));
}
