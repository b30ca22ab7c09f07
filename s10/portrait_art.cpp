// The portrait generator. Each picture is painted in a virtual 64 x 80 space
// (scaled uniformly and centred, so a square large portrait shows more
// background), back to front: background, shoulders and clothes, neck, ears,
// long hair, head, face, beard, headwear. Colours are ramps of 32 shades in
// the palette; a shade is picked with an ordered dither and a little grain,
// which makes the pictures look painted rather than flat.
#include "s10/portrait_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace s10cli::art {
namespace {

using formats::grp::IndexedBitmap;

// Plain ints so scaled channels can exceed 255 before Scale clamps them.
struct Rgb {
  int r, g, b;
};

// Palette ramps: 32 shades each, dark to light.
enum Ramp { kBackground, kSkin, kHair, kCloth, kTrim, kHat, kFeature, kGrain };
// Each ramp takes 32 consecutive palette entries starting at ramp * 32, so the eight ramps fill
// exactly 256 entries; a pixel's index is ramp * 32 + shade.
constexpr int kShades = 32;

// A small generator for choosing features: splitmix64.
class Chooser {
 public:
  // The seed is spread by a multiply-add before use, so equal seeds give equal sequences and seed
  // 0 does not start from a zero state.
  explicit Chooser(uint32_t seed) : state_(uint64_t{seed} * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // n must be positive; the result lies in 0..n-1.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // The top 53 bits divided by 2^53 give a fraction in [0, 1), so hi itself is never returned.
  double Between(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
  }
  template <typename T, size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[static_cast<size_t>(Below(static_cast<int>(N)))];
  }

 private:
  uint64_t state_;
};

constexpr std::array<Rgb, 8> kSkinTones = {{{236, 196, 160},
                                            {222, 176, 136},
                                            {205, 160, 120},
                                            {240, 208, 176},
                                            {190, 140, 100},
                                            {228, 186, 150},
                                            {214, 170, 128},
                                            {176, 126, 90}}};
constexpr std::array<Rgb, 6> kHairColours = {
    {{24, 20, 18}, {40, 30, 24}, {70, 50, 36}, {120, 116, 110}, {210, 206, 200}, {56, 40, 30}}};
constexpr std::array<Rgb, 10> kClothColours = {{{160, 30, 30},
                                                {30, 60, 150},
                                                {30, 110, 60},
                                                {110, 40, 130},
                                                {190, 150, 40},
                                                {40, 40, 48},
                                                {150, 80, 30},
                                                {20, 110, 120},
                                                {200, 200, 190},
                                                {120, 20, 60}}};
constexpr std::array<Rgb, 8> kBackgrounds = {{{60, 70, 90},
                                              {90, 70, 50},
                                              {40, 60, 50},
                                              {100, 90, 120},
                                              {30, 30, 40},
                                              {120, 100, 70},
                                              {70, 40, 40},
                                              {50, 80, 100}}};
constexpr std::array<Rgb, 5> kHatColours = {
    {{150, 150, 160}, {180, 150, 60}, {40, 40, 40}, {140, 30, 30}, {60, 90, 140}}};

// Everything that makes one officer look like himself.
struct Officer {
  Rgb skin, hair, cloth, trim, hat, backTop, backBottom;
  double headWidth, headHeight, jaw;  // half-sizes in virtual pixels; jaw narrows the chin
  double eyeSpread, eyeSize, browTilt, mouthWidth;
  int hairStyle;  // 0 bald crown, 1 topknot, 2 long, 3 short
  int headwear;   // 0 none, 1 helmet, 2 scholar's cap, 3 headband
  int beard;      // 0 none, 1 moustache, 2 goatee, 3 full
  int collar;     // 0 crossed robe, 1 armour plates, 2 high collar
  int backdrop;   // 0 plain, 1 vignette, 2 diagonal bands
};

// The order of draws fixes which random value each field gets: reordering or adding a draw changes
// every officer for a given seed. Trim and cloth, like the two backdrop colours, are drawn
// independently and may coincide.
Officer ChooseOfficer(uint32_t seed) {
  Chooser c(seed);
  Officer o;
  o.skin = c.Pick(kSkinTones);
  o.hair = c.Pick(kHairColours);
  o.cloth = c.Pick(kClothColours);
  o.trim = c.Pick(kClothColours);
  o.hat = c.Pick(kHatColours);
  o.backTop = c.Pick(kBackgrounds);
  o.backBottom = c.Pick(kBackgrounds);
  o.headWidth = c.Between(10.5, 13.5);
  o.headHeight = c.Between(14.0, 17.0);
  o.jaw = c.Between(0.15, 0.45);
  o.eyeSpread = c.Between(4.2, 5.8);
  o.eyeSize = c.Between(1.1, 1.8);
  o.browTilt = c.Between(-0.35, 0.35);
  o.mouthWidth = c.Between(2.5, 4.5);
  o.hairStyle = c.Below(4);
  o.headwear = c.Below(4);
  o.beard = c.Below(4);
  o.collar = c.Below(3);
  o.backdrop = c.Below(3);
  return o;
}

// Entries are written blue, green, red, zero (the RGBQUAD layout); t runs from 0 at shade 0 to 1
// at shade 31, so the ramp's ends are exactly dark and light.
void FillRamp(IndexedBitmap& b, Ramp ramp, Rgb dark, Rgb light) {
  for (int i = 0; i < kShades; ++i) {
    const double t = i / double(kShades - 1);
    uint8_t* e = &b.palette[static_cast<size_t>(4 * (ramp * kShades + i))];
    e[0] = static_cast<uint8_t>(dark.b + (light.b - dark.b) * t);
    e[1] = static_cast<uint8_t>(dark.g + (light.g - dark.g) * t);
    e[2] = static_cast<uint8_t>(dark.r + (light.r - dark.r) * t);
    e[3] = 0;
  }
}

// Factors above 1 brighten and are clamped: a channel of 200 scaled by 1.4 gives 280, stored as
// 255.
Rgb Scale(Rgb c, double f) {
  auto ch = [f](int v) { return std::clamp(static_cast<int>(v * f), 0, 255); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

// The feature and grain ramps are fixed; the grain ramp's light end also serves as the white of
// the eyes.
void FillPalette(IndexedBitmap& b, const Officer& o) {
  FillRamp(b, kBackground, Scale(o.backBottom, 0.5), Scale(o.backTop, 1.4));
  FillRamp(b, kSkin, Scale(o.skin, 0.45), Scale(o.skin, 1.1));
  FillRamp(b, kHair, Scale(o.hair, 0.4), Scale(o.hair, 1.6));
  FillRamp(b, kCloth, Scale(o.cloth, 0.35), Scale(o.cloth, 1.3));
  FillRamp(b, kTrim, Scale(o.trim, 0.5), Scale(o.trim, 1.5));
  FillRamp(b, kHat, Scale(o.hat, 0.35), Scale(o.hat, 1.5));
  FillRamp(b, kFeature, {10, 8, 8}, {150, 70, 60});
  FillRamp(b, kGrain, {0, 0, 0}, {255, 255, 255});
}

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A deterministic grain value in -1..1 per pixel.
double Grain(int x, int y, uint32_t seed) {
  // Hashes the pixel position with the seed, then maps the low 16 bits linearly: 0 gives -1 and
  // 65535 gives 1.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return (h & 0xFFFF) / 32767.5 - 1.0;
}

double Sq(double v) { return v * v; }

// One pixel: which ramp, and how light (0..1).
struct Paint {
  Ramp ramp;
  double light;
};

class Painter {
 public:
  // turn_ is -1 for a left pose, 1 for right and 0 for front; body, neck, head and features shift
  // by different multiples of it to suggest a turn.
  Painter(const Officer& o, Pose pose) : o_(o), turn_(pose == Pose::kLeft ? -1.0 : pose == Pose::kRight ? 1.0 : 0.0) {}

  // Each stage overwrites p only where its shape covers the point, so later stages lie in front.
  // The head centre is at (32 + 2.5 * turn_, 36) in virtual units.
  Paint At(double x, double y) const {
    Paint p = Background(x, y);
    Body(x, y, p);
    const double hx = x - (32 + 2.5 * turn_);  // head-relative
    const double hy = y - 36;
    Neck(x, y, p);
    if (o_.hairStyle == 2) LongHair(hx, hy, p);
    Ears(hx, hy, p);
    if (InHead(hx, hy)) Face(hx, hy, p);
    Hair(hx, hy, p);
    Headwear(hx, hy, p);
    return p;
  }

 private:
  Paint Background(double x, double y) const {
    // Light falls from 0.8 at the top to 0.25 at y = 80; the vignette darkens with distance from
    // (32, 36), and the bands add 0.12 on every other diagonal strip 9 units wide.
    double l = 0.25 + 0.55 * (1 - y / 80);
    if (o_.backdrop == 1) l *= 1.1 - 0.6 * std::sqrt(Sq((x - 32) / 40) + Sq((y - 36) / 50));
    if (o_.backdrop == 2) l += (static_cast<int>((x + y) / 9) % 2) * 0.12;
    return {kBackground, l};
  }

  void Body(double x, double y, Paint& p) const {
    const double dx = x - 32 - turn_;
    // From y = 58 down the body is a trapezoid whose half-width grows from 9 by 1.6 per unit; at y
    // = 68 it is 25.
    if (y < 58 || std::abs(dx) > 9 + (y - 58) * 1.6) return;
    double light = 0.55 - 0.35 * std::abs(dx) / 30 + 0.05 * std::sin(y * 0.7 + dx * 0.3);
    Ramp ramp = kCloth;
    if (o_.collar == 0 && std::abs(std::abs(dx) - (y - 58) * 0.6) < 1.6) ramp = kTrim;  // crossed robe
    if (o_.collar == 1) {                                                               // armour plates
      // Armour darkens every fifth row and uses the hat ramp on its outer plates.
      if (static_cast<int>(y) % 5 == 0) light -= 0.25;
      ramp = std::abs(dx) > 6 ? kHat : kCloth;
    }
    if (o_.collar == 2 && y < 64 && std::abs(dx) < 9) ramp = kTrim;  // high collar
    p = {ramp, light};
  }

  void Neck(double x, double y, Paint& p) const {
    const double dx = x - 32 - 2 * turn_;
    if (y > 46 && y < 62 && std::abs(dx) < 5.2) p = {kSkin, 0.45 - 0.02 * std::abs(dx)};
  }

  bool InHead(double hx, double hy) const {
    // The chin narrows: below the eyes the half-width shrinks with `jaw`.
    const double w = o_.headWidth * (hy > 0 ? 1 - o_.jaw * hy / o_.headHeight : 1);
    // Example: headWidth 12 and jaw 0.3 give a half-width of 8.4 at the chin, where hy equals
    // headHeight.
    return Sq(hx / w) + Sq(hy / o_.headHeight) <= 1;
  }

  void Ears(double hx, double hy, Paint& p) const {
    for (double side : {-1.0, 1.0}) {
      const double ex = hx - side * (o_.headWidth + 0.5) + turn_ * 1.5;
      if (Sq(ex / 2.2) + Sq((hy - 1) / 3.8) <= 1) p = {kSkin, 0.5 - 0.1 * side * turn_};
    }
  }

  // Only called for points inside the head. Base light peaks up and left of centre, at nx = -0.3,
  // ny = -0.2; eyes, brows, nose, mouth and beard then overwrite it in that order.
  void Face(double hx, double hy, Paint& p) const {
    const double nx = hx / o_.headWidth, ny = hy / o_.headHeight;
    double light = 0.85 - 0.35 * Sq(nx + 0.3) - 0.25 * Sq(ny + 0.2);
    p = {kSkin, light};
    const double fx = hx - 2.5 * turn_;  // features turn further than the head
    for (double side : {-1.0, 1.0}) {
      const double ex = fx - side * o_.eyeSpread, ey = hy + 1;
      // An eye is an ellipse 1.6 times wider than high, centred at hy = -1; its inner part is the
      // pupil, the rest a white from the grain ramp.
      if (Sq(ex / (o_.eyeSize * 1.6)) + Sq(ey / o_.eyeSize) <= 1) {
        const bool pupil = Sq(ex / o_.eyeSize) + Sq(ey / o_.eyeSize) <= 0.45;
        p = pupil ? Paint{kFeature, 0.02} : Paint{kGrain, 0.9};
      }
      // The brow lies 3.2 units above the eye centre, tilted by browTilt in opposite directions on
      // the two sides.
      const double by = hy + 4.2 + o_.browTilt * side * ex;
      if (std::abs(ex) < 3.2 && std::abs(by) < 0.8) p = {kHair, 0.15};
    }
    if (std::abs(fx + 0.3) < 0.9 && hy > 0 && hy < 5) p = {kSkin, light - 0.2};  // nose
    if (std::abs(hy - 8.5) < 0.7 && std::abs(fx) < o_.mouthWidth) p = {kFeature, 0.45};
    Beard(fx, hy, p);
  }

  void Beard(double fx, double hy, Paint& p) const {
    const bool moustache = std::abs(hy - 7.3) < 0.9 && std::abs(fx) < o_.mouthWidth + 1.5;
    const bool goatee = hy > 9.5 && std::abs(fx) < 2.8 - (hy - 9.5) * 0.1;
    // The full beard spares the mouth band and a narrow centre strip, so the mouth stays visible.
    const bool full = hy > 5 && std::abs(fx) > 0.5 && !(std::abs(hy - 8.5) < 0.7 && std::abs(fx) < o_.mouthWidth);
    const bool on = (o_.beard == 1 && moustache) || (o_.beard == 2 && (goatee || moustache)) ||
                    (o_.beard == 3 && (full || moustache));
    if (on) p = {kHair, 0.35 + 0.1 * std::sin(fx * 2.1 + hy)};
  }

  void LongHair(double hx, double hy, Paint& p) const {
    // Drawn before ears and head, so only the part outside the head shows; nothing above hy = -6.
    if (Sq(hx / (o_.headWidth + 3)) + Sq((hy - 6) / (o_.headHeight + 12)) <= 1 && hy > -6)
      p = {kHair, 0.3 + 0.1 * std::sin(hx * 1.3)};
  }

  void Hair(double hx, double hy, Paint& p) const {
    if (o_.hairStyle == 0 || o_.headwear == 1 || o_.headwear == 2) return;  // bald crown or covered
    // Hairline height; short hair (style 3) reaches higher. The cap's lower edge rises toward the
    // sides, by 2 units at the head's edge.
    const double top = -o_.headHeight * (o_.hairStyle == 3 ? 0.55 : 0.45);
    const bool cap =
        hy < top + 2 * std::abs(hx / o_.headWidth) && Sq(hx / (o_.headWidth + 1)) + Sq(hy / (o_.headHeight + 1.5)) <= 1;
    const bool knot = o_.hairStyle == 1 && Sq(hx / 4.5) + Sq((hy + o_.headHeight + 2) / 4) <= 1;
    if (cap || knot) p = {kHair, 0.35 + 0.25 * std::sin(hx * 0.9 - hy * 0.5) * 0.5 - 0.1 * hx / o_.headWidth};
  }

  void Headwear(double hx, double hy, Paint& p) const {
    const double w = o_.headWidth + 1.5;
    switch (o_.headwear) {
      case 1:  // helmet: a dome with a crest
        if ((hy < -o_.headHeight * 0.35 && Sq(hx / w) + Sq(hy / (o_.headHeight + 3)) <= 1) ||
            (std::abs(hx) < 1.2 && hy < -o_.headHeight - 1 && hy > -o_.headHeight - 7))
          p = {kHat, 0.75 - 0.4 * Sq(hx / w) + 0.1 * (hy < -o_.headHeight ? 1 : 0)};
        break;
      case 2:  // scholar's cap: a tall flat-topped block
        if (std::abs(hx) < w * 0.8 && hy < -o_.headHeight * 0.5 && hy > -o_.headHeight - 8)
          p = {kHat, 0.3 + 0.2 * (hx < 0)};
        break;
      case 3:  // headband over the hair
        // A band 2.6 units tall centred half-way up the head, clipped to a slightly taller head
        // outline.
        if (std::abs(hy + o_.headHeight * 0.5) < 1.3 && InHead(hx, hy * 0.98)) p = {kTrim, 0.6};
        break;
      default:
        break;
    }
  }

  // A reference: the Painter must not outlive the Officer it was built from.
  const Officer& o_;
  double turn_;
};

}  // namespace

// The scale fits the 64 x 80 space in both directions and centres it horizontally; there is no
// vertical offset. For 128 x 128 the scale is min(2, 1.6) = 1.6 and the left margin (128 - 102.4)
// / 2 = 12.8.
IndexedBitmap DrawPortrait(uint32_t seed, int width, int height, Pose pose) {
  const Officer officer = ChooseOfficer(seed);
  IndexedBitmap b(width, height);
  FillPalette(b, officer);
  const Painter painter(officer, pose);
  const double scale = std::min(width / 64.0, height / 80.0);
  const double left = (width - 64 * scale) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Paint p = painter.At((x + 0.5 - left) / scale, (y + 0.5) / scale);
      // Dither lies in -0.47..0.47: threshold 0 gives -0.46875 and 15 gives 0.46875.
      const double dither = (kBayer[y & 3][x & 3] + 0.5) / 16 - 0.5;
      // Light 0.5 gives shade 15.5 before dither and grain of up to 0.35 either way shift it; the
      // sum is rounded and clamped to 0..31.
      const double shade = std::clamp(p.light, 0.0, 1.0) * (kShades - 1) + dither + 0.35 * Grain(x, y, seed);
      const int index = std::clamp(static_cast<int>(std::lround(shade)), 0, kShades - 1);
      b.At(x, y) = static_cast<uint8_t>(p.ramp * kShades + index);
    }
  }
  return b;
}

}  // namespace s10cli::art
