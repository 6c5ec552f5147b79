#include "platform/widgetset/qt/QtWidgetSet.h"

#include <QCursor>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/widgetset/TerminationSignals.h"

#include "platform/widgetset/qt/QtClipboard.h"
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
    if (!QCoreApplication::instance()) OwnApplication = std::make_unique<TQtApplication>(Argc, Argv);
    // The program lives in the tray: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    Menu = std::make_unique<TQtPopupMenu>();
}

TQtWidgetSet::~TQtWidgetSet() {
    for (TQtTrayIconPeer* tray : Trays) tray->Detach();
    Menu.reset();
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
    commit = QObject::connect(qApp, &QGuiApplication::commitDataRequest, [](QSessionManager&) {
        Application->EndSession();
    });
#endif
    Loop.Run();
    QObject::disconnect(commit);
}

std::unique_ptr<TTrayIconPeer> TQtWidgetSet::CreateTrayIconPeer(TCoolTrayIcon& icon) {
    auto peer = std::make_unique<TQtTrayIconPeer>(icon, this);
    Trays.push_back(peer.get());
    return peer;
}

bool TQtWidgetSet::TrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TQtWidgetSet::RemoveTrayIcon(TQtTrayIconPeer* peer) { std::erase(Trays, peer); }

void TQtWidgetSet::PopupMenu(TPopupMenu& menu, TPoint screenPos) { Menu->Open(menu, screenPos); }

QMenu* TQtWidgetSet::OpenMenu() const { return Menu->Menu(); }

void TQtWidgetSet::ModalLoop(TCustomForm&, const std::function<bool()>& done) { Loop.RunUntil(done); }

int TQtWidgetSet::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return ShowQtMessageBox(text, caption, flags, MessageBoxWatcher);
}

std::optional<std::string> TQtWidgetSet::ClipboardText() { return QtClipboardText(); }

void TQtWidgetSet::SetClipboardText(const std::string& text) { SetQtClipboardText(text); }

// Linux desktops choose no size for a new window: it keeps its designed size, and its
// place steps down and right from the work area's corner, window after window.
TBounds TQtWidgetSet::DefaultPlacement(const TBounds& designed) {
    TBounds area = WorkArea();
    int offset = CascadeStep * (Placed++ % CascadeLength);
    int width = std::min(designed.Width, area.Width), height = std::min(designed.Height, area.Height);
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
