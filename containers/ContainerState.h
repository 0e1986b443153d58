#pragma once
// Program-wide state of the container frames: hover and temporary expansion, effects, the
// outline window, the press that may become a drag, and who is creating containers. -1 means
// none for every index.
#include <QPoint>
#include <QPointer>
#include <cstdint>

class frmSelection;

struct ContainerState {
    int16_t AnimatedContainer = -1;
    int16_t HoverExpandedContainer = -1;
    int32_t JustShrunkContainer = -1;
    bool ShrinkBackHeld = false;
    bool SuspendAutoExpand = false;
    bool DontShrink = false;
    QPoint HoverPoint; // screen pixels: where the pointer was when a hover timer was armed
    bool SelectionShown = false;
    QPointer<frmSelection> SelectionWindow; // the outline while it is loaded
    int64_t MouseDownTick = 0;              // when the last press was made (InputTime)
    bool ImportingFromLibrary = false; // new containers stay hidden until the library fills them
};
