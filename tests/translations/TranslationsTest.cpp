// The program in other languages. Every text it can show has a translation in each
// catalogue: the forms' texts as the forms list them, and the code's marked texts as
// lupdate finds them in the sources now, so a text added without its translation fails
// here, named. A German session (ctest sets LANGUAGE=de) shows German on the Qt widgets,
// and the pictures that act are buttons for the keyboard and for a screen reader.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "app/LauncherClasses.h"
#include "app/frmuProperties.h"
#include "platform/core/Strings.h"
#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/PageControl.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtTranslator.h"
#include "tests/support/PrivateHive.h"
#include "tests/support/core/TempDir.h"
#include "tests/support/qt/QtScope.h"
#include "translations/tools/ProjectForms.h"

namespace halvix {
namespace {

struct TText {
    std::string Context, Text;
};

// A list that the build joined with "|".
QStringList CMakeList(const char* list) { return QString(list).split('|', Qt::SkipEmptyParts); }

// The marked texts of the code as lupdate reads them from the sources now.
std::vector<TText> CodeTexts() {
    testsupport::TTempDir dir;
    std::string ts = dir.File("code.ts");
    QStringList arguments = CMakeList(HALVIX_LUPDATE_ARGUMENTS);
    arguments << "-ts" << QString::fromStdString(ts);
    QProcess lupdate;
    lupdate.start(HALVIX_LUPDATE, arguments);
    EXPECT_TRUE(lupdate.waitForFinished(60000) && lupdate.exitCode() == 0)
        << "lupdate failed: " << lupdate.readAllStandardError().toStdString();
    QFile file(QString::fromStdString(ts));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ts;
    std::vector<TText> texts;
    QXmlStreamReader xml(&file);
    std::string context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") context = xml.readElementText().toStdString();
        if (xml.name() == u"source") texts.push_back({context, xml.readElementText().toStdString()});
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

std::vector<TText> ProgramTexts() {
    testsupport::PrivateHive hive;
    std::vector<TText> texts = CodeTexts();
    for (const TFormTexts& form : ProjectFormTexts())
        for (const std::string& text : form.Texts) texts.push_back({form.Context, text});
    return texts;
}

TEST(Catalogues, EveryTextTheProgramShowsHasATranslationInEachLanguage) {
    std::vector<TText> texts = ProgramTexts();
    // The forms and the usage at least: an extraction that finds nothing proves nothing.
    ASSERT_GT(texts.size(), 40u);
    for (const QString& language : CMakeList(HALVIX_LANGUAGES)) {
        QTranslator catalogue;
        QString file = QString(HALVIX_BUILD_TRANSLATIONS) + "/halvix_" + language + ".qm";
        ASSERT_TRUE(catalogue.load(file)) << file.toStdString();
        std::string missing;
        for (const TText& t : texts)
            if (catalogue.translate(t.Context.c_str(), t.Text.c_str()).isEmpty())
                missing += "\n  " + t.Context + ": \"" + t.Text + "\"";
        EXPECT_TRUE(missing.empty()) << "translations/halvix_" << language.toStdString()
                                     << ".ts lacks (see translations/README.md):" << missing;
    }
}

class GermanSession : public testing::Test {
protected:
    GermanSession() {
        RegisterLauncherClasses();
        Application->CreateForm(FForm);
        FForm->PeerNeeded();
    }
    template <class W = QWidget>
    W* WidgetOf(TControl* control) {
        TQtPeerState* peer = QtPeer(control->Peer());
        return peer ? dynamic_cast<W*>(peer->Widget()) : nullptr;
    }

    testsupport::PrivateHive FHive;
    TQtTranslator FTranslator;
    TTranslatorScope FTranslated{FTranslator};
    TQtScope FQt;
    TfrmProperties* FForm = nullptr;
};

TEST_F(GermanSession, TheWindowShowsItsTextsInGerman) {
    ASSERT_EQ(FTranslator.Language(), "de");
    EXPECT_EQ(WidgetOf(FForm)->windowTitle(), "Halvix - Einstellungen");
    EXPECT_EQ(WidgetOf<QPushButton>(FForm->btnExit)->text(), "&Beenden");
    auto* tabs = WidgetOf(FForm->PageControl1)->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(0), "Suche");
    EXPECT_EQ(tabs->tabText(1), "Anpassen");
    EXPECT_EQ(WidgetOf(FForm->imSearch)->accessibleName(), "Suche");
    EXPECT_EQ(WidgetOf(FForm->cmbClipBoard)->accessibleName(), "Verlauf der Zwischenablage");
    EXPECT_EQ(WidgetOf(FForm->memSearch)->accessibleName(), "Suchliste");
    // What the user's data holds stays as written: the searches and the model's caption.
    EXPECT_EQ(FForm->Caption(), "Halvix - Properties");
    EXPECT_EQ(FForm->memSearch->Lines()->Names(1), "AltaVista");
}

TEST_F(GermanSession, APictureThatActsIsPressedByKeyAndByItsAccessibleAction) {
    int presses = 0;
    FForm->imSearch->OnClick = [&](TObject*) { ++presses; };
    QWidget* picture = WidgetOf(FForm->imSearch);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(WidgetOf(FForm->Bevel1)->focusPolicy(), Qt::NoFocus);
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &press);
    }
    EXPECT_EQ(presses, 3);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Suche");
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 4);
}

} // namespace
} // namespace halvix
