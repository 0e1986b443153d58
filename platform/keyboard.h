#pragma once
// What the keyboard says about a key beyond the character it typed.
#include <QtGlobal>

namespace Keyboard {

// The symbol that the key with this native scan code carries without any modifier, in its
// first group (the "1" of the key that types "!" with Shift), as a Latin-1 character code;
// 0 when it carries none or the system cannot say.
quint32 baseCharacter(quint32 nativeScanCode);

} // namespace Keyboard
