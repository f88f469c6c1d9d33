// How colours look to players with the common colour-vision deficiencies, and how far apart two colours
// look: Machado, Oliveira and Fernandes (2009) simulation matrices at full severity (protanopia,
// deuteranopia, tritanopia), applied in linear RGB, and the CIEDE2000 colour difference in CIELAB (D65).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace vision {

// Turns a display colour into what a given viewer sees and measures the distance between two such
// colours. A colour's channels are made linear, multiplied by the viewer's matrix and converted to
// Lab; two Lab values then go to the difference formula, which returns one number, 0 for identical
// colours. Both colours of a pair must pass through the same matrix, or the distance mixes two
// viewers.
struct Deficiency {
  std::string name;
  std::array<std::array<double, 3>, 3> matrix;
};

inline const std::array<Deficiency, 4>& deficiencies() {
  // Tests index this table by position, so the identity stays first and protanopia second. Each
  // row sums to 1 within rounding, which leaves greys and white unchanged.
  static const std::array<Deficiency, 4> all = {{
      {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      {"protanopia",
       {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
      {"deuteranopia",
       {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
      {"tritanopia",
       {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
  }};
  return all;
}

inline double toLinear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct Lab {
  double L, a, b;
};

// The colour as the deficiency sees it, in CIELAB. Alpha is ignored: state colours are opaque faces.
inline Lab seenAs(engine::Color c, const Deficiency& d) {
  const double rgb[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
  double s[3];
  // Negative coefficients push saturated colours out of range: pure green under protanopia gives
  // red 1.0526 and blue -0.048, clamped to 1 and 0.
  for (int i = 0; i < 3; ++i)
    s[i] = std::clamp(d.matrix[i][0] * rgb[0] + d.matrix[i][1] * rgb[1] + d.matrix[i][2] * rgb[2], 0.0, 1.0);
  // Dividing X and Z by the white point brings white to about 1 on all three axes, so greys get a
  // and b near 0.
  const double X = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
  const double Y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const double Z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
  // The straight segment replaces the cube root near black; at t = 0 it gives 16/116, making L
  // exactly 0.
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), with kL = kC = kH = 1.
inline double ciede2000(Lab x, Lab y) {
  constexpr double pi = 3.14159265358979323846;
  auto deg = [](double r) { return r * 180 / pi; };
  auto rad = [](double d) { return d * pi / 180; };
  const double C1 = std::hypot(x.a, x.b), C2 = std::hypot(y.a, y.b), Cm = (C1 + C2) / 2;
  const double G = 0.5 * (1 - std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + G) * x.a, a2 = (1 + G) * y.a;
  const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
  const double dL = y.L - x.L, dC = c2 - c1;
  double dh = 0;
  if (c1 * c2 != 0) {
    // Takes the short way round the hue circle: 350 to 10 gives -340, corrected to 20.
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
  const double Lm = (x.L + y.L) / 2, cm = (c1 + c2) / 2;
  // With a grey in the pair the plain sum stands, since the grey's hue is 0 and adds nothing.
  double hm = h1 + h2;
  if (c1 * c2 != 0) {
    // Hues more than 180 apart average across 0: 350 and 20 give 5, not 185.
    if (std::fabs(h1 - h2) <= 180)
      hm = (h1 + h2) / 2;
    else
      hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double T = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) +
                   0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
  const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  const double Rc = 2 * std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7)));
  const double Sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
  const double Sc = 1 + 0.045 * cm, Sh = 1 + 0.015 * cm * T;
  // Couples chroma and hue differences around hue 275, fading to almost nothing elsewhere.
  const double Rt = -std::sin(rad(2 * dTheta)) * Rc;
  return std::sqrt(std::pow(dL / Sl, 2) + std::pow(dC / Sc, 2) + std::pow(dH / Sh, 2) +
                   Rt * (dC / Sc) * (dH / Sh));
}

}  // namespace vision
