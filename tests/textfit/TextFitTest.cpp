// Every form of the project on the Qt widgetset (offscreen), at the scale the environment
// sets (ctest runs it at 100 % and, with QT_SCALE_FACTOR=2, at 200 %) and in the language it
// sets (ctest runs it in English, and in German and French with LANGUAGE): every control that
// shows text holds the text's advance width, in the font it is drawn in, within the width
// it has for it. A failure names the form, the control, the text and both widths.
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QStyleOptionTab>
#include <QTabBar>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

#include "app/LauncherClasses.h"
#include "app/frmuImportSearches.h"
#include "app/frmuProperties.h"
#include "examples/persistor-demo/frmuDemo.h"
#include "importers/FoundEngine.h"
#include "persistor/Persistor.h"
#include "persistor/PersistorEditorClasses.h"
#include "persistor/frmuPersistor.h"
#include "platform/forms/Button.h"
#include "platform/forms/CaptionExtent.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/StaticText.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtConvert.h"
#include "platform/widgetset/qt/QtPageControlPeer.h"
#include "platform/widgetset/qt/QtTranslator.h"
#include "platform/widgetset/qt/demo/frmuWidgetsDemo.h"
#include "tests/support/PrivateHive.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

// One text as a control shows it, and the width the control has for it.
// A word-wrapped text has a client height too: its lines must all show.
struct TShownText {
    std::string Control;
    QString Text;
    QFont Font;
    int ClientWidth = 0;
    std::optional<int> WrappedHeight;
};

int Advance(const QFont& font, const QString& text) {
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The extent of a text wrapped at a width, as a label lays it out.
QSize Wrapped(const QFont& font, const QString& text, int width) {
    QRectF r = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 0), Qt::TextWordWrap, text);
    return {int(std::ceil(r.width())), int(std::ceil(r.height()))};
}

QWidget* WidgetOf(const TControl& control) {
    TQtPeerState* peer = QtPeer(control.Peer());
    return peer ? peer->Widget() : nullptr;
}

// A label or static text: the contents less QLabel's margins and indent.
TShownText LabelText(const TControl& control) {
    auto& label = dynamic_cast<QLabel&>(*WidgetOf(control));
    int client = label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
    std::optional<int> height;
    if (label.wordWrap()) height = label.contentsRect().height() - 2 * label.margin();
    return {control.Name(), label.text(), label.font(), client, height};
}

// A button: the contents rectangle its style draws the caption in.
TShownText ButtonText(const TControl& control) {
    auto& button = dynamic_cast<QPushButton&>(*WidgetOf(control));
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.features = button.isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    QString shown = ToQt(CaptionWithoutAccelerator(button.text().toStdString()));
    return {control.Name(), shown, button.font(), contents.width(), std::nullopt};
}

// A panel's caption is drawn inside its bevels and border.
TShownText PanelText(const TPanel& panel) {
    int frame = panel.BorderWidth() + (panel.BevelOuter() == bvNone ? 0 : panel.BevelWidth()) +
                (panel.BevelInner() == bvNone ? 0 : panel.BevelWidth());
    QWidget& widget = *WidgetOf(panel);
    return {panel.Name(), ToQt(CaptionWithoutAccelerator(panel.ShownText())), widget.font(),
            widget.width() - 2 * frame, std::nullopt};
}

// Each tab: the text rectangle its style draws the caption in.
std::vector<TShownText> TabTexts(const TPageControl& pages) {
    QTabBar& tabs = *static_cast<TQtPageControlWidget*>(WidgetOf(pages))->Tabs;
    std::vector<TShownText> texts;
    for (int i = 0; i < tabs.count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(&tabs);
        option.rect = tabs.tabRect(i);
        option.text = tabs.tabText(i);
        option.shape = tabs.shape();
        QRect area = tabs.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &tabs);
        texts.push_back({pages.Name() + " tab " + std::to_string(i),
                         ToQt(CaptionWithoutAccelerator(tabs.tabText(i).toStdString())), tabs.font(),
                         area.width(), std::nullopt});
    }
    return texts;
}

// Each item of the open menu: its width less what the style adds around an item's text.
std::vector<TShownText> MenuTexts(const std::string& name, QMenu& menu) {
    std::vector<TShownText> texts;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        QFont font = action->font().resolve(menu.font());
        QString shown = ToQt(CaptionWithoutAccelerator(action->text().toStdString()));
        QStyleOptionMenuItem option;
        option.initFrom(&menu);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        option.font = font;
        int width = Advance(font, shown);
        QSize item = menu.style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(width, 0), &menu);
        texts.push_back({name + " item '" + shown.toStdString() + "'", shown, font,
                         menu.actionGeometry(action).width() - (item.width() - width), std::nullopt});
    }
    return texts;
}

class TextFit : public ::testing::Test {
protected:
    TextFit() {
        RegisterLauncherClasses();
        RegisterPersistorEditor();
    }

    // Every text of the form's controls that are shown by their own flag (a control on a
    // page behind another is measured all the same), and of its popup menus, opened.
    std::vector<TShownText> Texts(TCustomForm& form) {
        std::vector<TShownText> texts;
        for (int i = 0; i < form.ComponentCount(); ++i) {
            TComponent* component = form.Components(i);
            if (auto* menu = dynamic_cast<TPopupMenu*>(component)) {
                menu->Popup(20, 20);
                FScope.Pump();
                if (QMenu* open = FScope.WidgetSet.OpenMenu()) {
                    for (TShownText& t : MenuTexts(menu->Name(), *open)) texts.push_back(std::move(t));
                    open->close();
                }
                continue;
            }
            auto* control = dynamic_cast<TControl*>(component);
            if (!control || !control->Visible() || !control->HasPeer()) continue;
            if (dynamic_cast<TLabel*>(control) || dynamic_cast<TStaticText*>(control))
                texts.push_back(LabelText(*control));
            else if (dynamic_cast<TButton*>(control))
                texts.push_back(ButtonText(*control));
            else if (auto* panel = dynamic_cast<TPanel*>(control);
                     panel && panel->Caption().find_first_not_of(' ') != std::string::npos)
                texts.push_back(PanelText(*panel));
            else if (auto* pages = dynamic_cast<TPageControl*>(control))
                for (TShownText& t : TabTexts(*pages)) texts.push_back(std::move(t));
        }
        return texts;
    }

    // Asserts that every text fits; returns how many were measured.
    int ExpectAllFit(TCustomForm& form, const std::string& what) {
        std::vector<TShownText> texts = Texts(form);
        for (const TShownText& t : texts) {
            std::string font = QFontInfo(t.Font).family().toStdString() + " " +
                               (t.Font.pixelSize() > 0 ? std::to_string(t.Font.pixelSize()) + " px"
                                                       : std::to_string(t.Font.pointSizeF()) + " pt");
            if (t.WrappedHeight) {
                QSize size = Wrapped(t.Font, t.Text, t.ClientWidth);
                EXPECT_LE(size.width(), t.ClientWidth)
                    << what << ", control " << t.Control << ": a word of \"" << t.Text.toStdString()
                    << "\" is wider than the control";
                EXPECT_LE(size.height(), *t.WrappedHeight)
                    << what << ", control " << t.Control << ": \"" << t.Text.toStdString() << "\" wrapped is "
                    << size.height() << " high in " << font << ", the control has " << *t.WrappedHeight;
                continue;
            }
            int width = Advance(t.Font, t.Text);
            EXPECT_LE(width, t.ClientWidth)
                << what << ", control " << t.Control << ": \"" << t.Text.toStdString() << "\" is " << width
                << " wide in " << font << ", the control has " << t.ClientWidth;
        }
        return int(texts.size());
    }

    testsupport::PrivateHive FHive;
    TQtTranslator FTranslator;
    TTranslatorScope FTranslated{FTranslator};
    TQtScope FScope;
};

TEST_F(TextFit, Launcher) {
    TfrmProperties* form = nullptr;
    Application->CreateForm(form);
    form->ShowWindow();
    FScope.Pump();
    // Exit, OK, two tabs, the label, and the menu's entries.
    EXPECT_GE(ExpectAllFit(*form, "form TfrmProperties"), 7);
}

TEST_F(TextFit, ImportDialog) {
    TfrmProperties* form = nullptr;
    Application->CreateForm(form);
    form->PageControl1->SetActivePage(form->TabSheet2);
    form->ShowWindow();
    auto* dialog = new TfrmImportSearches(Application);
    TImportFindings findings;
    findings.Engines.push_back({"Chromium (Default)", "Web", "https://web.example/?q={xxyyzz}", "", ""});
    findings.Engines.push_back({"Chromium (Default)", "History", "", "a browser shortcut (@history)", ""});
    dialog->ShowFindings(findings);
    dialog->Show();
    FScope.Pump();
    // "Import..." on the Customize page with the panel's caption beside it.
    EXPECT_GE(ExpectAllFit(*form, "form TfrmProperties at its Customize page"), 5);
    // Add, Cancel and the summary.
    EXPECT_GE(ExpectAllFit(*dialog, "form TfrmImportSearches"), 3);
    int summaryRight = dialog->lblSummary->Left() + dialog->lblSummary->Width();
    EXPECT_LE(summaryRight, dialog->Panel2->Left()) << "the summary runs under the buttons";
}

TEST_F(TextFit, PersistorEditorAtEachAccessLevel) {
    auto* owner = new TfrmDemo(Application);
    for (int level : {0, 1, 255}) {
        SCOPED_TRACE("access level " + std::to_string(level));
        int measured = 0;
        Application->Post([&] {
            auto* dialog = dynamic_cast<TfrmPersistor*>(Application->FindComponent("frmPersistor"));
            ASSERT_NE(dialog, nullptr);
            FScope.Pump();
            measured = ExpectAllFit(*dialog, "form TfrmPersistor at level " + std::to_string(level));
            dialog->SetModalResult(mrCancel);
        });
        owner->Persistor1->ShowEditor("", uint8_t(level));
        // Level 0 shows the four transfer buttons and a caption; from level 1 up there are
        // also Ok, Cancel, " Which properties" and "Help:".
        EXPECT_GE(measured, level == 0 ? 5 : 9);
    }
}

TEST_F(TextFit, DemonstrationForms) {
    TfrmWidgetsDemo* widgets = nullptr;
    Application->CreateForm(widgets);
    widgets->Show();
    auto* demo = new TfrmDemo(Application);
    demo->Show();
    FScope.Pump();
    EXPECT_GE(ExpectAllFit(*widgets, "form TfrmWidgetsDemo"), 10);
    EXPECT_GE(ExpectAllFit(*demo, "form TfrmDemo"), 7);
}

} // namespace
} // namespace halvix
