// A process storing a form's values in a loop is killed at random moments; after every
// kill the registry key holds the old set of values or the new one, never a mix.
#include "persistor/Persistor.h"

#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/registry/Registry.h"
#include "tests/support/core/KillAtRandom.h"
#include "tests/support/core/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace halvix {
namespace {

const char* const Key = "SOFTWARE\\mervik\\Halvix\\TfrmCrash";
constexpr int MemoCount = 40;
constexpr int NewCount = 23; // the new set leaves the later memos empty, so it is smaller

// The values that a store of state `fresh` leaves, "name=data" each, in order.
std::vector<std::string> ExpectedSet(bool fresh) {
    std::vector<std::string> lines;
    for (int i = 0; i < (fresh ? NewCount : MemoCount); ++i)
        lines.push_back(".frmCrash.mem" + std::to_string(i) + ".Lines.Text=" + (fresh ? "new " : "old ") +
                        std::string(i * 11, 'x') + "^N^K");
    return lines;
}

// A form of memos with a persistor that stores them in the registry.
struct TCrashForm {
    TForm Form{nullptr};
    std::vector<TMemo*> Memos;
    TPersistor* Persistor;

    TCrashForm() {
        Form.SetName("frmCrash");
        for (int i = 0; i < MemoCount; ++i) {
            Memos.push_back(new TMemo(&Form));
            Memos.back()->SetName("mem" + std::to_string(i));
        }
        Persistor = new TPersistor(&Form);
        Persistor->SetStorage(jsRegistry);
        Persistor->SetPath("SOFTWARE\\mervik\\Halvix\\TfrmCrash");
        Persistor->WhichProperties()->SetText("TMemo=Lines");
    }
    void Fill(bool fresh) {
        for (int i = 0; i < MemoCount; ++i)
            Memos[i]->Lines()->SetText(i < NewCount || !fresh
                                           ? (fresh ? "new " : "old ") + std::string(i * 11, 'x')
                                           : std::string());
    }
};

// The child: stores the two states in turn, one byte on the pipe after each store.
[[noreturn]] void StoreForever(int pipe) {
    try {
        TCrashForm crash;
        for (unsigned i = 1;; ++i) {
            crash.Fill(i % 2 == 1);
            crash.Persistor->StoreAll();
            if (::write(pipe, "x", 1) != 1) ::_exit(4);
        }
    } catch (const Exception&) {
        ::_exit(2);
    }
}

std::vector<std::string> StoredValues(const std::string& hive) {
    TRegistry registry(hive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(registry.OpenKey(Key, false));
    std::vector<std::string> lines;
    for (const TRegValue& value : registry.ReadValues()) lines.push_back(value.Name + "=" + value.Data);
    return lines;
}

TEST(PersistorCrashTest, KilledStoreLeavesOldOrNewValues) {
    testsupport::TTempDir dir;
    const std::string hive = dir.File("hive.db");
    ::setenv("HALVIX_REGISTRY", hive.c_str(), 1);
    {
        TCrashForm crash;
        crash.Fill(false);
        crash.Persistor->StoreAll();
    }
    const std::vector<std::string> sets[2] = {ExpectedSet(false), ExpectedSet(true)};
    ASSERT_EQ(StoredValues(hive), sets[0]);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    int seen[2] = {0, 0};
    for (int kill = 1; kill <= 60; ++kill) {
        ASSERT_NO_FATAL_FAILURE(testsupport::KillAtRandom(random, 3, 400000, StoreForever));
        const std::vector<std::string> stored = StoredValues(hive);
        const bool isOld = stored == sets[0], isNew = stored == sets[1];
        ASSERT_TRUE(isOld || isNew) << "a mix of " << stored.size() << " values after kill " << kill;
        ++seen[isOld ? 0 : 1];
    }
    std::cout << "old " << seen[0] << ", new " << seen[1] << "\n";
    ::unsetenv("HALVIX_REGISTRY");
}

} // namespace
} // namespace halvix
