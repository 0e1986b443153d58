#pragma once
// The keyboard layouts of a private X server, set as a layout switcher sets them (setxkbmap):
// the server's keyboard map is replaced, and every program on the display is told so.
#include "XServer.h"

#include <QString>

namespace keyboardlayout {

// Whether layouts can be set on the display (setxkbmap runs there and knows the layouts).
bool settable(const XServer &x);
// Sets the layouts: one ("us", "fr"), or a list between which the person switches ("us,fr"),
// the first in use. True once the server holds them, as setxkbmap tells.
bool set(const XServer &x, const QString &layouts);
// The layouts the server holds now, as setxkbmap tells them ("us,fr"); empty when it cannot.
QString current(const XServer &x);

} // namespace keyboardlayout
