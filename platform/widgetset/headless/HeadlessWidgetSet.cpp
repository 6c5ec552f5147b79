/*
 * Imitates a desktop's event loop and services in memory. Posted tasks wait in FPosted until
 * ProcessMessages drains them; Run and ModalLoop do that before and after they hand control to the
 * test's driver. The open menu and the tray icons are held as plain pointers to objects owned
 * elsewhere, so each has a way to be forgotten: TMenuWatcher for a destroyed menu, RemoveTrayIcon
 * for a peer.
 */
#include "platform/widgetset/headless/HeadlessWidgetSet.h"

#include <algorithm>

#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StaticText.h"

namespace halvix {

namespace {

// Gives every peer class a factory of one signature, so that PeerTable can hold them as plain
// function pointers.
template <class Peer>
std::unique_ptr<TControlPeer> Make(TControl& control) {
    return std::make_unique<Peer>(control);
}

// One peer class per control kind; a control takes the entry of its nearest ancestor.
const TWidgetSet::TPeerClass PeerTable[] = {
    {&TWinControl::StaticClassInfo, &Make<THeadlessWinControlPeer>},
    {&TCustomForm::StaticClassInfo, &Make<THeadlessFormPeer>},
    {&TButton::StaticClassInfo, &Make<THeadlessButtonPeer>},
    {&TPanel::StaticClassInfo, &Make<THeadlessPanelPeer>},
    {&TBevel::StaticClassInfo, &Make<THeadlessBevelPeer>},
    {&TLabel::StaticClassInfo, &Make<THeadlessLabelPeer>},
    {&TStaticText::StaticClassInfo, &Make<THeadlessStaticTextPeer>},
    {&TImage::StaticClassInfo, &Make<THeadlessImagePeer>},
    {&TComboBox::StaticClassInfo, &Make<THeadlessComboBoxPeer>},
    {&TMemo::StaticClassInfo, &Make<THeadlessMemoPeer>},
    {&TCheckListBox::StaticClassInfo, &Make<THeadlessCheckListBoxPeer>},
    {&TPageControl::StaticClassInfo, &Make<THeadlessPageControlPeer>},
    {&TSplitter::StaticClassInfo, &Make<THeadlessSplitterPeer>},
};

// Tasks that post tasks forever would never let a test go on.
constexpr int MaxPostedRounds = 100000;

} // namespace

// Forgets the open menu when it is destroyed.
class THeadlessWidgetSet::TMenuWatcher : public TComponent {
public:
    explicit TMenuWatcher(THeadlessWidgetSet& owner) : TComponent(nullptr), FOwner(owner) {}
    void Notification(TComponent* aComponent, TOperation operation) override {
        TComponent::Notification(aComponent, operation);
        // Only the menu still open counts; news of any other component leaves OpenMenu alone.
        if (operation == opRemove && aComponent == FOwner.OpenMenu) FOwner.OpenMenu = nullptr;
    }

private:
    THeadlessWidgetSet& FOwner;
};

// Defined here, where TMenuWatcher is complete, because the unique_ptr member FWatcher needs its
// destructor.
THeadlessWidgetSet::THeadlessWidgetSet() = default;

THeadlessWidgetSet::~THeadlessWidgetSet() {
    // The peers belong to whoever called CreateTrayIconPeer and may outlive this object, so their
    // back pointers are cleared.
    for (THeadlessTrayIconPeer* peer : TrayIcons) peer->WidgetSet = nullptr;
}

std::span<const TWidgetSet::TPeerClass> THeadlessWidgetSet::PeerClasses() const { return PeerTable; }

std::unique_ptr<TTrayIconPeer> THeadlessWidgetSet::CreateTrayIconPeer(TCoolTrayIcon& icon) {
    auto peer = std::make_unique<THeadlessTrayIconPeer>(icon, this);
    TrayIcons.push_back(peer.get());
    return peer;
}

void THeadlessWidgetSet::RemoveTrayIcon(THeadlessTrayIconPeer* peer) { std::erase(TrayIcons, peer); }

THeadlessTrayIconPeer& THeadlessWidgetSet::TrayIcon() {
    if (TrayIcons.size() != 1)
        throw EHeadlessError("Expected one tray icon, found " + std::to_string(TrayIcons.size()));
    return *TrayIcons.front();
}

void THeadlessWidgetSet::WatchMenu(TPopupMenu* menu) {
    if (!FWatcher) FWatcher = std::make_unique<TMenuWatcher>(*this);
    // The old menu is released before the new one is registered, so at most one menu is watched;
    // null just closes.
    if (OpenMenu) FWatcher->RemoveFreeNotification(OpenMenu);
    OpenMenu = menu;
    if (menu) FWatcher->FreeNotification(menu);
}

void THeadlessWidgetSet::PopupMenu(TPopupMenu& menu, TPoint screenPos) {
    WatchMenu(&menu);
    OpenMenuPoint = screenPos;
}

TPopupMenu& THeadlessWidgetSet::Menu() {
    if (!OpenMenu) throw EHeadlessError("No menu is open");
    return *OpenMenu;
}

// Returns as soon as the driver does, instead of waiting for Terminate.
void THeadlessWidgetSet::Run() {
    ++RunCount;
    ProcessMessages();
    if (LoopDriver) LoopDriver();
    ProcessMessages();
}

void THeadlessWidgetSet::ProcessMessages() {
    for (int round = 0;; ++round) {
        if (round == MaxPostedRounds)
            throw EHeadlessError("Posted tasks or watched descriptors keep the loop busy");
        // Watches are polled only when the queue is empty, and tasks they post are run in later
        // rounds before the next poll.
        if (!FPosted.empty()) {
            // Taken off the queue before it runs, since a task may post others or call
            // ProcessMessages itself and must not be run twice.
            auto task = std::move(FPosted.front());
            FPosted.pop_front();
            task();
        } else if (!Watches.PollOnce()) {
            return;
        }
    }
}

void THeadlessWidgetSet::ModalLoop(TCustomForm& form, const std::function<bool()>& done) {
    ProcessMessages();
    // The posted tasks may already have finished the form, and then no driver is needed.
    if (done()) return;
    if (!ModalDriver)
        throw EHeadlessError("The form " + form.Name() + " was shown modally with no modal driver");
    // While this is above 0, THeadlessUser::Reachable refuses forms that are not modal, so it must
    // come down on every way out.
    ++ModalDepth;
    try {
        ModalDriver(form);
    } catch (...) { // the driver's own failure ends the loop and reaches the test
        --ModalDepth;
        throw;
    }
    --ModalDepth;
    ProcessMessages();
    if (!done()) throw EHeadlessError("The modal driver left the form " + form.Name() + " open");
}

int THeadlessWidgetSet::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    MessageBoxes.push_back({text, caption, flags});
    return MessageBoxAnswer ? MessageBoxAnswer(MessageBoxes.back()) : IDOK;
}

std::optional<std::string> THeadlessWidgetSet::ClipboardText() {
    auto it = ClipboardFormats.find(TextFormat);
    if (it == ClipboardFormats.end()) return std::nullopt;
    return it->second;
}

void THeadlessWidgetSet::SetClipboardText(const std::string& text) {
    // New text replaces the whole clipboard, including formats other than text.
    ClipboardFormats.clear();
    ClipboardFormats[TextFormat] = text + '\0';
}

// The given default bounds, or the designed size at a fixed place.
TBounds THeadlessWidgetSet::DefaultPlacement(const TBounds& designed) {
    if (DefaultBounds) return *DefaultBounds;
    return {80, 60, designed.Width, designed.Height};
}

} // namespace halvix
