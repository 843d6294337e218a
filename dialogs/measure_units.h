// Lengths as the paragraph and tab dialogs show and read them: in inches or centimetres as the
// locale measures (LC_MEASUREMENT), spacing in points. A typed unit (", in, cm, mm, pt) wins
// over the shown one.
#pragma once

#include <string>

#include "platform/win/types.h"

enum class LengthUnit { Inch, Centimetre, Point };

// The locale's unit for indents and tab stops.
LengthUnit LocaleLengthUnit();
std::string FormatLength(LONG twips, LengthUnit unit);
// Twips from "1.5", "2 cm", "0.5\"", "-0.25 in", "12pt"; a bare number is in `unit`. False for
// anything else, or beyond 22 inches either way.
bool ParseLength(const char* lpszText, LengthUnit unit, LONG& twips);
