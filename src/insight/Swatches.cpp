#include "Swatches.h"

std::array<Rgb8, 9> Shades(Rgb8 color)
{
    const auto [lightness, chroma, hue] = OklchOf(color);
    std::array<Rgb8, 9> shades{};
    for (std::size_t i = 0; i < shades.size(); ++i)
        shades[i] = OklchToRgb8(double(i + 1) / 10, chroma, hue);
    return shades;
}

std::array<HarmonyColor, 5> Harmonies(Rgb8 color)
{
    const auto [lightness, chroma, hue] = OklchOf(color);
    std::array<HarmonyColor, 5> harmonies = {{{Harmony::Complement, 180, {}},
                                              {Harmony::TriadFirst, 120, {}},
                                              {Harmony::TriadSecond, 240, {}},
                                              {Harmony::AnalogousBelow, -30, {}},
                                              {Harmony::AnalogousAbove, 30, {}}}};
    for (HarmonyColor &h : harmonies)
        h.color = OklchToRgb8(lightness, chroma, WrapHue(hue + h.turn));
    return harmonies;
}
