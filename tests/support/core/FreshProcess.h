// Runs a check in a fresh process of the test program: the test is started again on its
// own, so that nothing an earlier test registered or installed is there. The check
// returns what went wrong, empty when everything holds; an exception counts as a fault.
// Call it from a TEST without a fixture: the fresh process runs the test's body up to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

namespace halvix::testsupport {

inline void ExpectInFreshProcess(const std::function<std::string()>& check) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string fault;
            try {
                fault = check();
            } catch (const std::exception& e) {
                fault = std::string("raised: ") + e.what();
            }
            std::fputs(fault.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(fault.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace halvix::testsupport
