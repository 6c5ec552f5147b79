// The update scope: a list leaves update mode on every way out of a batch of changes.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/StringList.h"
#include "platform/core/UpdateScope.h"

namespace halvix {
namespace {

// A list that refuses the line "boom", so that a batch fails halfway through.
class TRefusingList : public TStringList {
public:
    void Insert(int index, const std::string& s) override {
        if (s == "boom") throw std::runtime_error("refused");
        TStringList::Insert(index, s);
    }
};

// Counts the list's change reports.
struct TReports {
    explicit TReports(TStringList& list) {
        list.OnChanging = [this](TObject*) { ++Changing; };
        list.OnChange = [this](TObject*) { ++Changed; };
    }
    int Changing = 0;
    int Changed = 0;
};

TEST(UpdateScope, ABatchThatFailsHalfwayLeavesTheListOutOfUpdateMode) {
    struct Case {
        const char* Name;
        std::function<void(TRefusingList&)> Batch;
    };
    const Case cases[] = {
        {"SetText", [](TRefusingList& l) { l.SetText("a\nboom\nc"); }},
        {"AddStrings",
         [](TRefusingList& l) {
             TStringList source;
             source.SetText("a\nboom");
             l.AddStrings(source);
         }},
        {"Assign",
         [](TRefusingList& l) {
             TStringList source;
             source.SetText("a\nboom");
             l.Assign(&source);
         }},
        {"a scope of the caller",
         [](TRefusingList& l) {
             TUpdateScope update(l);
             l.Add("a");
             l.Add("boom");
         }},
    };
    for (const Case& c : cases) {
        TRefusingList list;
        list.Add("old");
        TReports reports(list);
        EXPECT_THROW(c.Batch(list), std::runtime_error) << c.Name;
        EXPECT_EQ(list.UpdateCount(), 0) << c.Name;
        // The batch reported its start and its end once each, failure or not.
        EXPECT_EQ(reports.Changing, 1) << c.Name;
        EXPECT_EQ(reports.Changed, 1) << c.Name;
        // And the list reports the next change at once, as a list out of update mode does.
        list.Add("next");
        EXPECT_EQ(reports.Changed, 2) << c.Name;
    }
}

TEST(UpdateScope, NestedScopesReportOnceWhenTheOuterEnds) {
    TStringList list;
    TReports reports(list);
    {
        TUpdateScope outer(list);
        list.Add("a");
        {
            TUpdateScope inner(list);
            list.Add("b");
            EXPECT_EQ(list.UpdateCount(), 2);
        }
        EXPECT_EQ(list.UpdateCount(), 1);
        EXPECT_EQ(reports.Changed, 0);
    }
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_EQ(reports.Changing, 1);
    EXPECT_EQ(reports.Changed, 1);
}

// A change handler that fails when the batch ends: on the ordinary way out its error
// reaches the caller; while the batch's own error unwinds, that error is the one caught.
TEST(UpdateScope, AFailingChangeReportGoesOnUnlessAnotherErrorIsUnwinding) {
    TStringList list;
    list.OnChange = [](TObject*) { throw std::logic_error("handler failed"); };
    const auto batch = [&list](const std::string& line, bool fail) {
        TUpdateScope update(list);
        list.Add(line);
        if (fail) throw std::runtime_error("batch failed");
    };
    EXPECT_THROW(batch("a", false), std::logic_error);
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_THROW(batch("b", true), std::runtime_error);
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_EQ(list.Text(), "a\r\nb\r\n");
}

} // namespace
} // namespace halvix
