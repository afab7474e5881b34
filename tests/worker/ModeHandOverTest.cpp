/*
 * Tests how each frame's tracked objects are handed to a mode's process callback and what the axis
 * panel shows. HandOverToMode carries a LastZ from frame to frame, so a test keeps one LastZ
 * across calls while a fresh Recorder captures only the current call's output.
 */
#include "tracking/ModeHandOver.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using Calls = std::vector<TrackedObject>;

// Stores each callback call as a TrackedObject of region, x, y, z so that the calls can be
// compared with expected lists.
struct Recorder {
    Calls calls;
    ProcessCall Callback() {
        return [this](int region, int x, int y, int z) { calls.push_back({region, x, y, z}); };
    }
};

TEST(HandOverToMode, TellsARegionOnceThatItHasEmptied) {
    struct Step {
        std::vector<TrackedObject> objects;
        Calls calls;
    };
    // Each step is one frame, with 2 regions and output on. Region 2 is seen in the second and
    // third steps, is reported once as emptied with z -1 in the fourth, and gets no report in the
    // fifth. In the last step, region 1 is reported as emptied after the frame's objects.
    const Step steps[] = {
        {{}, {}},  // empty since the start: nothing to say
        {{{2, 10, 20, 5}}, {{2, 10, 20, 5}}},
        {{{2, 11, 21, 0}}, {{2, 11, 21, 0}}},
        {{}, {{2, 0, 0, -1}}},
        {{}, {}},
        {{{1, 1, 2, 3}, {2, 4, 5, 6}}, {{1, 1, 2, 3}, {2, 4, 5, 6}}},
        {{{2, 4, 5, 6}}, {{2, 4, 5, 6}, {1, 0, 0, -1}}},
    };
    LastZ lastZ = FreshLastZ();
    int frame = 0;
    for (const Step& step : steps) {
        std::vector<TrackedObject> results = step.objects;
        Recorder recorder;
        HandOverToMode(results, 2, true, lastZ, recorder.Callback());
        EXPECT_EQ(recorder.calls, step.calls) << "frame " << frame;
        ++frame;
    }
}

TEST(HandOverToMode, AppendsTheEmptyRegionsInIncreasingOrder) {
    std::vector<TrackedObject> results{{3, 1, 1, 7}, {3, 2, 2, 8}};
    LastZ lastZ = FreshLastZ();
    Recorder recorder;
    HandOverToMode(results, 4, true, lastZ, recorder.Callback());
    // Regions 1, 2 and 4 had no object, so they are appended as {region, 0, 0, -1}. The callback
    // still sees only the two objects, and lastZ[3] keeps the later z, 8.
    EXPECT_EQ(results,
              Calls({{3, 1, 1, 7}, {3, 2, 2, 8}, {1, 0, 0, -1}, {2, 0, 0, -1}, {4, 0, 0, -1}}));
    EXPECT_EQ(recorder.calls, Calls({{3, 1, 1, 7}, {3, 2, 2, 8}}));
    EXPECT_EQ(lastZ[3], 8);
    EXPECT_EQ(lastZ[1], -1);
}

TEST(HandOverToMode, WithoutOutputReportsEveryObjectsRegionAsEmpty) {
    LastZ lastZ = FreshLastZ();
    // Region 1 starts out occupied with z 9; with output off, this entry must stay unchanged.
    lastZ[1] = 9;
    const LastZ before = lastZ;
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<TrackedObject> results{{2, 5, 6, 7}};
        Recorder recorder;
        HandOverToMode(results, 4, false, lastZ, recorder.Callback());
        // Region 2 is reported as emptied on every frame, even though it holds an object.
        EXPECT_EQ(recorder.calls, Calls({{2, 0, 0, -1}}));
        EXPECT_EQ(results, Calls({{2, 5, 6, 7}}));  // no empty regions appended
        EXPECT_EQ(lastZ, before);
    }
    // Back on: region 1 still counts as occupied, region 2 was never reported.
    std::vector<TrackedObject> none;
    Recorder recorder;
    HandOverToMode(none, 4, true, lastZ, recorder.Callback());
    EXPECT_EQ(recorder.calls, Calls({{1, 0, 0, -1}}));
}

TEST(AxisPanelValues, ShowsTheSingleObjectOrTheObjectCount) {
    struct Case {
        std::vector<TrackedObject> results;
        int objectCount;
        int accepted;
        AxisValues shown;
    };
    // With one object, the accepted object's x, y and z are shown. With four, x and y are 0 and z
    // is the accepted count, 2. When none is accepted, the panel shows {0, 0, -1}.
    const Case cases[] = {
        {{{1, 5, 6, 7}}, 1, 1, {5, 6, 7}},
        {{}, 1, 0, {0, 0, -1}},
        {{{1, 0, 0, -1}}, 1, 0, {0, 0, -1}},
        {{{1, 5, 6, 7}, {3, 8, 9, 10}, {2, 0, 0, -1}, {4, 0, 0, -1}}, 4, 2, {0, 0, 2}},
        {{{1, 0, 0, -1}, {2, 0, 0, -1}}, 4, 0, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        const AxisValues shown = AxisPanelValues(c.results, c.objectCount, c.accepted);
        EXPECT_EQ(shown, c.shown) << "objects " << c.objectCount << " accepted " << c.accepted
                                  << ": got " << shown.x << "," << shown.y << "," << shown.z;
    }
}

}  // namespace
}  // namespace orvex
