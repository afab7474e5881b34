#pragma once

#include <cstdint>
#include <vector>

#include "outputs/OscObjects.h"

namespace orvex {

// An object with the session it belongs to, as TUIO sends it: positions in
// shares of the picture, velocities in shares per second.
struct TuioObject {
    std::int32_t sessionId = 0;
    double x = 0;
    double y = 0;
    double velocityX = 0;
    double velocityY = 0;
    // Change of the speed, per second.
    double acceleration = 0;
    double width = 0;
    double height = 0;
    double area = 0;
    bool operator==(const TuioObject&) const = default;
};

// Keeps an object's session from frame to frame: each object of a frame
// takes the session of the nearest centre of the last frame, nearest pairs
// first; an object left over opens a new session. A session that ends is
// never used again, so a client never mistakes a new visit for the old one.
class TuioSessions {
public:
    // objects of the frame taken at time (seconds, any steady origin).
    // Returns them in the same order with their sessions and velocities.
    const std::vector<TuioObject>& Update(const std::vector<OscObject>& objects, double time);

private:
    std::vector<TuioObject> current;
    std::vector<TuioObject> previous;
    double lastTime = 0;
    std::int32_t nextSessionId = 1;
};

}  // namespace orvex
