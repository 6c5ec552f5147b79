// The clipboard, message boxes and the exception boundary of the Qt widgetset.
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ProbeForm.h"
#include "platform/forms/Clipboard.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

// The caller gets an object that nobody owns yet. Passing it to the clipboard's setMimeData hands
// it over, so a result must be used once and not deleted.
QMimeData* Data(std::initializer_list<std::pair<const char*, QByteArray>> formats) {
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : formats) data->setData(format, bytes);
    return data;
}

TEST(QtClipboard, ReadsThePlainTextUpToTheFirstNul) {
    TQtScope scope;
    struct Case {
        const char* What;
        QMimeData* Held;
        std::string Text;
        bool HasText;
    };
    // The text with a NUL needs its length, 4 + 1 + 5 = 10, because a plain C string would end at
    // the NUL. The UTF-8 literals are split before the "e", which would otherwise be read as one
    // more hex digit of the escape. The last two cases tell a missing text from an empty one
    // through HasText.
    const Case cases[] = {
        {"text", Data({{"text/plain", "query"}}), "query", true},
        {"text with a NUL", Data({{"text/plain", QByteArray("left\0right", 10)}}), "left", true},
        {"UTF-8 text",
         Data({{"text/plain", "Gr\xC3\xBC\xC3\x9F"
                              "e"}}),
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         true},
        {"a picture only", Data({{"image/png", "\x89PNG"}}), "", false},
        {"nothing", Data({}), "", false},
    };
    for (const Case& c : cases) {
        // The clipboard takes ownership here and drops what it held from the case before.
        QGuiApplication::clipboard()->setMimeData(c.Held);
        EXPECT_EQ(Clipboard().AsText(), c.Text) << c.What;
        EXPECT_EQ(Clipboard().HasText(), c.HasText) << c.What;
    }
}

TEST(QtClipboard, WritingReplacesEveryFormatWithTheText) {
    TQtScope scope;
    QGuiApplication::clipboard()->setMimeData(Data({{"text/html", "<b>x</b>"}, {"image/png", "\x89PNG"}}));
    Clipboard().SetAsText("new query");
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    // The whole list is compared, so a leftover HTML or picture format would fail, not just a
    // missing text.
    EXPECT_EQ(held->formats(), QStringList{"text/plain"});
    EXPECT_EQ(held->text().toStdString(), "new query");
}

TEST(QtMessageBoxes, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    // With false, errors do not go to the scope's Reported list but to the box that the watcher
    // below answers.
    TQtScope scope(false); // the application's own report: a message box
    auto* form = new TfrmProbe(Application);
    form->Show();
    scope.Pump();
    form->Failure = "The <b>search</b> failed";

    struct Shown {
        std::string Title, Text;
        QMessageBox::Icon Icon;
    };
    std::vector<Shown> shown;
    // The watcher copies what it needs, because the box is only lent to it for the call, and then
    // presses OK. Without that press the box would wait for a user and the click below would not
    // return.
    scope.WidgetSet.MessageBoxWatcher = [&](QMessageBox& box) {
        shown.push_back({box.windowTitle().toStdString(), box.text().toStdString(), box.icon()});
        box.button(QMessageBox::Ok)->click();
    };
    auto* button = dynamic_cast<QPushButton*>(QtPeer(form->btnGo->Peer())->Widget());
    QTest::mouseClick(button, Qt::LeftButton);
    // An assertion that stops the test, since the next lines read shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, Application->Title());
    // The tags must arrive as they were written in the exception's message.
    EXPECT_EQ(shown[0].Text, "The <b>search</b> failed");
    EXPECT_EQ(shown[0].Icon, QMessageBox::Critical);

    // The program goes on: the next click runs the handler again.
    form->Failure.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    // There is a single "go" because the first click threw before it logged anything.
    EXPECT_EQ(form->Log, std::vector<std::string>{"go"});
    EXPECT_TRUE(form->Visible());
}

TEST(QtMessageBoxes, TheAnswerFollowsTheButtonChosen) {
    TQtScope scope;
    struct Case {
        unsigned Flags;
        QMessageBox::StandardButton Pressed;
        int Answer;
    };
    // Each case pairs the button pressed in Qt with the Windows answer expected for it. The
    // question icon shares the flags with the button set and must not disturb it.
    const Case cases[] = {
        {MB_OK, QMessageBox::Ok, IDOK},
        {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, IDYES},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since it captures that case's button by reference.
        scope.WidgetSet.MessageBoxWatcher = [&](QMessageBox& box) { box.button(c.Pressed)->click(); };
        EXPECT_EQ(Application->MessageBox("Go on?", "Halvix", c.Flags), c.Answer) << c.Flags;
    }
}

TEST(QtLoops, PostedTasksRunFromTheLoopAndTerminateEndsIt) {
    TQtScope scope;
    std::vector<std::string> ran;
    Application->Post([&] { ran.push_back("first"); });
    Application->Post([&] {
        // Recorded before the throw, so the list shows that the task did run.
        ran.push_back("second");
        throw EInvalidOperation("posted failure");
    });
    Application->Post([&] {
        ran.push_back("last");
        // Posted last, so the loop ends only after the other tasks have had their turn. That
        // "last" runs at all shows that the failure before it did not end the loop.
        Application->Terminate();
    });
    Application->Run();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "last"}));
    EXPECT_EQ(scope.Reported, std::vector<std::string>{"posted failure"});
}

TEST(QtLoops, AnErrorRaisedInsideQtsOwnDispatchIsReportedThere) {
    // Not through a model's handler: straight from an event that Qt delivers.
    TQtScope scope;
    QObject target;
    // Queued, so the function does not run here but as an event inside Run below. Both calls go to
    // the same target, and Qt keeps their order: the error comes first, then the end of the loop.
    QMetaObject::invokeMethod(
        &target, [] { throw EInvalidOperation("raised in a Qt event"); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &target, [] { Application->Terminate(); }, Qt::QueuedConnection);
    Application->Run();
    EXPECT_EQ(scope.Reported, std::vector<std::string>{"raised in a Qt event"});
}

TEST(QtLoops, AModalFormEndsWithItsButtonsResult) {
    TQtScope scope;
    auto* form = new TfrmProbe(Application);
    form->btnGo->SetModalResult(mrOk);
    // Posted beforehand because ShowModal does not return until the form ends. The widgets are
    // looked up inside the task, when the form is already showing.
    Application->Post([&] {
        auto* button = dynamic_cast<QPushButton*>(QtPeer(form->btnGo->Peer())->Widget());
        EXPECT_EQ(QtPeer(form->Peer())->Widget()->windowModality(), Qt::ApplicationModal);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // The form is hidden at its end but not destroyed, so its peer can still be asked.
    EXPECT_FALSE(QtPeer(form->Peer())->Widget()->isVisible());
}

TEST(QtPlacement, NewWindowsKeepTheirSizeAndCascadeFromTheWorkAreasCorner) {
    TQtScope scope;
    TBounds area = scope.WidgetSet.WorkArea();
    for (int i = 0; i < 3; ++i) {
        auto* form = new TfrmProbe(Application);
        // With this position the form gives up the 100, 80 of its description but keeps its size.
        form->SetPosition(poDefault);
        // Makes the window without showing it, which is enough for the placement to reach the
        // model.
        form->HandleNeeded();
        // Each new window goes 32 further right and down: the third one, with i = 2, starts 64
        // from the corner both ways. The earlier forms are left in place meanwhile.
        EXPECT_EQ(form->BoundsRect(), (TBounds{area.Left + 32 * i, area.Top + 32 * i, 408, 327})) << i;
    }
}

} // namespace
} // namespace halvix
