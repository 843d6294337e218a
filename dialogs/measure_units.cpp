/*
 * Writes lengths in twips as text with a unit and reads such text back. Both directions take their
 * factor from TwipsPer, so they agree on the size of a unit. A suffix in the text replaces the
 * factor of the unit the caller passes. LocaleLengthUnit picks inches or centimetres from the
 * user's environment without changing the program's locale.
 */
#include "dialogs/measure_units.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerCm = 1440.0 / 2.54;
constexpr double kTwipsPerPoint = 20.0;
// 31680 twips; ParseLength applies it to either sign.
constexpr LONG kMaxTwips = 22 * 1440;

double TwipsPer(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Inch:
        return kTwipsPerInch;
    case LengthUnit::Centimetre:
        return kTwipsPerCm;
    case LengthUnit::Point:
        break;
    }
    return kTwipsPerPoint;
}

} // namespace

LengthUnit LocaleLengthUnit() {
    // The user's measurement system whatever the program's own locale is: 2 is the US one.
    locale_t loc = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(nullptr));
    // With no usable locale the metric unit is taken.
    if (!loc) return LengthUnit::Centimetre;
    const char* system = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, loc);
    // The item is a single byte holding a number, not text, hence 2 and not '2'. It is read before
    // freelocale, as the string belongs to the locale.
    const bool bUS = system && system[0] == 2;
    freelocale(loc);
    return bUS ? LengthUnit::Inch : LengthUnit::Centimetre;
}

std::string FormatLength(LONG twips, LengthUnit unit) {
    const double value = twips / TwipsPer(unit);
    char buffer[32];
    // 2160 twips in inches become "1.50", then "1.5". The point stops the stripping of zeros, so
    // "10.00" ends as "10" and not "1".
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    // Two places at most, without trailing zeros.
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative length rounds to "-0.00", which the stripping turns into "-0".
    if (text == "-0") text = "0";
    switch (unit) {
    case LengthUnit::Inch:
        return text + "\"";
    case LengthUnit::Centimetre:
        return text + " cm";
    case LengthUnit::Point:
        break;
    }
    return text + " pt";
}

// twips is written only on success, so after false the caller's value is unchanged.
bool ParseLength(const char* lpszText, LengthUnit unit, LONG& twips) {
    if (!lpszText) return false;
    const char* p = lpszText;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // Digits, one point, a sign in front: no exponents, no hexadecimal.
    const char* start = p;
    if (*p == '-' || *p == '+') ++p;
    bool digits = false, point = false;
    for (; *p; ++p) {
        if (std::isdigit(static_cast<unsigned char>(*p)))
            digits = true;
        else if (*p == '.' && !point)
            point = true;
        else
            break;
    }
    // Refuses an empty text, a lone sign and a lone point.
    if (!digits) return false;
    // Only the characters scanned above reach strtod. In "1e3" the number is therefore 1, and the
    // "e3" left over fails as an unknown suffix.
    const double value = std::strtod(std::string(start, p).c_str(), nullptr);
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    std::string suffix;
    for (; *p && !std::isspace(static_cast<unsigned char>(*p)); ++p)
        suffix += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // Nothing may follow the suffix but blanks: "2 cm" passes, "2 cm 3" does not.
    if (*p) return false;
    double per = TwipsPer(unit);
    if (suffix == "\"" || suffix == "in")
        per = kTwipsPerInch;
    else if (suffix == "cm")
        per = kTwipsPerCm;
    else if (suffix == "mm")
        per = kTwipsPerCm / 10;
    else if (suffix == "pt")
        per = kTwipsPerPoint;
    else if (!suffix.empty())
        return false;
    // Rounded to the nearest twip: 1 cm is 566.93, so 567. The limit is checked before the cast,
    // since a double too large for LONG has no defined conversion.
    const double result = std::round(value * per);
    if (std::fabs(result) > kMaxTwips) return false;
    twips = static_cast<LONG>(result);
    return true;
}
