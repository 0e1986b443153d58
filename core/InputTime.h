#pragma once
// When the person made the input that the program is handling: the input event's own time (for
// input from the X server, the server's time of the press, the move or the key), not the moment
// the program came to handle it. How long a press was held before it moved, or how soon it was
// let go, is then the same whether the program met the input at once, after an effect that held
// it back, or late on a busy machine.
#include <cstdint>

namespace InputTime {

// Starts noting the input's times, once the application object exists; the program-wide object
// does it as it is made, before any window can take input.
void watch();
// Milliseconds, on the clock of the input events, of the input being handled (or of the last
// input handled, when none is).
int64_t now();
// Milliseconds from `then`, a value of now(), to the input being handled.
int64_t since(int64_t then);

} // namespace InputTime
