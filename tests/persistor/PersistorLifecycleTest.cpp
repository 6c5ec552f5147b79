// Construction and the close hook on the form's window, the loaded notification with
// joAutoLoad, designing, owners that are no form, and errors on the way.
#include "persistor/Persistor.h"
#include "platform/core/ClassRegistry.h"

#include "platform/forms/Panel.h"
#include "tests/persistor/SampleForm.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

using test::TfrmProperties;

// Records, at each LoadAll, how often the owner's creation handler had run by then.
class TCountingPersistor : public TPersistor {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TPersistor::TPersistor;
    // The count is noted before the inherited load, so a load that throws is recorded too. The
    // cast is unchecked: this class may be placed only on a TfrmProperties.
    void LoadAll() override {
        Loads.push_back(static_cast<TfrmProperties*>(Owner())->CreateCount);
        TPersistor::LoadAll();
    }
    std::vector<int> Loads;
};
HALVIX_PUBLISHED(TCountingPersistor, TPersistor);

// The stored Left of 100 differs from the 291 of the form's description, so the position shows
// whether a load took place. The Options line is left for Form to add.
const char* const VaultBody = "    Storage = jsInternal\n    Path = 'p'\n"
                              "    WhichProperties.Strings = (\n      'TForm=Left')\n"
                              "    Vault.Strings = (\n      'p=.frmProperties.Left=100^N^K')\n";

class PersistorLifecycleTest : public test::PersistorFixture {
protected:
    // The class must be registered before a form is read, since the description creates the
    // persistor by its class name.
    PersistorLifecycleTest() { RegisterClasses({&TCountingPersistor::StaticClassInfo}); }

    TfrmProperties& Form(const std::string& options, const std::string& cls = "TPersistor") {
        TfrmProperties& form = MakeForm(std::string(VaultBody) + "    Options = " + options, cls);
        form.StoreOnClose = false;
        return form;
    }
    // Returns the vault entry in its stored form, with line breaks still written as ^N^K.
    static std::string Stored(TPersistor& persistor) { return persistor.Vault()->Values("p"); }
};

TEST_F(PersistorLifecycleTest, AutoLoadRunsOnceTheDescriptionIsReadAndBeforeTheCreationHandler) {
    TfrmProperties& form = Form("[joAutoLoad]", "TCountingPersistor");
    // The 0 is the automatic load, made before the creation handler ran. The 1 also appears for
    // the form without joAutoLoad below, so that load does not come from the option.
    EXPECT_EQ(static_cast<TCountingPersistor*>(form.Persistor1)->Loads, (std::vector<int>{0, 1}));
    EXPECT_EQ(form.Left(), 100);

    TfrmProperties& manual = Form("[]", "TCountingPersistor");
    EXPECT_EQ(static_cast<TCountingPersistor*>(manual.Persistor1)->Loads, (std::vector<int>{1}));
}

TEST_F(PersistorLifecycleTest, FirstCloseMessageStoresWithAutoStoreAndRemovesTheHook) {
    for (bool autoStore : {false, true}) {
        TfrmProperties& form = Form(autoStore ? "[joAutoStore]" : "[]");
        TPersistor& persistor = *form.Persistor1;
        // The hook is present with and without joAutoStore; the option decides only whether the
        // close message stores.
        ASSERT_TRUE(persistor.Hooked());
        form.Show();
        form.SetLeft(10);
        FScope.User.CloseBox(form);
        EXPECT_EQ(Stored(persistor),
                  autoStore ? ".frmProperties.Left=10^N^K" : ".frmProperties.Left=100^N^K");
        EXPECT_EQ(form.CloseCount, 1) << "the message reaches the form's own procedure";
        EXPECT_FALSE(persistor.Hooked());

        form.Show();
        // A new position makes a second store visible: the vault would then hold 20 instead of 10.
        form.SetLeft(20);
        FScope.User.CloseBox(form);
        EXPECT_EQ(form.CloseCount, 2);
        EXPECT_EQ(Stored(persistor), autoStore ? ".frmProperties.Left=10^N^K" : ".frmProperties.Left=100^N^K")
            << "a second close stores nothing by itself";
        EXPECT_TRUE(FScope.Reported.empty());
    }
}

// The hook watches for the window's close message, and Close called from code does not go through
// it. The hook thus stays in place for a later close by the user.
TEST_F(PersistorLifecycleTest, CloseByCodeNeitherStoresNorUnhooks) {
    TfrmProperties& form = Form("[joAutoStore]");
    form.SetLeft(10);
    form.Close();
    EXPECT_EQ(form.CloseCount, 1);
    EXPECT_EQ(Stored(*form.Persistor1), ".frmProperties.Left=100^N^K");
    EXPECT_TRUE(form.Persistor1->Hooked());
}

TEST_F(PersistorLifecycleTest, StoreErrorInTheHookKeepsTheHookAndStopsTheMessage) {
    // The folder no/dir does not exist, so creating the file fails inside the hook.
    TfrmProperties& form = MakeForm("    Storage = jsFile\n    Path = '" + FDir.File("no/dir/f.txt") +
                                    "'\n    WhichProperties.Strings = (\n      'TForm=Left')\n"
                                    "    Options = [joAutoStore]");
    form.StoreOnClose = false;
    form.Show();
    // The order in the hook matters: it stores first, and only then unhooks and passes the message
    // on. A failed store therefore leaves the form open and the hook ready for another attempt,
    // which succeeds once the path is changed.
    EXPECT_THROW(SendMessage(form.Handle(), WM_CLOSE, 0, 0), EFCreateError);
    EXPECT_TRUE(form.Persistor1->Hooked());
    EXPECT_EQ(form.CloseCount, 0);

    form.Persistor1->SetPath(FDir.File("f.txt"));
    SendMessage(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form.Persistor1->Hooked());
    EXPECT_EQ(testsupport::ReadFileBytes(FDir.File("f.txt")), ".frmProperties.Left=291\r\n");
}

TEST_F(PersistorLifecycleTest, PersistorMadeAtRunTimeHooksAtOnceButGetsNoLoadedNotification) {
    TForm form(nullptr);
    // Asking for the handle creates the window, so the procedure is noted before the persistor
    // replaces it.
    const WNDPROC designed = GetWindowLongA(form.Handle(), GWL_WNDPROC);
    auto* persistor = new TPersistor(&form);
    // The options are set after construction and no description is read, so joAutoLoad has no
    // occasion to act, while joAutoStore is looked at only when the close message arrives.
    persistor->SetOptions({joAutoLoad, joAutoStore});
    persistor->WhichProperties()->SetText("TForm=Left");
    EXPECT_NE(GetWindowLongA(form.Handle(), GWL_WNDPROC), designed);
    form.SetLeft(7);
    SendMessage(form.Handle(), WM_CLOSE, 0, 0);
    // No path was set, so the entry's name before the first equals sign is empty. The value begins
    // with two dots because the form's empty name stands between them.
    EXPECT_EQ(persistor->Vault()->Text(), "=..Left=7^N^K\r\n")
        << "an unnamed form gives an empty name segment";
    EXPECT_EQ(GetWindowLongA(form.Handle(), GWL_WNDPROC), designed);
}

TEST_F(PersistorLifecycleTest, DestroyedPersistorGivesTheWindowItsProcedureBack) {
    TForm form(nullptr);
    const HWND window = form.Handle();
    const WNDPROC designed = GetWindowLongA(window, GWL_WNDPROC);
    delete new TPersistor(&form);
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), designed);
    form.Show();
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(form.Visible()) << "the form handled its close message itself";

    // A hook installed over the persistor's now reaches a released procedure: an error,
    // never the destroyed object.
    auto* persistor = new TPersistor(&form);
    // This is the persistor's own procedure, noted so that the one installed above it can forward
    // to it.
    const WNDPROC below = GetWindowLongA(window, GWL_WNDPROC);
    // The lambda refers to local variables of this test, so it must be off the window before they
    // go out of scope.
    const WNDPROC above = MakeObjectInstance(
        [&](TMessage& m) { m.Result = CallWindowProcA(below, window, m.Msg, m.WParam, m.LParam); });
    SetWindowLongA(window, GWL_WNDPROC, above);
    delete persistor;
    // The persistor takes back the window procedure only if its own is still the current one;
    // otherwise it would cut off the hook installed later.
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), above);
    EXPECT_THROW(SendMessage(window, WM_CLOSE, 0, 0), EWindowError);
    // The designed procedure goes back before the instance is freed, or the window would be left
    // calling a released procedure, also while the form is being destroyed.
    SetWindowLongA(window, GWL_WNDPROC, designed);
    FreeObjectInstance(above);
}

TEST_F(PersistorLifecycleTest, DesignedPersistorNeitherHooksNorLoads) {
    TForm form(nullptr);
    // Designing has to be set first, because the persistor decides on hooking in its constructor.
    form.SetDesigning(true);
    auto* persistor = new TPersistor(&form);
    EXPECT_FALSE(persistor->Hooked());
    // Even asking for the handle would create the window, so this shows that the constructor did
    // not touch it.
    EXPECT_FALSE(form.HandleAllocated());
    persistor->SetStorage(jsFile);
    persistor->SetPath(FDir.File("missing"));
    persistor->SetOptions({joAutoLoad});
    persistor->Loaded(); // would fail reading the missing file if it loaded

    TPanel panel(nullptr);
    panel.SetDesigning(true);
    EXPECT_NO_THROW(delete new TPersistor(&panel)) << "the owner is not examined while designing";
}

TEST_F(PersistorLifecycleTest, OwnerMustBeAForm) {
    TPanel panel(nullptr);
    // The casts give both entries the same type, as the list needs. Having no owner is refused
    // with the same error as having the wrong one.
    for (TComponent* owner : {static_cast<TComponent*>(&panel), static_cast<TComponent*>(nullptr)}) {
        try {
            new TPersistor(owner);
            ADD_FAILURE() << "made without a form";
        } catch (const EInvalidCast& e) {
            EXPECT_STREQ(e.what(), "Invalid class typecast");
        }
    }
    // The constructor threw, so nobody holds a pointer to the object; it must not remain in the
    // panel's component list.
    EXPECT_EQ(panel.ComponentCount(), 0);
}

TEST_F(PersistorLifecycleTest, LoadErrorInTheLoadedNotificationStopsTheForm) {
    const std::string missing = FDir.File("missing.txt");
    // The error passes through the reading of the form, so the caller gets no half-loaded form.
    EXPECT_THROW(MakeForm("    Storage = jsFile\n    Path = '" + missing + "'\n    Options = [joAutoLoad]"),
                 EFOpenError);
}

TEST_F(PersistorLifecycleTest, ApplyingAnEmptyValueListChangesNothing) {
    TfrmProperties& form = LauncherForm();
    form.Persistor1->ValueList()->Clear();
    form.Persistor1->ApplyValues();
    EXPECT_EQ(form.BoundsRect(), (TBounds{291, 252, 519, 276}));
    EXPECT_EQ(form.memSearch->Lines()->Count(), 2);
}

TEST_F(PersistorLifecycleTest, ShowEditorOpensTheInstalledEditorModally) {
    TfrmProperties& form = LauncherForm();
    // The opener is shared by all persistors, so the previous one is kept here and put back at the
    // end. Leaving the lambda installed would leave a reference to a local string behind.
    const TPersistorEditorOpener none = TPersistor::SetEditorOpener(nullptr);
    EXPECT_THROW(form.Persistor1->ShowEditor("", 0), EPersistorError);

    std::string seen;
    TPersistor::SetEditorOpener([&](TPersistor& persistor, TWinControl* parent, TAlign align,
                                    const std::string& caption, uint8_t level) {
        // A null parent means modal, and alNone prints as 0. The level 255 is the largest a
        // uint8_t can hold, so it must arrive without being cut.
        seen = persistor.Name() + (parent ? " docked " : " modal ") + std::to_string(align) + " " + caption +
               " " + std::to_string(level);
    });
    form.Persistor1->ShowEditor("Values", 255);
    EXPECT_EQ(seen, "Persistor1 modal 0 Values 255");
    TPersistor::SetEditorOpener(none);
}

} // namespace
} // namespace halvix
