#pragma once
// The mouse input that waits to be handled.

namespace Mouse {

// Drops the moves, presses and releases of the three buttons that wait to be handled, whether
// the window system or the toolkit still holds them; clicks made from now on count. Nothing is
// handled meanwhile: keys, timers and paints wait in their order as before.
void dropPendingInput();

} // namespace Mouse
