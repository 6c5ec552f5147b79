// One running instance per user: the first start takes the lock and listens, a later
// start asks it to show its window, and the lock dies with its holder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "app/SingleInstance.h"
#include "platform/core/Exception.h"

namespace halvix {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() {
        char pattern[] = "/tmp/halvix-instance-XXXXXX";
        Root = mkdtemp(pattern);
        Dir = Root + "/run";
    }
    ~SingleInstanceTest() override { std::filesystem::remove_all(Root); }
    std::string Root, Dir;
};

TEST_F(SingleInstanceTest, LaterStartsAskTheFirstToShow) {
    auto first = std::make_unique<TSingleInstance>(Dir);
    ASSERT_TRUE(first->Acquire());
    EXPECT_GE(first->Handle(), 0);
    EXPECT_FALSE(first->TakeRequests());

    TSingleInstance second(Dir);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.AskToShow());
    EXPECT_TRUE(first->TakeRequests());
    EXPECT_FALSE(first->TakeRequests()) << "a request is taken once";

    first.reset(); // the first ends: its socket file stays behind, stale
    TSingleInstance third(Dir);
    EXPECT_FALSE(third.AskToShow()) << "nobody listens any more";
    EXPECT_TRUE(third.Acquire());
    TSingleInstance fourth(Dir);
    EXPECT_TRUE(fourth.AskToShow());
    EXPECT_TRUE(third.TakeRequests());
}

TEST_F(SingleInstanceTest, RefusesADirectoryOthersMayEnter) {
    ASSERT_EQ(mkdir(Dir.c_str(), 0755), 0);
    TSingleInstance instance(Dir);
    EXPECT_THROW(instance.Acquire(), Exception);
    std::filesystem::permissions(Dir, std::filesystem::perms::owner_all);
    EXPECT_TRUE(instance.Acquire());
}

} // namespace
} // namespace halvix
