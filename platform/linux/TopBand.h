#pragma once
// The top-most band of one of the program's windows, asked of the window manager itself.
//
// The toolkit's flag for the band is left as the window was made: the toolkit replaces the
// native window of a shown window whose flag changed at its next show, and a window manager may
// go on naming the replaced window as the active one. Instead the band is held as a state of
// the window (_NET_WM_STATE_ABOVE).
#include "platform/linux/HeldStates.h"

class TopBand : public HeldStates {
public:
    // The window's band, made on the first call.
    static TopBand &of(QWidget *w);
    // The band set for the window, or nullptr when none ever was.
    static const TopBand *find(const QWidget *w);

    // The window's own band: top-most or not.
    void set(bool onTop);
    bool isSet() const { return above; }
    // Holds the window in the band for a while whatever its own band, or lets it go back.
    void lift(bool lifted);

private:
    explicit TopBand(QWidget *w);
    bool above;
    bool lifted = false;
};
