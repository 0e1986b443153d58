#pragma once
// The display server the program runs on, chosen before the application object exists.
//
// The workspace stands at a screen edge, stays on top and takes a global key; a Wayland
// session grants no program any of these, so the program runs on an X server: X11, or the
// XWayland server of a Wayland desktop, which DISPLAY names there as well.
#include <QString>

namespace DisplayServer {

// Asks the toolkit for its X11 backend when DISPLAY names an X server that answers and the
// person chose no backend (neither QT_QPA_PLATFORM nor "-platform"). A backend the person
// chose is left alone, unless it is X11 and no X server answers. Returns "" when the program
// can start, else the one line that says why it cannot.
QString chooseX11(int argc, const char *const *argv);

} // namespace DisplayServer
