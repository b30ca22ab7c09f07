// The font every control gets: a CJK-capable face, so Chinese and Japanese
// names show on any Windows locale (and under Wine with the font substitutes).
// One font object per style and DPI serves every control of the program.
#pragma once

#include <windows.h>

#include <string>

namespace winui {

// Sets the face the program's controls use (before creating windows);
// the default is SimSun ("宋体") at 9 points.
void SetDefaultFontFace(const std::wstring& face, int points = 9);
// The program's fonts at a DPI (default: the system's).
HFONT DefaultFont(int dpi = 0);
HFONT BoldFont(int dpi = 0);
// The same style of one of the fonts above at another DPI; any other font is returned as it is.
HFONT FontAtDpi(HFONT font, int dpi);

}  // namespace winui
