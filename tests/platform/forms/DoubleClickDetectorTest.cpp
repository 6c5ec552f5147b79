// The timing that turns a StatusNotifier host's activations into clicks and double clicks,
// on a clock the test moves: presses within the interval pair up, a third quick press is
// a new first one, a late press starts over, and a clock that went back pairs nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/DoubleClickDetector.h"

namespace halvix {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

struct TCase {
    const char* Name;
    std::vector<int> PressesMs; // when each press comes, from the start of the case
    int IntervalMs;
    std::string Expected; // one letter per press: c a click, d the double click it ends
};

TEST(DoubleClickDetector, PressesPairWithinTheInterval) {
    const TCase cases[] = {
        {"one press", {0}, 400, "c"},
        {"two quick presses", {0, 120}, 400, "cd"},
        {"exactly at the interval", {0, 400}, 400, "cd"},
        {"one millisecond late", {0, 401}, 400, "cc"},
        {"three quick presses", {0, 100, 200}, 400, "cdc"},
        {"four quick presses", {0, 100, 200, 300}, 400, "cdcd"},
        {"late then quick", {0, 900, 1000}, 400, "ccd"},
        {"same instant", {50, 50}, 400, "cd"},
        {"clock went back", {500, 100}, 400, "cc"},
        {"no interval", {0, 0}, 0, "cc"},
    };
    for (const TCase& c : cases) {
        TimePoint now;
        TDoubleClickDetector detector([&] { return now; });
        std::string seen;
        for (int at : c.PressesMs) {
            now = TimePoint(std::chrono::milliseconds(at));
            seen += detector.Press(std::chrono::milliseconds(c.IntervalMs)) ? 'd' : 'c';
        }
        EXPECT_EQ(seen, c.Expected) << c.Name;
    }
}

TEST(DoubleClickDetector, SomethingElseInBetweenBreaksThePair) {
    TimePoint now;
    TDoubleClickDetector detector([&] { return now; });
    EXPECT_FALSE(detector.Press(400ms));
    now += 100ms;
    detector.Reset();
    EXPECT_FALSE(detector.Press(400ms));
    now += 100ms;
    EXPECT_TRUE(detector.Press(400ms));
}

} // namespace
} // namespace halvix
