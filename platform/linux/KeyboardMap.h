#pragma once
// The keyboard's map as the X server holds it now, and what each key's last press or release
// carried on it. The toolkit reads the server's events itself, so a copy of the map that Xlib
// read once never hears that a layout switcher replaced it; this one is read again after the
// server tells of a change. A key is looked up in the layout its own event names (the group of
// its state), which is the layout the person typed it in, also when a layout of a list is
// switched to.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

#include <array>
#include <memory>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

class KeyboardMap : public QObject, public QAbstractNativeEventFilter {
public:
    // Starts following the server's map, once; nothing off an X server or without its XKB.
    static void follow();
    static const KeyboardMap *find();

    // The character of the key's first level in the layout of its last press or release, as
    // a Latin-1 code; 0 when it carries none or no event of the key came yet.
    quint32 baseCharacter(xcb_keycode_t key) const { return lastCharacters[key]; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    KeyboardMap(xcb_connection_t *c, uint8_t xkbEvent, int32_t device);
    bool tellsOfAChange(const xcb_generic_event_t *event) const;
    void readMap();
    quint32 characterOf(xcb_keycode_t key, uint16_t state);

    struct Release {
        void operator()(xkb_context *made) const;
        void operator()(xkb_keymap *read) const;
        void operator()(xkb_state *state) const;
    };

    xcb_connection_t *connection;
    uint8_t xkbEventType; // the type of every event of the XKB extension
    int32_t deviceId;     // the core keyboard's
    std::unique_ptr<xkb_context, Release> context;
    std::unique_ptr<xkb_keymap, Release> keymap;
    std::unique_ptr<xkb_state, Release> lookup; // only to ask which layout a key's group names
    bool mapChanged = true;
    std::array<quint32, 256> lastCharacters{};
};
