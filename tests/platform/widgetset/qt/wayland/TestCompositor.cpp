/*
 * Serves ext-data-control with libwayland: request handlers run on the loop thread and find the
 * shared TState through their resource's user data. A change of selection goes through Replace or,
 * when a source dies, SourceGone; both give it a new generation and have it announced to the
 * devices. A reader's request then reaches Receive, which passes its pipe on, holds it or starts a
 * writer thread. The test's calls take the lock that the loop holds while it dispatches, so the
 * two never use the state at once.
 */
#include "TestCompositor.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <pthread.h>
#include <stdexcept>
#include <unistd.h>
#include <wayland-server.h>

#include "ext-data-control-v1-server.h"

namespace halvix {

namespace {

// What is on the clipboard or the primary selection: a client's source, a text the
// compositor serves itself, or nothing. Each change has a generation of its own, so that
// an offer of an earlier one reads nothing.
struct TSelection {
    // At most one of Source and Served is set. With neither, the selection is empty and is
    // announced with a null offer.
    wl_resource* Source = nullptr;
    bool Served = false;
    bool Silent = false;
    std::string Text;
    std::vector<std::string> MimeTypes;
    std::vector<int> HeldPipes; // a silent selection's readers
    std::uint64_t Generation = 0;
};

// Writes the whole text to a reader's pipe; a reader that went away ends the write.
void ServeText(int fd, std::string text) {
    // Writing to a pipe whose reader has closed raises SIGPIPE, which by default ends the process.
    // Blocked in this thread, it leaves only a failed write, which ends the loop below.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    std::size_t sent = 0;
    while (sent < text.size()) {
        // One write may take only part of the text. If 65536 of 1048576 bytes went out, the next
        // call starts at offset 65536.
        ssize_t wrote = ::write(fd, text.data() + sent, text.size() - sent);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

} // namespace

// Has no lock of its own: while the loop thread runs, callers must hold FLock.
struct TTestCompositor::TState {
    TSelection Selections[2];
    std::map<wl_resource*, std::vector<std::string>> Sources; // each source's types
    std::vector<wl_resource*> Devices;
    std::vector<std::thread> Writers;
    // Counts for both selections together, so no number is given twice. The first change gets 1; 0
    // is left to the selections as they start.
    std::uint64_t Generations = 0;
    wl_event_loop* Loop = nullptr;
    // Indexed like Selections: 0 is the clipboard, 1 the primary selection. True while a queued
    // idle callback still has to tell the devices.
    bool AnnounceLater[2] = {false, false};

    TSelection& Of(TSeatSelection which) { return Selections[which == TSeatSelection::Primary ? 1 : 0]; }
    void Announce(TSeatSelection which, wl_resource* device);
    void Replace(TSeatSelection which, TSelection next);
    void Receive(TSeatSelection which, std::uint64_t generation, const char* mimeType, int fd);
    void SourceGone(wl_resource* source);
};

namespace {

using TState = TTestCompositor::TState;

// Right for managers, sources and devices only: an offer's user data is a TOfferData.
TState& StateOf(wl_resource* resource) { return *static_cast<TState*>(wl_resource_get_user_data(resource)); }

// Destroying the resource runs its destroy callback, so a client's request and its disconnection
// clean up in the same way.
void DestroyRequest(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

// An offer names the selection and the generation it was made for.
struct TOfferData {
    TState* State;
    TSeatSelection Which;
    std::uint64_t Generation;
};

void OfferReceive(wl_client*, wl_resource* offer, const char* mimeType, int fd) {
    auto* data = static_cast<TOfferData*>(wl_resource_get_user_data(offer));
    data->State->Receive(data->Which, data->Generation, mimeType, fd);
}
// The request handlers, in request order ("struct": the protocol's table of the same name
// hides the type).
const struct ext_data_control_offer_v1_interface OfferImplementation { OfferReceive, DestroyRequest };
void OfferDestroyed(wl_resource* offer) { delete static_cast<TOfferData*>(wl_resource_get_user_data(offer)); }

void SourceOffer(wl_client*, wl_resource* source, const char* mimeType) {
    StateOf(source).Sources[source].emplace_back(mimeType);
}
const struct ext_data_control_source_v1_interface SourceImplementation { SourceOffer, DestroyRequest };
void SourceDestroyed(wl_resource* source) { StateOf(source).SourceGone(source); }

// A null source empties the selection. The types are copied here, so those a source adds later do
// not show in the selection.
void SetSelectionOf(TSeatSelection which, wl_resource* device, wl_resource* source) {
    TState& state = StateOf(device);
    TSelection next;
    if (source) {
        next.Source = source;
        next.MimeTypes = state.Sources[source];
    }
    state.Replace(which, std::move(next));
}
void DeviceSetSelection(wl_client*, wl_resource* device, wl_resource* source) {
    SetSelectionOf(TSeatSelection::Clipboard, device, source);
}
void DeviceSetPrimarySelection(wl_client*, wl_resource* device, wl_resource* source) {
    SetSelectionOf(TSeatSelection::Primary, device, source);
}
const struct ext_data_control_device_v1_interface DeviceImplementation {
    DeviceSetSelection, DestroyRequest, DeviceSetPrimarySelection
};
// Announce sends to every device in this list, so a destroyed one must leave it at once.
void DeviceDestroyed(wl_resource* device) { std::erase(StateOf(device).Devices, device); }

void ManagerCreateDataSource(wl_client* client, wl_resource* manager, std::uint32_t id) {
    wl_resource* source = wl_resource_create(client, &ext_data_control_source_v1_interface,
                                             wl_resource_get_version(manager), id);
    if (!source) return wl_client_post_no_memory(client);
    wl_resource_set_implementation(source, &SourceImplementation, &StateOf(manager), SourceDestroyed);
    StateOf(manager).Sources[source];
}
void ManagerGetDataDevice(wl_client* client, wl_resource* manager, std::uint32_t id, wl_resource*) {
    TState& state = StateOf(manager);
    wl_resource* device = wl_resource_create(client, &ext_data_control_device_v1_interface,
                                             wl_resource_get_version(manager), id);
    if (!device) return wl_client_post_no_memory(client);
    wl_resource_set_implementation(device, &DeviceImplementation, &state, DeviceDestroyed);
    state.Devices.push_back(device);
    // A new device hears both selections at once, as from a real compositor.
    state.Announce(TSeatSelection::Clipboard, device);
    state.Announce(TSeatSelection::Primary, device);
}
const struct ext_data_control_manager_v1_interface ManagerImplementation {
    ManagerCreateDataSource, ManagerGetDataDevice, DestroyRequest
};

// The state pointer comes from wl_global_create; the manager hands it on to the sources and
// devices it creates.
void BindManager(wl_client* client, void* state, std::uint32_t version, std::uint32_t id) {
    wl_resource* manager =
        wl_resource_create(client, &ext_data_control_manager_v1_interface, static_cast<int>(version), id);
    if (!manager) return wl_client_post_no_memory(client);
    wl_resource_set_implementation(manager, &ManagerImplementation, state, nullptr);
}

void BindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
    wl_resource* seat = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    if (!seat) wl_client_post_no_memory(client);
}

} // namespace

void TState::Announce(TSeatSelection which, wl_resource* device) {
    TSelection& selection = Of(which);
    wl_resource* offer = nullptr;
    if (selection.Source || selection.Served) {
        // Id 0 makes libwayland choose an id from the server's range, since no client asked for
        // this object.
        offer = wl_resource_create(wl_resource_get_client(device), &ext_data_control_offer_v1_interface,
                                   wl_resource_get_version(device), 0);
        wl_resource_set_implementation(offer, &OfferImplementation,
                                       new TOfferData{this, which, selection.Generation}, OfferDestroyed);
        // The order is the protocol's: data_offer introduces the object, its types follow, and the
        // selection event last says what it is for.
        ext_data_control_device_v1_send_data_offer(device, offer);
        for (const std::string& type : selection.MimeTypes)
            ext_data_control_offer_v1_send_offer(offer, type.c_str());
    }
    if (which == TSeatSelection::Primary)
        ext_data_control_device_v1_send_primary_selection(device, offer);
    else
        ext_data_control_device_v1_send_selection(device, offer);
}

void TState::Replace(TSeatSelection which, TSelection next) {
    TSelection& current = Of(which);
    // Setting the same source again must not cancel it, since it stays the owner.
    if (current.Source && current.Source != next.Source)
        ext_data_control_source_v1_send_cancelled(current.Source);
    // The assignment below drops the list of descriptors without closing them, so they are closed
    // first.
    for (int fd : current.HeldPipes) ::close(fd);
    // Numbered before the announcement, because each offer stores the number. If an offer was made
    // at 3 and this change is 4, a later receive on that offer no longer matches.
    next.Generation = ++Generations;
    current = std::move(next);
    for (wl_resource* device : Devices) Announce(which, device);
}

// Takes ownership of fd: each branch closes it, holds it or gives it to a writer. For an outdated
// offer, closing it unwritten gives the reader an empty text.
void TState::Receive(TSeatSelection which, std::uint64_t generation, const char* mimeType, int fd) {
    TSelection& selection = Of(which);
    if (selection.Generation != generation) {
        ::close(fd);
    } else if (selection.Source) {
        ext_data_control_source_v1_send_send(selection.Source, mimeType, fd);
        ::close(fd); // the source's client has its own copy now
    } else if (selection.Silent) {
        selection.HeldPipes.push_back(fd);
    } else {
        // The thread gets its own copy of the text, so it needs no lock and the selection may be
        // replaced meanwhile. Writing here instead would stall the loop whenever a reader is slow
        // and the pipe full.
        Writers.emplace_back(ServeText, fd, selection.Text);
    }
}

// The source's client may be going away with its devices: the devices hear of the empty
// selection from the loop, once no client is half destroyed.
void TState::SourceGone(wl_resource* source) {
    Sources.erase(source);
    for (TSeatSelection which : {TSeatSelection::Clipboard, TSeatSelection::Primary}) {
        TSelection& selection = Of(which);
        // A source that was replaced earlier is in neither selection, so its end changes nothing.
        // One source may also be in both, hence the loop.
        if (selection.Source != source) continue;
        // The pointer must go now: libwayland frees the resource after this callback, and a later
        // Replace would send its cancelled event to freed memory.
        selection = TSelection{};
        selection.Generation = ++Generations;
        bool& pending = AnnounceLater[which == TSeatSelection::Primary ? 1 : 0];
        // One callback per selection is enough until it has run. A source that was in both queues
        // two: the first announces both, the second finds nothing due.
        if (!pending)
            wl_event_loop_add_idle(
                Loop,
                [](void* data) {
                    auto* state = static_cast<TState*>(data);
                    for (TSeatSelection later : {TSeatSelection::Clipboard, TSeatSelection::Primary}) {
                        bool& due = state->AnnounceLater[later == TSeatSelection::Primary ? 1 : 0];
                        if (!due) continue;
                        due = false;
                        // Announces what the selection holds by now. If a new one was set in
                        // between, the devices hear of it twice, but never of an outdated one.
                        for (wl_resource* device : state->Devices) state->Announce(later, device);
                    }
                },
                this);
        pending = true;
    }
}

TTestCompositor::TTestCompositor(TDataControl dataControl)
    : FDisplay(wl_display_create()), FState(std::make_unique<TState>()) {
    // A folder of its own: the test needs no runtime folder, and leaves nothing behind.
    char folder[] = "/tmp/halvix-compositor-XXXXXX";
    // mkdtemp replaces the X's in the array itself, so the name is read from it afterwards.
    if (!mkdtemp(folder)) throw std::runtime_error("no folder for the test compositor's socket");
    FFolder = folder;
    FSocket = FFolder + "/wayland-0";
    // An absolute name is used as the path itself, without XDG_RUNTIME_DIR.
    if (wl_display_add_socket(FDisplay, FSocket.c_str()) != 0)
        throw std::runtime_error("no Wayland socket for the test compositor at " + FSocket);
    FState->Loop = wl_display_get_event_loop(FDisplay);
    wl_global_create(FDisplay, &wl_seat_interface, 1, nullptr, BindSeat);
    if (dataControl == TDataControl::Ext)
        wl_global_create(FDisplay, &ext_data_control_manager_v1_interface, 1, FState.get(), BindManager);
    // Started last, so the loop never runs without its globals or with Loop unset.
    FLoop = std::thread([this] { Run(); });
}

void TTestCompositor::Run() {
    wl_event_loop* events = wl_display_get_event_loop(FDisplay);
    while (!FStopping) {
        {
            std::lock_guard<std::mutex> hold(FLock);
            // A timeout of 0 keeps the lock only for work that is ready. Waiting here would block
            // the test's calls, so the wait is in poll below, without the lock.
            wl_event_loop_dispatch(events, 0);
            wl_display_flush_clients(FDisplay);
        }
        // The event loop's descriptor becomes readable when one of its sources is. The 20 ms limit
        // is for FStopping, which wakes nothing.
        pollfd ready{wl_event_loop_get_fd(events), POLLIN, 0};
        poll(&ready, 1, 20);
    }
}

TTestCompositor::~TTestCompositor() {
    FStopping = true;
    // Once the loop thread has ended, the display and the state can be used without the lock.
    FLoop.join();
    // This runs the destroy callbacks of the clients' resources, which still use FState.
    wl_display_destroy_clients(FDisplay);
    // Removes the socket and its lock file, which leaves the folder empty for rmdir.
    wl_display_destroy(FDisplay);
    ::rmdir(FFolder.c_str());
    for (TSelection& selection : FState->Selections)
        for (int fd : selection.HeldPipes) ::close(fd);
    // A writer blocked on a full pipe ends only when its reader reads on or closes, so a test must
    // finish its reads first.
    for (std::thread& writer : FState->Writers) writer.join();
}

void TTestCompositor::Offer(TSeatSelection which, const std::string& text,
                            const std::vector<std::string>& mimeTypes, bool silent) {
    std::lock_guard<std::mutex> hold(FLock);
    TSelection next;
    next.Served = true;
    next.Silent = silent;
    next.Text = text;
    next.MimeTypes = mimeTypes;
    FState->Replace(which, std::move(next));
    // The loop thread may be asleep in poll, so the events are sent from here and do not wait for
    // its next round.
    wl_display_flush_clients(FDisplay);
}

void TTestCompositor::Clear(TSeatSelection which) {
    std::lock_guard<std::mutex> hold(FLock);
    // The empty value has neither source nor served text, so the devices get a null offer, and a
    // client's source hears that it was cancelled.
    FState->Replace(which, {});
    wl_display_flush_clients(FDisplay);
}

// Shows the requests handled so far; one still waiting in the socket does not count yet.
std::vector<std::string> TTestCompositor::OfferedTypes(TSeatSelection which) {
    std::lock_guard<std::mutex> hold(FLock);
    return FState->Of(which).MimeTypes;
}

} // namespace halvix
