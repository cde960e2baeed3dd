#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>

// The number of runs of `colour` that holds over the most consecutive pixel
// rows of `image`: the rows between the floor and the lowest bar top cross
// every bar, while text (whose edges take every shade) changes from row to
// row.
inline int barColumns(const QImage& image, const QColor& colour)
{
    const auto near = [&](QRgb p) {
        return std::abs(qRed(p) - colour.red()) <= 12 &&
               std::abs(qGreen(p) - colour.green()) <= 12 &&
               std::abs(qBlue(p) - colour.blue()) <= 12;
    };
    int best = 0;
    int bestRows = 0;
    int previous = -1;
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Runs of two pixels or more: a single pixel can be an edge
        // blended from the outline and the background.
        int runs = 0;
        int width = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && near(image.pixel(x, y))) {
                ++width;
                continue;
            }
            runs += width >= 2;
            width = 0;
        }
        rows = runs == previous ? rows + 1 : 1;
        previous = runs;
        if (runs > 0 && rows > bestRows) {
            best = runs;
            bestRows = rows;
        }
    }
    return best;
}

// Pixels that are not white.
inline int inkedPixels(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
}
