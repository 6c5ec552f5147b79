// TQtPortalShortcuts: global shortcuts through the desktop portal's GlobalShortcuts
// interface, on a D-Bus connection of the program's own. It registers the application id
// with the portal (an older portal without the host registry is fine), creates a session,
// lists what the desktop has bound for the program, and then either binds the shortcuts
// still missing (so the user is asked once) or, for a query, reports them and opens the
// desktop's dialog. Every call is asynchronous: each answer comes as a Response signal on
// a request object whose path is known before the call, subscribed to first. An Activated
// signal of the session fires the shortcut; when the portal restarts, a new session is made.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/GlobalShortcuts.h"

class QDBusPendingCall;
class QDBusServiceWatcher;

namespace halvix {

class TQtPortalShortcuts : public QObject {
    Q_OBJECT

public:
    struct THandlers {
        TGlobalShortcuts::TFired Fired;                     // Bind: a shortcut was pressed
        TGlobalShortcuts::TStateReady Ready;                // the session's shortcuts are known
        std::function<void(const QString& reason)> Missing; // no portal, or one without the interface
        std::function<void(const QString& message)> Failed; // the portal refused
    };
    // Bind: keeps a session and binds the missing shortcuts; else a query (openDialog:
    // ConfigureShortcuts where the portal has version 2). Starts at once.
    TQtPortalShortcuts(QDBusConnection connection, const QString& appId,
                       std::vector<TGlobalShortcut> shortcuts, bool bind, bool openDialog,
                       THandlers handlers);
    ~TQtPortalShortcuts() override;

private slots:
    void Response(const QDBusMessage& message);
    void Activated(const QDBusMessage& message);

private:
    enum class TStep { None, CreateSession, List, Bind };
    void Start();
    void AfterRegister(const QDBusMessage& reply);
    void CreateSession(unsigned version);
    void List();
    void BindMissing(const std::vector<TGlobalShortcut>& bound);
    void Report(std::vector<TGlobalShortcut> bound);
    // Calls the portal after subscribing to the Response of its request (handle_token).
    void Request(TStep step, const QString& method, QList<QVariant> arguments, QVariantMap options);
    void OnReply(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> done);
    void Unsubscribe();

    QDBusConnection FConnection;
    QString FAppId;
    std::vector<TGlobalShortcut> FShortcuts;
    bool FBind;
    bool FOpenDialog;
    THandlers FHandlers;
    std::unique_ptr<QDBusServiceWatcher> FWatcher;
    unsigned FVersion = 1;
    QString FSession;
    QString FRequestPath; // the request whose Response is awaited
    TStep FStep = TStep::None;
    int FTokens = 0;
    int FGeneration = 0; // a restart makes the answers of the calls before it stale
};

} // namespace halvix
