// Runs a suite of matcher tests once per choice of accelerators: the results must be the same
// whichever are on, so every case is checked on the plain path as well as the fast ones.
#pragma once

#include "strutils/MatchAccelerators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvix {

// The parameter is the mask of accelerators switched on while the test runs.
class AcceleratorModeTest : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override { SetMatchAccelerators(GetParam()); }
    void TearDown() override { SetMatchAccelerators(acAll); }
};

// All of them, none of them, and each one alone: an accelerator may lean on another one
// (the prefix scan on the prefix, the run scans on the set tables).
inline std::vector<unsigned> EveryAcceleratorMode() {
    std::vector<unsigned> modes = {acAll, 0};
    for (unsigned one = 1; one < acAll; one <<= 1) modes.push_back(one);
    return modes;
}

inline std::string AcceleratorModeName(const testing::TestParamInfo<unsigned>& info) {
    static const char* const names[] = {"SetTables",  "RunScans", "LeadBytes",  "Prefix",
                                        "VectorScan", "Required", "Possessive", "StarSkip"};
    if (info.param == acAll) return "All";
    if (info.param == 0) return "Plain";
    std::string name;
    for (int i = 0; i < 8; ++i)
        if (info.param & (1u << i)) name += names[i];
    return name + "Only";
}

} // namespace halvix
