// Where a test image holds anything but the white it started as.
#pragma once

#include <QImage>
#include <QRect>

namespace surface::testing {

// The smallest rectangle round every pixel that is not white.
inline QRect inked_area(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) area |= QRect(x, y, 1, 1);
    return area;
}

}  // namespace surface::testing
