/*
 * Carries TUIO session ids from frame to frame by greedy nearest matching of centres. Update swaps
 * buffers so that previous holds the last output, then builds every object and session pair with
 * its distance and sorts them ascending. A pair whose object and session are both still free links
 * them, passing on the id and deriving velocity and acceleration. Example: objects (0.1,0.1) and
 * (0.5,0.5) against previous id 7 at (0.5,0.4) and id 8 at (0.2,0.1) give two pairs at 0.1, so the
 * first object takes 8 and the second takes 7. Sessions left unmatched simply drop out of the
 * result.
 */
#include "outputs/TuioSessions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvex {

namespace {

struct Pair {
    double distance;
    std::size_t object;
    std::size_t session;
};

}  // namespace

const std::vector<TuioObject>& TuioSessions::Update(const std::vector<OscObject>& objects,
                                                    double time) {
    previous.swap(current);
    // Defaults reset every field, so nothing leaks in from two frames ago; acceleration stays 0
    // when no positive time has elapsed.
    current.assign(objects.size(), TuioObject{});

    std::vector<Pair> pairs;
    // Every object is paired with every previous session, so this list grows as their product.
    pairs.reserve(objects.size() * previous.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (std::size_t j = 0; j < previous.size(); ++j) {
            pairs.push_back(
                {std::hypot(objects[i].x - previous[j].x, objects[i].y - previous[j].y), i, j});
        }
    }
    // Stable, so that equal distances go by list order and a run repeats.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.distance < b.distance; });

    std::vector<bool> objectTaken(objects.size(), false);
    std::vector<bool> sessionTaken(previous.size(), false);
    const double elapsed = time - lastTime;
    for (const Pair& pair : pairs) {
        if (objectTaken[pair.object] || sessionTaken[pair.session]) continue;
        objectTaken[pair.object] = true;
        sessionTaken[pair.session] = true;
        const TuioObject& before = previous[pair.session];
        const OscObject& now = objects[pair.object];
        TuioObject& tracked = current[pair.object];
        tracked.sessionId = before.sessionId;
        if (elapsed > 0) {
            tracked.velocityX = (now.x - before.x) / elapsed;
            tracked.velocityY = (now.y - before.y) / elapsed;
            const double speed = std::hypot(tracked.velocityX, tracked.velocityY);
            const double speedBefore = std::hypot(before.velocityX, before.velocityY);
            tracked.acceleration = (speed - speedBefore) / elapsed;
        } else {
            // Two frames with one time stamp: the motion is not known anew.
            tracked.velocityX = before.velocityX;
            tracked.velocityY = before.velocityY;
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        TuioObject& tracked = current[i];
        // nextSessionId only grows, so an ended session's id is not handed out again.
        if (!objectTaken[i]) tracked.sessionId = nextSessionId++;
        tracked.x = objects[i].x;
        tracked.y = objects[i].y;
        tracked.width = objects[i].width;
        tracked.height = objects[i].height;
        tracked.area = objects[i].area;
    }
    // lastTime is set even for an empty frame, so the next velocities measure from this frame.
    lastTime = time;
    return current;
}

}  // namespace orvex
