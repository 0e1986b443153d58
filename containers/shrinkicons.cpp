// The icons that containers show while shrunk.
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/frmMain.h"

void frmMain::AddShrinkIcon(QString &IconPath, int16_t Index) {
    IconPath = IconPath.trimmed();
    Surface *icon = ContainerIcon(Index);
    auto &slots = state().ContainerSlots;
    if (!icon || Index < 0 || Index >= static_cast<int>(slots.size()) || !slots[size_t(Index)].Obj)
        return;
    clsContainer &container = *slots[size_t(Index)].Obj;
    const int32_t shrinkWidth = container.GetShrinkSize().X;
    Twips::setGeometry(icon, shrinkWidth == 700 ? 40 : 20, Twips::top(icon), Twips::fromPixels(64),
                       Twips::fromPixels(64));
    DrawFileIcon(MainModule::ResolveDriveRelative(IconPath), icon, shrinkWidth > 410);
    container.ShrinkPath = IconPath;
}
