// Designed texts in the user's language: what a form's description says is shown through a
// translator with the form's class as the context; what code sets later is shown as set;
// accessible names are always translated. A map stands in for the catalogue.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/core/DescriptionReader.h"
#include "platform/forms/DesignedTexts.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsClasses.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Translator.h"
#include "platform/widgetset/headless/HeadlessPeers.h"
#include "platform/widgetset/headless/HeadlessScope.h"

namespace halvix {
namespace {

// Matches on the exact pair of context and text, so the same text under two contexts is two
// separate entries.
class TMapTranslator : public TTranslator {
public:
    std::map<std::pair<std::string, std::string>, std::string> Entries;
    // An empty result means that there is no translation; the caller then shows the original text,
    // as the accessible name "Unknown" does below.
    std::string Translate(std::string_view context, std::string_view text) override {
        auto found = Entries.find({std::string(context), std::string(text)});
        return found == Entries.end() ? std::string() : found->second;
    }
};

// Label1's width of 30 is its five characters at 6 pixels. The blank caption of Label2 and the
// dash of Item2 are there to be left out of the list of designed texts, and Image2 is the picture
// that gets no click handler.
const char* const Described = R"(object Form1: TForm
  Caption = 'Window'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  object Label1: TLabel
    Left = 0
    Top = 0
    Width = 30
    Height = 13
    Caption = 'Help:'
    Hint = 'More'
  end
  object Label2: TLabel
    Left = 0
    Top = 20
    Caption = ' '
  end
  object Image1: TImage
    Left = 0
    Top = 40
    Width = 16
    Height = 16
  end
  object Image2: TImage
    Left = 20
    Top = 40
    Width = 16
    Height = 16
  end
  object Menu1: TPopupMenu
    object Item1: TMenuItem
      Caption = '&Exit'
    end
    object Item2: TMenuItem
      Caption = '-'
    end
  end
end)";

class Translation : public testing::Test {
protected:
    Translation() {
        // The description gives its classes only by name, so they have to be registered before it
        // is read.
        RegisterFormsClasses();
        // The context is the form's class; an entry of another context must not be taken.
        FGerman.Entries = {{{"TForm", "Window"}, "Fenster"},
                           {{"TForm", "Help:"}, "Hilfe, bitte:"},
                           {{"TForm", "More"}, "Mehr"},
                           {{"TForm", "&Exit"}, "&Beenden"},
                           {{"TForm", "Picture"}, "Bild"},
                           {{"TForm", "Opens it"}, "Öffnet es"},
                           {{"TOther", "Window"}, "Falsches Fenster"}};
        ReadComponentDescription(FForm, Described);
        Image1().SetAccessibleName("Picture");
        Image1().SetAccessibleDescription("Opens it");
        // The handler does nothing; having one is what sets this picture apart from Image2 in the
        // test of Acts.
        Image1().OnClick = [](TObject*) {};
    }
    template <class T>
    T& Find(const char* name) {
        // The name must be one from Described, because the result is dereferenced at once. A
        // component of another class makes the cast throw std::bad_cast.
        return dynamic_cast<T&>(*FForm.FindComponent(name));
    }
    TLabel& Label1() { return Find<TLabel>("Label1"); }
    TImage& Image1() { return Find<TImage>("Image1"); }
    // The control needs its peer already, which is why the tests call PeerNeeded on the form
    // first.
    THeadlessPeerState& PeerOf(TControl& control) { return *HeadlessState(control.Peer()); }

    // The order of these members matters. FInstalled refers to FGerman, so it comes after it, and
    // FForm comes last so that it is destroyed first, while the widgetset and the translator are
    // still in place.
    THeadlessScope FHeadless;
    TMapTranslator FGerman;
    TTranslatorScope FInstalled{FGerman};
    TForm FForm{nullptr};
};

TEST_F(Translation, DesignedTextsShowInTheUsersLanguageWhileTheModelKeepsThemAsDesigned) {
    FForm.PeerNeeded();
    EXPECT_EQ(PeerOf(FForm).Text, "Fenster");
    EXPECT_EQ(PeerOf(Label1()).Text, "Hilfe, bitte:");
    EXPECT_EQ(PeerOf(Label1()).Hint, "Mehr");
    EXPECT_EQ(FForm.Caption(), "Window");
    EXPECT_EQ(Label1().Caption(), "Help:");
    // The label sizes itself to the text it shows: 13 characters of 6 pixels.
    EXPECT_EQ(Label1().Width(), 78);
    // The ampersand is part of the looked-up text, so the catalogue's entry has to carry it too.
    EXPECT_EQ(Find<TMenuItem>("Item1").ShownCaption(), "&Beenden");
    EXPECT_EQ(Find<TMenuItem>("Item2").ShownCaption(), "-");
}

TEST_F(Translation, TextsThatCodeSetsShowAsSetEvenWhenACatalogueKnowsThem) {
    FForm.PeerNeeded();
    // The model holds "Help:" before and after this call, yet the shown text must change from
    // "Hilfe, bitte:", so setting an equal text may not be skipped as no change.
    Label1().SetCaption("Help:");
    EXPECT_EQ(PeerOf(Label1()).Text, "Help:");
    // Back from 78 to 5 characters of 6 pixels.
    EXPECT_EQ(Label1().Width(), 30);
    // A search named like a designed entry is still the search's own name.
    auto* search = new TMenuItem(&FForm);
    search->SetCaption("&Exit");
    Find<TPopupMenu>("Menu1").Items()->Add(search);
    EXPECT_EQ(search->ShownCaption(), "&Exit");
    // Only "Help:" has left the list. The label's hint "More" stays, so caption and hint are
    // tracked apart, and "&Exit" is there on account of Item1, not of the added item.
    EXPECT_EQ(DesignedTexts(FForm),
              (std::vector<std::string>{"Window", "More", "Picture", "Opens it", "&Exit"}));
}

TEST_F(Translation, AccessibleNamesAndActingPicturesReachThePeer) {
    FForm.PeerNeeded();
    EXPECT_EQ(PeerOf(Image1()).AccessibleName, "Bild");
    EXPECT_EQ(PeerOf(Image1()).AccessibleDescription, "Öffnet es");
    EXPECT_TRUE(dynamic_cast<THeadlessImagePeer&>(*Image1().Peer()).Acts);
    EXPECT_FALSE(dynamic_cast<THeadlessImagePeer&>(*Find<TImage>("Image2").Peer()).Acts);
    // Set after the peer was made, and with no entry in the map, so it arrives untranslated.
    Image1().SetAccessibleName("Unknown");
    EXPECT_EQ(PeerOf(Image1()).AccessibleName, "Unknown");
}

TEST_F(Translation, TheFormListsItsDesignedTextsOnceEachWithoutPlaceholders) {
    EXPECT_EQ(DesignedTexts(FForm),
              (std::vector<std::string>{"Window", "Help:", "More", "Picture", "Opens it", "&Exit"}));
    // The context is the class of the form that owns the item, not the item's own class.
    EXPECT_EQ(TextContext(Find<TMenuItem>("Item1")), "TForm");
}

// Runs without the fixture, so it installs no translator.
TEST(TranslatorWithoutCatalogue, TextsStayAsWritten) { EXPECT_EQ(Translate("TForm", "Window"), "Window"); }

TEST(FormatText, PlacesTheArgumentsWhereTheTranslationPutsThem) {
    // The second argument may come first in the pattern. A percent sign without a digit after it
    // stays, as in "100% of", and so does "%2" when only one argument is given. In the last case
    // the inserted "%2" is not expanded again and the closing percent sign is kept, which gives
    // "%2%".
    struct {
        const char* Pattern;
        std::initializer_list<std::string_view> Arguments;
        const char* Expected;
    } cases[] = {
        {"%1 needs %2", {"--search", "a caption"}, "--search needs a caption"},
        {"%2 braucht %1", {"--search", "einen Titel"}, "einen Titel braucht --search"},
        {"100% of %1", {"it"}, "100% of it"},
        {"%1 and %2", {"one"}, "one and %2"},
        {"%1%", {"%2"}, "%2%"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.Pattern, c.Arguments), c.Expected) << c.Pattern;
}

} // namespace
} // namespace halvix
