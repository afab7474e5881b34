#include "base/CallWithin.h"

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace orvex {
namespace {

using namespace std::chrono_literals;

// Something the work owns; tells on which thread, and that, it was destroyed.
struct Owned {
    std::promise<std::thread::id> destroyedOn;
    ~Owned() { destroyedOn.set_value(std::this_thread::get_id()); }
};

TEST(CallWithinTest, AFinishedCallGivesItsResult) {
    EXPECT_EQ(CallWithin(10s, [] { return std::string("answer"); }), "answer");
}

// A service that never answers: the caller goes on after the limit, and what
// the work owns stays alive until the work returns, then goes on its thread.
TEST(CallWithinTest, AStuckCallIsLeftToFinishOnItsOwnThread) {
    std::promise<void> answer;
    auto owned = std::make_unique<Owned>();
    auto destroyed = owned->destroyedOn.get_future();
    std::shared_future<void> answered = answer.get_future().share();

    const auto result = CallWithin(20ms, [answered, owned = std::move(owned)] {
        answered.wait();
        return 1;
    });
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(destroyed.wait_for(0s), std::future_status::timeout) << "still owned by the work";

    answer.set_value();
    ASSERT_EQ(destroyed.wait_for(10s), std::future_status::ready);
    EXPECT_NE(destroyed.get(), std::this_thread::get_id());
}

TEST(CallWithinTest, APendingCallIsWaitedForUntilItsDeadline) {
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    PendingCall<int> call([answered] {
        answered.wait();
        return 7;
    });
    EXPECT_FALSE(call.WaitUntil(std::chrono::steady_clock::now()).has_value());
    answer.set_value();

    PendingCall<int> second([] { return 8; });
    EXPECT_EQ(second.WaitUntil(std::chrono::steady_clock::now() + 10s), 8);
}

}  // namespace
}  // namespace orvex
