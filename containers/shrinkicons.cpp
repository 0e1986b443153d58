// Shrink icons: the picture a container shows while it is shrunk, from an icon file, from
// its first shortcut, or the empty icon.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "feeds/FeedIcons.h"
#include "platform/folders.h"
#include "shortcuts/ShortcutIcons.h"
#include "workspace/frmMain.h"

namespace {

QString emptyIconFile() {
    return state().AppPath + Folders::Separator + QStringLiteral("emptyicon.ico");
}

// Blanks around the path go; other white space belongs to it.
QString trimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

void frmMain::AddShrinkIcon(const QString &sPath, int16_t Index) {
    const QString path = trimBlanks(sPath);
    Surface *icon = ContainerIcon(Index);
    clsContainer *obj = Container(Index) ? ContainerObj(tagOf(Container(Index)).toInt()) : nullptr;
    if (!icon || !obj)
        return;
    const int32_t shrinkWidth = obj->GetShrinkSize().X;
    Twips::resize(icon, Twips::fromPixels(64), Twips::fromPixels(64));
    Twips::setLeft(icon, shrinkWidth == 700 ? 40 : 20);
    MainModule::DrawFileIcon(MainModule::ResolveDriveRelative(path), icon, shrinkWidth > 410);
    obj->ShrinkPath = path;
    if (obj->RSS)
        MainModule::DrawRSSContainerIcon(Index);
}

void frmMain::AddDefaultShrinkIcon(QString &file) {
    if (file.isEmpty())
        file = emptyIconFile();
    AddShrinkIcon(file, static_cast<int16_t>(state().ContainerCount - 1));
}

void frmMain::SetShrinkIconFromShortcut(int16_t shortcutIndex) {
    const QLabel *label = lblShortcut(shortcutIndex);
    const QWidget *body = label ? label->parentWidget() : nullptr;
    if (!body || body->objectName() != QLatin1String("ContainerFrame") || !body->parentWidget())
        return;
    const clsContainer *obj = ContainerObj(tagOf(body->parentWidget()).toInt());
    if (!obj || !obj->ShrinkPath.contains(QLatin1String("emptyicon.ico")))
        return;
    const auto &slots = state().ShortcutSlots;
    const int slot = tagOf(label).toInt();
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size())
        return;
    AddShrinkIcon(MainModule::ShortcutIconSource(slots[static_cast<size_t>(slot)], true),
                  static_cast<int16_t>(body->property("ArrayIndex").toInt()));
}

void frmMain::SetEmptyShrinkIcon(int16_t Index) {
    if (Index != -1 && CountContainerShortcuts(Index) == 0)
        AddShrinkIcon(emptyIconFile(), Index);
}
