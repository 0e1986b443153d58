#pragma once
// Program-wide state of the container frames: hover and temporary expansion, effects, the
// outline window, the press that may become a drag, and who is creating containers. -1 means
// none for every index.
#include <QPoint>
#include <cstdint>

struct ContainerState {
    int16_t AnimatedContainer = -1;
    int16_t HoverExpandedContainer = -1;
    int16_t JustShrunkContainer = -1;
    bool ShrinkBackHeld = false;
    bool SuspendAutoExpand = false;
    bool DontShrink = false;
    QPoint HoverPoint;
    bool SelectionShown = false;
    int64_t MouseDownTick = 0;
    bool ImportingFromLibrary = false; // new containers stay hidden until the library fills them
};
