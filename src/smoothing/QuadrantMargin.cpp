/*
 * Gives each object a quadrant, with a band of margin pixels along the dividing lines, based on
 * the quadrants occupied in the previous call. An occupied quadrant keeps an object up to margin
 * outside it, and a free one takes an object only when it is more than margin inside. Objects that
 * get no quadrant are dropped.
 */
#include "smoothing/QuadrantMargin.h"

#include <algorithm>
#include <cmath>

#include "image/Measurement.h"

namespace orvex {

namespace {

// How far (x, y) lies inside quadrant 1..4 past the dividing lines, along
// each axis; negative outside.
struct Inside {
    double x;
    double y;
};

// Quadrants 1 and 4 lie left of midX, and 1 and 2 lie above it. With midX 320, an x of 325 is -5
// inside quadrant 1 and 5 inside quadrant 2.
Inside InsideOf(int quadrant, double x, double y, double midX, double midY) {
    const bool left = quadrant == 1 || quadrant == 4;
    const bool top = quadrant == 1 || quadrant == 2;
    return {left ? midX - x : x - midX, top ? midY - y : y - midY};
}

}  // namespace

void QuadrantMargin::Apply(std::vector<TrackedObject>& results,
                           std::vector<ObjectMeasure>& measures, int width, int height,
                           int margin) {
    const double midX = width * 0.5;
    const double midY = height * 0.5;
    std::array<bool, 4> nowOccupied{};
    std::size_t kept = 0;
    for (std::size_t index = 0; index < results.size(); ++index) {
        const double x = measures[index].centreX;
        const double y = measures[index].centreY;
        // The quadrant the plain division gives, with the same arithmetic.
        const int plain = RegionOf(4, width, height, static_cast<int>(std::floor(x)),
                                   static_cast<int>(std::floor(y)));
        int quadrant = 0;
        // measures must hold an entry for every index of results. A held plain quadrant wins;
        // otherwise the first occupied quadrant, from 1 to 4, that is within margin on both axes
        // takes the object.
        if (occupied[static_cast<std::size_t>(plain - 1)]) {
            quadrant = plain;
        } else {
            for (int candidate = 1; candidate <= 4 && quadrant == 0; ++candidate) {
                const Inside inside = InsideOf(candidate, x, y, midX, midY);
                if (occupied[static_cast<std::size_t>(candidate - 1)] && inside.x >= -margin &&
                    inside.y >= -margin) {
                    quadrant = candidate;
                }
            }
        }
        if (quadrant == 0) {
            const Inside inside = InsideOf(plain, x, y, midX, midY);
            // With margin 10, a free quadrant that the object is only 5 pixels inside does not
            // take it, so the object is skipped.
            if (inside.x > margin && inside.y > margin) quadrant = plain;
        }
        if (quadrant == 0) continue;
        nowOccupied[static_cast<std::size_t>(quadrant - 1)] = true;
        // Kept objects move forward in place in their original order, with results and measures
        // moving together.
        results[kept] = results[index];
        results[kept].region = quadrant;
        measures[kept] = measures[index];
        ++kept;
    }
    results.resize(kept);
    measures.resize(kept);
    // Only quadrants used in this frame stay held, so a quadrant that is empty for one frame loses
    // its margin.
    occupied = nowOccupied;
}

}  // namespace orvex
