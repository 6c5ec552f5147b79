// The base of every Qt peer: it owns the peer's widget, applies what all controls share
// (parent, bounds, visibility, text, font, colours, cursor), and watches the widget's
// events through an event filter that runs inside the application's exception boundary,
// reporting a right click (context menu), a click and a typed character to the model.
// TQtPeer<I, W> joins a peer interface I of Peers.h with a widget class W.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/forms/Peers.h"
#include "platform/widgetset/qt/QtConvert.h"

class QEvent;

namespace halvix {

class TControl;
class TQtPeerState;

// Passes the events of watched objects to a peer, inside the exception boundary.
class TQtEventFilter : public QObject {
public:
    explicit TQtEventFilter(TQtPeerState& peer) : FPeer(peer) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Off while the peer is going: the events of its dying widgets are nobody's.
    bool Active = true;

private:
    TQtPeerState& FPeer;
};

class TQtPeerState {
public:
    TQtPeerState(TControl& model, QWidget* widget);
    virtual ~TQtPeerState();
    TQtPeerState(const TQtPeerState&) = delete;
    TQtPeerState& operator=(const TQtPeerState&) = delete;

    TControl& Model() const { return FModel; }
    // nullptr once Qt destroyed the widget with a parent widget that went first.
    QWidget* Widget() const { return FWidget; }

    // One event of the widget or of another watched object; true consumes it.
    virtual bool WidgetEvent(QObject* watched, QEvent* event);

protected:
    // Watches the events of another object too (the edit field inside a combo box).
    void Watch(QObject* object);
    // Whether a left click reports PeerClicked (labels, images, panels); buttons and
    // lists report their own.
    virtual bool ReportsClicks() const { return false; }
    // Takes the place under a new parent widget, or becomes a window of its own.
    virtual void ApplyParent(QWidget* parent);
    virtual void ApplyBounds(const TBounds& bounds);
    void ApplyVisible(bool visible);
    void ApplyFont(const TFont& font);
    void ApplyColor(TColor color);
    void ApplyCursor(TCursor cursor);
    void ApplyParentPeer(TControlPeer* parent);
    // Sets the colours of the widget's palette from the font colour and the colour.
    virtual void ApplyPalette();

    // True while the model's push is applied: the signals that Qt emits for changes made
    // by code are not the user's and are not reported back.
    bool FPushing = false;
    bool FShown = false;
    // A transparent control never fills its background, whatever its colour.
    bool FTransparent = false;

private:
    bool KeyPressed(QObject* watched, QEvent* event);

    TControl& FModel;
    QPointer<QWidget> FWidget;
    TQtEventFilter FFilter;
    std::optional<QColor> FTextColor;
    std::optional<QColor> FBackColor;
    bool FResending = false;
};

// The Qt peer of a control, nullptr for another widgetset's peer or none.
TQtPeerState* QtPeer(TControlPeer* peer);

// Marks a stretch of code as a push from the model.
class TQtPushScope {
public:
    explicit TQtPushScope(bool& pushing) : FFlag(pushing), FSaved(pushing) { FFlag = true; }
    ~TQtPushScope() { FFlag = FSaved; }

private:
    bool& FFlag;
    bool FSaved;
};

template <class I, class W>
class TQtPeer : public I, public TQtPeerState {
public:
    TQtPeer(TControl& model, W* widget) : TQtPeerState(model, widget) {}
    // The widget as its own class; nullptr once gone.
    W* View() const { return static_cast<W*>(Widget()); }

    void SetParent(TControlPeer* parent) override { ApplyParentPeer(parent); }
    void SetBounds(const TBounds& bounds) override { ApplyBounds(bounds); }
    void SetVisible(bool visible) override { ApplyVisible(visible); }
    void SetEnabled(bool enabled) override {
        if (Widget()) Widget()->setEnabled(enabled);
    }
    void SetText(const std::string&) override {}
    void SetHint(const std::string& hint) override;
    void SetAccessibleName(const std::string& name) override;
    void SetAccessibleDescription(const std::string& description) override;
    void SetFont(const TFont& font) override { ApplyFont(font); }
    void SetColor(TColor color) override { ApplyColor(color); }
    void SetCursor(TCursor cursor) override { ApplyCursor(cursor); }
    void BringToFront() override {
        if (Widget()) Widget()->raise();
    }
    void SetFocus() override {
        if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
    }
};

QString ToQtHint(const std::string& hint);

template <class I, class W>
void TQtPeer<I, W>::SetHint(const std::string& hint) {
    if (Widget()) Widget()->setToolTip(ToQtHint(hint));
}

template <class I, class W>
void TQtPeer<I, W>::SetAccessibleName(const std::string& name) {
    if (Widget()) Widget()->setAccessibleName(ToQt(name));
}

template <class I, class W>
void TQtPeer<I, W>::SetAccessibleDescription(const std::string& description) {
    if (Widget()) Widget()->setAccessibleDescription(ToQt(description));
}

} // namespace halvix
