// The shortcut menu "link": made at its first pop-up and kept, popped up by a right release on
// a shortcut, with the entries that fit the shortcut and the selection shown. Each entry keeps
// its visibility until the next pop-up sets it again. Its entries carry their names, so that
// the menu is found by them.
#include "core/ProgramState.h"
#include "shortcuts/ShortcutCommands.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <functional>

namespace {

// Key texts the menu shows; the workspace's key table handles the keys themselves.
QString withKeyText(const char *caption, const char *keys) {
    return QString::fromUtf8(caption) + QLatin1Char('\t') + QString::fromUtf8(keys);
}

QAction *entry(QMenu *menu, const char *name, const QString &caption,
               std::function<void()> command) {
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (command)
        QObject::connect(a, &QAction::triggered, menu, std::move(command));
    return a;
}

QAction *separator(QMenu *menu, const char *name) {
    QAction *a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void startAllWithTag(frmMain &m) {
    if (const clsShortcut *obj =
            ShortcutParents::shortcutOf(m.lblShortcut(state().CurrentShortcut)))
        m.StartAllWithTag(obj->Tags);
}

// Every selected web shortcut asks for its site's icon; the others are passed over.
void downloadSiteIcons(frmMain &m) {
    m.SetSelection(m.lblShortcut(state().CurrentShortcut), true);
    const QList<int16_t> selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        m.DownloadFavicon(*it);
}

void removeShortcuts(frmMain &m) {
    m.SetSelection(m.lblShortcut(state().CurrentShortcut), true);
    m.DeleteSelectedShortcuts();
}

QMenu *createShortcutMenu(frmMain &m) {
    const auto text = [](const char *caption) {
        return QString::fromUtf8(caption);
    };
    auto *menu = new QMenu(QStringLiteral("link"), &m);
    menu->setObjectName(QStringLiteral("mnuLink"));
    using namespace ShortcutCommands;
    entry(menu, "mnuStartWithoutParameters", text("&Override &Parameters Field"),
          [&m] { StartWithoutParameters(m); });
    separator(menu, "mnuSepIgnoreParams");
    entry(menu, "mnuStartSelected", text("Sta&rt Selected"), [&m] { StartSelected(m, false); });
    entry(menu, "mnuStartAllWithTag", text("&Tag Start..."), [&m] { startAllWithTag(m); });
    entry(menu, "mnuStartAdmin", text("Run as &administrator..."),
          [&m] { StartSelected(m, true); });
    separator(menu, "mnuSep3");
    entry(menu, "mnuCopy", text("&Copy"), [&m] { Copy(m); });
    entry(menu, "mnuCopyPath", text("Copy &Path..."), [&m] { CopyPath(m); });
    entry(menu, "mnuUseIcon", text("Use &Icon"), [&m] { m.mnuUseIcon_Click(); });
    entry(menu, "mnuDesktopShortcut", text("Create Desktop &Shortcut"),
          [&m] { m.mnuDesktopShortcut_Click(); });
    entry(menu, "mnuOpenFileLocation", text("&Open File Location"),
          [&m] { m.mnuOpenFileLocation_Click(); });
    entry(menu, "mnuRelativePath", text("Change to Relative &Path"),
          [&m] { m.mnuRelativePath_Click(); });
    entry(menu, "mnuDownloadFavIcon", text("Download &Favicon"), [&m] { downloadSiteIcons(m); });
    separator(menu, "mnuSepLink3");
    QMenu *arrange = menu->addMenu(text("&Arrange"));
    arrange->setObjectName(QStringLiteral("mnuShortcutArrange"));
    entry(arrange, "mnuLinkSelect", text("&Invert Selection"), [&m] { m.mnuLinkSelect_Click(); });
    entry(arrange, "mnuUnselectAll", withKeyText("&Unselect All", "Ctrl+U"),
          [&m] { m.mnuUnselectAll_Click(); });
    entry(arrange, "mnuSelectAll", withKeyText("&Select All", "Ctrl+A"),
          [&m] { m.mnuSelectAll_Click(); });
    separator(arrange, "mnuStyleSep");
    entry(arrange, "mnuAtoZ", text("Sort &A to Z"), [&m] { m.mnuAtoZ_Click(); });
    entry(arrange, "mnuZtoA", text("Sort &Z to A"), [&m] { m.mnuZtoA_Click(); });
    separator(arrange, "mnuSortSep");
    entry(arrange, "mnuMaleIconsLarger", text("Zoom &In"), [&m] { m.MakeIconsLarger(); });
    entry(arrange, "mnuMakeIconsSmaller", text("Zoom &Out"), [&m] { m.MakeIconsSmaller(); });
    entry(arrange, "mnuResizeShortcuts", text("&Set Size"), [&m] { m.MakeIconsSizeDifferent(); });
    // The style reset is not built yet.
    entry(arrange, "mnuLinkReset", text("&Reset"), nullptr);
    entry(menu, "mnuDeleteShortcut", withKeyText("&Remove Shortcuts", "Shift+Del"),
          [&m] { removeShortcuts(m); });
    menu->setDefaultAction(entry(menu, "mnuShortcutProperties", withKeyText("&Properties", "F2"),
                                 [&m] { m.mnuShortcutProperties_Click(); }));
    return menu;
}

QMenu *shortcutMenu(frmMain &m) {
    auto *menu = m.findChild<QMenu *>(QStringLiteral("mnuLink"), Qt::FindDirectChildrenOnly);
    return menu ? menu : createShortcutMenu(m);
}

void showEntry(QMenu *menu, const char *name, bool visible) {
    if (auto *a = menu->findChild<QAction *>(QString::fromLatin1(name)))
        a->setVisible(visible);
}

} // namespace

void frmMain::ShowShortcutMenu(int16_t Index) {
    if (TagViewShown())
        return;
    ShortcutLabel *label = lblShortcut(Index);
    const clsShortcut *obj = label ? ShortcutParents::shortcutOf(label) : nullptr;
    if (!obj)
        return;
    SetSelection(label, true);
    QMenu *menu = shortcutMenu(*this);
    QMenu *arrange = menu->findChild<QMenu *>(QStringLiteral("mnuShortcutArrange"));
    const bool web = obj->ShortcutType == 1;
    const bool overridable = !obj->Parameters.isEmpty() && !obj->Command && obj->ShortcutType == 2;
    showEntry(menu, "mnuStartWithoutParameters", overridable);
    showEntry(menu, "mnuSepIgnoreParams", overridable);
    const bool fileThings = !web && !obj->Command;
    showEntry(menu, "mnuCopy", fileThings);
    showEntry(menu, "mnuRelativePath", fileThings);
    showEntry(menu, "mnuOpenFileLocation", fileThings);
    showEntry(menu, "mnuDownloadFavIcon", web);
    showEntry(menu, "mnuSepLink3", web || fileThings);
    const bool several = state().SelectedShortcuts.size() > 1;
    for (const char *name : {"mnuAtoZ", "mnuZtoA", "mnuSortSep"})
        showEntry(arrange, name, several);
    showEntry(menu, "mnuUseIcon", ShortcutParents::isFrame(label->parentWidget()));
    // At the pointer across, at the label's bottom edge down.
    const int bottom = label->mapToGlobal(QPoint(0, label->height())).y();
    menu->popup(QPoint(QCursor::pos().x(), bottom));
}
