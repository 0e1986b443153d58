#include "platform/linux/KeyboardPlace.h"
#include "platform/linux/KeysOfClosedWindows.h"
#include "platform/linux/UnfocusedBoxKeys.h"

#include "platform/linux/ActivationRequest.h"
#include "platform/linux/KeyboardHandOver.h"
#include "platform/linux/QuietShow.h"
#include "platform/linux/WindowKinds.h"
#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

namespace {

const char *const KeyboardPlaceName = "keyboardPlace";
const char *const WindowKeysName = "windowKeys";
const char *const BoxOwnerName = "boxOwner";

// ---- Inside a window --------------------------------------------------------------------------

// Where one followed window keeps its keys.
class WindowKeys : public QObject {
public:
    WindowKeys(QWidget *window, QWidget *homeControl) : QObject(window), home(homeControl) {
        setObjectName(QLatin1String(WindowKeysName));
    }
    static WindowKeys *of(const QWidget *w) {
        const QWidget *window = w ? w->window() : nullptr;
        return window ? window->findChild<WindowKeys *>(QLatin1String(WindowKeysName),
                                                        Qt::FindDirectChildrenOnly)
                      : nullptr;
    }

    // The control the keys go to when they are moved by anything but the person or a command.
    QWidget *rightful() const {
        if (place && place->isVisibleTo(place->window()) && place->isEnabled())
            return place;
        return home;
    }

    QPointer<QWidget> home;
    // The control the person or a command put the keys in last.
    QPointer<QWidget> place;
};

// A control that takes typed text: the keys it holds are not the window's own.
bool isTextBox(const QWidget *w) {
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The keys were put there by the person: a click into the control, its mnemonic, or the
// control that had them getting them back as a menu closes or the window comes to the front.
bool personsReason(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

// The control is `other`, or takes the focus for it.
bool sameControl(const QWidget *control, const QWidget *other) {
    const QWidget *taker = other;
    while (taker->focusProxy())
        taker = taker->focusProxy();
    return control == other || control == taker;
}

// The control is `from` or lies inside it.
bool within(const QWidget *control, const QWidget *from) {
    return sameControl(control, from) || from->isAncestorOf(control);
}

// ---- Between windows --------------------------------------------------------------------------

// A window that closes as a box does: modal, or of a kind that gives the keyboard back. Menus
// and tips take no keyboard from a window.
bool isBox(const QWidget *w) {
    return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
           (w->isModal() || WindowKinds::givesKeyboardBack(w));
}

// The program's window in front as the box opens, with the keyboard, as the window system names
// it: the toolkit may not have heard yet of the click that activated the window the box is
// opened from.
QWidget *windowInFront(const QWidget *box) {
    const QWindow *handle = Windowing::activeWindow();
    QWidget *active = handle ? QWidget::find(handle->winId()) : nullptr;
    if (active)
        active = active->window();
    return active && active != box && active->isVisible() ? active : nullptr;
}

// The program's window the person is at as the box opens: the one in front, or one that the
// program is bringing to the front for the person (at its start, for a key or a click) while
// the window manager has not yet answered, or the window whose key or click the program is
// handling (`askedFrom`: a command may have taken its window out of the front, as a start that
// collapses the workspace does), or the window that a box shown during the start is opened
// from, before that window first shows. nullptr while the person is at another program: the box
// then shows by itself.
QWidget *personsWindow(const QWidget *box, QWidget *askedFrom) {
    if (QWidget *front = windowInFront(box))
        return front;
    // The window that holds the X server's keyboard focus, where the manager no longer counts
    // it in front (a press on the desktop left it there).
    if (QWidget *focused = QApplication::activeWindow(); focused && focused != box)
        return focused;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets)
        if (w != box && w->isVisible() && ActivationRequest::find(w))
            return w;
    if (askedFrom && askedFrom != box && askedFrom->isVisible())
        return askedFrom;
    QWidget *parent = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    if (parent && !parent->isVisible() && !parent->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return parent;
    return nullptr;
}

// What one box remembers of where it was opened from, until it closes.
class BoxOwner : public QObject {
public:
    static void remember(QWidget *box, QWidget *askedFrom, bool unasked) {
        for (auto *earlier :
             box->findChildren<BoxOwner *>(QLatin1String(BoxOwnerName), Qt::FindDirectChildrenOnly))
            delete earlier;
        if (!box->windowHandle())
            return;
        if (box->testAttribute(Qt::WA_ShowWithoutActivating)) {
            new BoxOwner(box, windowInFront(box));
            return;
        }
        QWidget *from = personsWindow(box, askedFrom);
        new BoxOwner(box, from);
        // Opened from the program's window the person is at, the box takes the keyboard from
        // it: openbox gives none to a new window that is neither modal nor a normal one and stays
        // out of the taskbar. Shown while the person is at another program, or by itself while
        // they type (their next key would answer it unread), it takes none until it is clicked,
        // as a notice (an alarm) never does until then, wherever the person is.
        if (!from || unasked)
            QuietShow::showingNow(box);
        else if (!QuietShow::isNotice(box))
            ActivationRequest::ask(box, 0);
    }
    static BoxOwner *of(const QWidget *box) {
        return box->findChild<BoxOwner *>(QLatin1String(BoxOwnerName), Qt::FindDirectChildrenOnly);
    }

    // The person pressed on a window that the notice holds: they are at that window now, and the
    // keys go back to it once the notice is answered.
    void pressedBehind(QWidget *window) { setOwner(window->window()); }

    // The box took the keyboard from that window of the program (nullptr: from another
    // program). A box that shows by itself (an alarm) was opened from where the person came to
    // it, whatever was in front as it showed.
    void tookKeyboardFrom(QWidget *from) {
        if (box->isModal())
            return;
        setOwner(from && from->window() != box ? from->window() : nullptr);
    }

    // The person turned to another of the program's windows while the box stands open without
    // the keys (a notice shown by itself): they came to it from there, when they answer it.
    void personTurnedTo(QWidget *window) {
        if (!box->isModal() && window != box)
            setOwner(window);
    }

    // The box is closing and its window is about to be unmapped: while it still holds the X
    // server's keyboard focus, the focus goes straight to the window the keys go to next. Once
    // the box's window is unmapped the server would drop the focus until a window manager hands
    // it on, and the keys typed meanwhile would be lost. Gives that window, or nullptr.
    QWidget *handOverBeforeUnmap() {
        QWidget *to = shownOwner();
        if (to && box->windowHandle() && QGuiApplication::focusWindow() == box->windowHandle())
            KeyboardHandOver::passTo(to);
        return to;
    }

    // The box's window is hidden: its owner is asked for, after the window manager has let the
    // box go (a manager that still holds a modal box hands an activation of its owner to the
    // box). The manager may hand the keyboard to another window meanwhile: the request carries
    // no time of its own, so that it comes after that.
    // Gives the window the keys go to now, or nullptr.
    QWidget *boxClosed() {
        QWidget *to = handOverBeforeUnmap();
        QWidget *keysTo = to;
        if (to) {
            // A box that never took the keys (a notice answered by a click before the manager
            // gave it any) leaves them where the person put them meanwhile, not where they were
            // as it showed.
            const bool keysStayed = QApplication::activeWindow() == to;
            if (!keysStayed && focus && focus->window() == to && focus->isVisible())
                focus->setFocus(Qt::ActiveWindowFocusReason);
        } else {
            to = owner; // hidden now, to be shown again
        }
        const QVariant pressed = box->property(QuietShow::PressTimeProperty);
        box->setProperty(QuietShow::PressTimeProperty, QVariant());
        if (to && pressed.isValid())
            ActivationRequest::ask(to, pressed.toUInt());
        else if (to)
            ActivationRequest::askWhenHandled(to);
        deleteLater();
        return keysTo;
    }

private:
    BoxOwner(QWidget *w, QWidget *from) : QObject(w), box(w) {
        setObjectName(QLatin1String(BoxOwnerName));
        setOwner(from);
    }

    void setOwner(QWidget *from) {
        owner = from;
        focus = from ? from->focusWidget() : nullptr;
    }

    // The owner, or while it is hidden the first shown window it was opened from in turn; nullptr
    // when none is shown.
    QWidget *shownOwner() const {
        for (QWidget *w = owner; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            if (w->isVisible() && !w->isMinimized())
                return w;
        return nullptr;
    }

    QWidget *box;
    QPointer<QWidget> owner;
    QPointer<QWidget> focus;
};

QWidget *widgetOf(const QWindow *w) {
    return w ? QWidget::find(w->winId()) : nullptr;
}

// Tab and the toolkit's choice of a next control never reach a text box of a followed window;
// a click still does. A control that hands its focus to another is left alone: its policy is
// the other's.
void takeOutOfTabOrder(QWidget *w) {
    if (isTextBox(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus))
        w->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

void KeyboardPlace::follow(QWidget *window, QWidget *home) {
    if (!window || !home || WindowKeys::of(window))
        return;
    instance();
    auto *keys = new WindowKeys(window, home);
    keys->place = home;
    // Text boxes made before the window was followed.
    for (QWidget *w : window->findChildren<QWidget *>())
        takeOutOfTabOrder(w);
}

void KeyboardPlace::give(QWidget *control) {
    if (!control)
        return;
    if (WindowKeys *keys = WindowKeys::of(control))
        keys->place = control;
    instance().moveTo(control);
}

void KeyboardPlace::sendHome(QWidget *from) {
    WindowKeys *keys = from ? WindowKeys::of(from) : nullptr;
    if (!keys || !keys->home)
        return;
    // The window's own focus is asked, not the application's: the window may be collapsed or
    // behind another, and the control would take the keys again once it is in front.
    QWidget *focused = from->window()->focusWidget();
    const bool atFrom = focused && within(focused, from);
    if (atFrom || (keys->place && within(keys->place, from)))
        keys->place = keys->home;
    if (atFrom && !within(keys->home, from))
        instance().moveTo(keys->home);
}

void KeyboardPlace::bringForward(QWidget *window) {
    if (!window)
        return;
    Windowing::forgetPressesOutside();
    Windowing::bringingToFront(window);
    ActivationRequest::askWhenHandled(window);
}

void KeyboardPlace::followBoxes() {
    // Off an X server no window manager hands the keyboard on.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !XcbQueries::connection())
        return;
    KeyboardPlace &place = instance();
    if (place.boxesFollowed)
        return;
    place.boxesFollowed = true;
    // The filter installed last reads an event first: a key sent on to the box is seen at the box.
    UnfocusedBoxKeys::follow();
    KeysOfClosedWindows::follow();
    place.focusWindow = QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, &place,
            &KeyboardPlace::focusWindowMoved);
    // The handling of a key or a click ends when the event loop it came in waits again.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &place, [&place] {
            if (QThread::currentThread()->loopLevel() <= place.inputLevel)
                place.inputLevel = 0;
        });
}

KeyboardPlace::KeyboardPlace() : QObject(QCoreApplication::instance()) {
    setObjectName(QLatin1String(KeyboardPlaceName));
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardPlace *KeyboardPlace::find() {
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->findChild<KeyboardPlace *>(QLatin1String(KeyboardPlaceName),
                                                 Qt::FindDirectChildrenOnly)
               : nullptr;
}

KeyboardPlace &KeyboardPlace::instance() {
    KeyboardPlace *found = find();
    return found ? *found : *new KeyboardPlace;
}

bool KeyboardPlace::eventFilter(QObject *watched, QEvent *event) {
    // Only these events are looked at, and only then is the receiver asked what it is: the
    // others reach objects of every kind, the web view's inner items among them, built without
    // the type information a call on them is checked against here.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        if (keyToClosedBox(watched, event))
            return true;
        if (type != QEvent::KeyPress)
            return false;
        keyBeforeActivation(watched);
        return personsInput(watched, event);
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick)
        return personsInput(watched, event);
    if (type == QEvent::WindowUnblocked) {
        boxClosing();
        return false;
    }
    if (type != QEvent::FocusIn && type != QEvent::Show && type != QEvent::Hide &&
        type != QEvent::Polish && type != QEvent::WindowActivate)
        return false;
    // The inner items' focus events come here too: a widget's are known by the widget they are
    // for, which the toolkit names before it sends them.
    if (type == QEvent::FocusIn && watched != QApplication::focusWidget())
        return false;
    if (type == QEvent::WindowActivate && watched != QApplication::activeWindow())
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    if (w->isWindow()) {
        windowEvent(w, type);
        return false;
    }
    if (!WindowKeys::of(w))
        return false;
    if (type == QEvent::Polish)
        takeOutOfTabOrder(w);
    else if (type == QEvent::Hide)
        hidden(w);
    else if (type == QEvent::FocusIn)
        return focusIn(w, static_cast<QFocusEvent *>(event)->reason());
    return false;
}

void KeyboardPlace::windowEvent(QWidget *window, QEvent::Type type) {
    if (type == QEvent::WindowActivate && WindowKeys::of(window)) {
        activated(window);
    } else if (boxesFollowed && type == QEvent::Show && isBox(window)) {
        // A window's show event comes before it is mapped, while the window it was opened from
        // is still the active one.
        const bool unasked = boxComesUnasked();
        BoxOwner::remember(window, inputLevel != 0 ? inputWindow : nullptr, unasked);
    } else if (boxesFollowed && type == QEvent::Hide) {
        // A widget's hide event comes once its window is unmapped: the manager hears of that
        // before it hears of anything the program asks next.
        if (BoxOwner *record = BoxOwner::of(window)) {
            closedBox = window->windowHandle();
            closedBoxKeysTo = record->boxClosed();
        }
    }
}

bool KeyboardPlace::focusIn(QWidget *w, Qt::FocusReason reason) {
    WindowKeys *keys = WindowKeys::of(w);
    if (giving && sameControl(w, giving))
        return false;
    if (personsReason(reason)) {
        keys->place = w;
        return false;
    }
    QWidget *to = keys->rightful();
    if (!to || sameControl(w, to) || !isTextBox(w))
        return false;
    // The toolkit chose the text box by itself: the keys go where they belong instead, before
    // the text box hears of them.
    moveTo(to);
    return true;
}

void KeyboardPlace::hidden(QWidget *w) {
    // Before the toolkit moves the keys of a hidden control to the next control in its chain. A
    // control hidden with its window keeps them for when the window shows again.
    if (w->window()->isVisible())
        sendHome(w);
}

void KeyboardPlace::activated(QWidget *window) {
    if (chosenByPressBehind(window))
        return;
    // Before the toolkit gives the keys of the window that comes to the front to the control that
    // had them there, or, when that control is hidden, to the next one of its chain.
    WindowKeys *keys = WindowKeys::of(window);
    QWidget *to = keys->rightful();
    QWidget *focused = window->focusWidget();
    if (to && (!focused || !sameControl(focused, to)))
        moveTo(to);
}

void KeyboardPlace::keyBeforeActivation(QObject *receiver) {
    // A box that closed hands the keyboard straight back, and the keys typed on reach its window
    // before the toolkit has heard that the window is active again: the window hands them to the
    // control that had its focus last, which may not be where the person put the keys since (a
    // right click on the bare workspace after typing in a note). They go there first, as they
    // do at the window's activation.
    if (!boxesFollowed || !receiver->isWindowType())
        return;
    QWidget *window = widgetOf(static_cast<QWindow *>(receiver));
    if (window && window != QApplication::activeWindow() && WindowKeys::of(window))
        activated(window);
}

void KeyboardPlace::pressedBehind(QWidget *window) {
    pressedWindow = window;
    focusBeforePress = window->focusWidget();
    // Once the press is handled (a menu it opens runs a loop of its own), a control it chose
    // has its keys at once: another window may come to the front before this one does (the one
    // the person was at, as that menu closes), and this window's activation then comes too late.
    QTimer::singleShot(0, this, [this, pressed = QPointer<QWidget>(window)] {
        if (pressed && pressedWindow == pressed && pressed->focusWidget() != focusBeforePress)
            chosenByPressBehind(pressed);
    });
}

bool KeyboardPlace::chosenByPressBehind(QWidget *window) {
    // A press on a window behind another chooses its control as one on the window in front
    // does: the toolkit set the window's focus there without a word, as the window was not
    // active, and the control that held the keys must hear that it lost them (the launcher
    // closes then), as it does when the window is in front.
    const bool pressed = pressedWindow == window;
    pressedWindow = nullptr;
    QWidget *chosen = window->focusWidget();
    QWidget *before = focusBeforePress;
    if (!pressed || !chosen || chosen == before)
        return false;
    WindowKeys::of(window)->place = chosen;
    if (before && before->window() == window && before->isVisible()) {
        QFocusEvent lost(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(before, &lost);
    }
    return true;
}

void KeyboardPlace::moveTo(QWidget *to) {
    const QPointer<QWidget> before = giving;
    giving = to;
    to->setFocus(Qt::OtherFocusReason);
    giving = before;
}

bool KeyboardPlace::personsInput(QObject *receiver, QEvent *event) {
    if (!boxesFollowed)
        return false;
    const QEvent::Type type = event->type();
    // The events reach the program's windows first (then their controls, and the web view's
    // items): only those are asked anything.
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *w : windows) {
        if (static_cast<QObject *>(w) != receiver)
            continue;
        QWidget *widget = widgetOf(w);
        // A press on a window that a notice holds is one on the notice, as on a window that a
        // box keeps from its input: the notice comes to the front with the keys, and the window
        // hears nothing of the press.
        QWidget *notice = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                              ? QuietShow::holding(w)
                              : nullptr;
        if (notice) {
            if (BoxOwner *record = BoxOwner::of(notice); record && widget)
                record->pressedBehind(widget);
            QuietShow::pressOn(
                notice, static_cast<uint32_t>(static_cast<QMouseEvent *>(event)->timestamp()));
            return true;
        }
        if (type == QEvent::MouseButtonDblClick)
            return false;
        if (type == QEvent::MouseButtonPress && widget && w != QGuiApplication::focusWindow() &&
            WindowKeys::of(widget))
            pressedBehind(widget);
        // A menu's click is one on the window it was opened from.
        if (widget && widget->windowType() == Qt::Popup && widget->parentWidget())
            widget = widget->parentWidget()->window();
        inputWindow = widget;
        inputLevel = QThread::currentThread()->loopLevel();
        return false;
    }
    return false;
}

void KeyboardPlace::boxClosing() {
    // A modal box that closes lets the windows it blocked go before its window is unmapped; its
    // widget already counts as hidden.
    QWidget *box = boxesFollowed ? widgetOf(QGuiApplication::focusWindow()) : nullptr;
    if (!box || !box->isHidden())
        return;
    if (BoxOwner *record = BoxOwner::of(box))
        record->handOverBeforeUnmap();
}

bool KeyboardPlace::keyToClosedBox(QObject *receiver, QEvent *event) {
    // The X server sent the box the keys typed before the keyboard went on from it: they were
    // typed after it closed, and go where the keys go now, in the order they came.
    if (!boxesFollowed || !closedBox || receiver != closedBox || closedBox->isVisible())
        return false;
    QWindow *now = QGuiApplication::focusWindow();
    if (!now || !now->isVisible() || now == closedBox)
        now = closedBoxKeysTo ? closedBoxKeysTo->windowHandle() : nullptr;
    if (!now || !now->isVisible())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                   key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                   key->isAutoRepeat(), static_cast<quint16>(key->count()), key->device());
    QCoreApplication::sendEvent(now, &copy);
    return true;
}

bool KeyboardPlace::boxComesUnasked() {
    // A key or a click handled in a loop run since the box was expected (a command given while
    // an animation waits) asked for the box itself.
    const bool unasked = unaskedLevel >= 0 && inputLevel <= unaskedLevel;
    unaskedLevel = -1;
    return unasked;
}

int KeyboardPlace::expectUnasked() {
    KeyboardPlace *place = find();
    if (!place || !place->boxesFollowed)
        return -1;
    const int before = place->unaskedLevel;
    place->unaskedLevel = QThread::currentThread()->loopLevel();
    return before;
}

void KeyboardPlace::endUnasked(int before) {
    if (KeyboardPlace *place = find())
        place->unaskedLevel = before;
}

void KeyboardPlace::focusWindowMoved(QWindow *now) {
    QWidget *from = widgetOf(focusWindow);
    focusWindow = now;
    QWidget *to = widgetOf(now);
    if (BoxOwner *record = to ? BoxOwner::of(to) : nullptr)
        record->tookKeyboardFrom(from);
    if (!to || !WindowKeys::of(to))
        return;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (BoxOwner *record = w->isVisible() ? BoxOwner::of(w) : nullptr)
            record->personTurnedTo(to);
}

namespace Windowing {

void keepKeys(QWidget *window, QWidget *home) {
    KeyboardPlace::follow(window, home);
}

void giveKeys(QWidget *control) {
    KeyboardPlace::give(control);
}

void sendKeysHome(QWidget *from) {
    KeyboardPlace::sendHome(from);
}

void bringForward(QWidget *w) {
    KeyboardPlace::bringForward(w);
}

void returnKeyboardToOwners() {
    KeyboardPlace::followBoxes();
}

UnaskedBox::UnaskedBox() : before(KeyboardPlace::expectUnasked()) {}

UnaskedBox::~UnaskedBox() {
    KeyboardPlace::endUnasked(before);
}

} // namespace Windowing
