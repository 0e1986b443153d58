// Themes and colour themes on the Appearance page: listing, reading, saving and deleting the
// files, and the list of button sets.
#include "core/MainModule.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Version.h"
#include "core/frmInput.h"
#include "core/msgboxmodule.h"
#include "settings/SkinFolders.h"
#include "settings/ThemeFile.h"
#include "settings/frmSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <array>

namespace {

// A listed name: lower case, cut before its first ".".
QString listedName(const QString &fileName) {
    // "Ocean.kvt" is listed as "ocean", and a name without a dot is kept whole. The click handlers
    // add the extension again and search without regard to case, so the lost capitals do no harm.
    const QString lower = fileName.toLower();
    const qsizetype dot = lower.indexOf(QLatin1Char('.'));
    return dot < 0 ? lower : lower.left(dot);
}

// The folder's file names ending in the extension (whatever its case), in listing order.
QStringList filesWithExtension(const QString &folder, const QString &extension) {
    // The extension is compared here and not by a name filter, so that ".KVT" is found as well. A
    // folder that does not exist gives an empty list.
    QStringList found;
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &entry : entries)
        if (entry.endsWith(extension, Qt::CaseInsensitive))
            found.append(entry);
    return found;
}

// A cancelled dialog and an empty entry both come back as an empty string, which the caller takes
// as the wish to stop.
QString askName(QWidget *owner) {
    frmInput form(owner);
    form.DisplayInput(QStringLiteral("Name:"), QString());
    form.setWindowTitle(QStringLiteral("Save Color Theme"));
    showModal(&form);
    return form.CancelDialog ? QString() : form.lblCaption->text();
}

} // namespace

void frmSettings::FillThemeList() {
    CboThemes->clear();
    for (const QString &file : filesWithExtension(SkinFolders::Skin(), QStringLiteral(".kvt")))
        CboThemes->addItem(listedName(file).toUpper());
    // QComboBox selects the first item added to an empty list by itself; without this line the box
    // would show a theme that nobody chose.
    CboThemes->setCurrentIndex(-1);
}

// Refills the theme list too, so one call after saving or deleting brings both lists up to date.
// Both end up without a selection.
void frmSettings::FillColorThemeList() {
    ListColors->clear();
    for (const QString &file : filesWithExtension(SkinFolders::Colors(), QStringLiteral(".kvc")))
        ListColors->addItem(listedName(file));
    ListColors->setCurrentRow(-1);
    FillThemeList();
}

// Rebuilds the list but keeps the text in the edit field, which clearing would lose. Signals stay
// blocked until the method returns, so neither the refill nor the restored text counts as a choice
// by the user.
void frmSettings::FillButtonSetList() {
    const QString text = CboButtons->currentText();
    const QSignalBlocker quiet(CboButtons);
    CboButtons->clear();
    const QStringList entries =
        QDir(SkinFolders::Buttons())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDir::Unsorted);
    for (const QString &entry : entries)
        CboButtons->addItem(entry.toLower().toUpper());
    CboButtons->setEditText(text);
}

void frmSettings::SelectDefaultButtons() {
    if (CboButtons->currentText() == QLatin1String("DEFAULT"))
        return;
    ShowButtonSet(QStringLiteral("default"));
    CboButtons->setEditText(QStringLiteral("DEFAULT"));
}

// Carries a theme file into the controls of the page. A file that is missing, too large or
// unreadable brings no entries, but the steps after the reading still run: default buttons, a
// fresh preview and an enabled Apply.
void frmSettings::LoadThemeFile(const QString &Path) {
    bool buttonsRead = false;
    QFile file(Path);
    // A theme file is a few hundred bytes; anything far larger is not one.
    constexpr qint64 LargestThemeFile = 1 << 20;
    // The size is checked before the file is opened, so one of more than 1048576 bytes is never
    // read into memory.
    if (QFileInfo(Path).isFile() && file.size() <= LargestThemeFile &&
        file.open(QIODevice::ReadOnly)) {
        const ThemeFile::Content content = ThemeFile::read(file.readAll());
        file.close();
        // Indexed by the entry's colorTag. The order is the same as that of theme.colors in
        // cmdSaveColors_Click; changing only one of them would swap colours between saving and
        // loading.
        static const std::array<Surface * frmSettings::*, 6> swatches = {
            &frmSettings::picBackColor,           &frmSettings::picConFor,
            &frmSettings::picContainerLabelColor, &frmSettings::picContainerTextBack,
            &frmSettings::picContainerTextFor,    &frmSettings::PicLinkColor};
        for (const ThemeFile::Entry &entry : content.entries) {
            switch (entry.kind) {
            case ThemeFile::Entry::Color:
                // An entry without a usable colour leaves its swatch as it was.
                if (entry.color)
                    SetSwatch(this->*swatches[static_cast<size_t>(entry.colorTag)], *entry.color);
                break;
            case ThemeFile::Entry::Wallpaper: {
                // A wallpaper of that name in the skin's own folder comes first; if there is none,
                // the text is used as the file gives it.
                const QString inSkin =
                    SkinFolders::FindIgnoringCase(SkinFolders::Wallpapers(), entry.text);
                ShowWallpaperPreview(inSkin.isEmpty() ? entry.text : inSkin);
                OptionBackground(1)->setChecked(true);
                // Called directly because setChecked does not emit clicked.
                OptionBackground_Click(1);
                // An optional without a value equals neither 0 nor 1, so a missing or different
                // number leaves the box alone and the value is read only when there is one.
                if (entry.stretch == 0 || entry.stretch == 1)
                    chkStretch->setChecked(*entry.stretch == 1);
                break;
            }
            case ThemeFile::Entry::Buttons:
                // A button set is one folder's name; anything else would lead elsewhere.
                if (!SkinFolders::IsEntryName(entry.text))
                    break;
                // Set only once the name has been accepted, so a refused name leads to the default
                // buttons below, just like a missing one.
                buttonsRead = true;
                ShowButtonSet(entry.text);
                CboButtons->setEditText(entry.text);
                break;
            }
        }
    }
    if (!buttonsRead)
        SelectDefaultButtons();
    RefreshBackgroundPreview();
    ContainerColorsChanged = true;
    setApplyEnabled(true);
}

// Marks the appearance as changed even when no file matches the text; the controls change only if
// the file is found.
void frmSettings::CboThemes_Click() {
    AppearanceChanged = true;
    const QString path = SkinFolders::FindIgnoringCase(
        SkinFolders::Skin(), CboThemes->currentText() + QStringLiteral(".kvt"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The theme takes the place of any colour theme chosen before, so the colour list must not go
    // on showing one as selected.
    ListColors->clearSelection();
    ListColors->setCurrentRow(-1);
    LoadThemeFile(path);
    cmdOK->setFocus();
    setApplyEnabled(true);
}

void frmSettings::ListColors_Click() {
    const QListWidgetItem *item = ListColors->currentItem();
    const QString path = item ? SkinFolders::FindIgnoringCase(SkinFolders::Colors(),
                                                              item->text() + QStringLiteral(".kvc"))
                              : QString();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        LoadThemeFile(path);
        // Has to follow LoadThemeFile: a colour theme ends with the default background and default
        // buttons even if its file names a wallpaper or a button set.
        OptionBackground(0)->setChecked(true);
        OptionBackground_Click(0);
        SelectDefaultButtons();
        setApplyEnabled(true);
    }
    AppearanceChanged = true;
}

// Each round asks for a name. Declining to overwrite starts again with a new name, an empty name
// ends the method, and an attempt to write ends it whether or not it succeeded.
void frmSettings::cmdSaveColors_Click() {
    for (;;) {
        QString name = askName(this);
        if (name.isEmpty())
            return;
        name = MainModule::MakeValidFileName(name);
        bool asTheme = false;
        // Without a selected wallpaper there is no question, and the file becomes a plain colour
        // theme.
        if (!SelectedWallpaper.isEmpty())
            asTheme = msgboxmodule::MsgBoxOnTop(
                          QStringLiteral("Save as Theme? (Include wallpaper and buttons)"), 36,
                          Version::Title) == msgboxmodule::Answer::Yes;
        QDir().mkpath(SkinFolders::Colors());
        const QString target =
            asTheme ? SkinFolders::Skin() + QLatin1Char('/') + name + QStringLiteral(".kvt")
                    : SkinFolders::Colors() + QLatin1Char('/') + name + QStringLiteral(".kvc");
        if (QFileInfo::exists(target) &&
            msgboxmodule::MsgBoxOnTop(QStringLiteral("Overwrite: ") + name + QLatin1Char('?'), 52,
                                      Version::Title) != msgboxmodule::Answer::Yes)
            continue;
        ThemeFile::Theme theme;
        theme.colors = {picBackColor->BackColor(),           picConFor->BackColor(),
                        picContainerLabelColor->BackColor(), picContainerTextBack->BackColor(),
                        picContainerTextFor->BackColor(),    PicLinkColor->BackColor()};
        if (asTheme) {
            theme.wallpaper = SelectedWallpaper.trimmed();
            theme.stretch = chkStretch->isChecked();
            theme.buttons = CboButtons->currentText();
        }
        // QSaveFile replaces the target only in commit, so if opening or writing fails, an
        // existing theme of that name keeps its old content.
        QSaveFile out(target);
        const bool written = out.open(QIODevice::WriteOnly) &&
                             out.write(ThemeFile::write(theme)) >= 0 && out.commit();
        if (!written)
            msgboxmodule::MsgBoxOnTop(QStringLiteral("Unable to save: ") + target, 48,
                                      QStringLiteral("Error"));
        FillColorThemeList();
        return;
    }
}

// The item must be selected as well as current, because clearing a selection can leave a current
// item behind. The last colour theme in the list cannot be deleted.
void frmSettings::cmdDeleteColors_Click() {
    const QListWidgetItem *item = ListColors->currentItem();
    if (!item || !item->isSelected())
        return;
    if (ListColors->count() == 1) {
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Can't delete last color theme"), 48,
                                  QStringLiteral("Delete Error"));
        return;
    }
    const QString entry = item->text();
    if (msgboxmodule::MsgBoxOnTop(QStringLiteral("Delete: ") + entry, 52,
                                  QStringLiteral("Delete Color Theme")) !=
        msgboxmodule::Answer::Yes)
        return;
    // The list holds the name in lower case and without its extension, so the real file, perhaps
    // "Ocean.kvc", has to be looked up from "ocean".
    const QString path =
        SkinFolders::FindIgnoringCase(SkinFolders::Colors(), entry + QStringLiteral(".kvc"));
    if (path.isEmpty() || !QFile::remove(path))
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Unable to delete: ") + entry, 48,
                                  QStringLiteral("Error"));
    // Done after a failure too, so the list shows what the folder really holds.
    FillColorThemeList();
}
