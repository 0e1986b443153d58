// Shrink icons: the picture a container shows while it is shrunk, from an icon file, from
// its first shortcut, or the empty icon.
#include "containers/ContainerObjects.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "feeds/FeedIcons.h"
#include "platform/folders.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

QString emptyIconFile() {
    return state().AppPath + Folders::Separator + QStringLiteral("emptyicon.ico");
}

} // namespace

void frmMain::AddShrinkIcon(QString &sPath, int16_t Index) {
    // The caller's string is trimmed in place, so callers pass a variable of their own and not the
    // stored ShrinkPath itself.
    sPath = MainModule::TrimBlanks(sPath);
    const QString path = sPath;
    Surface *icon = ContainerIcon(Index);
    // The object is found through the number in the container's tag, while the icon surface is
    // found by Index.
    clsContainer *obj = Container(Index) ? ContainerObj(tagOf(Container(Index)).toInt()) : nullptr;
    if (!icon || !obj)
        return;
    const int32_t shrinkWidth = obj->GetShrinkSize().X;
    Twips::resize(icon, Twips::fromPixels(64), Twips::fromPixels(64));
    Twips::setLeft(icon, shrinkWidth == 700 ? 40 : 20);
    // Only the drawing uses the resolved path; ShrinkPath keeps the path as it was given. The last
    // argument is true for the tile widths 700 and 650 and false for 410.
    DrawFileIcon(MainModule::ResolveDriveRelative(path), icon, shrinkWidth > 410);
    obj->ShrinkPath = path;
    if (obj->RSS)
        MainModule::DrawRSSContainerIcon(Index);
}

void frmMain::AddDefaultShrinkIcon(QString &file) {
    if (file.isEmpty())
        file = emptyIconFile();
    // The newest container is taken to have the highest index: with a ContainerCount of 5 the icon
    // goes to container 4.
    AddShrinkIcon(file, static_cast<int16_t>(state().ContainerCount - 1));
}

void frmMain::SetShrinkIconFromShortcut(int16_t shortcutIndex) {
    const QLabel *label = lblShortcut(shortcutIndex);
    const int body = ShortcutParents::frameIndex(label ? label->parentWidget() : nullptr);
    if (body == -1 || !ContainerFrame(body) || !ContainerFrame(body)->parentWidget())
        return;
    // The container is the one its body's parent names.
    const clsContainer *obj = ContainerObj(tagOf(ContainerFrame(body)->parentWidget()).toInt());
    // Only a container still on the empty icon takes the shortcut's picture; one that already has
    // another icon keeps it.
    if (!obj || !obj->ShrinkPath.contains(QLatin1String("emptyicon.ico")))
        return;
    const auto &slots = state().ShortcutSlots;
    const int slot = tagOf(label).toInt();
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size())
        return;
    QString file = ShortcutIconSource(slots[static_cast<size_t>(slot)], true);
    AddShrinkIcon(file, static_cast<int16_t>(body));
}

void frmMain::SetEmptyShrinkIcon(int16_t Index) {
    // An index of -1 is ignored, and a container that still holds shortcuts keeps its present
    // icon.
    if (Index == -1 || CountContainerShortcuts(Index) != 0)
        return;
    QString file = emptyIconFile();
    AddShrinkIcon(file, Index);
}
