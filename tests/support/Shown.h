#pragma once
// The program's own windows as a test in its process finds them.
#include <QApplication>
#include <QWidget>

// The first shown top-level window of the kind (a question box, an alarm, a file dialog); none
// while none shows.
template <class Window> Window *shownWindowOf() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Window *>(w); found && found->isVisible())
            return found;
    return nullptr;
}
