#pragma once
// Questions the program asks of the X server over the toolkit's own connection: the root
// window, atoms and window properties. Every function gives nothing off an X server.
#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

namespace XcbQueries {

// The head of the input extension's events (device and raw ones alike): the event's type and
// the button or key it is about. xcb has no such struct for events it does not decode itself.
struct InputEventHead {
    uint8_t response_type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type;
    uint16_t deviceid;
    uint32_t time;
    uint32_t detail;
};

// Replies of the X server, freed with the C library's free as xcb hands them out.
struct FreeReply {
    void operator()(void *reply) const { free(reply); }
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The toolkit's connection; nullptr when the program does not run on an X server.
xcb_connection_t *connection();
// The major opcode of the input extension, which its events carry; 0 where the server lacks it.
uint8_t inputExtensionOpcode(xcb_connection_t *c);
// The screen the program's windows stand on (the one DISPLAY names) and its root window.
int screenNumber();
xcb_window_t rootWindow(xcb_connection_t *c);
// XCB_NONE when no client ever made the name an atom (then nothing can be named by it).
xcb_atom_t existingAtom(xcb_connection_t *c, const QByteArray &name);
// The atom of the name, made when no client has made it yet.
xcb_atom_t atom(xcb_connection_t *c, const QByteArray &name);
// A property of 32-bit values (windows, atoms, numbers); empty when the window lacks it.
std::vector<uint32_t> propertyValues(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                     xcb_atom_t type);
// Sends the window manager a request about one of its windows: a client message of 32-bit data
// to the root window.
void askWindowManager(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type,
                      std::initializer_list<uint32_t> data);

} // namespace XcbQueries
