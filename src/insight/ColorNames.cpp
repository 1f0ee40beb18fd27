#include "ColorNames.h"

#include "NamedColors.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

Triple Oklab(Rgb8 color)
{
    const auto [lightness, chroma, hue] = OklchOf(color);
    const double radians = hue * std::numbers::pi / 180;
    return {lightness, chroma * std::cos(radians), chroma * std::sin(radians)};
}

double Distance(const Triple &a, const Triple &b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

struct NamedLab
{
    std::string_view name;
    Rgb8 color;
    Triple oklab;
};

// Worked out when a name is first asked for.
const std::vector<NamedLab> &Named()
{
    static const std::vector<NamedLab> named = [] {
        std::vector<NamedLab> all;
        for (const CssNamedColor &entry : CssNamedColors())
            all.push_back({entry.name, entry.color, Oklab(entry.color)});
        return all;
    }();
    return named;
}

} // namespace

double DeltaEOK(Rgb8 first, Rgb8 second)
{
    return Distance(Oklab(first), Oklab(second));
}

NearestNamed NearestName(Rgb8 color)
{
    const Triple oklab = Oklab(color);
    NearestNamed nearest{{}, INFINITY};
    for (const NamedLab &entry : Named()) {
        // The same channels give exactly 0, which a distance worked out in doubles need not.
        const double distance = entry.color == color ? 0 : Distance(oklab, entry.oklab);
        if (distance < nearest.deltaE)
            nearest = {entry.name, distance};
    }
    return nearest;
}
