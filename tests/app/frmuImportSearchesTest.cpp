// The "Import..." button of the "Customize" page and its dialog: every engine offered,
// grouped under its source, ticked when chosen by default; "Add" appends what is ticked
// (the user's changes count), "Cancel" nothing; the dialog keeps its place and size.
#include "LauncherFixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/frmuImportSearches.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/registry/Registry.h"
#include "platform/registry/SqliteConnection.h"

namespace halvix {
namespace {

// HOME and the XDG folders inside the test's hive folder, each variable as it was afterwards.
class TPrivateHome {
public:
    // Each old value is saved before its variable is overwritten. An unset variable is kept as
    // nullopt, apart from one that is set but empty, so that the destructor can unset it again.
    explicit TPrivateHome(const std::string& root) : FRoot(root) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            const char* old = std::getenv(name);
            // The value is copied into a string because the setenv calls below may invalidate the
            // pointer getenv returned.
            FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root + "/system").c_str(), 1);
    }
    ~TPrivateHome() {
        for (const auto& [name, value] : FSaved)
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
    }
    // Takes a path relative to the root and makes its missing folders. The temporary stream is
    // closed at the end of the statement, so the text is written out before the caller goes on.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(FRoot + "/" + path).parent_path());
        std::ofstream(FRoot + "/" + path) << text;
    }

private:
    std::string FRoot;
    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};

class ImportDialogTest : public LauncherTest {
protected:
    // Lays out one Vivaldi profile and two KDE shortcuts, which between them give each kind of
    // row: ticked, unticked for its origin, unticked for a name already in use, and skipped.
    ImportDialogTest() {
        FHome.Write("config/vivaldi/Default/Preferences", "{}");
        // SQLite creates the file but not its folder; the Preferences file written just before has
        // made "Default".
        TSqliteConnection db(Hive.Dir.File("config/vivaldi/Default/Web Data"),
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // Web is ticked by default; Shop, with safe_for_autoreplace 1, is listed unticked as found
        // on a site; Bad has no {searchTerms} in its address and is the one skipped.
        db.Execute(
            "CREATE TABLE keywords (id INTEGER, short_name TEXT, url TEXT, safe_for_autoreplace INTEGER);"
            "INSERT INTO keywords VALUES (1, 'Web', 'https://web.example/?q={searchTerms}', 0);"
            "INSERT INTO keywords VALUES (2, 'Shop', 'https://shop.example/?q={searchTerms}', 1);"
            "INSERT INTO keywords VALUES (3, 'Bad', 'https://bad.example/?q={count}', 0);");
        FHome.Write("data/kf5/searchproviders/wiki.desktop",
                    "[Desktop Entry]\nName=Wiki\nQuery=https://wiki.example/\\{@}\n");
        FHome.Write("data/kf5/searchproviders/av.desktop",
                    "[Desktop Entry]\nName=AltaVista\nQuery=https://av.example/?q=\\{@}\n");
    }

    // Clicks "Import..."; Script plays the user in the dialog and must close it.
    void Import(const std::function<void(TfrmImportSearches&)>& script) {
        // The driver has to be in place before the click that opens the dialog. It holds the
        // script by reference, so it may run only until Import returns. A form of another class
        // makes the cast throw.
        Screen().ModalDriver = [&](TCustomForm& form) { script(dynamic_cast<TfrmImportSearches&>(form)); };
        User().Click(*Form->btnImport);
    }

    // Turns each row into text with a two-character mark: "# " for a heading, "x " for ticked, two
    // blanks for unticked. Headings are tested first, so their tick state is not asked for.
    static std::vector<std::string> Listed(TfrmImportSearches& dialog) {
        std::vector<std::string> out;
        TStrings& items = *dialog.lstEngines->Items();
        for (int i = 0; i < items.Count(); ++i)
            out.push_back(std::string(dialog.lstEngines->Header(i)    ? "# "
                                      : dialog.lstEngines->Checked(i) ? "x "
                                                                      : "  ") +
                          items.Get(i));
        return out;
    }

    // Built after the base class and destroyed before it, so the hive folder exists for as long as
    // the variables point into it.
    TPrivateHome FHome{Hive.Dir.Path()};
};

TEST_F(ImportDialogTest, AddAppendsWhatTheUserLeftTicked) {
    Form->PageControl1->SetActivePage(Form->TabSheet2);
    Form->ShowWindow();
    std::vector<std::string> listed;
    std::string summary;
    // The rows and summary are copied while the dialog is open and before any tick changes, so
    // they show the defaults.
    Import([&](TfrmImportSearches& dialog) {
        listed = Listed(dialog);
        summary = dialog.lblSummary->Caption();
        // Row numbers count the headings: 0 is the Vivaldi heading, 1 is Web and 2 is Shop.
        User().Check(*dialog.lstEngines, 1, false); // Web
        User().Check(*dialog.lstEngines, 2, true);  // Shop, found on a site
        User().Click(*dialog.btnAdd);
    });
    EXPECT_THAT(listed, ::testing::ElementsAre(
                            "# Vivaldi (Default)", "x Web   https://web.example/?q={xxyyzz}",
                            "  Shop   https://shop.example/?q={xxyyzz}   (found on a site by the browser)",
                            "# KDE web shortcuts",
                            "  AltaVista   https://av.example/?q={xxyyzz}   (\"AltaVista\" is in the search "
                            "list already)",
                            "x Wiki   https://wiki.example/{xxyyzz}"));
    // The four are Web, Shop, AltaVista and Wiki; headings are not counted.
    EXPECT_EQ(summary, "4 searches found, 1 skipped (halvix --import-searches --list says why)");
    TStrings& lines = *Form->memSearch->Lines();
    // Nine lines were there before, so Shop and Wiki land at 9 and 10. Web was unticked by the
    // user and AltaVista was left unticked, so neither is appended.
    ASSERT_EQ(lines.Count(), 11);
    EXPECT_EQ(lines.Get(9), "Shop=https://shop.example/?q={xxyyzz}");
    EXPECT_EQ(lines.Get(10), "Wiki=https://wiki.example/{xxyyzz}");
    EXPECT_THAT(OpenedMenu(), ::testing::Contains("Shop"));

    // Cancel adds nothing; the place and size the user gave the dialog come back.
    Import([&](TfrmImportSearches& dialog) {
        User().Move(dialog, 30, 40);
        User().Resize(dialog, 700, 420);
        User().Click(*dialog.btnCancel);
    });
    EXPECT_EQ(lines.Count(), 11);
    TBounds reopened;
    Import([&](TfrmImportSearches& dialog) {
        // The bounds are read before the click that closes the dialog.
        reopened = dialog.BoundsRect();
        User().Click(*dialog.btnCancel);
    });
    EXPECT_EQ(reopened, (TBounds{30, 40, 700, 420}));
}

} // namespace
} // namespace halvix
