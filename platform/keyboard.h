#pragma once
// What the keyboard says about a key beyond the character it typed.
#include <QtGlobal>

namespace Keyboard {

// From now on the keys are read on the keyboard's map as it is when they come, whatever
// layouts a layout switcher sets meanwhile. Nothing off an X server.
void followLayouts();

// The symbol that the key with this native scan code carries without any modifier (the "1" of
// the key that types "!" with Shift), in the layout that its last press or release was typed
// in, as a Latin-1 character code; 0 when it carries none or the system cannot say.
quint32 baseCharacter(quint32 nativeScanCode);

} // namespace Keyboard
