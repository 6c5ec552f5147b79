#!/usr/bin/python3
# A desktop portal of the tests' own on a private session bus: the host registry and the
# GlobalShortcuts interface (version 2) as documented, with the shortcuts bound kept in a
# file per application id, as a desktop keeps them across restarts. Each call is appended
# to the log, one line each ("Register ID", "CreateSession", "ListShortcuts",
# "BindShortcuts ID,ID", "ConfigureShortcuts"). The test fires a shortcut with the method
# Activate(s id) of the interface test.PortalStandIn; the time just before the signal is
# sent goes to the log.
# Usage: PortalStandIn.py LOG STATE
import json
import os
import sys
import time

import dbus
import dbus.lowlevel
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
LOG, STATE = sys.argv[1], sys.argv[2]


def log(line):
    with open(LOG, "a") as f:
        f.write(line + "\n")


def load_bound():
    if not os.path.exists(STATE):
        return {}
    with open(STATE) as f:
        return json.load(f)


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.app_ids = {}   # sender -> application id
        self.sessions = {}  # session path -> sender
        self.count = 0

    def respond(self, sender, token, results):
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        message = dbus.lowlevel.SignalMessage(path, "org.freedesktop.portal.Request", "Response")
        message.append(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"), signature="ua{sv}")
        # After the method's reply, as a portal answers.
        GLib.idle_add(lambda: self.bus.send_message(message) and False)
        return dbus.ObjectPath(path)

    def app_id(self, sender):
        if sender not in self.app_ids:
            raise dbus.exceptions.DBusException("An app id is required",
                                                name="org.freedesktop.portal.Error.NotAllowed")
        return self.app_ids[sender]

    def shortcuts_of(self, app_id):
        bound = load_bound().get(app_id, {})
        return dbus.Array([dbus.Struct((i, dbus.Dictionary(p, signature="sv"))) for i, p in bound.items()],
                          signature="(sa{sv})")

    @dbus.service.method("org.freedesktop.host.portal.Registry", in_signature="sa{sv}", sender_keyword="sender")
    def Register(self, app_id, options, sender):
        log("Register " + app_id)
        self.app_ids[sender] = str(app_id)

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface != SHORTCUTS or name != "version":
            raise dbus.exceptions.DBusException("No such property",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        return dbus.UInt32(2)

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender):
        self.app_id(sender)
        log("CreateSession")
        self.count += 1
        session = "/org/freedesktop/portal/desktop/session/%s/%s" % (
            sender[1:].replace(".", "_"), options["session_handle_token"])
        self.sessions[session] = sender
        return self.respond(sender, options["handle_token"], {"session_handle": dbus.String(session)})

    @dbus.service.method(SHORTCUTS, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def ListShortcuts(self, session, options, sender):
        log("ListShortcuts")
        return self.respond(sender, options["handle_token"], {"shortcuts": self.shortcuts_of(self.app_id(sender))})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender):
        app_id = self.app_id(sender)
        log("BindShortcuts " + ",".join(str(s[0]) for s in shortcuts))
        bound = load_bound()
        mine = bound.setdefault(app_id, {})
        for shortcut_id, properties in shortcuts:
            mine[str(shortcut_id)] = {"description": str(properties["description"]),
                                      "trigger_description": "Meta+" + str(properties["preferred_trigger"])}
        with open(STATE + ".new", "w") as f:
            json.dump(bound, f)
        os.rename(STATE + ".new", STATE)
        return self.respond(sender, options["handle_token"], {"shortcuts": self.shortcuts_of(app_id)})

    @dbus.service.method(SHORTCUTS, in_signature="osa{sv}", sender_keyword="sender")
    def ConfigureShortcuts(self, session, parent, options, sender):
        log("ConfigureShortcuts")

    @dbus.service.method("test.PortalStandIn", in_signature="s")
    def Activate(self, shortcut_id):
        sent = time.time()
        for session in self.sessions:
            message = dbus.lowlevel.SignalMessage(PATH, SHORTCUTS, "Activated")
            message.append(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(0), dbus.Dictionary({}, signature="sv"),
                           signature="osta{sv}")
            self.bus.send_message(message)
        log("Activated %s %.6f" % (shortcut_id, sent))


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = Portal(bus)
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True)
log("ready")
GLib.MainLoop().run()
