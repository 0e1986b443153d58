/*
 * Lookups of atoms, properties, screens and extensions, and one kind of request to the window
 * manager, all over the connection Qt already holds. The atom and property lookups send a request
 * and wait at once for its reply, which ReplyPtr frees on return. Callers must test connection()
 * for nullptr first: the functions that take a connection use it unchecked.
 */
#include "platform/linux/XcbQueries.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcbext.h>

#include <algorithm>

namespace XcbQueries {

namespace {

QNativeInterface::QX11Application *x11() {
    auto *app = qGuiApp;
    return app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *c, const QByteArray &name, bool onlyIfExists) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c,
                              xcb_intern_atom(c, onlyIfExists ? 1 : 0,
                                              static_cast<uint16_t>(name.size()), name.constData()),
                              nullptr));
    return reply ? reply->atom : XCB_NONE;
}

} // namespace

xcb_connection_t *connection() {
    auto *native = x11();
    return native ? native->connection() : nullptr;
}

uint8_t inputExtensionOpcode(xcb_connection_t *c) {
    // Static and writable because xcb keeps its own index for the extension in this struct and
    // finds the cached answer by it. That answer belongs to the connection and must not be freed.
    static xcb_extension_t input = {"XInputExtension", 0};
    const xcb_query_extension_reply_t *reply = xcb_get_extension_data(c, &input);
    return reply && reply->present ? reply->major_opcode : 0;
}

int screenNumber() {
    auto *native = x11();
    return native && native->display() ? DefaultScreen(native->display()) : 0;
}

xcb_window_t rootWindow(xcb_connection_t *c) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Stopping at rem 1 keeps the iterator on the last screen when the number is too high. With
    // two screens, number 1 takes one step.
    for (int n = screenNumber(); n > 0 && it.rem > 1; --n)
        xcb_screen_next(&it);
    return it.data ? it.data->root : XCB_NONE;
}

xcb_atom_t existingAtom(xcb_connection_t *c, const QByteArray &name) {
    return internAtom(c, name, true);
}

xcb_atom_t atom(xcb_connection_t *c, const QByteArray &name) {
    return internAtom(c, name, false);
}

std::vector<uint32_t> propertyValues(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                     xcb_atom_t type) {
    // The limit counts 32-bit units, so values past the first 4096 are left out.
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes give 3 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

void askWindowManager(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type,
                      std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    // The event has room for five values, so data must hold no more; those not given stay zero.
    std::copy(data.begin(), data.end(), event.data.data32);
    // The event goes to clients that selected either mask on the root window, as a window manager
    // does.
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

} // namespace XcbQueries
