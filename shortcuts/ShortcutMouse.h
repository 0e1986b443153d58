#pragma once
// Where the shortcut labels and icon boxes of one form send their mouse events: a single
// receiver for the whole control array, so that a shortcut carries no connections of its own
// (a workspace holds thousands). Each signal names the element's index in its array; buttons,
// shift and the twips point are coded as in core/MouseCodes.h.
#include <QObject>
#include <cstdint>

class ShortcutMouse : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The toolkit pairs two quick presses at one place into a double-click wherever they land;
    // the control that gets the second one takes it as a double-click only when it also had
    // the first (else another shortcut stood there, or the first press was in another window).
    void notePress(const QObject *control) { lastPressed = control; }
    bool hadLastPress(const QObject *control) const { return lastPressed == control; }

Q_SIGNALS:
    void labelDown(int16_t index, int16_t button, int16_t shift, float x, float y);
    void labelMove(int16_t index, int16_t button, int16_t shift, float x, float y);
    void labelUp(int16_t index, int16_t button, int16_t shift, float x, float y);
    void labelDblClick(int16_t index);
    void iconDown(int16_t index, int16_t button, int16_t shift, float x, float y);
    void iconUp(int16_t index, int16_t button, int16_t shift, float x, float y);
    void iconDblClick(int16_t index);

private:
    const QObject *lastPressed = nullptr; // only compared, never followed
};
