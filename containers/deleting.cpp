// Deleting a container with everything inside it, and "&Remove Containers". The deletion
// itself never asks and never saves; its callers do both.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "feeds/FeedContainers.h"
#include "feeds/clsReader.h"
#include "notes/PictureObjects.h"
#include "persistence/KeptItems.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QPointer>

namespace {

// Every entry the container has in the stacking order goes, whether it is shown or not, so
// that no entry names a freed slot.
void leaveStackingOrder(int16_t slot) {
    auto &list = state().ZOrderList;
    std::erase(list, ZOrderEntry{ZOrderEntry::KindContainer, slot});
}

// The controls on the container's strip and in its body, the body itself excepted.
QList<QPointer<QWidget>> controlsOf(frmMain &main, int16_t Index) {
    QList<QPointer<QWidget>> found;
    for (QWidget *parent : {static_cast<QWidget *>(main.Container(Index)),
                            static_cast<QWidget *>(main.ContainerFrame(Index))}) {
        if (!parent)
            continue;
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != main.ContainerFrame(Index))
                found.append(child);
    }
    return found;
}

QString removeQuestion(frmMain &main, int count) {
    if (count < 2) {
        const QLabel *title = main.ContainerLabel(state().CurrentContainer);
        return QStringLiteral("Remove Container: ") + (title ? title->text() : QString()) +
               QLatin1Char('?');
    }
    return QStringLiteral("Remove Selected Containers?\r\n\r\n") + QString::number(count) +
           QStringLiteral(" Containers Selected");
}

} // namespace

void frmMain::DeleteContainer(int16_t Index, bool AllowExplosion) {
    const PointerOverride busy(Qt::BusyCursor);
    ProgramState &s = state();
    s.HoverExpandedContainer = -1;
    TempUnfoldedContainer = -1;
    s.CurrentContainer = 0;
    clsContainer *obj = ContainerObj(Index);
    Surface *box = Container(Index);
    if (!obj || !box)
        return;
    // One made since the last full save was never in the files: its going changes nothing there.
    if (s.ContainersInFiles.erase(Index) != 0)
        ++s.ContainersDeleted;
    if (QPlainTextEdit *note = ContainerNote(Index))
        note->clear();
    s.ContainerFocused = false;
    leaveStackingOrder(Index);
    box->hide();
    if (AllowExplosion && s.Animate)
        BlastOverContainer(Index, 10, true);
    if (obj->GetReminder().IsReminder) {
        obj->SetReminder(false, QString(), QString(), QString());
        CheckHasReminders();
    }
    if (obj->RSS) {
        if (UserControl1 *view = LstRSS(obj->RSSListIndex))
            view->sOpenedHeadlines.clear();
        if (clsReader *reader = MainModule::Reader(obj->RSSListIndex))
            reader->Clear();
        DeleteCachedFeedIcon(Index);
    }
    const int16_t feed = obj->RSS ? obj->RSSListIndex : int16_t(-1);
    UnloadContainerControls(Index);
    keptItems().erase(Index); // what its file held and it could not show goes with it
    auto &entry = s.ContainerSlots[static_cast<size_t>(Index)];
    entry.Obj.reset();
    entry.Index = -1;
    // Its download ends with it, and with that its part of a refresh under way: the refresh's
    // progress moves on instead of waiting for a server that may never answer.
    if (feed != -1)
        FeedDownloads::Stop(feed);
}

void frmMain::UnloadContainerControls(int16_t Index) {
    ProgramState &s = state();
    for (const ShortcutEntry &entry : s.ShortcutSlots) {
        const ShortcutLabel *label = entry.Index == -1 ? nullptr : lblShortcut(entry.Index);
        if (label && ShortcutParents::frameIndex(label->parentWidget()) == Index)
            DeleteShortcut(entry.Index);
    }
    for (const int16_t k : LivePictures()) {
        const Surface *frame = PicContainer(k);
        if (frame && ShortcutParents::frameIndex(frame->parentWidget()) == Index)
            DeletePicture(k);
    }
    for (const QPointer<QWidget> &control : controlsOf(*this, Index)) {
        if (!control)
            continue;
        if (IsControlArrayMember(control) && control->property("ArrayIndex").toInt() != 0) {
            delete control.data();
            continue;
        }
        // The first element of an array is never destroyed: it waits hidden in container 0.
        if (Index != 0 && ContainerFrame(0))
            control->setParent(ContainerFrame(0));
        control->hide();
    }
    if (Index == 0)
        return;
    ContainerFrame.unload(Index);
    Container.unload(Index);
}

void frmMain::mnuConRemove_Click() {
    const ProgramState &s = state();
    SelectContainer(s.CurrentContainer);
    // Only what the question counts goes: a selected container that is hidden (a fired
    // reminder, one hidden by the tag view) stays.
    std::vector<int16_t> chosen;
    for (const int16_t n : LiveContainers())
        if (FontBold(ContainerLabel(n)) && Visible(Container(n)))
            chosen.push_back(n);
    const bool remove =
        !s.ConfirmDelete || msgboxmodule::MsgBoxOnTopNoCollapse(
                                removeQuestion(*this, int(chosen.size())), 52,
                                QStringLiteral("Tavendrel")) == msgboxmodule::Answer::Yes;
    if (remove)
        for (const int16_t n : chosen)
            DeleteContainer(n, true);
    UnselectContainers();
    SaveContainers(true);
}
