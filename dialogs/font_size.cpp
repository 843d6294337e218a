/*
 * Converts font sizes between typed text and twips, a twentieth of a point, and steps a size up or
 * down. ParseFontSize and FontSizeText are opposites for whole and half points. StepFontSize
 * follows kFontSizeList inside its range and fixed steps outside it, within the same limits of 1
 * and 1638 points that the parser keeps.
 */
#include "dialogs/font_size.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

const int kFontSizeList[16] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

namespace {

constexpr LONG kMinTwips = 20;       // 1 point
constexpr LONG kMaxTwips = 1638 * 20; // the largest size a character format holds in points

} // namespace

bool ParseFontSize(const char* lpszText, LONG& twips) {
    if (!lpszText) return false;
    std::string s(lpszText);
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    // At least one digit must stand before the point, so ".5" is refused while "10." passes as 10.
    // Four digits at most also keep atol far from overflow.
    if (whole.empty() || whole.size() > 4 || frac.size() > 3) return false;
    auto digits = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    if (!digits(whole) || !digits(frac)) return false;
    // Half points only: "10.5" and "10.50" are sizes, "10.25" is not.
    int tenths = frac.empty() ? 0 : frac[0] - '0';
    if (tenths != 0 && tenths != 5) return false;
    if (frac.size() > 1 && frac.find_first_not_of('0', 1) != std::string::npos) return false;
    // "10.5" gives 10 * 20 + 10 = 210 twips. The caller's twips is written only after the range
    // check.
    LONG value = std::atol(whole.c_str()) * 20 + (tenths == 5 ? 10 : 0);
    if (value < kMinTwips || value > kMaxTwips) return false;
    twips = value;
    return true;
}

// Rounds down to a half point: 210 gives "10.5", and 195 gives "9.5".
std::string FontSizeText(LONG twips) {
    std::string text = std::to_string(twips / 20);
    if (twips % 20 >= 10) text += ".5";
    return text;
}

// Growing from 72 points (1440 twips) gives (7 + 1) * 200 = 1600, which is 80 points.
LONG StepFontSize(LONG twips, bool bGrow) {
    const LONG largest = kFontSizeList[15] * 20, smallest = kFontSizeList[0] * 20;
    if (bGrow) {
        // Above the list, on to the next ten points.
        if (twips >= largest) return std::min(kMaxTwips, (twips / 200 + 1) * 200);
        for (int size : kFontSizeList)
            if (size * 20 > twips) return size * 20;
    }
    // The - 1 makes an exact multiple of ten points move too: 1800 goes to 1600. From 1600 the sum
    // gives 1400, which is raised to 1440 so that the step lands on the list's largest size.
    if (twips > largest) return std::max(largest, (twips - 1) / 200 * 200);
    // Below the list, a point at a time.
    if (twips <= smallest) return std::max(kMinTwips, (twips - 1) / 20 * 20);
    for (int i = 15; i >= 0; --i)
        if (kFontSizeList[i] * 20 < twips) return kFontSizeList[i] * 20;
    return twips;
}
