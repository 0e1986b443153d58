// Adding single shortcuts through menus and dialogs: a file from the open-file dialog, a folder
// from the folder browser, a web address from its own dialog, and a command finished in the
// properties dialog; each on the bare workspace (the workspace's "&New" menu) or in the body of
// the current container (the container's "&New" menu).
#include "containers/ContainerObjects.h"
#include "core/CopyPasteFiles.h"
#include "core/MainModule.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "platform/folders.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmInternetShortcut.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QKeySequence>
#include <functional>

namespace {

const QString AllFilesWithNul =
    QStringLiteral("All Files (*.*)") + QChar(0) + QStringLiteral("*.*");

QAction *makeItem(frmMain *form, const QString &caption, void (frmMain::*click)(),
                  const QKeySequence &keys = {}) {
    auto *item = new QAction(caption, form);
    if (!keys.isEmpty()) {
        // Shown in the menu; the workspace's key table carries it out.
        item->setShortcut(keys);
        item->setShortcutContext(Qt::WidgetShortcut);
    }
    QObject::connect(item, &QAction::triggered, form, click);
    return item;
}

int32_t foreColorOf(const QWidget *label) {
    const Surface *parent = ShortcutParents::surfaceOf(label);
    return parent ? parent->ForeColor() : 0;
}

} // namespace

// The New items are the workspace menu's and the container menu's; the sort items wait for
// the shortcut menu.
void frmMain::createAddingMenuItems() {
    mnuAtoZ = makeItem(this, QStringLiteral("Sort &A to Z"), &frmMain::mnuAtoZ_Click);
    mnuZtoA = makeItem(this, QStringLiteral("Sort &Z to A"), &frmMain::mnuZtoA_Click);
}

void frmMain::mnuAddFileLink_Click() {
    AddFileShortcutDialog(picBack);
}

void frmMain::mnuAddFolderLink_Click() {
    AddFolderShortcutDialog(picBack);
}

void frmMain::mnuAddLink_Click() {
    AddWebURLDialog(true);
}

void frmMain::mnuNewCommand_Click() {
    AddSystemCommand(picBack);
}

// The container's "&New" entries: the command in the current container's body, opened first,
// and the newest shortcut given the tag the container shows, when the command made one.
namespace {

void inCurrentContainer(frmMain &form, const std::function<void()> &command) {
    ProgramState &s = state();
    form.PrepareContainerInsertPoint();
    form.ExpandOrUnfold(s.CurrentContainer, false);
    s.NewestShortcut = -1; // set again only when the command makes a shortcut
    command();
    const auto newest = s.NewestShortcut;
    if (newest >= 0 && ShortcutParents::liveEntry(newest))
        form.AddTagToShortcut(s.CurrentContainer, newest);
}

} // namespace

void frmMain::mnuConFileShortcut_Click() {
    inCurrentContainer(*this,
                       [this] { AddFileShortcutDialog(ContainerFrame(state().CurrentContainer)); });
}

void frmMain::mnuConDirectoryShortcut_Click() {
    inCurrentContainer(
        *this, [this] { AddFolderShortcutDialog(ContainerFrame(state().CurrentContainer)); });
}

void frmMain::mnuConWebURL_Click() {
    inCurrentContainer(*this, [this] { AddWebURLDialog(false); });
}

void frmMain::mnuConCommand_Click() {
    inCurrentContainer(*this,
                       [this] { AddSystemCommand(ContainerFrame(state().CurrentContainer)); });
}

void frmMain::AddFileShortcutDialog(QWidget *Parent) {
    ProgramState &s = state();
    if (!RoomForShortcut())
        return;
    MainModule::EnableAutoCollapse(false);
    const QString start =
        s.LastFolder.isEmpty() ? MainModule::GetSpecialFolder(Folders::ProgramFiles) : s.LastFolder;
    QString Path = CommonDialog::ShowOpenDialog(this, QStringLiteral("Add File Shortcut"),
                                                AllFilesWithNul, start);
    if (!Path.isEmpty()) {
        if (const auto nul = Path.indexOf(QChar(0)); nul >= 0)
            Path.truncate(nul);
        MainModule::RememberFolderOfPath(Path);
        AddFile(Path, Parent, s.InsertX, s.InsertY);
        const auto N = s.NewestShortcut;
        MoveLinkIcon(N, false);
        if (ShortcutParents::isFrame(Parent))
            SetShrinkIconFromShortcut(N);
        SaveWorkspace(true, false);
        SetSelection(lblShortcut(N), true);
        ShowMiniToolbar(foreColorOf(lblShortcut(N)), false);
    }
    MainModule::EnableAutoCollapse(true);
}

void frmMain::AddFolderShortcutDialog(QWidget *Parent) {
    ProgramState &s = state();
    if (!RoomForShortcut())
        return;
    QString Path = ShowBrowseForFolder(QStringLiteral("Add Folder Shortcut:"), this);
    if (MainModule::TrimBlanks(Path).isEmpty())
        return;
    if (Parent == picBack && CreateContainerFromFolder(Path))
        return;
    AddFile(Path, Parent, s.InsertX, s.InsertY);
    const auto N = s.NewestShortcut;
    MoveLinkIcon(N, false);
    if (ShortcutParents::isFrame(Parent))
        SetShrinkIconFromShortcut(N);
    SaveWorkspace(true, false);
}

void frmMain::AddSystemCommand(QWidget *Parent) {
    ProgramState &s = state();
    if (!RoomForShortcut())
        return;
    UnselectShortcuts(true, -1, -1);
    QString interpreter = MainModule::GetSystemFolder() + Folders::Separator + QStringLiteral("sh");
    AddFile(interpreter, Parent, s.InsertX, s.InsertY);
    const auto N = s.NewestShortcut;
    ShortcutLabel *label = lblShortcut(N);
    label->setText(QStringLiteral("Command"));
    if (clsShortcut *obj = ShortcutParents::shortcutOf(label))
        obj->FullCaption = label->text();
    SetNewLinkHeight(N);
    MoveLinkIcon(N, false);
    s.CurrentShortcut = N;
    SetSelection(label, true);
    EditShortcutProperties(QString(), true, -1);
    MainModule::FlushMouseMessages();
}

void frmMain::AddWebURLDialog(bool AddToContainer) {
    MainModule::EnableAutoCollapse(false);
    auto *dialog = new frmInternetShortcut(this);
    dialog->AddToContainer = AddToContainer;
    showModal(dialog);
    delete dialog;
    SaveWorkspace(true, false);
    MainModule::FlushMouseMessages();
    MainModule::EnableAutoCollapse(true);
}

bool frmMain::CheckShortcutExists(const QWidget *Parent, const QString &Path) const {
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj || entry.Obj->ShortcutType != 2)
            continue;
        const ShortcutLabel *label = lblShortcut(entry.Index);
        // A shortcut hidden by the tag view does not count.
        if (!label || label->isHidden() || label->parentWidget() != Parent)
            continue;
        if (entry.Obj->Path == Path)
            return true;
    }
    return false;
}
