#include "core/LateKeys.h"

#include "platform/windowing.h"

#include <QApplication>
#include <QThread>
#include <QWindow>
#include <algorithm>

namespace {

// The window system hands no key to a hidden window: what it gave the box came before, and is
// handled well within this time (the code that asked may take a while over the answer), even
// on a loaded machine. (The keyboard moving on to another
// window says nothing of the keys still waiting to be handled: they were sent before.)
constexpr int LastKeyMs = 20000;
// Longer than a window manager takes to give a window the keyboard on a loaded machine.
constexpr int ActivationWaitMs = 2000;
constexpr int PollMs = 20;

const char *const LateKeysName = "lateKeys";

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent &key) {
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                       key.isAutoRepeat(), static_cast<quint16>(key.count()),
                                       key.device());
}

} // namespace

LateKeys::LateKeys(QWidget *w) : QObject(w), box(w) {
    setObjectName(QLatin1String(LateKeysName));
    QWidget *active = QApplication::activeWindow();
    if (active && active != w)
        from = active;
    w->installEventFilter(this);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &LateKeys::end);
}

void LateKeys::answering(QWidget *box) {
    const auto *late =
        box->findChild<LateKeys *>(QLatin1String(LateKeysName), Qt::FindDirectChildrenOnly);
    if (late && late->stage == Stage::Open && box->isActiveWindow())
        Windowing::passKeyboard(late->nextWindow());
}

void LateKeys::boxClosed() {
    if (stage == Stage::Open)
        answered();
    askerLevel = QThread::currentThread()->loopLevel();
    deadline.start(LastKeyMs);
    QMetaObject::invokeMethod(this, &LateKeys::handOnHeld, Qt::QueuedConnection);
}

bool LateKeys::eventFilter(QObject *watched, QEvent *event) {
    if (watched == box && event->type() == QEvent::Hide && stage == Stage::Open) {
        answered();
        return false;
    }
    return keyToAWindow(watched, event);
}

// The box is hidden: from now on every key the toolkit hands to a window waits until the code
// that asked is done.
void LateKeys::answered() {
    stage = Stage::Holding;
    boxWindow = box ? box->windowHandle() : nullptr;
    fromWindow = from ? from->windowHandle() : nullptr;
    QCoreApplication::instance()->installEventFilter(this);
}

bool LateKeys::keyToAWindow(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (stage == Stage::Holding) {
        held.push_back(copyOf(*key));
        return true;
    }
    // A key the window system gave a window that has closed since (the box, or the window it
    // returned to, closed in turn by the answer) was typed before the next one had the keyboard.
    // Any other window hidden meanwhile (a popup of the window the keys went on to) is not ours.
    if (stage == Stage::HandingOn &&
        (watched == boxWindow || (watched == fromWindow && !fromWindow->isVisible()))) {
        deliver(*key);
        return true;
    }
    return false;
}

// The held keys go on once the code that asked has returned to its event loop (it has done what
// the answer asks: a dialog it returned to may have closed since) and a window of the program
// has the keyboard again (a letter typed on the workspace opens the launcher, whose field takes
// the next keys only there); not for ever.
void LateKeys::handOnHeld() {
    if (stage != Stage::Holding)
        return;
    // A box answered before the program's own event loop runs (one the start shows) was asked
    // from code that returns into that loop once the start is over.
    if (QThread::currentThread()->loopLevel() > std::max(askerLevel, 1)) {
        QTimer::singleShot(PollMs, this, &LateKeys::handOnHeld);
        return;
    }
    if (!askerReturned) {
        askerReturned = true;
        waitStarted.start();
    }
    const QWidget *active = QApplication::activeWindow();
    const bool keyboardBack = active && active != box && active->isVisible();
    if (!keyboardBack && waitStarted.elapsed() < ActivationWaitMs) {
        QTimer::singleShot(PollMs, this, &LateKeys::handOnHeld);
        return;
    }
    deliverHeld();
}

void LateKeys::deliverHeld() {
    stage = Stage::HandingOn;
    const std::vector<std::unique_ptr<QKeyEvent>> keys = std::move(held);
    held.clear();
    for (const auto &key : keys)
        deliver(*key);
}

// The window the keys go to now: the program's window that has the keyboard, once one has it
// again, else the window the box was opened from, or the first of its openers still shown.
QWidget *LateKeys::nextWindow() const {
    QWidget *active = QApplication::activeWindow();
    if (active && active != box && active->isVisible())
        return active;
    for (QWidget *w = from; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->isVisible() && !w->isMinimized())
            return w;
    return nullptr;
}

// The window's own handling, as for a key the window system gave it: to the control that holds
// its keys.
void LateKeys::deliver(const QKeyEvent &key) {
    QWidget *to = nextWindow();
    if (QWindow *handle = to ? to->windowHandle() : nullptr) {
        const std::unique_ptr<QKeyEvent> copy = copyOf(key);
        QCoreApplication::sendEvent(handle, copy.get());
    }
}

void LateKeys::end() {
    if (stage == Stage::Ended)
        return;
    if (stage == Stage::Holding)
        deliverHeld();
    stage = Stage::Ended;
    deadline.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    if (box)
        box->deleteLater();
}
