// The note box's own events: the focus that hands the keys to the note, the modify date of
// every key, the snapshot when the note is left, a few seconds after the last key or at the
// latest ten seconds after the first key it does not hold yet, and the mouse rules of expanded
// containers.
#include "containers/ContainerObjects.h"
#include "core/EventHook.h"
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "platform/clock.h"
#include "workspace/frmMain.h"

#include <QFocusEvent>
#include <QLocale>
#include <QMouseEvent>

#include <algorithm>

namespace {

int16_t indexOf(const QObject *note) {
    return static_cast<int16_t>(note->property("ArrayIndex").toInt());
}

bool isButtonEvent(const QEvent *e) {
    return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
           e->type() == QEvent::MouseButtonDblClick;
}

bool backFromAMenu(const QEvent *focusIn) {
    return static_cast<const QFocusEvent *>(focusIn)->reason() == Qt::PopupFocusReason;
}

// Long enough not to write at every pause between words.
constexpr int SnapshotPauseMs = 3000;
// Typing that never pauses that long is written all the same: a crash loses no more of it.
constexpr int64_t SnapshotCeilingMs = 10000;

} // namespace

void frmMain::hookNoteEvents(QWidget *note) {
    auto *box = qobject_cast<QPlainTextEdit *>(note);
    if (!box)
        return;
    // The events still reach the note: these handlers only watch them, and keep its mouse
    // buttons from the container.
    EventHook::install(box, [this, box](QEvent *e) {
        if (e->type() == QEvent::FocusIn && backFromAMenu(e))
            // The menu was opened for some container, maybe another one: its commands act on
            // that one, so the note takes only the keys back.
            TextHasFocus = true;
        else if (e->type() == QEvent::FocusIn)
            ContainerNote_GotFocus(indexOf(box));
        else if (e->type() == QEvent::FocusOut)
            // Another program or a menu taking the keyboard leaves the note too: what was typed
            // may be all the program keeps if the session ends meanwhile.
            ContainerNote_LostFocus(indexOf(box));
        else if (e->type() == QEvent::KeyRelease)
            ContainerNote_KeyUp(indexOf(box));
        // A button the text left alone (the right one above all, whose click opens the
        // note's own edit menu) is the note's all the same: passed on to the container's body,
        // it would open the container's menu beside the note's.
        return isButtonEvent(e);
    });
    QWidget *area = box->viewport();
    area->setMouseTracking(true);
    EventHook::install(area, [this, box](QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress)
            ContainerNote_MouseDown(indexOf(box));
        else if (e->type() == QEvent::MouseMove)
            ContainerNote_MouseMove(indexOf(box));
        else if (e->type() == QEvent::MouseButtonRelease)
            ContainerNote_MouseUp(indexOf(box));
        return false;
    });
}

void frmMain::ContainerNote_GotFocus(int16_t Index) {
    DisableTabStops();
    state().CurrentContainer = Index;
    TextHasFocus = true;
}

void frmMain::ContainerNote_KeyUp(int16_t Index) {
    if (clsContainer *obj = ContainerObj(Index))
        obj->ModifyDate = QLocale::system().toString(programClock().now(), QLocale::ShortFormat);
    NoteTyped();
}

void frmMain::NoteTyped() {
    const int64_t now = programClock().tickCount();
    if (!FirstUnsavedKey)
        FirstUnsavedKey = now;
    const int64_t left = SnapshotCeilingMs - (now - *FirstUnsavedKey);
    if (left <= 0) {
        TimerNoteSnapshot.stop();
        TimerNoteSnapshot_Timer();
        return;
    }
    TimerNoteSnapshot.start(static_cast<int>(std::min<int64_t>(SnapshotPauseMs, left)));
}

void frmMain::TimerNoteSnapshot_Timer() {
    FirstUnsavedKey.reset();
    if (!state().ExitingProgram)
        SaveContainers(true);
}

void frmMain::setupNoteSnapshot() {
    setupTimer(TimerNoteSnapshot, SnapshotPauseMs, true);
    connect(&TimerNoteSnapshot, &QTimer::timeout, this, &frmMain::TimerNoteSnapshot_Timer);
}

void frmMain::ContainerNote_LostFocus(int16_t Index) {
    Q_UNUSED(Index);
    // At once: the control that takes the keyboard gets its own focus event right after this
    // one, and when it is another note or the launcher box the keys are for it.
    TextHasFocus = false;
    TimerNoteSnapshot.stop();
    FirstUnsavedKey.reset(); // the snapshot below holds every key
    // The snapshot waits for the event loop: a workspace that is going (it takes the keyboard
    // from its note first) never gets back there and writes none. The notes lose the focus when
    // the ending program unloads them, after its last save.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!state().ExitingProgram)
                SaveContainers(true);
        },
        Qt::QueuedConnection);
}

void frmMain::ContainerNote_MouseDown(int16_t Index) {
    AddToZorderCollection(Container(Index), false);
}

void frmMain::ContainerNote_MouseMove(int16_t Index) {
    const int16_t expanded = state().HoverExpandedContainer;
    if (expanded != -1 && expanded != Index)
        ShrinkBackContainer(true);
    TipTarget = nullptr; // the control under the pointer may show its tooltip again
}

void frmMain::ContainerNote_MouseUp(int16_t Index) {
    Q_UNUSED(Index);
    HoldShrinkBack();
}
