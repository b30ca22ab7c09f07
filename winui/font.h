// The font every control gets: a CJK-capable face, so Chinese and Japanese
// names show on any Windows locale (and under Wine with the font substitutes).
#pragma once

#include <windows.h>

#include <string>

namespace winui {

// Sets the face the program's controls use (before creating windows);
// the default is SimSun ("宋体") at 9 points.
void SetDefaultFontFace(const std::wstring& face, int points = 9);
HFONT DefaultFont();
HFONT BoldFont();

}  // namespace winui
