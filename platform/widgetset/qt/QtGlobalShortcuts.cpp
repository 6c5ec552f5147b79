/*
 * Binds the global shortcuts through the desktop portal first and falls back to X11 key grabs when
 * the portal is missing or fails. The answers come later through handlers, so Bind keeps its
 * arguments in members for the fallback to use. Query asks for the state without grabbing keys.
 * Both put their portal object in FPortal, so a later call replaces the object of an earlier one.
 */
#include "platform/widgetset/qt/QtGlobalShortcuts.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include "platform/forms/WidgetSet.h"
#include "platform/widgetset/qt/QtConvert.h"
#include "platform/widgetset/qt/QtPortalShortcuts.h"
#include "platform/widgetset/qt/QtX11KeyGrabs.h"

namespace halvix {

namespace {

// A connection of the shortcuts' own: the portal takes one registration per connection,
// and Qt may register on its own connection by itself.
QDBusConnection PortalConnection() {
    // The same name gives the same connection on later calls; the destructor closes it by that
    // name.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                         QStringLiteral("halvix-global-shortcuts"));
}

bool OnX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

} // namespace

TQtGlobalShortcuts::TQtGlobalShortcuts() = default;

TQtGlobalShortcuts::~TQtGlobalShortcuts() {
    // The portal object uses the connection, so it goes before the connection is closed.
    FPortal.reset();
    FGrabs.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("halvix-global-shortcuts"));
}

void TQtGlobalShortcuts::Bind(std::vector<TGlobalShortcut> shortcuts, TFired fired, TFailed failed) {
    FShortcuts = std::move(shortcuts);
    FFired = std::move(fired);
    FFailed = std::move(failed);
    QDBusConnection bus = PortalConnection();
    // Without a session bus there is no portal to wait for, so the keys are grabbed at once.
    if (!bus.isConnected()) return GrabKeys();
    TQtPortalShortcuts::THandlers handlers;
    handlers.Fired = FFired;
    handlers.Missing = [this](const QString&) { WithoutPortal(); };
    // On X11 the keys can still be grabbed; elsewhere the user should know why none work.
    handlers.Failed = [this](const QString& message) {
        if (OnX11()) return WithoutPortal();
        if (FFailed) FFailed(FromQt(message));
    };
    FPortal = std::make_unique<TQtPortalShortcuts>(bus, QGuiApplication::desktopFileName(), FShortcuts, true,
                                                   false, std::move(handlers));
}

// Not from inside the portal object's own answer: it goes first.
void TQtGlobalShortcuts::WithoutPortal() {
    WidgetSet()->Post([this] {
        FPortal.reset();
        GrabKeys();
    });
}

// Does nothing away from X11. If the grabs object cannot be made, the reason goes to FFailed and
// no key is bound.
void TQtGlobalShortcuts::GrabKeys() {
    if (!OnX11()) return;
    try {
        FGrabs = std::make_unique<TQtX11KeyGrabs>();
    } catch (const std::exception& e) {
        if (FFailed) FFailed(e.what());
        return;
    }
    FGrabs->Grab(FShortcuts, FFired, FFailed);
}

void TQtGlobalShortcuts::Query(std::vector<TGlobalShortcut> shortcuts, bool openDialog, TStateReady ready) {
    // Holds its own copies of the shortcuts and the callback, taken before the list is moved into
    // the portal object below. On X11 it answers that the key grabs serve all the shortcuts asked
    // about; elsewhere it answers with a default state.
    auto withoutPortal = [shortcuts, ready] {
        TShortcutsState state;
        if (OnX11()) state = {TShortcutService::KeyGrabs, shortcuts, false};
        ready(state);
    };
    QDBusConnection bus = PortalConnection();
    // Posted, not called, so that ready does not run before Query has returned.
    if (!bus.isConnected()) return WidgetSet()->Post(withoutPortal);
    TQtPortalShortcuts::THandlers handlers;
    handlers.Ready = ready;
    handlers.Missing = [withoutPortal](const QString&) { WidgetSet()->Post(withoutPortal); };
    handlers.Failed = [withoutPortal](const QString&) { WidgetSet()->Post(withoutPortal); };
    FPortal =
        std::make_unique<TQtPortalShortcuts>(bus, QGuiApplication::desktopFileName(), std::move(shortcuts),
                                             false, openDialog, std::move(handlers));
}

} // namespace halvix
