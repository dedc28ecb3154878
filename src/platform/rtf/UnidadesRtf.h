#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace rh::rtf {

// RTF measures in twips (1/1440 inch); a QTextDocument's margins, indents and
// tab stops are in pixels of 1/96 inch, its font sizes in points.
inline constexpr double kTwipsPorPixel = 15.0;

inline double pixelsDeTwips(int twips) {
    return twips / kTwipsPorPixel;
}

inline int twipsDePixels(double pixels) {
    const double twips = std::round(pixels * kTwipsPorPixel);
    if (!std::isfinite(twips)) {
        return 0;
    }
    return static_cast<int>(qBound(-double(std::numeric_limits<int>::max()), twips,
                                   double(std::numeric_limits<int>::max())));
}

}  // namespace rh::rtf
