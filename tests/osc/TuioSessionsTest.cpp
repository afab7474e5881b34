#include "outputs/TuioSessions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvex {
namespace {

OscObject ObjectAt(double x, double y) {
    OscObject object;
    object.x = x;
    object.y = y;
    return object;
}

std::vector<std::int32_t> Ids(const std::vector<TuioObject>& objects) {
    std::vector<std::int32_t> ids;
    for (const TuioObject& object : objects) ids.push_back(object.sessionId);
    return ids;
}

TEST(TuioSessions, FollowTheNearestCentreAndAreNeverUsedAgain) {
    TuioSessions sessions;
    EXPECT_EQ(Ids(sessions.Update({ObjectAt(0.1, 0.1), ObjectAt(0.9, 0.9)}, 0.0)),
              (std::vector<std::int32_t>{1, 2}));
    // Crossed over in the list, each keeps its own.
    EXPECT_EQ(Ids(sessions.Update({ObjectAt(0.85, 0.9), ObjectAt(0.15, 0.1)}, 0.1)),
              (std::vector<std::int32_t>{2, 1}));
    // A third comes: a new session; the nearest pairs go first, so the new
    // object between them does not steal one.
    EXPECT_EQ(
        Ids(sessions.Update({ObjectAt(0.5, 0.5), ObjectAt(0.2, 0.1), ObjectAt(0.8, 0.9)}, 0.2)),
        (std::vector<std::int32_t>{3, 1, 2}));
    // One goes: the others keep theirs.
    EXPECT_EQ(Ids(sessions.Update({ObjectAt(0.8, 0.9), ObjectAt(0.5, 0.5)}, 0.3)),
              (std::vector<std::int32_t>{2, 3}));
    // All go, then one comes back where an old one was: a new visit.
    EXPECT_TRUE(sessions.Update({}, 0.4).empty());
    EXPECT_EQ(Ids(sessions.Update({ObjectAt(0.8, 0.9)}, 0.5)), (std::vector<std::int32_t>{4}));
}

TEST(TuioSessions, VelocitiesComeFromTheFrameTimes) {
    TuioSessions sessions;
    const TuioObject first = sessions.Update({ObjectAt(0.25, 0.5)}, 2.0)[0];
    EXPECT_EQ(first.velocityX, 0.0);
    EXPECT_EQ(first.acceleration, 0.0);

    // A frame that came late: the same distance over twice the time.
    const TuioObject moved = sessions.Update({ObjectAt(0.5, 0.25)}, 3.0)[0];
    EXPECT_DOUBLE_EQ(moved.velocityX, 0.25);
    EXPECT_DOUBLE_EQ(moved.velocityY, -0.25);
    const double speed = std::hypot(0.25, 0.25);
    EXPECT_DOUBLE_EQ(moved.acceleration, speed);

    // Stopped half a second later: the speed fell by all of it.
    const TuioObject still = sessions.Update({ObjectAt(0.5, 0.25)}, 3.5)[0];
    EXPECT_EQ(still.velocityX, 0.0);
    EXPECT_DOUBLE_EQ(still.acceleration, -speed / 0.5);

    // Two frames with one time stamp divide by nothing: the motion stays.
    const TuioObject same = sessions.Update({ObjectAt(0.6, 0.25)}, 3.5)[0];
    EXPECT_EQ(same.velocityX, 0.0);
    EXPECT_EQ(same.sessionId, first.sessionId);
}

}  // namespace
}  // namespace orvex
