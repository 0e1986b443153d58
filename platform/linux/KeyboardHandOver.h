#pragma once
// The keyboard handed straight from a box that closes to the program's window it goes to next.
// A window manager asked to activate that window answers only after it has heard of the close,
// and meanwhile the X server sends the keys typed to wherever its focus fell back (nowhere, or
// the manager's own window): a person typing on at once loses them.
class QWidget;

namespace KeyboardHandOver {

// From the program's window that holds the X server's keyboard focus (the box closing), straight
// to `to`, when it is shown where the person can see it.
void passTo(QWidget *to);

} // namespace KeyboardHandOver
