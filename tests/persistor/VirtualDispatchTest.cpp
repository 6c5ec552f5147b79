// A descendant that replaces an operation changes every use of it: the operations reach
// one another only through virtual calls.
#include "persistor/Persistor.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/PropAccess.h"
#include "platform/forms/Control.h"

#include <cctype>

#include "tests/persistor/SampleForm.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

using test::TfrmProperties;

// Replaces six operations: capital property text, an extra rule for every class, a store
// of its own, a record of every object walked and of every property written.
class TTracingPersistor : public TPersistor {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TPersistor::TPersistor;

    // Object names and the caption in a path are also read through here, so they turn to capitals
    // as well, while property names keep their case. The cast to unsigned char is needed because
    // toupper is undefined for negative values.
    void GetPropertyText(const TPropInfo* propInfo, TObject* instance, std::string& text) override {
        TPersistor::GetPropertyText(propInfo, instance, text);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    void GetPropertyNames(const TClassInfo& classInfo, std::string& names) override {
        TPersistor::GetPropertyNames(classInfo, names);
        // Adds Top at TForm alone. TfrmProperties still gets it, because collecting the names of
        // its ancestors comes back to this override.
        if (classInfo.Name() == "TForm") names += names.empty() ? "Top" : ",Top";
    }
    void SetPropertyText(const TPropInfo* propInfo, TObject* instance, const std::string& text) override {
        // Recorded before the inherited call, so the list shows each attempt in order.
        Written.push_back(propInfo->Name + "=" + text);
        TPersistor::SetPropertyText(propInfo, instance, text);
    }
    void TransferObject(const std::string& path, TObject* instance, bool collect) override {
        // The instance may be null, in which case there is no class name to record.
        if (instance) Walked.push_back(instance->ClassName());
        TPersistor::TransferObject(path, instance, collect);
    }
    // Ignores the path and storage. The form's name is in capitals because the lookups use the
    // name as GetPropertyText returns it.
    void ReadStore() override { ValueList()->SetText(".FRMPROPERTIES.Left=5\n.FRMPROPERTIES.Top=6"); }
    void WriteStore() override { Stored = ValueList()->Text(); }

    std::vector<std::string> Written, Walked;
    std::string Stored;
};
HALVIX_PUBLISHED(TTracingPersistor, TPersistor);

class VirtualDispatchTest : public test::PersistorFixture {
protected:
    // The base fixture has already registered the usual classes. This one must be added before a
    // description can name it.
    VirtualDispatchTest() { RegisterClasses({&TTracingPersistor::StaticClassInfo}); }

    TTracingPersistor& Tracing(const std::string& rules) {
        TfrmProperties& form =
            MakeForm("    Path = '<Formname>\\<Caption>'\n    WhichProperties.Strings = (\n" + rules +
                         ")\n    Options = [joAutoLoad]",
                     "TTracingPersistor");
        // The cast holds only because the description above creates Persistor1 as a
        // TTracingPersistor.
        return *static_cast<TTracingPersistor*>(form.Persistor1);
    }
};

TEST_F(VirtualDispatchTest, ReplacedOperationsChangeEveryUse) {
    // The names come to Left, Left, Caption and Top. The store has no line for Caption, so each
    // load writes just three properties.
    TTracingPersistor& persistor = Tracing("'TForm=Left,Left,Caption'");
    EXPECT_EQ(persistor.Written, (std::vector<std::string>{"Left=5", "Left=5", "Top=6",   // joAutoLoad
                                                           "Left=5", "Left=5", "Top=6"})) // FormCreate
        << "a property named twice is applied twice";
    EXPECT_EQ(FForm->BoundsRect(), (TBounds{5, 6, 519, 276}));

    // Drops the objects recorded by the two loads, so that only the walk of StoreAll is compared.
    persistor.Walked.clear();
    persistor.StoreAll();
    // Left is named twice but stored once, and Top is there through the added rule.
    EXPECT_EQ(
        persistor.Stored,
        ".FRMPROPERTIES.Left=5\r\n.FRMPROPERTIES.Caption=HALVIX - PROPERTIES\r\n.FRMPROPERTIES.Top=6\r\n");
    EXPECT_EQ(persistor.ExpandPath(), "FRMPROPERTIES\\HALVIX - PROPERTIES");
    // The form comes first, then its components in the order of the description, however deeply
    // they are nested, and the persistor itself last.
    EXPECT_EQ(persistor.Walked,
              (std::vector<std::string>{"TfrmProperties", "TPanel", "TButton", "TPageControl", "TTabSheet",
                                        "TImage", "TComboBox", "TTabSheet", "TMemo", "TPopupMenu",
                                        "TMenuItem", "TMenuItem", "TTracingPersistor"}))
        << "the form's components are walked through the replaced operation too";
}

// Changes the value list while applying: the lookups that follow see the change.
class TMeddlingPersistor : public TPersistor {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TPersistor::TPersistor;
    void SetPropertyText(const TPropInfo* propInfo, TObject* instance, const std::string& text) override {
        // Goes in at the front of the list, since a lookup takes the first line with a matching
        // name.
        if (propInfo->Name == "Left") ValueList()->Insert(0, ".frmProperties.Top=77");
        TPersistor::SetPropertyText(propInfo, instance, text);
    }
};
HALVIX_PUBLISHED(TMeddlingPersistor, TPersistor);

TEST_F(VirtualDispatchTest, ChangesToTheValueListDuringATransferAreSeen) {
    RegisterClasses({&TMeddlingPersistor::StaticClassInfo});
    TfrmProperties& form =
        MakeForm("    WhichProperties.Strings = (\n      'TForm=Left,Top')", "TMeddlingPersistor");
    TPersistor& persistor = *form.Persistor1;
    int reports = 0;
    persistor.ValueList()->OnChange = [&](TObject*) { ++reports; };
    persistor.ValueList()->SetText(".frmProperties.Left=5\n.frmProperties.Top=6");
    // Applying Left=5 puts Top=77 ahead of Top=6, so the lookup of Top that follows finds 77. Had
    // the values been looked up before the first was applied, Top would be 6.
    persistor.ApplyValues();
    EXPECT_EQ(form.BoundsRect(), (TBounds{5, 77, 519, 276}));

    // Drops the reports caused by filling the list and by the insertion during ApplyValues.
    reports = 0;
    persistor.CollectValues();
    EXPECT_EQ(reports, 3) << "the list's own handler is told of the clearing and of both lines";
    persistor.ValueList()->Clear();
    EXPECT_EQ(reports, 4) << "and stays in place after the transfer";
}

// Rewrites the rule of its own class's kin while applying: TabSheet1's Caption makes the
// tab sheets' rule choose Hint instead.
class TRuleChangingPersistor : public TPersistor {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TPersistor::TPersistor;
    void SetPropertyText(const TPropInfo* propInfo, TObject* instance, const std::string& text) override {
        TPersistor::SetPropertyText(propInfo, instance, text);
        // Replaces the whole rule, so "TTabSheet=Caption" becomes "TTabSheet=Hint" for each object
        // whose names are asked for later.
        if (propInfo->Name == "Caption") WhichProperties()->SetValues("TTabSheet", "Hint");
    }
};
HALVIX_PUBLISHED(TRuleChangingPersistor, TPersistor);

TEST_F(VirtualDispatchTest, ChangesToTheRulesDuringATransferAreSeen) {
    RegisterClasses({&TRuleChangingPersistor::StaticClassInfo});
    TfrmProperties& form =
        MakeForm("    WhichProperties.Strings = (\n      'TTabSheet=Caption')", "TRuleChangingPersistor");
    TPersistor& persistor = *form.Persistor1;
    persistor.ValueList()->SetText(".frmProperties.TabSheet1.Caption=One\n.frmProperties.TabSheet1.Hint=h1\n"
                                   ".frmProperties.TabSheet2.Caption=Two\n.frmProperties.TabSheet2.Hint=h2");
    // TabSheet1 has its names chosen while the rule still says Caption, so it gets "One" and its
    // Hint stays empty although h1 is in the list. By the time TabSheet2 is reached the rule says
    // Hint: it gets "h2" and keeps its caption. Names worked out once per class and reused would
    // give "Two" there.
    persistor.ApplyValues();
    auto* first = static_cast<TControl*>(form.FindComponent("TabSheet1"));
    auto* second = static_cast<TControl*>(form.FindComponent("TabSheet2"));
    EXPECT_EQ(GetStrProp(first, "Caption"), "One");
    EXPECT_EQ(first->Hint(), "");
    EXPECT_EQ(GetStrProp(second, "Caption"), "Customize") << "the rule as it is when the object is walked";
    EXPECT_EQ(second->Hint(), "h2");
}

} // namespace
} // namespace halvix
