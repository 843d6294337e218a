// Font sizes as the format bar's size box and the size keys know them: the sizes the box lists,
// the text a user may type (1 to 1638 points, in half points), and the step up or down a size.
#pragma once

#include <string>

#include "platform/win/types.h"

extern const int kFontSizeList[16]; // points, ascending

// Twips from the text of a size ("12", " 10.5 "); false for anything else, or out of range.
bool ParseFontSize(const char* lpszText, LONG& twips);
// The text a size in twips shows in the box ("12", "10.5").
std::string FontSizeText(LONG twips);
// The next listed size above (grow) or below; above the list by tens of points, below it by
// single points.
LONG StepFontSize(LONG twips, bool bGrow);
