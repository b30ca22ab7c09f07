#include "winui/font.h"

#include "winui/window.h"

namespace winui {
namespace {

std::wstring g_face = L"SimSun";
int g_points = 9;

HFONT MakeFont(int weight) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(g_points, Scale(96), 72);
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, g_face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

}  // namespace

void SetDefaultFontFace(const std::wstring& face, int points) {
  g_face = face;
  g_points = points;
}

HFONT DefaultFont() {
  static HFONT font = MakeFont(FW_NORMAL);
  return font;
}

HFONT BoldFont() {
  static HFONT font = MakeFont(FW_BOLD);
  return font;
}

}  // namespace winui
