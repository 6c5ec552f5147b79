// The Qt peer of a page control: a widget with a row of tabs (a QTabBar) on top of a
// framed display area. The tab sheets are ordinary child widgets that the model places
// and shows; choosing a tab reports the choice, and the model answers with the tabs to
// show.
#pragma once

#include <QTabBar>
#include <QWidget>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtPageControlWidget : public QWidget {
public:
    TQtPageControlWidget();
    QTabBar* Tabs;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class TQtPageControlPeer : public TQtPeer<TPageControlPeer, TQtPageControlWidget> {
public:
    explicit TQtPageControlPeer(TControl& model);
    void SetTabs(const std::vector<std::string>& captions, int activeIndex) override;
};

} // namespace halvix
