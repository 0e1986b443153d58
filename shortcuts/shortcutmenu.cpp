// The shortcut menu "link": made at its first pop-up and kept, popped up by a right release on
// a shortcut, with the entries that fit the shortcut and the selection shown. Each entry keeps
// its visibility until the next pop-up sets it again.
#include "core/ProgramState.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QCursor>

namespace {

// Key texts the menu shows; the workspace's key table handles the keys themselves.
QString withKeyText(const char *caption, const char *keys) {
    // QMenu shows the part after the tab in its shortcut column. No key sequence is set on the
    // action, so the text alone triggers nothing.
    return QString::fromUtf8(caption) + QLatin1Char('\t') + QString::fromUtf8(keys);
}

QString text(const char *caption) {
    return QString::fromUtf8(caption);
}

// An entry named as the form names it, so that it is also found by its name.
QAction *entry(QMenu *menu, const char *name, const QString &caption, frmMain *form,
               void (frmMain::*command)()) {
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // A null command leaves the connection to the caller, for entries whose slot is a lambda, such
    // as those that must pass an argument.
    if (command)
        QObject::connect(a, &QAction::triggered, form, command);
    return a;
}

// Every selected web shortcut asks for its site's icon; the others are passed over.
void downloadSiteIcons(frmMain &m) {
    // Makes sure the current shortcut is among those asked for, even if it was not selected.
    m.SetSelection(m.lblShortcut(state().CurrentShortcut), true);
    // Works on a copy, so the iterators stay valid whatever the calls do to the selection. New
    // selections go in front, so the reverse walk begins with the one selected first.
    const QList<int16_t> selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        m.DownloadFavicon(*it);
}

// A loose shortcut has no container to hold open, so only one inside a frame asks for it.
void holdShrinkBackForCurrent(frmMain &m) {
    const ShortcutLabel *current = m.lblShortcut(state().CurrentShortcut);
    if (current && ShortcutParents::isFrame(current->parentWidget()))
        m.HoldShrinkBack();
}

QAction *separator(QMenu *menu, const char *name) {
    QAction *a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// Called while mnuLink is still null, and the form owns the menu as its parent. The entries kept
// in members are mostly those that ShowShortcutMenu shows or hides to suit a shortcut; other
// entries are given only their object name.
void frmMain::CreateShortcutMenu() {
    mnuLink = new QMenu(QStringLiteral("link"), this);
    mnuLink->setObjectName(QStringLiteral("mnuLink"));
    QMenu *m = mnuLink;
    mnuStartWithoutParameters =
        entry(m, "mnuStartWithoutParameters", text("&Override &Parameters Field"), this,
              &frmMain::mnuStartWithoutParameters_Click);
    mnuSepIgnoreParams = separator(m, "mnuSepIgnoreParams");
    mnuStartSelected = entry(m, "mnuStartSelected", text("Sta&rt Selected"), this, nullptr);
    // StartSelected takes a flag, so it cannot be passed as a plain command; this entry hands it
    // false and "Run as administrator" hands it true.
    connect(mnuStartSelected, &QAction::triggered, this, [this] { StartSelected(false); });
    mnuStartAllWithTag = entry(m, "mnuStartAllWithTag", text("&Tag Start..."), this,
                               &frmMain::mnuStartAllWithTag_Click);
    mnuStartAdmin = entry(m, "mnuStartAdmin", text("Run as &administrator..."), this, nullptr);
    connect(mnuStartAdmin, &QAction::triggered, this, [this] { StartSelected(true); });
    separator(m, "mnuSep3");
    mnuCopy = entry(m, "mnuCopy", text("&Copy"), this, &frmMain::mnuCopy_Click);
    mnuCopyPath = entry(m, "mnuCopyPath", text("Copy &Path..."), this, &frmMain::mnuCopyPath_Click);
    mnuUseIcon = entry(m, "mnuUseIcon", text("Use &Icon"), this, &frmMain::mnuUseIcon_Click);
    mnuDesktopShortcut = entry(m, "mnuDesktopShortcut", text("Create Desktop &Shortcut"), this,
                               &frmMain::mnuDesktopShortcut_Click);
    mnuOpenFileLocation = entry(m, "mnuOpenFileLocation", text("&Open File Location"), this,
                                &frmMain::mnuOpenFileLocation_Click);
    mnuRelativePath = entry(m, "mnuRelativePath", text("Change to Relative &Path"), this,
                            &frmMain::mnuRelativePath_Click);
    mnuDownloadFavIcon = entry(m, "mnuDownloadFavIcon", text("Download &Favicon"), this, nullptr);
    connect(mnuDownloadFavIcon, &QAction::triggered, this, [this] { downloadSiteIcons(*this); });
    mnuSepLink3 = separator(m, "mnuSepLink3");
    mnuShortcutArrange = m->addMenu(text("&Arrange"));
    mnuShortcutArrange->setObjectName(QStringLiteral("mnuShortcutArrange"));
    QMenu *a = mnuShortcutArrange;
    entry(a, "mnuLinkSelect", text("&Invert Selection"), this, &frmMain::mnuLinkSelect_Click);
    entry(a, "mnuUnselectAll", withKeyText("&Unselect All", "Ctrl+U"), this,
          &frmMain::mnuUnselectAll_Click);
    entry(a, "mnuSelectAll", withKeyText("&Select All", "Ctrl+A"), this,
          &frmMain::mnuSelectAll_Click);
    separator(a, "mnuStyleSep");
    // The sort entries of this menu; the workspace menu has its own.
    entry(a, "mnuAtoZ", text("Sort &A to Z"), this, &frmMain::mnuAtoZ_Click);
    entry(a, "mnuZtoA", text("Sort &Z to A"), this, &frmMain::mnuZtoA_Click);
    mnuLinkSortSep = separator(a, "mnuSortSep");
    // From the menu a container shown expanded for the moment stays open while it zooms.
    QAction *zoomIn = entry(a, "mnuMaleIconsLarger", text("Zoom &In"), this, nullptr);
    connect(zoomIn, &QAction::triggered, this, [this] {
        holdShrinkBackForCurrent(*this);
        MakeIconsLarger();
    });
    QAction *zoomOut = entry(a, "mnuMakeIconsSmaller", text("Zoom &Out"), this, nullptr);
    connect(zoomOut, &QAction::triggered, this, [this] {
        holdShrinkBackForCurrent(*this);
        MakeIconsSmaller();
    });
    mnuResizeShortcuts =
        entry(a, "mnuResizeShortcuts", text("&Set Size"), this, &frmMain::MakeIconsSizeDifferent);
    mnuLinkReset = entry(a, "mnuLinkReset", text("&Reset"), this, &frmMain::mnuLinkReset_Click);
    mnuDeleteShortcut = entry(m, "mnuDeleteShortcut", withKeyText("&Remove Shortcuts", "Shift+Del"),
                              this, &frmMain::mnuDeleteShortcut_Click);
    mnuShortcutProperties = entry(m, "mnuShortcutProperties", withKeyText("&Properties", "F2"),
                                  this, &frmMain::mnuShortcutProperties_Click);
    m->setDefaultAction(mnuShortcutProperties);
}

// The tags come from the current shortcut alone, however many are selected; without a shortcut
// behind the label nothing starts.
void frmMain::mnuStartAllWithTag_Click() {
    if (const clsShortcut *obj = ShortcutParents::shortcutOf(lblShortcut(state().CurrentShortcut)))
        StartAllWithTag(obj->Tags);
}

void frmMain::mnuDeleteShortcut_Click() {
    // The delete works on the selection, so the current shortcut is put into it first. A missing
    // label is harmless, because SetSelection returns on null.
    SetSelection(lblShortcut(state().CurrentShortcut), true);
    DeleteSelectedShortcuts();
}

// Reached from the release of the right button. The press before it has already cleared the
// selection if it fell, without a modifier key, on an unselected label, so the menu then stands
// for that one shortcut; a press on a selected label keeps the group.
void frmMain::ShowShortcutMenu(int16_t Index) {
    if (TagViewShown())
        return;
    ShortcutLabel *label = lblShortcut(Index);
    const clsShortcut *obj = label ? ShortcutParents::shortcutOf(label) : nullptr;
    if (!obj)
        return;
    // Must come before the selection is counted below, so that the pressed shortcut is included: a
    // lone shortcut counts as 1 and several as 2 or more.
    SetSelection(label, true);
    if (!mnuLink)
        CreateShortcutMenu();
    const bool web = obj->ShortcutType == 1;
    // Overriding parameters is offered only where there are some to override, on a shortcut of
    // type 2 that is not a command. The separator below the entry follows it, so no stray line is
    // left at the top of the menu.
    const bool overridable = !obj->Parameters.isEmpty() && !obj->Command && obj->ShortcutType == 2;
    mnuStartWithoutParameters->setVisible(overridable);
    mnuSepIgnoreParams->setVisible(overridable);
    // Neither web shortcuts nor commands get the file entries. For a command that is not a web
    // shortcut both web and fileThings are false, so the separator goes as well.
    const bool fileThings = !web && !obj->Command;
    mnuCopy->setVisible(fileThings);
    mnuRelativePath->setVisible(fileThings);
    mnuOpenFileLocation->setVisible(fileThings);
    mnuDownloadFavIcon->setVisible(web);
    mnuSepLink3->setVisible(web || fileThings);
    // Sorting needs at least two shortcuts, so with one selected both sort entries and their
    // separator are hidden.
    const bool several = state().SelectedShortcuts.size() > 1;
    // The sort entries have no member of their own and are found by object name, so these names
    // must match the ones given in CreateShortcutMenu.
    for (QAction *sortEntry : mnuShortcutArrange->actions())
        if (sortEntry->objectName() == QLatin1String("mnuAtoZ") ||
            sortEntry->objectName() == QLatin1String("mnuZtoA"))
            sortEntry->setVisible(several);
    mnuLinkSortSep->setVisible(several);
    // Offered only for a shortcut inside a container frame, not for a loose one on the workspace;
    // the other shortcuts in the selection play no part in this.
    mnuUseIcon->setVisible(ShortcutParents::isFrame(label->parentWidget()));
    // At the pointer across, at the label's bottom edge down.
    const int bottom = label->mapToGlobal(QPoint(0, label->height())).y();
    // popup() returns at once and does not wait for a choice, so the menu has to outlive this
    // call; the chosen entry runs later through its connection and reads the current shortcut and
    // the selection at that time.
    mnuLink->popup(QPoint(QCursor::pos().x(), bottom));
}
