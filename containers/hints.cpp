// Resting on a container's title or shrunk icon: the tooltip with the mouse hints and a
// preview; something dragged over them: feed and reminder containers refuse it, the others
// open under the pointer so that it can be dropped into their body.
#include "containers/ContainerHints.h"
#include "containers/ContainerLook.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int32_t ReminderTipColor = 0x00E1FDFF;
// Compared with the text after a headline has been added, so the preview can run past it;
// headlines are not cut.
constexpr qsizetype FeedPreviewLength = 201;
constexpr int PreviewShortcuts = 10;

using ContainerLook::shrunk;

using ContainerLook::folded;

} // namespace

namespace ContainerHints {

QString FeedPreview(const QStringList &headlines) {
    QString preview = CrLf + CrLf + QStringLiteral("First few headlines:") + CrLf;
    if (headlines.isEmpty())
        return QString();
    for (QString headline : headlines) {
        // An ampersand is doubled like the one in the "Date && Time:" text of Hover, so "R&D" is
        // passed on as "R&&D".
        headline.replace(QLatin1Char('&'), QStringLiteral("&&"));
        preview += CrLf + QStringLiteral("- ") + headline;
        // The heading takes 26 characters with its line breaks and each headline 4 more than its
        // own length. With headlines of 60 the text grows to 90, 154 and 218, so the third one
        // ends the list.
        if (preview.size() >= FeedPreviewLength) {
            preview += CrLf + QStringLiteral("...");
            break;
        }
    }
    return preview;
}

// Goes through all shortcut slots and keeps those whose label sits in this container's frame; an
// Index of -1 has no label to look up. The numbers count the listed shortcuts, not the slots, and
// a container without any gives an empty string rather than a lone line break.
QString ShortcutPreview(frmMain &main, int16_t Index) {
    QString preview = CrLf;
    int listed = 0;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        const QLabel *label = entry.Index == -1 ? nullptr : main.lblShortcut(entry.Index);
        if (!entry.Obj || !label || ShortcutParents::frameIndex(label->parentWidget()) != Index)
            continue;
        ++listed;
        preview += CrLf + QString::number(listed) + QStringLiteral(". ") + label->text();
        if (listed == PreviewShortcuts) {
            preview += CrLf + QStringLiteral("...");
            break;
        }
    }
    return listed == 0 ? QString() : preview;
}

// Shrinks back a container opened by hovering, unless it is this one, and then schedules the
// tooltip. Reminders leave early with their time and colour and get no mouse hints.
void Hover(frmMain &main, int16_t Index) {
    const ProgramState &s = state();
    const clsContainer *obj = ContainerObj(Index);
    if (main.TagViewShown() || !obj || !main.ContainerLabel(Index))
        return;
    if (Index != s.HoverExpandedContainer)
        main.ShrinkBackContainer(true);
    const QString title = main.ContainerLabel(Index)->text();
    if (obj->GetReminder().IsReminder) {
        const QString text = title + CrLf + QStringLiteral("Date && Time:") + CrLf +
                             obj->GetReminder().ReadbleTimeString;
        // A shrunk container is anchored by its frame, any other by its title label.
        QWidget *anchor = shrunk(main, Index) ? static_cast<QWidget *>(main.ContainerFrame(Index))
                                              : main.ContainerLabel(Index);
        main.ScheduleTooltip(text, anchor, ReminderTipColor);
        return;
    }
    QString preview;
    // The contents are previewed only while the container hides them.
    if (shrunk(main, Index) || folded(main, Index))
        preview = obj->RSS ? FeedPreview(main.FeedHeadlines(obj->RSSListIndex))
                           : ShortcutPreview(main, Index);
    // The bold font of lblPinNote serves as the condition for adding the dates.
    if (FontBold(main.lblPinNote(Index)))
        preview += CrLf + QStringLiteral("Created: ") + obj->CreationDate + CrLf +
                   QStringLiteral("Modified: ") + obj->ModifyDate;
    const QString hints = main.GetContainerMouseHints(Index);
    if (shrunk(main, Index))
        main.ScheduleTooltip(title + CrLf + hints + preview, main.ContainerFrame(Index), -1);
    else
        main.ScheduleTooltip(hints + preview, main.ContainerLabel(Index), -1);
}

} // namespace ContainerHints

// Only the first line varies: an open container folds, and a shrunk one depends on
// DblClickToStartAll. With that setting on, a visible note or a feed offers to expand instead of
// starting all, the same test ContainerIcon_DblClick makes, so text and action must be changed
// together.
QString frmMain::GetContainerMouseHints(int16_t Index) {
    QString click;
    if (!shrunk(*this, Index)) {
        click = QStringLiteral("Double Click: Fold/Unfold");
    } else if (state().DblClickToStartAll) {
        const clsContainer *obj = ContainerObj(Index);
        click = Visible(ContainerNote(Index)) || (obj && obj->RSS)
                    ? QStringLiteral("Double Click: Expand")
                    : QStringLiteral("Double Click: Start all");
    } else {
        click = QStringLiteral("Click: Expand | Dbl-Click to Shrink");
    }
    return click + CrLf + QStringLiteral("Ctrl Click: Toggle Selection") + CrLf +
           QStringLiteral("Right Click: Show Menu") + CrLf +
           QStringLiteral("Drag: Change Location (Ctrl+Z: Undo)");
}

void frmMain::ContainerLabel_DragOver(int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    if (!obj)
        return;
    if (obj->GetReminder().IsReminder || obj->RSS) {
        ShowCannotDropTip(Index);
        return;
    }
    // A visible note is dealt with through the pin label's own click handler before the delayed
    // opening is armed.
    if (Visible(ContainerNote(Index)))
        lblPinNote_Click(Index);
    // Nothing opens yet: TimerExpandUnfoldOnDrag_Timer does it if the pointer is still resting
    // there.
    DelayExpandOnDrag(Index);
}

void frmMain::ContainerIcon_DblClick(int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    if (!obj)
        return;
    if (Visible(ContainerNote(Index)) || obj->RSS)
        ShrinkExpandContainer(Index, true);
    else
        mnuStartAll_Click();
}
