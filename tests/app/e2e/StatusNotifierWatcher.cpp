// A StatusNotifier watcher of the tests' own, for an X11 session without one: it owns
// org.kde.StatusNotifierWatcher on the session bus, takes the items' registrations and
// says that a host is present, so that a tray program exports its icon and menu over
// D-Bus. The tests play the host themselves (gdbus). Prints "ready" once it owns the name
// and runs until it is killed.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <cstdio>

namespace {

// Serves one D-Bus object by hand: Qt hands each message for the watcher path to handleMessage,
// which picks the answer by interface and member name. Registrations go into the item list, from
// which later property reads answer, and each one is also announced by a signal. The introspection
// text, the dispatch and the property lookup repeat the same names, so a change to one must be
// made in the others. The list lives in memory and entries are never taken out of it.
const QString WatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

class TWatcher : public QDBusVirtualObject {
public:
    // Only a description for callers that ask; it routes no call. A new member needs its branch in
    // handleMessage or Property as well.
    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"org.kde.StatusNotifierWatcher\">"
                              "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
                              "direction=\"in\"/></method>"
                              "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
                              "direction=\"in\"/></method>"
                              "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
                              "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
                              "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
                              "<signal name=\"StatusNotifierItemRegistered\"><arg type=\"s\"/></signal>"
                              "</interface>");
    }

    // Returning true means that a reply has been sent here; false makes Qt answer the caller with
    // a D-Bus error. A call that leaves its interface out matches no branch.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        if (message.interface() == WatcherInterface &&
            member == QLatin1String("RegisterStatusNotifierItem")) {
            Register(message, connection);
        } else if (message.interface() == WatcherInterface &&
                   member == QLatin1String("RegisterStatusNotifierHost")) {
            connection.send(message.createReply());
        } else if (message.interface() == PropertiesInterface && member == QLatin1String("Get")) {
            // Argument 0 of Get is the interface and argument 1 the property name. A missing or
            // unknown name gives an invalid value and so an error reply.
            QVariant value = Property(message.arguments().value(1).toString());
            if (!value.isValid()) return false;
            // Get must answer with the D-Bus type "v", hence the QDBusVariant; without it the bare
            // string list, bool or int would be sent. GetAll needs no such step, since a
            // QVariantMap is sent with variant values.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        } else if (message.interface() == PropertiesInterface && member == QLatin1String("GetAll")) {
            QVariantMap all;
            for (const char* name :
                 {"RegisteredStatusNotifierItems", "IsStatusNotifierHostRegistered", "ProtocolVersion"})
                all.insert(QLatin1String(name), Property(QLatin1String(name)));
            connection.send(message.createReply(all));
        } else {
            return false;
        }
        return true;
    }

private:
    // An item names its bus name, or only its object path on the caller's connection.
    void Register(const QDBusMessage& message, const QDBusConnection& connection) {
        QString given = message.arguments().value(0).toString();
        // From ":1.42", "/Tray" becomes ":1.42/Tray", while "org.test.Item" becomes
        // "org.test.Item/StatusNotifierItem".
        QString item = given.startsWith(QLatin1Char('/')) ? message.service() + given
                                                          : given + QStringLiteral("/StatusNotifierItem");
        // A repeated registration keeps one entry but is still answered and signalled again.
        if (!FItems.contains(item)) FItems << item;
        connection.send(message.createReply());
        QDBusMessage signal = QDBusMessage::createSignal(WatcherPath, WatcherInterface,
                                                         QStringLiteral("StatusNotifierItemRegistered"));
        signal << item;
        connection.send(signal);
    }

    QVariant Property(const QString& name) const {
        if (name == QLatin1String("RegisteredStatusNotifierItems")) return FItems;
        if (name == QLatin1String("IsStatusNotifierHostRegistered")) return true;
        if (name == QLatin1String("ProtocolVersion")) return 0;
        return {};
    }

    QStringList FItems;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    TWatcher watcher;
    // The object is registered before the name is claimed, so a client that sees the name appear
    // finds the object there. The name cannot be claimed while another process holds it.
    if (!bus.registerVirtualObject(WatcherPath, &watcher) || !bus.registerService(WatcherInterface)) {
        std::fprintf(stderr, "status-notifier-watcher: cannot own %s\n", qPrintable(WatcherInterface));
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is buffered and exec does not return, so without the flush a waiting test
    // would not see "ready".
    std::fflush(stdout);
    return app.exec();
}
