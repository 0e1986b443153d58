#pragma once
// The display server the program runs on, chosen before the application object exists.
//
// The workspace stands at a screen edge, stays on top and takes a global key; a Wayland
// session grants no program any of these, so the program runs on an X server: X11, or the
// XWayland server of a Wayland desktop, which DISPLAY names there as well.
#include <QString>

struct xcb_connection_t;

namespace DisplayServer {

// Asks the toolkit for its X11 backend when DISPLAY names an X server that answers and the
// person chose no backend (neither QT_QPA_PLATFORM nor "-platform"). A backend the person
// chose is left alone, unless it is X11 and no X server answers.
//
// The connection that found the server answering is held until release(), called once the
// toolkit has connected: an X server that its last client leaves resets, and refuses the
// clients that connect while it does, as the toolkit would right after the check.
class X11Choice {
public:
    X11Choice(int argc, const char *const *argv);
    ~X11Choice();
    X11Choice(const X11Choice &) = delete;
    X11Choice &operator=(const X11Choice &) = delete;

    // "" when the program can start, else the one line that says why it cannot.
    QString refusal() const { return why; }
    void release();

private:
    QString why;
    xcb_connection_t *held = nullptr;
};

} // namespace DisplayServer
