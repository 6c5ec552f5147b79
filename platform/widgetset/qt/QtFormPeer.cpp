/*
 * Carries a form's state both ways between the model and a Qt window. Changes by the model go
 * straight to the widget. Changes by the user arrive in WidgetEvent and go to the form, with
 * geometry taking a detour through a queued report. FPushed holds the outer bounds that both sides
 * last agreed on: ApplyBounds and ReportBounds both write it, and a report equal to it is dropped,
 * so the model's own moves do not come back as the user's. FStyle decides the window flags, the
 * frame metrics and whether the size is fixed.
 */
#include "platform/widgetset/qt/QtFormPeer.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Picture.h"
#include "platform/forms/WidgetSet.h"
#include "platform/widgetset/qt/QtConvert.h"
#include "platform/widgetset/qt/QtDesktop.h"

namespace halvix {

namespace {

TFrameMetrics FrameOf(TFormBorderStyle style) {
    TWidgetSet* ws = WidgetSet();
    return ws ? ws->FrameMetrics(style) : TWidgetSet::StandardFrameMetrics(style);
}

// These styles differ from their sizeable counterparts in ApplyBounds, not in WindowFlags:
// bsSingle and bsSizeable give the same flags, as do bsToolWindow and bsSizeToolWin.
bool FixedSize(TFormBorderStyle style) {
    return style == bsSingle || style == bsDialog || style == bsToolWindow;
}

Qt::WindowStates ToQtState(TWindowState state) {
    switch (state) {
    case wsMinimized:
        return Qt::WindowMinimized;
    case wsMaximized:
        return Qt::WindowMaximized;
    case wsNormal:
        break;
    }
    return Qt::WindowNoState;
}

TWindowState FromQtState(Qt::WindowStates state) {
    // Qt can set both flags at once for a maximized window that was then minimized; minimized is
    // asked first, so such a window counts as wsMinimized.
    if (state & Qt::WindowMinimized) return wsMinimized;
    if (state & Qt::WindowMaximized) return wsMaximized;
    return wsNormal;
}

} // namespace

TQtFormPeer::TQtFormPeer(TControl& model) : TQtPeer(model, new QWidget(nullptr, Qt::Window)) {
    // Closing this window does not count towards Qt's rule of quitting after the last window
    // closes; the program's end is left to the model.
    View()->setAttribute(Qt::WA_QuitOnClose, false);
}

TCustomForm& TQtFormPeer::Form() const { return static_cast<TCustomForm&>(Model()); }

void TQtFormPeer::SetText(const std::string& text) {
    if (View()) View()->setWindowTitle(ToQt(text));
}

Qt::WindowFlags TQtFormPeer::WindowFlags() const {
    switch (FStyle) {
    case bsNone:
        return Qt::Window | Qt::FramelessWindowHint;
    case bsDialog:
        return Qt::Dialog;
    case bsToolWindow:
    case bsSizeToolWin:
        return Qt::Tool;
    case bsSingle:
    case bsSizeable:
        break;
    }
    return Qt::Window;
}

// Hides a visible window, makes the change and shows it again; a window that was hidden stays
// hidden. Visibility is read before the change, because setWindowFlags itself hides the widget.
template <class F>
void TQtFormPeer::WhileHidden(F&& change) {
    QWidget* w = View();
    if (!w) return;
    bool visible = w->isVisible();
    if (visible) w->hide();
    change(*w);
    if (visible) w->show();
}

void TQtFormPeer::SetBorderStyle(TFormBorderStyle style) {
    FStyle = style;
    // A docked form is skipped here, since window flags would turn the child back into a window;
    // ApplyParent uses the stored style when it undocks.
    if (View() && View()->isWindow()) WhileHidden([this](QWidget& w) { w.setWindowFlags(WindowFlags()); });
    ApplyBounds(FPushed); // the frame takes another share of the outer bounds
}

void TQtFormPeer::SetWindowState(TWindowState state) {
    // While the scope lives, WidgetEvent does not report a state change to the form, so the model
    // does not hear its own request as the user's.
    TQtPushScope push(FPushing);
    if (View()) View()->setWindowState(ToQtState(state));
}

void TQtFormPeer::SetIcon(const TPicture& icon) {
    if (!View()) return;
    QImage image = halvix::ToQt(icon);
    View()->setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

void TQtFormPeer::SetModal(bool modal) {
    Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
    // An unchanged modality returns early, which spares a visible window the hiding and showing.
    if (View() && View()->windowModality() != modality)
        WhileHidden([modality](QWidget& w) { w.setWindowModality(modality); });
}

void TQtFormPeer::Activate() {
    if (!View()) return;
    View()->raise();
    View()->activateWindow();
}

void TQtFormPeer::BringToFront() {
    if (View()) View()->raise();
}

// Docking is left to the base class. Undocking turns the child into a window with the flags of its
// style, and since setParent hides the widget, the model's visibility is applied afterwards. A
// form that is a window already is left alone.
void TQtFormPeer::ApplyParent(QWidget* parent) {
    QWidget* w = View();
    if (!w) return;
    if (parent) return TQtPeerState::ApplyParent(parent);
    if (w->isWindow()) return;
    w->setParent(nullptr, WindowFlags());
    w->setVisible(FShown);
}

// A window's position is that of its frame; its widget is the client area.
void TQtFormPeer::ApplyBounds(const TBounds& bounds) {
    FPushed = bounds;
    QWidget* w = View();
    if (!w) return;
    TFrameMetrics f = FrameOf(FStyle);
    // With frame shares of 4 on the left and right, an outer width of 300 gives a client width of
    // 292; bounds smaller than the frame give 0 and not a negative size.
    QSize client(std::max(0, bounds.Width - f.Left - f.Right), std::max(0, bounds.Height - f.Top - f.Bottom));
    if (!w->isWindow())
        return w->setGeometry(QRect(QPoint(bounds.Left + f.Left, bounds.Top + f.Top), client));
    // For a window, move() places the frame's corner, so no frame share is added; a docked form
    // has no such frame, and its client area is offset by hand above.
    w->move(bounds.Left, bounds.Top);
    if (FixedSize(FStyle)) return w->setFixedSize(client);
    // An earlier fixed style left the minimum and maximum equal to the old size; without lifting
    // them, resize() would be held to it.
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->resize(client);
}

// The window system may deliver several geometry changes at once (and late ones for the
// model's own moves); the model hears of the final geometry once they are all handled.
void TQtFormPeer::ScheduleBoundsReport() {
    // One queued report covers every move and resize that comes before it runs. The View() passed
    // as context drops the call if the widget is destroyed first.
    if (FReportPending || !View() || !View()->isWindow()) return;
    FReportPending = true;
    QMetaObject::invokeMethod(
        View(), [this] { Application->Dispatch(&Model(), [this] { ReportBounds(); }); },
        Qt::QueuedConnection);
}

void TQtFormPeer::ReportBounds() {
    FReportPending = false;
    QWidget* w = View();
    if (!w || !w->isWindow()) return;
    TFrameMetrics f = FrameOf(FStyle);
    // The reverse of ApplyBounds: the frame shares are added again, so a client width of 292 with
    // shares of 4 and 4 reports 300.
    TBounds outer{w->x(), w->y(), w->width() + f.Left + f.Right, w->height() + f.Top + f.Bottom};
    // Wayland tells no program where its window is: the form keeps the position it was
    // given, and only the size comes back.
    if (QtOnWayland()) outer.Left = FPushed.Left, outer.Top = FPushed.Top;
    if (outer == FPushed) return;
    // Stored before the form is told, so that bounds the form sets in answer are the ones that
    // remain.
    FPushed = outer;
    Form().PeerBoundsChanged(outer);
}

// Presses the first default button, at any depth, that is visible and enabled. False means that
// none was found, and the key goes on its usual way.
bool TQtFormPeer::PressDefaultButton() {
    for (QPushButton* button : View()->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    return false;
}

bool TQtFormPeer::WidgetEvent(QObject* watched, QEvent* event) {
    if (watched != View()) return TQtPeerState::WidgetEvent(watched, event);
    switch (event->type()) {
    // Ignoring the event keeps Qt from hiding the window by itself.
    case QEvent::Close:
        // The model decides: its close message closes, hides or keeps the window.
        event->ignore();
        Form().PeerCloseBox();
        return true;
    case QEvent::Move:
    case QEvent::Resize:
        ScheduleBoundsReport();
        return false;
    case QEvent::WindowStateChange:
        if (!FPushing) Form().PeerWindowStateChanged(FromQtState(View()->windowState()));
        return false;
    case QEvent::KeyPress: {
        // The base class sees the key first; if it consumes Enter there, no button is pressed.
        if (TQtPeerState::WidgetEvent(watched, event)) return true;
        int key = static_cast<QKeyEvent*>(event)->key();
        return (key == Qt::Key_Return || key == Qt::Key_Enter) && PressDefaultButton();
    }
    default:
        return TQtPeerState::WidgetEvent(watched, event);
    }
}

} // namespace halvix
