/*
 * Passes keyboard questions to KeyboardMap. baseCharacter gives 0 without a map or above 255, the
 * highest X keycode.
 */
#include "platform/keyboard.h"

#include "platform/linux/KeyboardMap.h"

namespace Keyboard {

void followLayouts() {
    KeyboardMap::follow();
}

quint32 baseCharacter(quint32 nativeScanCode) {
    const KeyboardMap *map = KeyboardMap::find();
    return map && nativeScanCode <= 255
               ? map->baseCharacter(static_cast<xcb_keycode_t>(nativeScanCode))
               : 0;
}

} // namespace Keyboard
