// Drops from other programs: the bare workspace and every container body take files and text.
// The drag-over decides the effect shown; the drop does the work, and answers the program the
// drag came from with a copy whatever was done, so that it never removes what was dropped.
// This file turns Qt's drag events into the form's handlers and holds the workspace's; the
// bodies' are in dropsonbodies.cpp.
#include "core/EventHook.h"
#include "core/ForceFore.h"
#include "core/Modal.h"
#include "core/MouseCodes.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "notes/frmReminder.h"
#include "shortcuts/DropLimits.h"
#include "shortcuts/DroppedData.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPlainTextEdit>
#include <memory>

namespace {

using DropEffects::EffectCopy;
using DropEffects::EffectLink;
using DropEffects::EffectMove;
using MouseCodes::ShiftAlone;

// The control a drag at `pos` of `target` is for: the first one under it that takes drops.
// Qt hands a drag refused by a control inside on to its parents; they refuse it in turn.
bool meantFor(QWidget *target, QPointF pos) {
    QWidget *w = target->childAt(pos.toPoint());
    while (w && w != target && !w->acceptDrops())
        w = w->parentWidget();
    return !w || w == target;
}

// The effect shown for a drag: the one the source proposes when it is allowed, else the
// first allowed of copy, move and link.
Qt::DropAction shownAction(int32_t effect, Qt::DropAction proposed) {
    if (effect & static_cast<int32_t>(proposed))
        return proposed;
    for (const int32_t e : {EffectCopy, EffectMove, EffectLink})
        if (effect & e)
            return static_cast<Qt::DropAction>(e);
    return Qt::IgnoreAction;
}

// What a drop answers the program the drag came from: never a move.
Qt::DropAction answeredAction(Qt::DropActions offered) {
    return offered.testFlag(Qt::CopyAction) || !offered.testFlag(Qt::LinkAction) ? Qt::CopyAction
                                                                                 : Qt::LinkAction;
}

struct DragSeen {
    const QMimeData *from = nullptr; // the data of the drag under way
    DroppedData data;
    int32_t effect = 0; // the last effect the drag-over chose
};

} // namespace

void frmMain::hookDropTarget(Surface *target) {
    target->setAcceptDrops(true);
    auto seen = std::make_shared<DragSeen>();
    EventHook::install(target, [this, target, seen](QEvent *e) {
        const QEvent::Type type = e->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto *drop = static_cast<QDropEvent *>(e);
        if (!meantFor(target, drop->position())) {
            drop->ignore();
            return true;
        }
        if (seen->from != drop->mimeData() || type == QEvent::Drop) {
            seen->from = drop->mimeData();
            seen->data = DroppedData::read(drop->mimeData());
        }
        const int16_t button = MouseCodes::buttons(drop->buttons());
        const int16_t shift = MouseCodes::shift(drop->modifiers());
        const auto x = static_cast<float>(drop->position().x() * Twips::PerPixel);
        const auto y = static_cast<float>(drop->position().y() * Twips::PerPixel);
        const bool body = target != picBack;
        const auto n = static_cast<int16_t>(target->property("ArrayIndex").toInt());
        int32_t Effect = static_cast<int32_t>(drop->possibleActions()) & 7;
        if (type == QEvent::Drop) {
            // Data that cannot be read any more (the program it came from quit as its drag
            // ended) reads as nothing, and nothing is made of it.
            const bool unreadable = !seen->data.HasFiles() && seen->data.Text.isEmpty();
            if (seen->effect == 0 || unreadable) {
                drop->ignore();
                return true;
            }
            // The answer is given before the work: a message box may keep the drop a while.
            drop->setDropAction(answeredAction(drop->possibleActions()));
            drop->accept();
            const DroppedData dropped = seen->data;
            seen->from = nullptr;
            if (body)
                ContainerFrame_OLEDragDrop(n, dropped, Effect, button, shift, x, y);
            else
                picBack_OLEDragDrop(dropped, Effect, button, shift, x, y);
            return true;
        }
        const int16_t State = type == QEvent::DragEnter ? 0 : 2;
        if (body)
            ContainerFrame_OLEDragOver(n, seen->data, Effect, button, shift, x, y, State);
        else
            picBack_OLEDragOver(seen->data, Effect, button, shift, x, y, State);
        seen->effect = Effect & 7;
        auto *over = static_cast<QDragMoveEvent *>(e);
        if (seen->effect == 0) {
            over->ignore();
        } else {
            over->setDropAction(shownAction(seen->effect, over->proposedAction()));
            over->accept();
        }
        return true;
    });
}

void frmMain::picBack_OLEDragOver(const DroppedData &Data, int32_t &Effect, int16_t Button,
                                  int16_t Shift, float X, float Y, int16_t State) {
    Q_UNUSED(Data);
    Q_UNUSED(Effect);
    Q_UNUSED(State);
    FoldBackOthers(-1);
    // A drag from another program slides a collapsed workspace out.
    Form_MouseMove(Button, Shift, X, Y);
}

void frmMain::picBack_OLEDragDrop(const DroppedData &Data, int32_t &Effect, int16_t Button,
                                  int16_t Shift, float X, float Y) {
    Q_UNUSED(Effect);
    Q_UNUSED(Button);
    ProgramState &s = state();
    if (TagViewShown())
        return;
    s.ContainerFocused = false;
    BrieflyUnlock();
    s.InsertX = X;
    s.InsertY = Y;
    ForceFore::ForceForeground(this);
    if ((Shift & 7) == ShiftAlone) {
        if (Data.HasFiles()) {
            const QString &first = Data.Files.first();
            if (IsPictureFile(first)) {
                if (AddPicture(first, QString(), -1))
                    PictureInitDefaults(static_cast<int16_t>(s.PictureCount - 1), X, Y);
            } else if (first.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
                NewNoteFromTextFile(first);
            }
        } else if (Data.HasText()) {
            auto *reminder = new frmReminder(this);
            MainModule::EnableAutoCollapse(false);
            reminder->txtReminder->setPlainText(Data.Text);
            showModal(reminder);
            MainModule::EnableAutoCollapse(true);
            delete reminder;
        }
    } else if (Data.HasFiles()) {
        UnselectShortcuts(true, -1, -1);
        if (Data.Files.size() == 1) {
            QString folder = Data.Files.first();
            if (CreateContainerFromFolder(folder))
                return; // it wrote its own snapshot
        }
        bool NoDuplicates = true;
        QStringList made;
        {
            const PointerOverride busy(Qt::WaitCursor);
            // The rest of a drop larger than the limit is left out.
            const qsizetype handled = DropLimits::Handled(Data.Files.size(), true);
            for (qsizetype i = 0; i < handled && RoomForShortcut(); ++i) {
                const QString &file = Data.Files[i];
                if (CheckShortcutExists(picBack, file)) {
                    NoDuplicates = false;
                    continue;
                }
                QString path = file;
                AddFile(path, picBack, X, Y);
                SetSelection(lblShortcut(s.NewestShortcut), true);
                made.append(file);
            }
            if (DropLimits::Reached(Data.Files.size(), true))
                DropLimits::ReportLimit(true);
        }
        DeleteDroppedDesktopShortcuts(made);
        SortShortcuts(true);
        if (!NoDuplicates)
            msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Duplicate items were not added"),
                                                48, QStringLiteral("Tavendrel"));
    } else if (Data.HasText()) {
        const QString &T = Data.Text;
        if (DroppedData::IsWebAddress(T)) {
            QString address = T;
            AddURL(address, T, picBack, X, Y, QString());
        } else {
            PasteTextFromClipboard(T, T.left(15));
        }
    }
    SaveWorkspace(true, false);
}
