#include "platform/widgetset/qt/QtWidgetSet.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <algorithm>
#include <cmath>

#include "platform/core/TerminationSignals.h"
#include "platform/forms/Application.h"
#include "platform/widgetset/qt/QtConvert.h"
#include "platform/widgetset/qt/QtDesktop.h"
#include "platform/widgetset/qt/QtLoopWatch.h"
#include "platform/widgetset/qt/QtPopupMenu.h"
#include "platform/widgetset/qt/QtTrayIconPeer.h"

namespace halvix {

namespace {
// The program's name as Qt's command line; no argument is read.
int Argc = 1;
char ProgramName[] = "halvix";
char* Argv[] = {ProgramName, nullptr};

// How far each window placed by default lies from the one before, and after how many
// the cascade starts again.
constexpr int CascadeStep = 32;
constexpr int CascadeLength = 8;
} // namespace

TQtWidgetSet::TQtWidgetSet() {
    if (!QCoreApplication::instance()) FOwnApplication = std::make_unique<TQtApplication>(Argc, Argv);
    // The program lives in the tray: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    FMenu = std::make_unique<TQtPopupMenu>();
    FWatches = std::make_unique<QObject>();
    FShortcuts = std::make_unique<TQtGlobalShortcuts>();
}

void TQtWidgetSet::SetApplicationId(const std::string& id) { QGuiApplication::setDesktopFileName(ToQt(id)); }

TQtWidgetSet::~TQtWidgetSet() {
    for (TQtTrayIconPeer* tray : FTrays) tray->Detach();
    FShortcuts.reset(); // its watch goes before the watches' parent
    FMenu.reset();
    FWatches.reset();
}

void TQtWidgetSet::Run() {
    TTerminationSignals caught;
    QSocketNotifier notifier(caught.Handle(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&caught] {
        if (caught.TakeSignals()) Application->EndSession();
    });
    QMetaObject::Connection commit;
#if QT_CONFIG(sessionmanager)
    // At log-out the session manager asks its clients to commit their data: the last
    // moment at which the settings can be stored.
    commit = QObject::connect(qApp, &QGuiApplication::commitDataRequest,
                              [](QSessionManager&) { Application->EndSession(); });
#endif
    FLoop.Run();
    QObject::disconnect(commit);
}

std::unique_ptr<TTrayIconPeer> TQtWidgetSet::CreateTrayIconPeer(TCoolTrayIcon& icon) {
    auto peer = std::make_unique<TQtTrayIconPeer>(icon, this);
    FTrays.push_back(peer.get());
    return peer;
}

bool TQtWidgetSet::TrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TQtWidgetSet::RemoveTrayIcon(TQtTrayIconPeer* peer) { std::erase(FTrays, peer); }

void TQtWidgetSet::PopupMenu(TPopupMenu& menu, TPoint screenPos) { FMenu->Open(menu, screenPos); }

// A Wayland client cannot place a popup of its own at the pointer: Qt would show the menu
// as a window of its own instead.
bool TQtWidgetSet::PopupMenuAtPointer() const { return !QtOnWayland(); }

int TQtWidgetSet::DoubleClickInterval() const {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

std::unique_ptr<TLoopWatch> TQtWidgetSet::WatchReadable(int fd, std::function<void()> ready) {
    return QtWatchReadable(*FWatches, fd, std::move(ready));
}

std::unique_ptr<TLoopWatch> TQtWidgetSet::StartTimer(int milliseconds, std::function<void()> task) {
    return QtStartTimer(*FWatches, milliseconds, std::move(task));
}

QMenu* TQtWidgetSet::OpenMenu() const { return FMenu->Menu(); }

void TQtWidgetSet::ModalLoop(TCustomForm&, const std::function<bool()>& done) { FLoop.RunUntil(done); }

int TQtWidgetSet::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return ShowQtMessageBox(text, caption, flags, MessageBoxWatcher);
}

std::optional<std::string> TQtWidgetSet::ClipboardText() { return FClipboardPeer.Text(); }

void TQtWidgetSet::SetClipboardText(const std::string& text) { FClipboardPeer.SetText(text); }

std::optional<std::string> TQtWidgetSet::SelectionText() { return FClipboardPeer.SelectionText(); }

// Linux desktops choose no size for a new window: it keeps its designed size, and its
// place steps down and right from the work area's corner, window after window. Wayland
// places windows itself and never tells where: the window keeps its designed position
// rather than one made up here.
TBounds TQtWidgetSet::DefaultPlacement(const TBounds& designed) {
    TBounds area = WorkArea();
    int width = std::min(designed.Width, area.Width), height = std::min(designed.Height, area.Height);
    if (QtOnWayland()) return {designed.Left, designed.Top, width, height};
    int offset = CascadeStep * (FPlaced++ % CascadeLength);
    int left = std::min(area.Left + offset, area.Right() - width);
    int top = std::min(area.Top + offset, area.Bottom() - height);
    return {std::max(left, area.Left), std::max(top, area.Top), width, height};
}

TBounds TQtWidgetSet::WorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0, 1024, 768};
    QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

TBounds TQtWidgetSet::DesktopArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return WorkArea();
    QRect area = screen->availableVirtualGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

TPoint TQtWidgetSet::CursorPos() {
    QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

} // namespace halvix

namespace halvix {

// Measured as a label lays the text out (line breaks, and words wrapped when asked), in
// the widget's font: the model's font with the rest taken from the application's. Qt's
// logical pixels are the form's units; the device pixel ratio scales both alike.
TSize TQtWidgetSet::TextExtent(const TFont& font, const std::string& text, int wrapWidth) {
    QFontMetricsF metrics(halvix::ToQt(font).resolve(QApplication::font()));
    int lineHeight = int(std::ceil(metrics.height()));
    if (text.empty()) return {0, lineHeight};
    int flags = wrapWidth > 0 ? int(Qt::TextWordWrap) : 0;
    QRectF area = metrics.boundingRect(QRectF(0, 0, std::max(wrapWidth, 0), 0), flags, ToQt(text));
    return {int(std::ceil(area.width())), std::max(int(std::ceil(area.height())), lineHeight)};
}

} // namespace halvix
