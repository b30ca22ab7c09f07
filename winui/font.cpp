/*
 * Makes and caches the program's control fonts, one HFONT per weight and DPI, from a face and
 * point size that can be set once at start-up. The cache is searched before any font is made, and
 * FontAtDpi uses it to map a cached font to the same weight at another DPI.
 */
#include "winui/font.h"

#include <vector>

#include "winui/window.h"

namespace winui {
namespace {

std::wstring g_face = L"SimSun";
int g_points = 9;

struct Made {
  int weight;
  int dpi;
  HFONT font;
};

// Fonts live as long as the program; a program meets one or two DPIs, so a short list is enough.
std::vector<Made>& MadeFonts() {
  static std::vector<Made> fonts;
  return fonts;
}

HFONT FontOf(int weight, int dpi) {
  // A zero or negative DPI means the system's DPI.
  if (dpi <= 0) dpi = SystemDpi();
  for (const Made& m : MadeFonts())
    if (m.weight == weight && m.dpi == dpi) return m.font;
  LOGFONTW lf{};
  // A negative height asks for the character height in pixels. For example, 9 points at 96 DPI
  // gives -MulDiv(9, 96, 72) = -12, and at 144 DPI it gives -18.
  lf.lfHeight = -MulDiv(g_points, dpi, 72);
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  // Copies at most LF_FACESIZE characters, counting the terminator, so a longer face name is cut
  // short.
  lstrcpynW(lf.lfFaceName, g_face.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&lf);
  // The cache key is weight and DPI only, so fonts made before a later SetDefaultFontFace keep the
  // old face.
  MadeFonts().push_back({weight, dpi, font});
  return font;
}

}  // namespace

void SetDefaultFontFace(const std::wstring& face, int points) {
  g_face = face;
  g_points = points;
}

HFONT DefaultFont(int dpi) { return FontOf(FW_NORMAL, dpi); }
HFONT BoldFont(int dpi) { return FontOf(FW_BOLD, dpi); }

HFONT FontAtDpi(HFONT font, int dpi) {
  for (const Made& m : MadeFonts())
    if (m.font == font) return m.dpi == dpi ? font : FontOf(m.weight, dpi);
  return font;
}

}  // namespace winui
