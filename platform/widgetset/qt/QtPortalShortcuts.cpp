/*
 * Runs a chain of asynchronous D-Bus calls. Start registers the application id, AfterRegister
 * reads the interface version, and CreateSession, List and, when binding, BindMissing follow as
 * portal requests, until Report hands the outcome to Ready. Requests go out through Request and
 * are answered in Response, which picks the next step by FStep. FRequestPath and FStep hold a
 * single request, so only one is awaited at a time. FGeneration rises with each Start, so that
 * replies to earlier calls are dropped. Activated turns the portal's signal into a Fired call once
 * a session exists.
 */
#include "platform/widgetset/qt/QtPortalShortcuts.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <algorithm>

#include "platform/widgetset/qt/QtConvert.h"

namespace {

// One shortcut as the portal sends and takes it: (sa{sv}).
struct TPortalShortcut {
    QString Id;
    QVariantMap Properties;
};

// The brackets make the two fields travel as one D-Bus struct. The reading operator must take the
// same fields in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const TPortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.Id << shortcut.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TPortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.Id >> shortcut.Properties;
    argument.endStructure();
    return argument;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside namespace halvix.
Q_DECLARE_METATYPE(TPortalShortcut)

namespace halvix {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString RegistryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");

// What an older portal without the host registry answers Register with.
bool NoRegistry(const QDBusMessage& reply) {
    static const QStringList unknown{
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
    };
    return unknown.contains(reply.errorName());
}

// The shortcuts of a Response's results (a(sa{sv})), with the keys the desktop describes.
std::vector<TGlobalShortcut> ShortcutsOf(const QVariantMap& results) {
    std::vector<TGlobalShortcut> shortcuts;
    QVariant value = results.value(QStringLiteral("shortcuts"));
    // Qt D-Bus leaves a nested array of structs as an undecoded QDBusArgument. A missing key gives
    // an invalid variant instead, and the result is then an empty list.
    if (!value.canConvert<QDBusArgument>()) return shortcuts;
    const auto list = qdbus_cast<QList<TPortalShortcut>>(value.value<QDBusArgument>());
    for (const TPortalShortcut& shortcut : list)
        shortcuts.push_back(
            {FromQt(shortcut.Id), FromQt(shortcut.Properties.value(QStringLiteral("description")).toString()),
             FromQt(shortcut.Properties.value(QStringLiteral("trigger_description")).toString())});
    return shortcuts;
}

} // namespace

TQtPortalShortcuts::TQtPortalShortcuts(QDBusConnection connection, const QString& appId,
                                       std::vector<TGlobalShortcut> shortcuts, bool bind, bool openDialog,
                                       THandlers handlers)
    : FConnection(std::move(connection)), FAppId(appId), FShortcuts(std::move(shortcuts)), FBind(bind),
      FOpenDialog(openDialog), FHandlers(std::move(handlers)) {
    // Registers the stream operators with Qt D-Bus; without them BindMissing could not send its
    // list, nor ShortcutsOf read one.
    qDBusRegisterMetaType<TPortalShortcut>();
    qDBusRegisterMetaType<QList<TPortalShortcut>>();
    if (FBind) {
        FConnection.connect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"), this,
                            SLOT(Activated(QDBusMessage)));
        // A portal that restarts has forgotten the session: a new one is made with it.
        FWatcher = std::make_unique<QDBusServiceWatcher>(PortalService, FConnection,
                                                         QDBusServiceWatcher::WatchForOwnerChange);
        QObject::connect(FWatcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
                         [this](const QString&, const QString&, const QString& newOwner) {
                             // An empty new owner means that the portal has left the bus, so the
                             // restart waits until the name is taken again.
                             if (!newOwner.isEmpty()) Start();
                         });
    }
    Start();
}

TQtPortalShortcuts::~TQtPortalShortcuts() {
    Unsubscribe();
    if (!FSession.isEmpty())
        FConnection.asyncCall(QDBusMessage::createMethodCall(PortalService, FSession,
                                                             QStringLiteral("org.freedesktop.portal.Session"),
                                                             QStringLiteral("Close")));
}

// Passes the reply to done unless Start has run since the call: a reply to a call made in
// generation 1 is dropped once FGeneration is 2. The watcher is a child of this object, which is
// also the connection's context, so done does not run after destruction.
void TQtPortalShortcuts::OnReply(const QDBusPendingCall& call,
                                 std::function<void(const QDBusMessage&)> done) {
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this, watcher, done = std::move(done), generation = FGeneration] {
                         watcher->deleteLater();
                         if (generation == FGeneration) done(watcher->reply());
                     });
}

// Registered first, on this connection, so that the portal knows the program by its id.
void TQtPortalShortcuts::Start() {
    ++FGeneration;
    Unsubscribe();
    // With no session, Activated ignores signals until a new one is made, and the destructor has
    // none to close.
    FSession.clear();
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, RegistryInterface,
                                                       QStringLiteral("Register"));
    call << FAppId << QVariantMap();
    OnReply(FConnection.asyncCall(call), [this](const QDBusMessage& reply) { AfterRegister(reply); });
}

void TQtPortalShortcuts::AfterRegister(const QDBusMessage& reply) {
    // An error that only says the registry is unknown lets the chain go on unregistered. Any
    // other, such as no portal service on the bus, ends it with Missing.
    if (reply.type() == QDBusMessage::ErrorMessage && !NoRegistry(reply))
        return FHandlers.Missing(reply.errorMessage());
    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << ShortcutsInterface << QStringLiteral("version");
    OnReply(FConnection.asyncCall(call), [this](const QDBusMessage& version) {
        if (version.type() == QDBusMessage::ErrorMessage) return FHandlers.Missing(version.errorMessage());
        // A reply without a usable value reads as version 0, which keeps Report from calling
        // ConfigureShortcuts.
        CreateSession(version.arguments().value(0).value<QDBusVariant>().variant().toUInt());
    });
}

void TQtPortalShortcuts::CreateSession(unsigned version) {
    FVersion = version;
    // Session and request tokens share one counter that Start does not reset, so none repeats: the
    // first session takes halvix1, its request halvix2 and the List request halvix3.
    QVariantMap options{{QStringLiteral("session_handle_token"), QStringLiteral("halvix%1").arg(++FTokens)}};
    Request(TStep::CreateSession, QStringLiteral("CreateSession"), {}, options);
}

void TQtPortalShortcuts::List() {
    Request(TStep::List, QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(FSession))},
            {});
}

// Compares by Id alone, so a shortcut that is already bound keeps the desktop's keys even if its
// Trigger here differs. With A and B wanted and B bound, only A is sent. If nothing is missing,
// the bound list is reported without another request.
void TQtPortalShortcuts::BindMissing(const std::vector<TGlobalShortcut>& bound) {
    QList<TPortalShortcut> missing;
    for (const TGlobalShortcut& shortcut : FShortcuts) {
        auto same = [&shortcut](const TGlobalShortcut& b) { return b.Id == shortcut.Id; };
        if (std::any_of(bound.begin(), bound.end(), same)) continue;
        missing.push_back({ToQt(shortcut.Id),
                           {{QStringLiteral("description"), ToQt(shortcut.Description)},
                            {QStringLiteral("preferred_trigger"), ToQt(shortcut.Trigger)}}});
    }
    if (missing.isEmpty()) return Report(bound);
    Request(TStep::Bind, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(FSession)), QVariant::fromValue(missing), QString()}, {});
}

void TQtPortalShortcuts::Report(std::vector<TGlobalShortcut> bound) {
    TShortcutsState state{TShortcutService::Portal, std::move(bound), false};
    if (FOpenDialog && FVersion >= 2) {
        QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface,
                                                           QStringLiteral("ConfigureShortcuts"));
        call << QVariant::fromValue(QDBusObjectPath(FSession)) << QString() << QVariantMap();
        FConnection.asyncCall(call);
        // Says that the call was sent, not that a dialog appeared, since the reply is not awaited.
        state.DialogOpened = true;
    }
    if (FHandlers.Ready) FHandlers.Ready(state);
}

// The request's path is the sender's unique name (without ':', '.' as '_') and the token.
void TQtPortalShortcuts::Request(TStep step, const QString& method, QList<QVariant> arguments,
                                 QVariantMap options) {
    QString token = QStringLiteral("halvix%1").arg(++FTokens);
    options.insert(QStringLiteral("handle_token"), token);
    // For example, the unique name ":1.42" becomes "1_42", and with the token halvix3 the path
    // ends in "/1_42/halvix3".
    QString sender = FConnection.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    // Must come before FRequestPath changes, because disconnecting needs the old path.
    Unsubscribe();
    FRequestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    FStep = step;
    // Subscribed before the call is sent, since a Response emitted before the subscription would
    // be lost.
    FConnection.connect(PortalService, FRequestPath, RequestInterface, QStringLiteral("Response"), this,
                        SLOT(Response(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface, method);
    arguments.push_back(options);
    call.setArguments(arguments);
    // A successful reply carries no results, which come with the Response, so only errors matter
    // here. After an error no Response is expected and the subscription is dropped.
    OnReply(FConnection.asyncCall(call), [this, method](const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ErrorMessage) {
            Unsubscribe();
            FHandlers.Failed(
                QStringLiteral("The desktop portal refused %1: %2").arg(method, reply.errorMessage()));
        }
    });
}

void TQtPortalShortcuts::Unsubscribe() {
    if (FRequestPath.isEmpty()) return;
    FConnection.disconnect(PortalService, FRequestPath, RequestInterface, QStringLiteral("Response"), this,
                           SLOT(Response(QDBusMessage)));
    FRequestPath.clear();
    FStep = TStep::None;
}

void TQtPortalShortcuts::Response(const QDBusMessage& message) {
    // Drops a late signal from a request that is no longer awaited.
    if (message.path() != FRequestPath) return;
    // Copied first because Unsubscribe resets FStep. Unsubscribing must in turn precede the
    // switch, whose next steps store a new path and step through Request.
    TStep step = FStep;
    Unsubscribe();
    unsigned code = message.arguments().value(0).toUInt();
    QVariantMap results = qdbus_cast<QVariantMap>(message.arguments().value(1));
    // No handler is called here, so the owner hears neither Ready nor Failed.
    if (code == 1) return; // the user said no: the program goes on without the shortcuts
    if (code != 0)
        return FHandlers.Failed(QStringLiteral("The desktop portal could not give Halvix its shortcuts"));
    switch (step) {
    case TStep::CreateSession:
        FSession = results.value(QStringLiteral("session_handle")).toString();
        // The handle may come as a string or as an object path. toString gives nothing for the
        // latter, so it is then read as a path.
        if (FSession.isEmpty()) {
            QVariant handle = results.value(QStringLiteral("session_handle"));
            FSession = handle.value<QDBusObjectPath>().path();
        }
        return List();
    case TStep::List:
        if (FBind) return BindMissing(ShortcutsOf(results));
        return Report(ShortcutsOf(results));
    case TStep::Bind:
        return Report(ShortcutsOf(results));
    case TStep::None:
        return;
    }
}

void TQtPortalShortcuts::Activated(const QDBusMessage& message) {
    QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || FSession.isEmpty()) return;
    // The subscription is not limited to one session, so signals of other sessions are filtered
    // out here.
    if (arguments[0].value<QDBusObjectPath>().path() != FSession) return;
    std::string id = FromQt(arguments[1].toString());
    auto known = [&id](const TGlobalShortcut& shortcut) { return shortcut.Id == id; };
    if (!FHandlers.Fired || !std::any_of(FShortcuts.begin(), FShortcuts.end(), known)) return;
    // The token lets a window of the program take the focus for this key press: on a
    // compositor without data-control, reading the clipboard needs a moment of focus, and
    // Qt's Wayland windows hand this variable to the compositor when they ask to be active.
    if (arguments.size() >= 4) {
        QString token =
            qdbus_cast<QVariantMap>(arguments[3]).value(QStringLiteral("activation_token")).toString();
        // Set before Fired runs, so that the handler already finds the token when it activates a
        // window.
        if (!token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    }
    FHandlers.Fired(id);
}

} // namespace halvix
