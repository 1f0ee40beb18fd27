#pragma once

#include <array>
#include <cstdint>

// An opaque 8-bit sRGB colour, what every form reads to and is written from.
struct Rgb8
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb8, Rgb8) = default;
};

using Triple = std::array<double, 3>;

// 0-255, clamped, the nearest whole number with halves up (127.5 gives 128, and
// 127.4999999999 gives 127); NaN gives 0.
std::uint8_t RoundChannel(double value);

// Each of the three 0-255 values so.
Rgb8 RoundChannels(const Triple &channels);

// Hue in degrees wrapped into [0, 360); one past a float's range (about 3.4e38), as
// Chromium reads it, and one that is not finite give 0.
double WrapHue(double degrees);

// The sRGB notations that need no gamut mapping, read as Chromium reads them: HSL's
// saturation and lightness raised to 0 when negative, not held below 100, the channels
// clipped to sRGB when rounded;
// HWB's whiteness and blackness raised to 0 when negative and, from a sum of 100 on,
// a grey of whiteness / sum; HSV's two held to 0-100. Hue in degrees (any, wrapped),
// the other two in percent. ...ToSrgb give the channels unrounded, 0-1 for values in
// range; ...ToRgb8 round them.
Triple HslToSrgb(double hue, double saturation, double lightness);
Triple HwbToSrgb(double hue, double whiteness, double blackness);
Triple HsvToSrgb(double hue, double saturation, double value);
// As a relative colour's values are taken: below 0 too.
Triple HslToSrgbUnheld(double hue, double saturation, double lightness);
Triple HwbToSrgbUnheld(double hue, double whiteness, double blackness);
Rgb8 HslToRgb8(double hue, double saturation, double lightness);
Rgb8 HwbToRgb8(double hue, double whiteness, double blackness);
Rgb8 HsvToRgb8(double hue, double saturation, double value);

// The same three measures of an 8-bit colour: hue in [0, 360), the others in percent.
Triple HslOf(Rgb8 color);
Triple HwbOf(Rgb8 color);
Triple HsvOf(Rgb8 color);

// Colours that may fall outside sRGB; those are brought inside by chroma
// reduction in OKLCh (deltaEOK, just noticeable difference 0.02), never by clipping
// alone. Any finite input gives a colour.
Rgb8 LabToRgb8(double lightness, double a, double b);                    // CIE Lab, D50, L 0-100
Rgb8 LchToRgb8(double lightness, double chroma, double hue);             // CIE LCh, D50
Rgb8 OklabToRgb8(double lightness, double a, double b);                  // OKLab, L 0-1
Rgb8 OklchToRgb8(double lightness, double chroma, double hue);           // OKLCh, L 0-1
Rgb8 SrgbToRgb8(Triple encoded);                                         // sRGB, 0-1 in gamut
Rgb8 LinearSrgbToRgb8(Triple linear);                                    // linear-light sRGB
Rgb8 DisplayP3ToRgb8(Triple encoded);                                    // Display P3, 0-1 in gamut
Rgb8 A98RgbToRgb8(Triple encoded);                                       // Adobe RGB (1998), 0-1
Rgb8 ProPhotoRgbToRgb8(Triple encoded);                                  // ProPhoto RGB, D50, 0-1
Rgb8 Rec2020ToRgb8(Triple encoded);                                      // ITU-R BT.2020, 0-1
Rgb8 XyzD65ToRgb8(Triple xyz);                                           // CIE XYZ, D65, white Y 1
Rgb8 XyzD50ToRgb8(Triple xyz);                                           // CIE XYZ, D50, white Y 1

// An OKLCh colour's sRGB channels 0-1, unrounded and not gamut mapped: outside 0-1 where
// the colour lies outside sRGB.
Triple OklchToSrgb(double lightness, double chroma, double hue);

// OKLCh of an 8-bit colour: L 0-1, chroma from 0, hue in [0, 360).
Triple OklchOf(Rgb8 color);
Triple OklchOfSrgb(const Triple &encoded); // of sRGB channels 0-1

// The spaces a CSS colour is given in, with its coordinates as CSS writes them: Rgb
// 0-255; HSL, HWB and HSV a hue in degrees and two percentages; Lab's lightness 0-100,
// OKLab's 0-1; the RGB spaces of color() 0-1; XYZ with white's Y at 1.
enum class ColorSpace {
    Rgb, Hsl, Hwb, Hsv, Lab, Lch, Oklab, Oklch, Srgb, SrgbLinear, DisplayP3, A98Rgb, ProPhotoRgb, Rec2020, XyzD65, XyzD50
};

// To 8 bits as each notation is read: the sRGB ones clipped, the others gamut mapped. A
// hue that is NaN reads as 0.
Rgb8 ToRgb8(ColorSpace space, const Triple &coords);

// The same colour in another space, as CSS converts it, not gamut mapped: within the
// sRGB family through sRGB's channels, else through XYZ (D65). A hue the colour does not
// have (a grey's, by CSS's thresholds) is NaN.
Triple ConvertColor(ColorSpace from, ColorSpace to, const Triple &coords);
