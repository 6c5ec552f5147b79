// A process replacing a key's values in a loop is killed at random moments;
// after every kill the key holds the old set of values or the new one, never a mix.
#include "platform/registry/Registry.h"

#include "tests/support/core/KillAtRandom.h"
#include "tests/support/core/TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace halvix {
namespace {

const char* const Key = "SOFTWARE\\mervik\\Halvix\\TfrmProperties";

std::vector<TRegValue> MakeSet(const std::string& tag, int count) {
    std::vector<TRegValue> values;
    for (int i = 0; i < count; ++i)
        values.push_back({".frmProperties.v" + std::to_string(i * 7 % count) + tag, REG_SZ,
                          tag + std::string(10 + i * 13, static_cast<char>('a' + i % 26))});
    return values;
}

// The child: a fresh accessor for each replacement, as a store would make one,
// and one byte on the pipe after each. It never returns.
[[noreturn]] void ReplaceForever(const std::string& hive, const std::vector<TRegValue> sets[2], int pipe) {
    try {
        for (unsigned i = 1;; ++i) {
            TRegistry registry(hive);
            registry.SetRootKey(HKEY_LOCAL_MACHINE);
            if (!registry.OpenKey(Key, true)) ::_exit(3);
            registry.ReplaceValues(sets[i % 2]);
            if (::write(pipe, "x", 1) != 1) ::_exit(4);
        }
    } catch (const Exception&) {
        ::_exit(2);
    }
}

std::vector<TRegValue> StoredValues(const std::string& hive) {
    TRegistry registry(hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(registry.OpenKey(Key, false));
    return registry.ReadValues();
}

TEST(RegistryCrashTest, KilledWriterLeavesOldOrNewValues) {
    testsupport::TTempDir dir;
    const std::string hive = dir.File("hive.db");
    const std::vector<TRegValue> sets[2] = {MakeSet("old", 40), MakeSet("new", 23)};
    {
        TRegistry registry(hive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey(Key, true));
        registry.ReplaceValues(sets[0]);
    }
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    // A fixed number of kills, however fast the machine: the work is bounded by count.
    constexpr int killCount = 30;
    int kills = 0, seen[2] = {0, 0}, withLog = 0;
    while (kills < killCount) {
        ASSERT_NO_FATAL_FAILURE(testsupport::KillAtRandom(
            random, 4, 300000, [&](int pipe) { ReplaceForever(hive, sets, pipe); }));
        ++kills;
        if (std::filesystem::exists(hive + "-wal")) ++withLog;

        const std::vector<TRegValue> stored = StoredValues(hive);
        const bool isOld = stored == sets[0], isNew = stored == sets[1];
        ASSERT_TRUE(isOld || isNew) << "a mix of " << stored.size() << " values after kill " << kills;
        ++seen[isOld ? 0 : 1];
    }
    std::cout << kills << " kills, " << withLog << " with a log left; old " << seen[0] << ", new " << seen[1]
              << "\n";
}

} // namespace
} // namespace halvix
