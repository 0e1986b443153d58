#pragma once
// Keys that reach the open modal box while the toolkit counts none of the program's windows as
// active. The toolkit makes a popup the active window while the popup holds the keyboard (a text
// box's list of completions); when the list hides as a path is typed on, the toolkit may hear
// nothing of the box having the keys again, while the X server goes on handing it the keys. The
// box's text box then takes them as typed into a field without the focus: a file dialog selects
// each folder a typed path passes through, puts the selected name in place of the path, and
// Enter opens a folder instead of choosing the file. At such a key the box becomes the active
// window again, before the key is handled.
#include <QAbstractNativeEventFilter>
#include <QObject>

class UnfocusedBoxKeys : public QObject, public QAbstractNativeEventFilter {
public:
    // From now on; nothing off an X server. A second call changes nothing.
    static void follow();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    UnfocusedBoxKeys();
};
