// The persistor editor dialog, driven headless through the modal driver: its geometry in
// the registry, the access levels, the presets, the four transfer buttons against each
// store, bad values in its key, docking, and two editors at once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "persistor/Persistor.h"
#include "persistor/PersistorEditorClasses.h"
#include "persistor/frmuPersistor.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StaticText.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryException.h"
#include "platform/widgetset/headless/HeadlessPeers.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "protector/Protector.h"
#include "tests/support/PrivateHive.h"

namespace halvix {
namespace {

// Opens the persistor editor on a small host form and compares what the dialog shows, stores and
// hands back. Show installs a script as the modal driver and calls ShowEditor, so the script runs
// while the dialog is up, and the expectations after Show see the state left by its closing. The
// dialog's key, the edited persistor and the host's panel live on between the openings of one
// test; tests that loop over cases therefore reset what the last pass left, and tests of restoring
// depend on it.
const std::string DialogKey = "\\Software\\Ravoc\\Corvane\\frmPersistor";
const std::string HostKey = "\\Software\\Halvix\\Tests\\Host";

// The values of a key as "name=data" lines in their order, or "no key".
std::string KeyDump(const std::string& key) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // Opened read-only so that looking does not create the key: a missing key gives "no key", an
    // existing key without values gives an empty string, and the tests tell the two apart.
    if (!registry.OpenKeyReadOnly(key)) return "no key";
    std::string dump;
    // The type is written out for anything but REG_SZ, so a plain "Left=266" in an expectation
    // also proves that the figure was stored as text.
    for (const TRegValue& v : registry.ReadValues())
        dump += v.Name + (v.DataType == REG_SZ ? "=" : "=(type " + std::to_string(v.DataType) + ")") +
                v.Data + "\n";
    return dump;
}

void PutValue(const std::string& key, const TRegValue& value) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(key, true));
    registry.WriteValue(value);
}

// Gives left, top, width, height, then the rules memo's height, as in "266,94,493,400 rules 133".
// The registry holds height before width, so the two orders differ in the expectations.
std::string Geometry(const TfrmPersistor& d) {
    return std::to_string(d.Left()) + "," + std::to_string(d.Top()) + "," + std::to_string(d.Width()) + "," +
           std::to_string(d.Height()) + " rules " + std::to_string(d.memWhichProperties->Height());
}

class EditorTest : public testing::Test {
protected:
    // The members are built before this body, so the controls are created under the headless
    // widget set and the private hive. The host belongs to Application and the other two
    // components to the host, so the fixture deletes none of them.
    EditorTest() {
        RegisterPersistorEditor();
        FHost = new TForm(Application);
        FHost->SetName("Host");
        FBox = new TPanel(FHost);
        FBox->SetName("pnlBox");
        FBox->SetParent(FHost);
        FBox->SetLeft(7);
        FEdited = new TPersistor(FHost);
        FEdited->SetName("Persistor1");
        FEdited->WhichProperties()->SetText("TControl=Left");
        FEdited->SetStorage(jsRegistry);
        FEdited->SetPath(HostKey);
    }

    // Opens the editor modally at the level; Script plays the user and must close it.
    void Show(uint8_t level, std::function<void(TfrmPersistor&)> script, const std::string& caption = "") {
        // The script is captured by value, and the driver stays installed after Show returns,
        // still holding references to the test's locals; a later modal form needs its own driver.
        // The reference cast throws std::bad_cast if some other form is run modally.
        FScope.WidgetSet.ModalDriver = [script](TCustomForm& form) {
            script(dynamic_cast<TfrmPersistor&>(form));
        };
        // Returns when the script has closed the dialog. An exception from opening or closing
        // passes through to the test.
        FEdited->ShowEditor(caption, level);
    }

    testsupport::PrivateHive FHive;
    THeadlessScope FScope;
    THeadlessUser& FUser = FScope.User;
    TForm* FHost;
    TPanel* FBox;
    TPersistor* FEdited;
};

TEST_F(EditorTest, FirstOpeningKeepsTheDesignAndCreatesTheKeyEmpty) {
    std::string seen, keyWhileOpen;
    Show(1, [&](TfrmPersistor& d) {
        seen = d.Name() + " " + d.Caption() + " " + Geometry(d);
        // Read while the dialog is up: opening has created the key but written nothing. The five
        // values appear on closing, and Cancel writes them as well.
        keyWhileOpen = KeyDump(DialogKey);
        FUser.Click(*d.btnCancel);
    });
    EXPECT_EQ(seen, "frmPersistor Persistor 266,94,493,400 rules 133");
    EXPECT_EQ(keyWhileOpen, "");
    EXPECT_EQ(KeyDump(DialogKey), "Left=266\nTop=94\nHeight=400\nWidth=493\nmemWhichProperties.Height=133\n");
}

TEST_F(EditorTest, DescribedComponentsInOrder) {
    std::vector<std::string> names;
    std::string cursor, bold, cancel;
    Show(1, [&](TfrmPersistor& d) {
        for (int i = 0; i < d.ComponentCount(); ++i) names.push_back(d.Components(i)->Name());
        EXPECT_EQ(d.Splitter1->Cursor(), crVSplit);
        EXPECT_TRUE(d.StaticText2->Font()->Style().Contains(fsBold));
        EXPECT_TRUE(d.StaticText1->Font()->Style().Contains(fsBold));
        EXPECT_EQ(d.btnCancel->ModalResult(), mrCancel);
        EXPECT_EQ(d.btnOk->ModalResult(), mrOk);
        FUser.CloseBox(d);
    });
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Splitter1", "Panel1",  "Label1",        "StaticText2",        "btnCancel",
                         "btnOk",     "cmbUse",  "memPropValues", "memWhichProperties", "Panel3",
                         "Image1",    "Image2",  "Image3",        "StaticText1",        "btnFromForm",
                         "btnApply",  "btnLoad", "btnSave",       "Persistor1",         "Protector1"}));
}

// 493 x 400 in a sizeable frame: a 485 x 373 client area. At level 0 the rules half is
// laid out hidden; rising to level 1 puts it back at its designed place.
TEST_F(EditorTest, ShownControlsStandAtTheirDesignedFigures) {
    // Each figure is left, top, width, height within the parent. The five rows fill the client
    // height: 50 + 133 + 5 + 68 + 117 = 373, with memPropValues taking what the others leave.
    const std::pair<const char*, TBounds> figures[] = {
        {"Panel1", {0, 0, 485, 50}},
        {"memWhichProperties", {0, 50, 485, 133}},
        {"Splitter1", {0, 183, 485, 5}},
        {"Panel3", {0, 188, 485, 68}},
        {"memPropValues", {0, 256, 485, 117}},
        {"StaticText1", {1, 1, 483, 17}},
        {"btnOk", {5, 20, 60, 25}},
        {"cmbUse", {164, 22, 145, 21}},
    };
    for (uint8_t level : {1, 0}) {
        SCOPED_TRACE(int(level));
        Show(level, [&](TfrmPersistor& d) {
            // Changes nothing in the first pass; in the second it raises an open dialog from level
            // 0. That pass also opens on the geometry the first one saved, which equals the
            // designed figures.
            d.Protector1->SetAccessLevel(1);
            for (const auto& [name, bounds] : figures)
                EXPECT_EQ(dynamic_cast<TControl&>(*d.FindComponent(name)).BoundsRect(), bounds) << name;
            EXPECT_EQ(d.BoundsRect(), (TBounds{266, 94, 493, 400}));
            FUser.CloseBox(d);
        });
    }
}

TEST_F(EditorTest, DraggingTheSplitterResizesTheRulesMemo) {
    Show(1, [&](TfrmPersistor& d) {
        // The rules memo grows from 133 to 173, Panel3 moves from 188 to 228, and memPropValues
        // starts at 296 instead of 256 with 77 left of its 117, so the bottom edge stays at 373.
        FUser.DragSplitter(*d.Splitter1, 40);
        EXPECT_EQ(d.memWhichProperties->Height(), 173);
        EXPECT_EQ(d.Panel3->Top(), 228);
        EXPECT_EQ(d.memPropValues->BoundsRect(), (TBounds{0, 296, 485, 77}));
        FUser.CloseBox(d);
    });
}

// The dialog's buttons give their results; the opener does not use them.
TEST_F(EditorTest, TheButtonsAndTheCloseBoxGiveTheirModalResults) {
    struct TCase {
        const char* Way;
        uint8_t Level;
        TModalResult Result;
    } cases[] = {
        {"Ok", 1, mrOk}, {"Cancel", 1, mrCancel}, {"close box", 1, mrCancel}, {"close box", 0, mrCancel}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Way) + " at level " + std::to_string(c.Level));
        // Built directly so that the result of ShowModal can be read; the test then has to set the
        // persistor and the level itself, and to delete the form, which closing only hides.
        auto* d = new TfrmPersistor(Application);
        d->EditedPersistor = FEdited;
        d->Protector1->SetAccessLevel(c.Level);
        FScope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
            ASSERT_EQ(&form, d);
            EXPECT_TRUE(d->PeerAs<THeadlessFormPeer>()->Modal);
            std::string way = c.Way;
            if (way == "Ok") FUser.Click(*d->btnOk);
            if (way == "Cancel") FUser.Click(*d->btnCancel);
            if (way == "close box") FUser.CloseBox(*d);
        };
        EXPECT_EQ(d->ShowModal(), c.Result);
        EXPECT_FALSE(d->Visible());
        delete d;
    }
}

// Moving, resizing and dragging the splitter are kept by every way of closing, and the
// next opening restores them; at level 0 the hidden rules memo keeps its height too.
TEST_F(EditorTest, GeometryIsSavedByEveryCloseAndRestored) {
    struct TCase {
        const char* Way;
        uint8_t Level;
    };
    for (TCase c : {TCase{"Ok", 1}, TCase{"Cancel", 1}, TCase{"close box", 1}, TCase{"close box", 0}}) {
        SCOPED_TRACE(std::string(c.Way) + " at level " + std::to_string(c.Level));
        // Removes the figures saved by the previous case, so that each one starts from the
        // designed place with only the rules height stored.
        TRegistry().DeleteKey(DialogKey);
        // 150 differs from the designed 133, so finding 150 again at level 0 shows that the stored
        // height was kept and not reset to the design. At level 1 the drag makes it 150 + 40 =
        // 190.
        PutValue(DialogKey, {"memWhichProperties.Height", REG_SZ, "150"});
        Show(c.Level, [&](TfrmPersistor& d) {
            FUser.Move(d, 10, 20);
            FUser.Resize(d, 600, 450);
            if (c.Level > 0) FUser.DragSplitter(*d.Splitter1, 40);
            std::string way = c.Way;
            if (way == "Ok") FUser.Click(*d.btnOk);
            if (way == "Cancel") FUser.Click(*d.btnCancel);
            if (way == "close box") FUser.CloseBox(d);
        });
        const char* rules = c.Level > 0 ? "190" : "150";
        // The rules height stands first because it was in the key before the dialog saved; its
        // data is replaced in place, and the other four values are added behind it in the order of
        // saving.
        EXPECT_EQ(KeyDump(DialogKey), std::string("memWhichProperties.Height=") + rules +
                                          "\nLeft=10\nTop=20\nHeight=450\nWidth=600\n");
        std::string restored;
        Show(c.Level, [&](TfrmPersistor& d) {
            restored = Geometry(d);
            FUser.CloseBox(d);
        });
        EXPECT_EQ(restored, std::string("10,20,600,450 rules ") + rules);
    }
}

// The controls showing, in component order; each of them must be on the screen too.
std::string Visibility(TfrmPersistor& d) {
    std::string shown;
    for (int i = 0; i < d.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(d.Components(i));
        if (!control || !control->Showing()) continue;
        // Showing is the control's own view and OnScreen the peer's; a difference between them is
        // recorded as a failure without ending the walk.
        EXPECT_TRUE(HeadlessState(control->Peer())->OnScreen()) << control->Name();
        shown += std::string(shown.empty() ? "" : " ") + control->Name();
    }
    return shown;
}

TEST_F(EditorTest, RuleEditingIsShownFromLevelOne) {
    const std::string everything =
        "Splitter1 Panel1 Label1 StaticText2 btnCancel btnOk cmbUse memPropValues "
        "memWhichProperties Panel3 Image1 Image2 Image3 StaticText1 btnFromForm btnApply "
        "btnLoad btnSave";
    // At level 0 Panel1 with its buttons and combo box is gone, and so is the rules memo. 255 is
    // the largest level a uint8_t can hold, and it shows the same controls as 1.
    const std::pair<uint8_t, std::string> cases[] = {
        {0, "Splitter1 memPropValues Panel3 Image1 Image2 Image3 StaticText1 btnFromForm btnApply btnLoad "
            "btnSave"},
        {1, everything},
        {255, everything}};
    for (const auto& [levelCase, expected] : cases) {
        const uint8_t level = levelCase; // lambdas capture a copy, not the binding
        SCOPED_TRACE(level);
        std::string shown;
        Show(level, [&](TfrmPersistor& d) {
            shown = Visibility(d);
            if (level == 0) {
                EXPECT_THROW(FUser.Click(*d.btnOk), EHeadlessError);
                FUser.Click(*d.btnFromForm); // the value half works without the rules half
                // The rule is still TControl=Left, which is wide enough to collect other controls
                // too, so the box's line is searched for instead of comparing the whole text.
                EXPECT_NE(d.memPropValues->Lines()->Text().find(".Host.pnlBox.Left=7"), std::string::npos);
            }
            FUser.CloseBox(d);
        });
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(EditorTest, PresetsFillOnlyTheRulesMemo) {
    const std::pair<int, const char*> cases[] = {
        {0, "TMenuItem=Visible,Enabled\r\nTWinControl=Visible,Enabled\r\n"},
        {1, "TComponent=Caption,Hint\r\n"},
        {2, "TObject=Text\r\nMemo=Lines\r\n"},
        {3, "TComponent=Left,Top,Width,Height\r\nTForm=WindowState\r\n"}};
    for (const auto& [indexCase, rules] : cases) {
        const int index = indexCase; // lambdas capture a copy, not the binding
        SCOPED_TRACE(index);
        std::string items, memo;
        Show(1, [&](TfrmPersistor& d) {
            items = d.cmbUse->Items()->Text() + "[" + std::to_string(d.cmbUse->ItemIndex()) + "]" +
                    d.cmbUse->Text();
            FUser.Choose(*d.cmbUse, index);
            memo = d.memWhichProperties->Lines()->Text();
            EXPECT_EQ(HeadlessState(d.memWhichProperties->Peer())->Text, memo);
            EXPECT_EQ(d.cmbUse->Text(), d.cmbUse->Items()->Strings(index));
            FUser.Click(*d.btnCancel);
        });
        EXPECT_EQ(items, "Configuration\r\nGlobalization\r\nSettings\r\nDimensions\r\n[-1]");
        EXPECT_EQ(memo, rules);
        EXPECT_EQ(FEdited->WhichProperties()->Text(), "TControl=Left\r\n");
    }
    // Typed text selects no preset and empties the memo; "Ok" hands the memo to the persistor.
    Show(1, [&](TfrmPersistor& d) {
        FUser.Choose(*d.cmbUse, 2);
        FUser.Type(*d.cmbUse, "x");
        EXPECT_EQ(d.memWhichProperties->Lines()->Text(), "");
        // The same preset as before the typing: choosing it again has to refill the memo that the
        // typed text emptied.
        FUser.Choose(*d.cmbUse, 2);
        FUser.Click(*d.btnOk);
    });
    EXPECT_EQ(FEdited->WhichProperties()->Text(), "TObject=Text\r\nMemo=Lines\r\n");
}

// Each store: collect, store, change and apply, load back (shown, not applied), apply it,
// and close with Cancel, which undoes nothing.
TEST_F(EditorTest, TransferButtonsWorkWithEveryStore) {
    const TPersistorStorage stores[] = {jsInternal, jsRegistry, jsFile};
    for (TPersistorStorage store : stores) {
        SCOPED_TRACE(store);
        FEdited->SetStorage(store);
        FEdited->SetPath(store == jsFile ? FHive.Dir.File("host.txt") : HostKey);
        FBox->SetLeft(7);
        std::string collected, loaded;
        int leftAfterEdit = 0, leftAfterLoad = 0;
        Show(1, [&](TfrmPersistor& d) {
            // Narrower than the persistor's TControl=Left, so the single collected line proves
            // that the memo's rules were used, not those set by the fixture.
            FUser.Paste(*d.memWhichProperties, "TPanel=Left");
            FUser.Paste(*d.memPropValues, "stale");
            FUser.Click(*d.btnFromForm);
            collected = d.memPropValues->Lines()->Text();
            FUser.Click(*d.btnSave);
            // 30 differs from the stored 7, so the next steps can tell applying from loading:
            // Apply moves the box to 30, Load brings the 7 back into the memo while the box stays
            // at 30, and the second Apply moves it to 7.
            FUser.Paste(*d.memPropValues, ".Host.pnlBox.Left=30");
            FUser.Click(*d.btnApply);
            leftAfterEdit = FBox->Left();
            FUser.Click(*d.btnLoad);
            loaded = d.memPropValues->Lines()->Text();
            leftAfterLoad = FBox->Left();
            FUser.Click(*d.btnApply);
            FUser.Paste(*d.memPropValues, ".Host.pnlBox.Left=99");
            FUser.Click(*d.btnSave);
            FUser.Click(*d.btnCancel);
        });
        EXPECT_EQ(collected, ".Host.pnlBox.Left=7\r\n");
        EXPECT_EQ(leftAfterEdit, 30);
        EXPECT_EQ(loaded, ".Host.pnlBox.Left=7\r\n");
        EXPECT_EQ(leftAfterLoad, 30);
        EXPECT_EQ(FBox->Left(), 7);
        // Ok was not clicked, so the rules reached the persistor through the transfer buttons, and
        // Cancel does not take them back.
        EXPECT_EQ(FEdited->WhichProperties()->Text(), "TPanel=Left\r\n");
        FEdited->ReadStore();
        EXPECT_EQ(FEdited->ValueList()->Text(), ".Host.pnlBox.Left=99\r\n") << "the last store stays";
        // Without this the next pass would start with TPanel=Left already set, and its check of
        // the rules would prove nothing.
        FEdited->WhichProperties()->SetText("TControl=Left");
    }
}

TEST_F(EditorTest, RulesTypedAndClosedOtherwiseAreDropped) {
    Show(1, [&](TfrmPersistor& d) {
        FUser.Paste(*d.memWhichProperties, "TForm=Caption");
        FUser.CloseBox(d);
    });
    EXPECT_EQ(FEdited->WhichProperties()->Text(), "TControl=Left\r\n");
}

TEST_F(EditorTest, AStoredGeometryTextThatIsNoIntegerIsReported) {
    PutValue(DialogKey, {"Left", REG_SZ, "12"});
    PutValue(DialogKey, {"Top", REG_SZ, "1x"});
    PutValue(DialogKey, {"Height", REG_SZ, "300"});
    std::string seen;
    Show(1, [&](TfrmPersistor& d) {
        seen = Geometry(d);
        FUser.CloseBox(d);
    });
    // Left 12 is taken, then the bad Top ends the reading: Top keeps 94, and the valid Height 300
    // after it is not used, so 400 stays. The dialog opens all the same, and the error is reported
    // instead of thrown to the caller.
    EXPECT_EQ(seen, "12,94,493,400 rules 133");
    EXPECT_EQ(FScope.Reported, std::vector<std::string>{"'1x' is not a valid integer value"});
}

// Stored figures that no desktop could show keep the dialog on the desktop (1024 x 768
// here) and its rules memo inside it; zero or less keeps the designed figure.
TEST_F(EditorTest, StoredGeometryIsBoundToTheDesktop) {
    // Some 48 pixels stay on the desktop: Left is bound to 1024 - 48 = 976 or 48 - 493 = -445, and
    // Top to 0 or 768 - 48 = 720. Rules of 99999 are cut to the client height, 768 - 27 = 741. The
    // third case lies within the bounds and passes unchanged, except for the negative rules
    // height.
    struct TCase {
        const char *Left, *Top, *Height, *Width, *Rules;
        // In Geometry's order, width before height, unlike the fields above.
        const char* Seen;
    } cases[] = {
        {"2147483647", "-2147483648", "30000", "30000", "99999", "976,0,1024,768 rules 741"},
        {"-2147483648", "2147483647", "0", "-5", "0", "-445,720,493,400 rules 133"},
        {"100", "50", "200", "300", "-2147483648", "100,50,300,200 rules 133"},
    };
    for (const TCase& c : cases) {
        PutValue(DialogKey, {"Left", REG_SZ, c.Left});
        PutValue(DialogKey, {"Top", REG_SZ, c.Top});
        PutValue(DialogKey, {"Height", REG_SZ, c.Height});
        PutValue(DialogKey, {"Width", REG_SZ, c.Width});
        PutValue(DialogKey, {"memWhichProperties.Height", REG_SZ, c.Rules});
        std::string seen;
        Show(1, [&](TfrmPersistor& d) {
            seen = Geometry(d);
            FUser.CloseBox(d);
        });
        EXPECT_EQ(seen, c.Seen) << c.Width;
    }
    EXPECT_TRUE(FScope.Reported.empty());
}

TEST_F(EditorTest, AValueThatIsNotTextStopsTheDialog) {
    PutValue(DialogKey, {"Left", REG_DWORD, std::string("\x0A\0\0\0", 4)});
    int forms = Application->ComponentCount();
    // Show is not used, as its driver would run a script; this one fails the test if the dialog
    // gets as far as being shown.
    FScope.WidgetSet.ModalDriver = [](TCustomForm&) { FAIL() << "the dialog was shown"; };
    try {
        FEdited->ShowEditor("", 1);
        FAIL() << "the editor opened";
    } catch (const ERegistryException& e) {
        // A value of the wrong type is thrown to the caller, whereas text that is no integer is
        // reported and the dialog opens.
        EXPECT_STREQ(e.what(), "Invalid data type for 'Left'");
    }
    EXPECT_EQ(Application->ComponentCount(), forms);
}

TEST_F(EditorTest, SavingToAHiveThatCannotBeWrittenFailsToTheCaller) {
    TRegistry().CreateKey("\\Elsewhere");
    ASSERT_EQ(::chmod(FHive.FileName.c_str(), 0444), 0);
    int forms = Application->ComponentCount();
    std::string seen;
    try {
        Show(1, [&](TfrmPersistor& d) {
            seen = Geometry(d);
            FUser.Click(*d.btnOk);
        });
        FAIL() << "the close succeeded";
    } catch (const ERegistryException& e) {
        // Left is named because it is the first value saved. Opening went through with the
        // designed figures; the failure comes on closing.
        EXPECT_STREQ(e.what(), "Failed to set data for 'Left'");
    }
    EXPECT_EQ(seen, "266,94,493,400 rules 133");
    EXPECT_EQ(Application->ComponentCount(), forms) << "the dialog is released";
}

TEST_F(EditorTest, ACaptionReplacesTheTitleOnly) {
    std::string seen;
    Show(
        1,
        [&](TfrmPersistor& d) {
            seen = d.Name() + " " + d.Caption();
            FUser.CloseBox(d);
        },
        "Rules of Host");
    EXPECT_EQ(seen, "frmPersistor Rules of Host");
    // The key follows the dialog's name, not its caption, so a caption does not separate one
    // dialog's geometry from another's.
    EXPECT_NE(KeyDump(DialogKey), "no key");
}

// A docked editor lives on in its parent; a second editor, modal, gets its own name and key.
TEST_F(EditorTest, DockedAndModalEditorsLiveSideBySide) {
    FHost->SetBounds(0, 0, 608, 527); // client 600 x 500
    auto* dock = new TPanel(FHost);
    dock->SetBevelOuter(bvNone);
    dock->SetAlign(alClient);
    dock->SetParent(FHost);
    FEdited->OpenEditor(dock, alClient, "", 1);
    auto* docked = dynamic_cast<TfrmPersistor*>(dock->Controls(0));
    ASSERT_NE(docked, nullptr);
    EXPECT_EQ(docked->Name(), "frmPersistor");
    EXPECT_EQ(docked->BorderStyle(), bsNone);
    EXPECT_EQ(docked->Align(), alClient);
    EXPECT_FALSE(docked->FormState().Contains(fsModal));
    EXPECT_EQ(docked->BoundsRect(), (TBounds{0, 0, 600, 500}));
    // The rows above keep their designed heights, 256 in all, so the memo gets 500 - 256 = 244.
    EXPECT_EQ(docked->memPropValues->BoundsRect(), (TBounds{0, 256, 600, 244}));

    std::string second;
    Show(1, [&](TfrmPersistor& d) {
        second = d.Name();
        FUser.Move(d, 5, 6);
        FUser.Click(*d.btnOk);
    });
    // The docked editor still holds the plain name, so the second gets "_1", and its key gets the
    // same ending.
    EXPECT_EQ(second, "frmPersistor_1");
    EXPECT_EQ(KeyDump(DialogKey + "_1"),
              "Left=5\nTop=6\nHeight=400\nWidth=493\nmemWhichProperties.Height=133\n");
    // The docked editor has not closed, so its key exists but holds no figures, and the second
    // editor's move did not reach it.
    EXPECT_EQ(KeyDump(DialogKey), "");

    // "Ok" in the docked editor copies the rules and closes the modal host around it.
    FScope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
        EXPECT_EQ(&form, FHost);
        auto* peer = docked->PeerAs<THeadlessFormPeer>();
        ASSERT_NE(peer, nullptr);
        // The host runs modally, not the editor, yet the editor's mrOk becomes the result of the
        // host's ShowModal.
        EXPECT_FALSE(peer->Modal);
        EXPECT_EQ(peer->BorderStyle, bsNone);
        FUser.Paste(*docked->memWhichProperties, "TForm=Left");
        FUser.Click(*docked->btnOk);
    };
    EXPECT_EQ(FHost->ShowModal(), mrOk);
    EXPECT_EQ(FEdited->WhichProperties()->Text(), "TForm=Left\r\n");
    EXPECT_EQ(dock->ControlCount(), 1) << "the docked editor stays";
    EXPECT_TRUE(docked->Visible());
    EXPECT_EQ(docked->Parent(), dock);

    // With the docked editor gone, its name is free for the next one.
    delete docked;
    std::string third;
    Show(1, [&](TfrmPersistor& d) {
        third = d.Name();
        FUser.CloseBox(d);
    });
    EXPECT_EQ(third, "frmPersistor");
}

} // namespace
} // namespace halvix
