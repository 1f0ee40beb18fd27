#include "Vision.h"

#include "Contrast.h"

namespace {

using Matrix = std::array<Triple, 3>;

// Machado et al. 2009, severity 1.0, rows for red, green and blue.
constexpr Matrix Protanopia = {{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deuteranopia = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Tritanopia = {{{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}}};

Rgb8 Apply(const Matrix &m, Rgb8 color)
{
    const Triple in = {color.red / 255.0, color.green / 255.0, color.blue / 255.0};
    Triple out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = (m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]) * 255;
    return RoundChannels(out);
}

Rgb8 GreyOfLuminance(Rgb8 color)
{
    const double y = RelativeLuminance(color);
    return LinearSrgbToRgb8({y, y, y});
}

} // namespace

Rgb8 SeenWith(Deficiency deficiency, Rgb8 color)
{
    switch (deficiency) {
    case Deficiency::Protanopia:
        return Apply(Protanopia, color);
    case Deficiency::Deuteranopia:
        return Apply(Deuteranopia, color);
    case Deficiency::Tritanopia:
        return Apply(Tritanopia, color);
    case Deficiency::Achromatopsia:
        break;
    }
    return GreyOfLuminance(color);
}
