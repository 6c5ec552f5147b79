// The window's saved settings: what an exit leaves in the registry key, what the next run
// restores, and what happens when the key cannot be written or holds a value of another
// type. Each run is the real main block on the headless widgetset, driven by a user.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "app/Launcher.h"
#include "app/LauncherClasses.h"
#include "app/frmuProperties.h"
#include "platform/core/Conversions.h"
#include "platform/core/Strings.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Memo.h"
#include "platform/registry/Registry.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/PrivateHive.h"

namespace halvix {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The tests read and write this key through their own TRegistry. It has to be the key the program
// stores under, or KeyValues comes back empty and WriteKey plants values no run reads.
constexpr char Key[] = "SOFTWARE\\mervik\\Halvix\\TfrmProperties";

class SavedSettingsTest : public ::testing::Test {
protected:
    SavedSettingsTest() { RegisterLauncherClasses(); }

    // One run of the program: Act works on the running window, then the tray menu's
    // "&Exit" ends it (unless Act ended it). Returns what the run reported.
    std::vector<std::string> Run(const std::function<void(TfrmProperties&, THeadlessUser&)>& act,
                                 int* exitCode = nullptr) {
        THeadlessScope headless;
        // The first test expects these four figures in the key, and 519 x 276 is also the size
        // that unusable stored sizes fall back to.
        headless.WidgetSet.DefaultBounds = TBounds{100, 50, 519, 276};
        headless.WidgetSet.LoopDriver = [&] {
            // The cast is to a reference, so a main form of another class throws std::bad_cast
            // instead of handing act a null form.
            auto& form = dynamic_cast<TfrmProperties&>(*Application->MainForm());
            act(form, headless.User);
            // An act that closes the window itself, as two tests do with CloseBox, has already
            // ended the program, so there is no menu left to open.
            if (Application->Terminated()) return;
            headless.User.TrayRightClick();
            headless.User.ChooseMenuItem("&Exit");
        };
        // A start that fails never reaches the driver: act is not called, and the exit code and
        // the reported messages are all that tells of the run.
        int code = RunLauncher(true);
        if (exitCode) *exitCode = code;
        return headless.Reported;
    }

    // Pairs in a vector keep the order of GetValueNames, so ElementsAre checks the order of the
    // values too. A missing key gives the same empty result as a key without values.
    std::vector<std::pair<std::string, std::string>> KeyValues() {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        std::vector<std::pair<std::string, std::string>> out;
        if (!reg.OpenKeyReadOnly(Key)) return out;
        for (const std::string& name : reg.GetValueNames()) {
            EXPECT_EQ(reg.GetDataType(name), TRegDataType::rdString) << name;
            out.emplace_back(name, reg.ReadString(name));
        }
        return out;
    }

    // Passing true creates the key when no run has stored anything yet. ASSERT_TRUE returns from
    // this helper alone, so the calling test continues after a failure here.
    void WriteKey(const std::function<void(TRegistry&)>& write) {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(Key, true));
        write(reg);
    }

    // Each test gets its own fixture and so its own hive, while the runs within one test share it.
    // That is how one run's exit reaches the next run's start.
    testsupport::PrivateHive FHive;
};

// This is the stored form of the nine default lines: ^N^K ends each one, the last included, where
// the list in memory has CR LF. Adjacent literals join, so a mark split as "^" and "N^K" is still
// one mark.
const char* const DefaultList =
    "DejaNews=http://www.dejanews.com/"
    "dnquery.xp?QRY=xxyyzz&DBS=1&ST=PS&defaultOp=AND&LNG=ALL&format=threaded&showsort=date&maxhits=100&"
    "subjects=&groups=&authors=&fromdate=&todate=^N^K"
    "AltaVista=http://www.altavista.digital.com/cgi-bin/"
    "query?pg=q&what=web&kl=XX&q=xxyyzz&search.x=26&search.y=11^N^K"
    "ExpediaMaps=http://maps.expedia.com/results.asp?Place=xxyyzz&MT=&CO=20&RS=CHECKED&Form=CF^N^K"
    "Northern Lights "
    "Publications=http://www.northernlight.com/"
    "nlquery.fcg?qr=xxyyzz&qt=&pu=&qu=&si=SOURCE%5E%3D1&dx=1004&us=025&d1=&d2=&la=All&qc=All&sb.x=37&sb.y=13^"
    "N^K"
    "TechWeb=http://www.techweb.com/se/"
    "techsearch.cgi?queryText=xxyyzz&sorted=true&collname=current&publication=All&submitbutton=Search^N^K"
    "MetaCrawler=http://www.metacrawler.com/"
    "crawler?general=xxyyzz&method=0&target=&region=0&rpp=20&timeout=5&hpe=10^N^K"
    "Webster=http://work.ucsd.edu:5141/cgi-bin/http_webster?isindex=xxyyzz&method=exact^N^K"
    "SoftSeek=http://www.softseek.com/cgi-bin/"
    "search.cgi?keywords=xxyyzz&seekindex=index&maxresults=025&cb=^N^K"
    "shareware.com=http://search.shareware.com/code/engine/"
    "Find?logop=and&cfrom=quick&orfile=True&hits=25&search=xxyyzz&category=MS-Windows%28all%29^N^K";

TEST_F(SavedSettingsTest, ExitLeavesExactlySixValues) {
    EXPECT_TRUE(Run([](TfrmProperties& form, THeadlessUser& user) {
                    user.TrayRightClick(); // the search entries, nameless, exist at the exit
                    user.DismissMenu();
                    // The line feed makes two items, and each is stored with its own end mark:
                    // newest^N^Kolder^N^K.
                    form.cmbClipBoard->Items()->SetText("newest\nolder");
                    form.cmbClipBoard->SetText("typed, never stored");
                }).empty());
    EXPECT_THAT(KeyValues(),
                ElementsAre(Pair(".frmProperties.Left", "100"), Pair(".frmProperties.Top", "50"),
                            Pair(".frmProperties.Width", "519"), Pair(".frmProperties.Height", "276"),
                            Pair(".frmProperties.cmbClipBoard.Items.Text", "newest^N^Kolder^N^K"),
                            Pair(".frmProperties.memSearch.Lines.Text", DefaultList)));
}

TEST_F(SavedSettingsTest, NextRunRestoresWhatTheLastStored) {
    Run([](TfrmProperties& form, THeadlessUser& user) {
        user.TrayLeftClick();
        user.Move(form, -20, 30);
        user.Resize(form, 600, 300);
        // The caret pair is there to show how stored text is read back. A caret and a letter
        // become the letter's code less 65: N gives 13 and K gives 10, which is CR LF, and G gives
        // 6.
        form.memSearch->Lines()->SetText("Mine=http://m/xxyyzz\nCtrl=a^Gb");
        form.cmbClipBoard->Items()->SetText("two\r\nlines\nlast");
        user.CloseBox(form);
    });
    WriteKey([](TRegistry& reg) { reg.WriteString("Stranger", "by hand"); });
    Run([](TfrmProperties& form, THeadlessUser&) {
        // A left edge of -20 is kept because enough of the window still shows; with a width of 600
        // the limit would be 48 - 600 = -552.
        EXPECT_EQ(form.BoundsRect(), (TBounds{-20, 30, 600, 300}));
        EXPECT_EQ(form.cmbClipBoard->Width(), 552);
        // The literal is split after \x06 because b is a hex digit and would otherwise be read as
        // part of the escape.
        EXPECT_EQ(form.memSearch->Lines()->Text(), "Mine=http://m/xxyyzz\r\nCtrl=a\x06"
                                                   "b\r\n");
        EXPECT_EQ(form.cmbClipBoard->Items()->Text(), "two\r\nlines\r\nlast\r\n");
        EXPECT_EQ(form.cmbClipBoard->Text(), "");
        form.memSearch->Lines()->Clear();
        form.cmbClipBoard->Items()->Clear();
    });
    // Empty lists leave no value; the stranger is gone.
    EXPECT_THAT(KeyValues(),
                ElementsAre(Pair(".frmProperties.Left", "-20"), Pair(".frmProperties.Top", "30"),
                            Pair(".frmProperties.Width", "600"), Pair(".frmProperties.Height", "300")));
    // With both values absent the two lists differ: the search list keeps its nine default lines,
    // while the history stays empty.
    Run([](TfrmProperties& form, THeadlessUser&) {
        EXPECT_EQ(form.memSearch->Lines()->Count(), 9) << "an emptied list comes back as the default";
        EXPECT_EQ(form.cmbClipBoard->Items()->Count(), 0);
    });
}

TEST_F(SavedSettingsTest, StoringFailsOnAHiveThatCannotBeWritten) {
    // This idle run stores once, so the hive already has its file and values before write
    // permission is taken away.
    Run([](TfrmProperties&, THeadlessUser&) {});
    ASSERT_EQ(chmod(FHive.FileName.c_str(), 0444), 0);
    std::vector<std::string> reported = Run([](TfrmProperties& form, THeadlessUser& user) {
        user.TrayRightClick();
        user.ChooseMenuItem("&Exit");
        EXPECT_FALSE(Application->Terminated()) << "the closing is interrupted";
        user.TrayLeftClick();
        EXPECT_TRUE(form.Visible()) << "the program goes on";
        // The lambda captures nothing and cannot reach FHive, so it takes the file's path from the
        // environment. With writing allowed again, the second close can store and end the program.
        ASSERT_EQ(chmod(::getenv("HALVIX_REGISTRY"), 0644), 0);
        user.CloseBox(form);
        EXPECT_TRUE(Application->Terminated());
    });
    // Both conditions are needed: for an ordinary user an empty report still fails the check
    // below.
    if (geteuid() == 0 && reported.empty()) GTEST_SKIP() << "root writes read-only files";
    // One message means that the failed store stopped at its first value, Left, and that the later
    // close reported nothing.
    EXPECT_THAT(reported, ElementsAre("Failed to set data for '.frmProperties.Left'"));
}

// Stored figures that no desktop could show (a hand-edited or damaged key, or monitors that
// changed) restore a window on the desktop (1024 x 768 here), and the exit stores that.
TEST_F(SavedSettingsTest, StoredGeometryIsBoundToTheDesktop) {
    // Sizes are cut to 1024 x 768, and a size of zero or less gives way to 519 x 276. Positions
    // keep 48 pixels within reach: far left becomes 48 - 519 = -471, far right 1024 - 48 = 976 and
    // far down 768 - 48 = 720. The top never goes above 0.
    struct TCase {
        const char *Left, *Top, *Width, *Height;
        TBounds Restored;
    } cases[] = {
        {"40", "30", "30000", "30000", {40, 30, 1024, 768}},
        {"0", "0", "2147483647", "2147483647", {0, 0, 1024, 768}},
        {"-2147483648", "-2147483648", "-2147483648", "-2147483648", {48 - 519, 0, 519, 276}},
        {"3000", "2000", "519", "276", {1024 - 48, 768 - 48, 519, 276}},
        {"10", "10", "0", "-1", {10, 10, 519, 276}},
    };
    // The cases share one hive, so each writes all four figures over those the previous run stored
    // at its exit.
    for (const TCase& c : cases) {
        WriteKey([&](TRegistry& reg) {
            reg.WriteString(".frmProperties.Left", c.Left);
            reg.WriteString(".frmProperties.Top", c.Top);
            reg.WriteString(".frmProperties.Width", c.Width);
            reg.WriteString(".frmProperties.Height", c.Height);
        });
        EXPECT_TRUE(Run([&](TfrmProperties& form, THeadlessUser&) {
                        EXPECT_EQ(form.BoundsRect(), c.Restored) << c.Width;
                        EXPECT_EQ(form.cmbClipBoard->Width(), form.Width() - 48);
                    }).empty());
        // The exit also stores the position and the search list, so only the two sizes are picked
        // out of the key.
        EXPECT_THAT(KeyValues(),
                    testing::IsSupersetOf({Pair(".frmProperties.Width", IntToStr(c.Restored.Width)),
                                           Pair(".frmProperties.Height", IntToStr(c.Restored.Height))}));
    }
}

TEST_F(SavedSettingsTest, AValueOfAnotherTypeStopsTheStart) {
    // The name is one the program reads at its start, but the data is an integer where the program
    // stores strings.
    WriteKey([](TRegistry& reg) { reg.WriteInteger(".frmProperties.Left", 5); });
    int code = 0;
    // This stays false if the start fails before the main loop, since act is called from the loop
    // driver.
    bool ran = false;
    std::vector<std::string> reported = Run([&](TfrmProperties&, THeadlessUser&) { ran = true; }, &code);
    EXPECT_FALSE(ran);
    EXPECT_EQ(code, 1);
    EXPECT_THAT(reported, ElementsAre("Invalid data type for '.frmProperties.Left'"));
}

} // namespace
} // namespace halvix
