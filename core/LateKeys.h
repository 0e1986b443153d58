#pragma once
// The keys a person types right after answering a box. The box closes at the answer, but the
// window system goes on handing keys to its window until the next window has the keyboard, and
// what a fast typist (or a tool typing at once) typed meanwhile is already on its way to the
// box: the toolkit hands it to the hidden box, even before the code that asked has heard the
// answer. Those keys are held from the answer until the code that asked is done with it, then
// handed on, in order, to where the keys go now: the window the person was at as the box opened
// or, once that one has closed too, the window it was opened from in turn. For a few seconds
// more the box is kept, hidden (a key the toolkit has not yet handled dies with its window), and
// each key that still reaches it goes on the same way: as if the box had closed at the answer.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class LateKeys : public QObject {
public:
    // Made before the box shows: the window the person is at now is where the keys go on.
    explicit LateKeys(QWidget *box);
    // The box is about to close at its answer: the keyboard goes on to where the keys go next
    // at once, before the window system would hand the keys typed on to its window.
    static void answering(QWidget *box);
    // The code that asked has the answer, once it returns to the event loop: from now on the
    // box belongs to this object, which deletes it once no key can still reach it.
    void boxClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Stage { Open, Holding, HandingOn, Ended };

    void answered();
    bool keyToAWindow(QObject *watched, QEvent *event);
    void handOnHeld();
    void deliverHeld();
    QWidget *nextWindow() const;
    void deliver(const QKeyEvent &key);
    void end();

    QPointer<QWidget> box;
    QPointer<QWindow> boxWindow;
    QPointer<QWidget> from;
    QPointer<QWindow> fromWindow;
    Stage stage = Stage::Open;
    std::vector<std::unique_ptr<QKeyEvent>> held;
    QTimer deadline;
    // The level of the event loop the code that asked runs in, and the time since it returned.
    int askerLevel = 0;
    bool askerReturned = false;
    QElapsedTimer waitStarted;
};
