/*
 * A bar of tabs sits at the top of a widget whose remaining area is drawn as a raised frame.
 * Captions and the active index flow from the model through SetTabs, and the user's choice flows
 * back through PeerTabChosen. FPushing separates the two directions.
 */
#include "platform/widgetset/qt/QtPageControlPeer.h"

#include <QPainter>
#include <qdrawutil.h>

#include "platform/forms/PageControl.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

TQtPageControlWidget::TQtPageControlWidget() : Tabs(new QTabBar(this)) {
    Tabs->setDrawBase(false);
    Tabs->setExpanding(false);
}

void TQtPageControlWidget::resizeEvent(QResizeEvent*) {
    Tabs->setGeometry(0, 0, width(), TPageControl::TabHeight);
}

void TQtPageControlWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The frame begins 2 pixels above the tabs' lower edge, so its top line falls within the tab
    // strip.
    QRect area = rect().adjusted(0, TPageControl::TabHeight - 2, 0, 0);
    qDrawShadePanel(&painter, area, palette(), false, 2);
}

TQtPageControlPeer::TQtPageControlPeer(TControl& model) : TQtPeer(model, new TQtPageControlWidget) {
    QObject::connect(View()->Tabs, &QTabBar::currentChanged, View(), [this](int index) {
        if (!FPushing) static_cast<TPageControl&>(Model()).PeerTabChosen(index);
    });
}

void TQtPageControlPeer::SetTabs(const std::vector<std::string>& captions, int activeIndex) {
    if (!View()) return;
    // Removing, adding or selecting tabs can emit currentChanged. The scope must cover all of it,
    // or the model would take its own changes for the user's.
    TQtPushScope push(FPushing);
    QTabBar* tabs = View()->Tabs;
    while (tabs->count() > int(captions.size())) tabs->removeTab(tabs->count() - 1);
    for (size_t i = 0; i < captions.size(); ++i) {
        if (int(i) < tabs->count())
            tabs->setTabText(int(i), ToQt(captions[i]));
        else
            tabs->addTab(ToQt(captions[i]));
    }
    tabs->setCurrentIndex(activeIndex);
}

} // namespace halvix
