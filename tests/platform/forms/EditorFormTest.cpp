// The persistor's editor dialog, described as the component describes it and run headless
// with handlers of the test's own and the real protector: the components load in the
// described order, the access level shows the rule-editing half or not, the top-aligned
// controls come back to their designed figures when shown, the dialog runs modally (its
// buttons give their results, the close query runs at every close) or docked without a
// border into a host, two dialogs get two names, and the splitter resizes the rules memo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StaticText.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "protector/Protector.h"

#include "tests/support/FormsTestSupport.h"
#include "WindowHookProbe.h"

namespace halvix {
namespace {

// The object order here is the creation order the first test checks, and the heights are chosen to
// add up: 50 for Panel1, 133 for memWhichProperties, 5 for Splitter1, 68 for Panel3 and 117 for
// memPropValues make the 373 of the client area. Changing a Top, a Height or the order of objects
// means changing the figures in the tests too. StaticText2 and btnOk carry no Visible line of
// their own; they are hidden at level 0 because they sit on the hidden Panel1.
constexpr const char* EditorDescription = R"(object frmPersistor: TfrmPersistor
  Left = 266
  Top = 94
  Width = 493
  Height = 400
  BorderStyle = bsSizeable
  Caption = 'Persistor'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Splitter1: TSplitter
    Tag = 16777216
    Left = 0
    Top = 183
    Width = 485
    Height = 5
    Cursor = -15
    Align = alTop
  end
  object Panel1: TPanel
    Tag = 16777216
    Left = 0
    Top = 0
    Width = 485
    Height = 50
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    Visible = False
    object Label1: TLabel
      Tag = 16777216
      Left = 136
      Top = 24
      Width = 25
      Height = 13
      Caption = 'Help:'
      Visible = False
    end
    object StaticText2: TStaticText
      Left = 0
      Top = 0
      Width = 105
      Height = 17
      Caption = ' Which properties'
      Font.Style = [fsBold]
      TabOrder = 0
    end
    object btnCancel: TButton
      Tag = 16777216
      Left = 69
      Top = 20
      Width = 52
      Height = 25
      Caption = 'Cancel'
      ModalResult = 2
      TabOrder = 1
      Visible = False
    end
    object btnOk: TButton
      Left = 5
      Top = 20
      Width = 60
      Height = 25
      Caption = 'Ok'
      ModalResult = 1
      TabOrder = 2
      OnClick = btnOkClick
    end
    object cmbUse: TComboBox
      Tag = 16777216
      Left = 164
      Top = 22
      Width = 145
      Height = 21
      ItemHeight = 13
      TabOrder = 3
      Visible = False
      OnChange = cmbUseChange
    end
  end
  object memPropValues: TMemo
    Left = 0
    Top = 256
    Width = 485
    Height = 117
    Align = alClient
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object memWhichProperties: TMemo
    Tag = 16777216
    Left = 0
    Top = 50
    Width = 485
    Height = 133
    Align = alTop
    ScrollBars = ssVertical
    TabOrder = 2
    Visible = False
  end
  object Panel3: TPanel
    Left = 0
    Top = 188
    Width = 485
    Height = 68
    Align = alTop
    TabOrder = 3
    object Image1: TImage
      Left = 16
      Top = 32
      Width = 25
      Height = 25
    end
    object Image2: TImage
      Left = 140
      Top = 35
      Width = 25
      Height = 25
    end
    object Image3: TImage
      Left = 269
      Top = 32
      Width = 20
      Height = 22
    end
    object StaticText1: TStaticText
      Left = 1
      Top = 1
      Width = 483
      Height = 17
      Align = alTop
      Caption = 'Property Values'
      Font.Style = [fsBold]
      TabOrder = 0
    end
    object btnFromForm: TButton
      Left = 47
      Top = 27
      Width = 90
      Height = 17
      Caption = 'Form to Ed ->'
      TabOrder = 1
      OnClick = btnFromFormClick
    end
    object btnApply: TButton
      Left = 47
      Top = 44
      Width = 90
      Height = 17
      Caption = '<- Ed to Form'
      TabOrder = 2
      OnClick = btnApplyClick
    end
    object btnLoad: TButton
      Left = 170
      Top = 44
      Width = 90
      Height = 17
      Caption = '<- File to Ed'
      TabOrder = 3
      OnClick = btnLoadClick
    end
    object btnSave: TButton
      Left = 170
      Top = 27
      Width = 90
      Height = 17
      Caption = 'Ed to File ->'
      TabOrder = 4
      OnClick = btnSaveClick
    end
  end
  object Persistor1: TWindowHookProbe
  end
  object Protector1: TProtector
    Configuration = 0
    AccessLevel = 0
    Active = True
  end
end
)";

// Each entry is a preset name, the first '=' and then the rules, with '|' between rule lines.
// Later '=' signs belong to the rules, so the handlers split at the first one:
// "Settings=TObject=Text|Memo=Lines" gives the name "Settings" and two rules. The order matters as
// well, since a test chooses a preset by its index.
const char* const Presets[] = {"Configuration=TMenuItem=Visible,Enabled|TWinControl=Visible,Enabled",
                               "Globalization=TComponent=Caption,Hint", "Settings=TObject=Text|Memo=Lines",
                               "Dimensions=TComponent=Left,Top,Width,Height|TForm=WindowState"};

// The dialog with handlers that log, fill the preset box and put a chosen preset into the
// rules memo.
class TfrmPersistor : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // The description is loaded in this constructor's body, not in a base constructor. By then the
    // pointers below have received their nullptr initialisers, which would otherwise wipe out the
    // loaded values, and virtual calls such as ClassInfo already reach this class.
    explicit TfrmPersistor(TComponent* AOwner) : TForm(AOwner) { InitializeForm(EditorDescription); }

    // Each button handler logs a word of its own, so that comparing Log as a whole checks which
    // handlers ran, how often and in what order.
    void btnFromFormClick(TObject*) { Log.push_back("from form"); }
    void btnApplyClick(TObject*) { Log.push_back("apply"); }
    void btnLoadClick(TObject*) { Log.push_back("load"); }
    void btnSaveClick(TObject*) { Log.push_back("save"); }
    void btnOkClick(TObject*) { Log.push_back("rules"); }
    // The flag is left as it came, so this query never refuses a close; its log entry shows that
    // the query was run.
    void FormCloseQuery(TObject*, bool&) { Log.push_back("save geometry"); }
    // Fills the box with the preset names in array order, so an index in the box is also an index
    // into Presets. It uses cmbUse and therefore has to run after the components are loaded.
    // Nothing is selected here.
    void FormCreate(TObject*) {
        for (const char* preset : Presets) {
            std::string line = preset;
            cmbUse->Items()->Add(line.substr(0, line.find('=')));
        }
    }
    // Finds the chosen preset by its name rather than by its index and writes its rules to the
    // memo. With no choice the index is -1, no preset matches, and the memo is emptied.
    void cmbUseChange(TObject*) {
        int index = cmbUse->ItemIndex();
        std::string rules;
        for (const char* preset : Presets) {
            std::string line = preset;
            // The index is tested first so that Get is not called with -1.
            if (index >= 0 && line.substr(0, line.find('=')) == cmbUse->Items()->Get(index))
                rules = line.substr(line.find('=') + 1);
        }
        // Turns the separators into line breaks one at a time. Searching again from the start
        // still ends, because the inserted "\r\n" holds no '|'. In "TObject=Text|Memo=Lines" the
        // bar at position 12 is replaced and the next search finds nothing.
        for (size_t bar; (bar = rules.find('|')) != std::string::npos;) rules.replace(bar, 1, "\r\n");
        memWhichProperties->SetText(rules);
    }

    TPanel* Panel1 = nullptr;
    TMemo* memPropValues = nullptr;
    TMemo* memWhichProperties = nullptr;
    TSplitter* Splitter1 = nullptr;
    TWindowHookProbe* Persistor1 = nullptr;
    TPanel* Panel3 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TButton* btnFromForm = nullptr;
    TButton* btnApply = nullptr;
    TButton* btnLoad = nullptr;
    TButton* btnSave = nullptr;
    TStaticText* StaticText2 = nullptr;
    TButton* btnCancel = nullptr;
    TButton* btnOk = nullptr;
    TComboBox* cmbUse = nullptr;
    TLabel* Label1 = nullptr;
    TProtector* Protector1 = nullptr;
    std::vector<std::string> Log;
};
// Ties the names used in EditorDescription to the members of the class: Field for an object name,
// Method for the name after an event such as OnClick. The quoted names must be spelled as in the
// description. Nothing else in the class assigns the component pointers, so one left out of this
// table would stay nullptr.
HALVIX_PUBLISHED(TfrmPersistor, TForm,
    Field("Panel1", &TfrmPersistor::Panel1), Field("memPropValues", &TfrmPersistor::memPropValues),
    Field("memWhichProperties", &TfrmPersistor::memWhichProperties), Field("Splitter1", &TfrmPersistor::Splitter1),
    Field("Persistor1", &TfrmPersistor::Persistor1), Field("Panel3", &TfrmPersistor::Panel3),
    Field("StaticText1", &TfrmPersistor::StaticText1), Field("Image1", &TfrmPersistor::Image1),
    Field("Image2", &TfrmPersistor::Image2), Field("Image3", &TfrmPersistor::Image3),
    Field("btnFromForm", &TfrmPersistor::btnFromForm), Field("btnApply", &TfrmPersistor::btnApply),
    Field("btnLoad", &TfrmPersistor::btnLoad), Field("btnSave", &TfrmPersistor::btnSave),
    Field("StaticText2", &TfrmPersistor::StaticText2), Field("btnCancel", &TfrmPersistor::btnCancel),
    Field("btnOk", &TfrmPersistor::btnOk), Field("cmbUse", &TfrmPersistor::cmbUse),
    Field("Label1", &TfrmPersistor::Label1), Field("Protector1", &TfrmPersistor::Protector1),
    Method("btnFromFormClick", &TfrmPersistor::btnFromFormClick),
    Method("btnApplyClick", &TfrmPersistor::btnApplyClick), Method("btnLoadClick", &TfrmPersistor::btnLoadClick),
    Method("btnSaveClick", &TfrmPersistor::btnSaveClick), Method("btnOkClick", &TfrmPersistor::btnOkClick),
    Method("FormCloseQuery", &TfrmPersistor::FormCloseQuery), Method("FormCreate", &TfrmPersistor::FormCreate),
    Method("cmbUseChange", &TfrmPersistor::cmbUseChange));

// Lists the names of the controls now showing, in creation order. The cast passes over components
// that are not controls, such as Protector1. Showing is asked rather than Visible because a
// control on a hidden parent must not count: btnOk is not marked hidden itself, yet is missing
// from the list at level 0.
std::vector<std::string> Shown(TfrmPersistor& d) {
    std::vector<std::string> names;
    for (int i = 0; i < d.ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(d.Components(i)); control && control->Showing())
            names.push_back(control->Name());
    return names;
}

// Base of the dialog tests. Each test gets a fresh fixture and so a headless scope of its own.
class EditorForm : public testing::Test {
protected:
    // As the persistor opens it: owned by the application, then given its access level.
    TfrmPersistor* Open(int accessLevel) {
        // The application owns the dialog, so tests use the plain pointer without deleting it.
        auto* dialog = new TfrmPersistor(Application);
        // Protector1 is set while the constructor loads the description, so the level can be given
        // only afterwards. Level 0 repeats what the description already says.
        dialog->Protector1->SetAccessLevel(accessLevel);
        return dialog;
    }

    // As a member of the fixture it exists before a test body can call Open, and it outlasts that
    // body.
    THeadlessScope Scope;
};

TEST_F(EditorForm, TheComponentsAreCreatedInTheDescribedOrder) {
    TfrmPersistor* d = Open(0);
    std::vector<std::string> names;
    for (int i = 0; i < d->ComponentCount(); ++i) names.push_back(d->Components(i)->Name());
    // A container's children come straight after it and before its next sibling, as Label1 to
    // cmbUse do after Panel1. They are counted among the form's own components, so the form owns
    // the nested ones too.
    EXPECT_EQ(names, (std::vector<std::string>{"Splitter1", "Panel1", "Label1", "StaticText2", "btnCancel", "btnOk",
                                               "cmbUse", "memPropValues", "memWhichProperties", "Panel3", "Image1",
                                               "Image2", "Image3", "StaticText1", "btnFromForm", "btnApply",
                                               "btnLoad", "btnSave", "Persistor1", "Protector1"}));
    EXPECT_EQ(d->Name(), "frmPersistor");
    EXPECT_EQ(d->Caption(), "Persistor");
    // The description gives the cursor as the number -15, which has to arrive as this constant.
    EXPECT_EQ(d->Splitter1->Cursor(), crVSplit);
    EXPECT_TRUE(d->StaticText2->Font()->Style().Contains(fsBold));
    EXPECT_EQ(d->btnCancel->ModalResult(), mrCancel);
    // The four items come from FormCreate, so this also shows that OnCreate ran during
    // construction with cmbUse already in place.
    EXPECT_EQ(d->cmbUse->Items()->Count(), 4);
    EXPECT_EQ(d->cmbUse->ItemIndex(), -1);
    EXPECT_EQ(d->cmbUse->Text(), "");
}

// An access level and the names Shown must return for it, in creation order.
struct TAccessCase {
    int Level;
    std::vector<std::string> Shown;
};

class EditorAccess : public EditorForm, public testing::WithParamInterface<TAccessCase> {};

// Checks both sides of visibility: first what the controls say of themselves, then whether the
// peer of each listed control is really on screen. The dialog has to be shown before either can
// hold.
TEST_P(EditorAccess, TheLevelShowsTheRuleEditingHalfOrNot) {
    TfrmPersistor* d = Open(GetParam().Level);
    d->Show();
    EXPECT_EQ(Shown(*d), GetParam().Shown);
    for (const std::string& name : GetParam().Shown)
        EXPECT_TRUE(HeadlessState(As<TControl>(d->FindComponent(name))->Peer())->OnScreen()) << name;
}

// Level 0 leaves eleven controls, the splitter among them. Level 1 adds Panel1 with its five
// children and the rules memo, which makes eighteen, and level 255 gives the same list as level 1.
INSTANTIATE_TEST_SUITE_P(Levels, EditorAccess,
    testing::Values(TAccessCase{0, {"Splitter1", "memPropValues", "Panel3", "Image1", "Image2", "Image3",
                                    "StaticText1", "btnFromForm", "btnApply", "btnLoad", "btnSave"}},
                    TAccessCase{1, {"Splitter1", "Panel1", "Label1", "StaticText2", "btnCancel", "btnOk", "cmbUse",
                                    "memPropValues", "memWhichProperties", "Panel3", "Image1", "Image2", "Image3",
                                    "StaticText1", "btnFromForm", "btnApply", "btnLoad", "btnSave"}},
                    TAccessCase{255, {"Splitter1", "Panel1", "Label1", "StaticText2", "btnCancel", "btnOk", "cmbUse",
                                      "memPropValues", "memWhichProperties", "Panel3", "Image1", "Image2", "Image3",
                                      "StaticText1", "btnFromForm", "btnApply", "btnLoad", "btnSave"}}));

// A control's name and its expected left, top, width and height.
struct TFigure {
    const char* Name;
    TBounds Bounds;
};

// 493 x 400 in a sizeable frame: a 485 x 373 client area.
TEST_F(EditorForm, OnceEverythingIsShownTheControlsStandAtTheirDesignedFigures) {
    // The dialog is not shown here, so the figures must be right from loading and from the change
    // of level alone.
    TfrmPersistor* d = Open(1);
    // The aligned controls stack without gaps: 0 + 50 = 50, 50 + 133 = 183, 183 + 5 = 188, 188 +
    // 68 = 256, and the client-aligned memo takes the remaining 373 - 256 = 117. StaticText1 lies
    // one pixel inside Panel3 on each side, hence 485 - 2 = 483.
    const TFigure figures[] = {
        {"Panel1", {0, 0, 485, 50}},       {"memWhichProperties", {0, 50, 485, 133}},
        {"Splitter1", {0, 183, 485, 5}},   {"Panel3", {0, 188, 485, 68}},
        {"memPropValues", {0, 256, 485, 117}}, {"StaticText1", {1, 1, 483, 17}},
        {"btnOk", {5, 20, 60, 25}},        {"cmbUse", {164, 22, 145, 21}},
    };
    for (const TFigure& f : figures)
        EXPECT_EQ(As<TControl>(d->FindComponent(f.Name))->BoundsRect(), f.Bounds) << f.Name;
    EXPECT_EQ(d->BoundsRect(), (TBounds{266, 94, 493, 400}));
}

// The order of the stack is what could go wrong here. Splitter1 was created first, yet once Panel1
// and the rules memo are shown again it has to stand below both, at 50 + 133 = 183, and not above
// them.
TEST_F(EditorForm, GoingFromLevelZeroToOneRestoresTheDesignedFigures) {
    TfrmPersistor* d = Open(0);
    d->Protector1->SetAccessLevel(1);
    EXPECT_EQ(d->memWhichProperties->BoundsRect(), (TBounds{0, 50, 485, 133}));
    EXPECT_EQ(d->Splitter1->BoundsRect(), (TBounds{0, 183, 485, 5}));
    EXPECT_EQ(d->memPropValues->BoundsRect(), (TBounds{0, 256, 485, 117}));
}

TEST_F(EditorForm, DraggingTheSplitterResizesTheRulesMemo) {
    TfrmPersistor* d = Open(1);
    d->Show();
    // The 40 pixels go to the rules memo, 133 + 40 = 173, and push Panel3 from 188 to 228. The
    // client-aligned memo pays for them: its top goes from 256 to 296 and its height from 117 to
    // 77, so its bottom stays at 373.
    Scope.User.DragSplitter(*d->Splitter1, 40);
    EXPECT_EQ(d->memWhichProperties->Height(), 173);
    EXPECT_EQ(d->Panel3->Top(), 228);
    EXPECT_EQ(d->memPropValues->BoundsRect(), (TBounds{0, 296, 485, 77}));
}

// One way of ending the modal dialog: the access level to open it with, the user's action, and the
// result and log expected from it.
struct TModalCase {
    const char* Name;
    int Level;
    std::function<void(THeadlessScope&, TfrmPersistor&)> Close;
    TModalResult Result;
    std::vector<std::string> Log;
};

class EditorModal : public EditorForm, public testing::WithParamInterface<TModalCase> {};

TEST_P(EditorModal, EveryWayOfClosingRunsTheCloseQueryAndGivesItsResult) {
    TfrmPersistor* d = Open(GetParam().Level);
    // ShowModal calls the driver in place of a waiting user, so it has to be set before the call.
    // A failed ASSERT_EQ leaves only this lambda, and the closing action is then not carried out.
    Scope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
        ASSERT_EQ(&form, d);
        GetParam().Close(Scope, *d);
    };
    EXPECT_EQ(d->ShowModal(), GetParam().Result);
    EXPECT_EQ(d->Log, GetParam().Log);
    // Closing hides the dialog but does not destroy it, which is why d can still be read here.
    EXPECT_FALSE(d->Visible());
}

// The logs also fix the order: a button's OnClick runs before the close query, so Ok gives "rules"
// and then "save geometry". Cancel has no OnClick and logs the query alone. The close box counts
// as mrCancel.
INSTANTIATE_TEST_SUITE_P(Ways, EditorModal,
    testing::Values(
        TModalCase{"Ok", 1, [](THeadlessScope& s, TfrmPersistor& d) { s.User.Click(*d.btnOk); }, mrOk,
                   {"rules", "save geometry"}},
        TModalCase{"Cancel", 1, [](THeadlessScope& s, TfrmPersistor& d) { s.User.Click(*d.btnCancel); }, mrCancel,
                   {"save geometry"}},
        TModalCase{"CloseBoxAtLevelZero", 0, [](THeadlessScope& s, TfrmPersistor& d) { s.User.CloseBox(d); },
                   mrCancel, {"save geometry"}},
        TModalCase{"TransferButtonsThenCloseBox", 0,
                   [](THeadlessScope& s, TfrmPersistor& d) {
                       // The refused click must not reach btnOkClick either, as "rules" is absent
                       // from the expected log.
                       EXPECT_THROW(s.User.Click(*d.btnOk), EHeadlessError); // hidden at level 0
                       // These four buttons have no ModalResult, so the dialog stays open from one
                       // click to the next and only the close box ends it.
                       for (TButton* b : {d.btnFromForm, d.btnApply, d.btnLoad, d.btnSave}) s.User.Click(*b);
                       s.User.CloseBox(d);
                   },
                   mrCancel, {"from form", "apply", "load", "save", "save geometry"}}),
    [](const testing::TestParamInfo<TModalCase>& info) { return info.param.Name; });

TEST_F(EditorForm, ChoosingAPresetPutsItsRulesIntoTheRulesMemo) {
    TfrmPersistor* d = Open(1);
    d->Show();
    // Index 2 is the third preset, "Settings". The choice has to raise OnChange, since only
    // cmbUseChange fills the memo.
    Scope.User.Choose(*d->cmbUse, 2);
    EXPECT_EQ(d->cmbUse->Text(), "Settings");
    // The handler puts no break after the last rule, but the text read back has one after each
    // line. The peer must hold the same text.
    EXPECT_EQ(d->memWhichProperties->Lines()->Text(), "TObject=Text\r\nMemo=Lines\r\n");
    EXPECT_EQ(HeadlessState(d->memWhichProperties->Peer())->Text, "TObject=Text\r\nMemo=Lines\r\n");
}

TEST_F(EditorForm, DockedWithoutABorderItIsNotModalAndItsOkEndsTheHostsShowing) {
    auto* host = new TForm(Application);
    host->SetBounds(0, 0, 608, 527); // client 600 x 500
    auto* place = new TPanel(host);
    place->SetBevelOuter(bvNone);
    place->SetAlign(alClient);
    place->SetParent(host);
    TfrmPersistor* d = Open(1);
    // The dialog is made as a free window and becomes a docked one in these steps. Show comes
    // last, when parent, border and alignment are settled.
    d->SetParent(place);
    d->SetBorderStyle(bsNone);
    d->SetAlign(alClient);
    d->Show();
    EXPECT_EQ(d->BoundsRect(), (TBounds{0, 0, 600, 500}));
    // The controls above still take 256, so the memo gets the rest of the host's client area, 500
    // - 256 = 244, at the full width of 600.
    EXPECT_EQ(d->memPropValues->BoundsRect(), (TBounds{0, 256, 600, 244}));
    // Only the host is shown modally. The click goes to a button of the docked dialog, yet its
    // result has to end the host's showing.
    Scope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
        EXPECT_EQ(&form, host);
        EXPECT_FALSE(FormPeer(*d).Modal);
        EXPECT_EQ(FormPeer(*d).BorderStyle, bsNone);
        Scope.User.Click(*d->btnOk);
    };
    EXPECT_EQ(host->ShowModal(), mrOk);
    // The entry "save geometry" is missing because the docked dialog itself is not closed, so its
    // close query does not run.
    EXPECT_EQ(d->Log, std::vector<std::string>{"rules"});
    EXPECT_TRUE(d->Visible());
    EXPECT_EQ(d->Parent(), place);
}

// Names must differ among the components of one owner, here the application. The second dialog
// gets a suffix because the first still holds the plain name. Deleting the first frees that name,
// and the third takes it although the second is still alive, so the suffix depends on which names
// are taken and not on how many dialogs were made.
TEST_F(EditorForm, TwoDialogsAliveAtOnceHaveTwoNames) {
    TfrmPersistor* first = Open(0);
    TfrmPersistor* second = Open(0);
    EXPECT_EQ(first->Name(), "frmPersistor");
    EXPECT_EQ(second->Name(), "frmPersistor_1");
    delete first;
    TfrmPersistor* third = Open(0);
    EXPECT_EQ(third->Name(), "frmPersistor");
}

} // namespace
} // namespace halvix
