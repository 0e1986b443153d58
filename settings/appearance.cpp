// OK and Apply: the Settings page through ApplyGeneralSettings, then the Appearance page's
// pending colours, font, button set and background onto the running workspace, and a
// snapshot of the whole workspace.
#include "containers/ContainerColors.h"
#include "containers/ContainerObjects.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "feeds/UserControl1.h"
#include "persistence/Persistence.h"
#include "settings/SkinFolders.h"
#include "settings/frmSettings.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The workspace window draws nothing while the appearance changes; it draws again however
// the change ends.
class DrawingLock {
public:
    explicit DrawingLock(QWidget *w) : window(w) {
        // The earlier state is kept instead of assuming true, so a lock taken while updates are
        // already off leaves them off when it ends.
        wasEnabled = window->updatesEnabled();
        window->setUpdatesEnabled(false);
    }
    ~DrawingLock() { window->setUpdatesEnabled(wasEnabled); }
    // A copy would restore the updates when its own life ends, perhaps while the first lock is
    // still meant to hold.
    DrawingLock(const DrawingLock &) = delete;
    DrawingLock &operator=(const DrawingLock &) = delete;

private:
    QWidget *window;
    bool wasEnabled = true;
};

// Labels draw their text with WindowText and text edits with Text, so setting both roles lets one
// helper serve either kind of widget.
void setTextAndEditColour(QWidget *w, int32_t bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, toQColor(bgr));
    p.setColor(QPalette::Text, toQColor(bgr));
    w->setPalette(p);
}

// The counterpart for the background: Base is what a text edit fills itself with, Window what a
// plain widget uses.
void setBackColour(QWidget *w, int32_t bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, toQColor(bgr));
    p.setColor(QPalette::Window, toQColor(bgr));
    w->setPalette(p);
}

// Starts from the widget's present font, so its size and style stay and the family alone changes.
void setFontName(QWidget *w, const QString &name) {
    QFont f = w->font();
    f.setFamily(name);
    w->setFont(f);
}

} // namespace

// Returns false when ApplyGeneralSettings refuses, and then nothing of the appearance has been
// touched. A failed save is told to the user but still returns true, because the new settings are
// already in force in the running program.
bool frmSettings::ApplySettings() {
    if (!ApplyGeneralSettings())
        return false;
    ProgramState &s = state();
    frmMain &main = MainForm();
    {
        // Both objects end with this block, before the save, so the window draws again by the time
        // a message about a failed save can appear.
        DrawingLock locked(&main);
        PointerOverride busy(Qt::WaitCursor);

        bool fontChanged = false;
        // The comparison has to come before the state takes the new values. applyAppearance reads
        // the font name back from the state, and the flag tells it that existing widgets need it.
        if (SelectedFontName != s.WorkspaceFontName || SelectedFontSize != s.WorkspaceFontSize) {
            fontChanged = true;
            s.WorkspaceFontName = SelectedFontName;
            s.WorkspaceFontSize = SelectedFontSize;
        }
        if (AppearanceChanged)
            applyAppearance(fontChanged);
    }
    // The snapshot is waited for: a failure is told here, where the user made the change.
    if (!main.SaveWorkspace(true, false) || !Persistence::waitForSnapshot())
        msgboxmodule::MsgBoxOnTop(QStringLiteral("The settings could not be saved.\r\n\r\n") +
                                      s.LastSaveError,
                                  48, QStringLiteral("Error"));
    return true;
}

// Works from the outside in: the question to the user, the workspace frame, fonts, existing
// containers, the background, and the shortcuts last, because their labels take colours from the
// parent surfaces that the earlier steps have set.
void frmSettings::applyAppearance(bool fontChanged) {
    ProgramState &s = state();
    frmMain &main = MainForm();
    bool recolour = false;
    // The new colours go into the state whatever the answer is. The answer decides whether notes,
    // feeds and detached windows that already exist are recoloured below.
    if (ContainerColorsChanged)
        recolour =
            msgboxmodule::MsgBoxOnTop(QStringLiteral("Apply new colors to existing containers?"),
                                      52, Version::Title) == msgboxmodule::Answer::Yes;
    const int32_t conBack = picConFor->BackColor();
    const int32_t conText = picContainerLabelColor->BackColor();
    const int32_t noteBack = picContainerTextBack->BackColor();
    const int32_t noteText = picContainerTextFor->BackColor();
    const int32_t back = picBackColor->BackColor();
    const int32_t fore = PicLinkColor->BackColor();
    s.ContainerForColor = conBack;
    s.ContainerLabelColor = conText;
    s.ContainerTextBackColor = noteBack;
    s.ContainerTextForColor = noteText;

    if (main.TagViewShown()) {
        main.FrameLinkGroup->setForeColor(fore);
        main.FrameLinkGroup->setBackColor(back);
        Gradient::PaintGradient(main.FrameLinkGroup);
    }
    main.picMoveMe->setBackColor(back);
    main.PicDock->setBackColor(back);
    setTextAndEditColour(main.lblCaption, fore);
    main.picBack->setBackColor(back);
    main.setBackColor(MainModule::ContrastShade(back));
    main.picBack->setForeColor(fore);
    s.DockingColor = picDockBorder->BackColor();
    s.ButtonSet = CboButtons->currentText();
    main.InitButtons(s.ButtonSet);
    for (const PictureEntry &entry : s.PictureSlots)
        if (entry.Index != -1)
            if (Surface *frame = main.PicContainer(entry.Index))
                frame->setBackColor(conBack);

    const std::vector<int16_t> live = LiveContainers();
    if (fontChanged) {
        // An index below size() can still give null, so each view is tested before use; the same
        // holds for the notes of containers.
        for (int i = 0; i < main.LstRSS.size(); ++i)
            if (UserControl1 *view = main.LstRSS(i))
                view->ChangeHeadlinesFontName(s.WorkspaceFontName);
        for (int16_t n : live)
            if (QPlainTextEdit *note = main.ContainerNote(n))
                setFontName(note, s.WorkspaceFontName);
        for (frmContainer *w : frmContainer::loadedWindows()) {
            setFontName(w->txtNote, s.WorkspaceFontName);
            if (const clsContainer *c = w->containerObject(); c && c->RSS && w->LstRSS)
                w->LstRSS->ChangeHeadlinesFontName(s.WorkspaceFontName);
        }
    }

    if (recolour) {
        for (int16_t n : live) {
            // Reminders are left out of this note pass only; the loop below that calls
            // ApplyContainerColors runs over them as well.
            if (ContainerObj(n)->GetReminder().IsReminder)
                continue;
            if (QPlainTextEdit *note = main.ContainerNote(n)) {
                setBackColour(note, noteBack);
                setTextAndEditColour(note, noteText);
            }
        }
        for (int i = 0; i < main.LstRSS.size(); ++i)
            if (UserControl1 *view = main.LstRSS(i)) {
                view->setUCBackBackColor(conBack);
                view->setFeedBackColor(noteBack);
                view->setFeedForeColor(noteText);
            }
        for (int16_t n : live)
            MainModule::ApplyContainerColors(n, conBack, conText, noteBack, noteText);
        for (frmContainer *w : frmContainer::loadedWindows()) {
            main.DetachedContainerChangeColor(w, w->G_GroupIndex);
            w->Form_Resize();
        }
        for (frmContainer *w : frmContainer::loadedWindows())
            if (frmContainerLabel *tab = w->TabWindow) {
                // PaintGradient is given nothing but the window, so both colours have to be on it
                // before the call.
                tab->setForeColor(conText);
                tab->setBackColor(conBack);
                Gradient::PaintGradient(tab);
                tab->update();
                tab->DrawTitle();
            }
    }

    // Stored before the background is chosen, since the branch without a wallpaper reads
    // GradientFill to decide whether to paint a gradient.
    s.GradientFill = chkGradient->isChecked();
    s.GradientDark = chkDark->isChecked();
    // The picture option without a chosen path is handled like the default style and clears the
    // stored wallpaper.
    if (OptionBackground(1)->isChecked() && !SelectedWallpaper.isEmpty()) {
        // A path that begins with "@" is drive-relative already and is stored as it stands. The
        // picture itself is loaded from SelectedWallpaper, not from the converted form.
        s.Wallpaper = chkRelative->isChecked() && !SelectedWallpaper.startsWith(QLatin1Char('@'))
                          ? MainModule::MakeDriveRelative(SelectedWallpaper)
                          : SelectedWallpaper;
        const QImage picture = SkinFolders::WallpaperPicture(SelectedWallpaper);
        s.StretchWallpaper = chkStretch->isChecked();
        if (!picture.isNull()) {
            if (s.StretchWallpaper) {
                // imgBack holds a picture in the stretched case alone. Otherwise the picture goes
                // straight onto picBack, and imgBack is emptied so that an earlier one does not
                // stay behind.
                main.imgBack = picture;
            } else {
                main.imgBack = QImage();
                main.picBack->setPicture(picture);
            }
        }
        s.LoadingWorkspace = true;
        main.ResizeForm(true);
        s.LoadingWorkspace = false;
    } else {
        s.Wallpaper.clear();
        // The old picture has to go before the gradient is painted or the plain colour shown.
        main.picBack->setPicture(QImage());
        main.picBack->Cls();
        if (s.GradientFill)
            Gradient::PaintGradient(main.picBack);
        main.picBack->update();
    }

    for (size_t k = 0; k < s.ShortcutSlots.size(); ++k) {
        const ShortcutEntry &entry = s.ShortcutSlots[k];
        if (entry.Index == -1 || !entry.Obj)
            continue;
        ShortcutLabel *label = main.lblShortcut(entry.Index);
        if (!label)
            continue;
        auto *parent = qobject_cast<Surface *>(label->parentWidget());
        // Shortcuts lying on the workspace itself are handled each time, as its background may
        // have changed; those inside containers only when the containers were recoloured.
        if (parent == main.picBack || recolour)
            main.MoveLinkIcon(entry.Index, false);
        if (fontChanged) {
            setFontName(label, s.WorkspaceFontName);
            main.SetNewLinkHeight(entry.Index);
        }
        if (!parent)
            continue;
        // A selected label shows its parent's colours exchanged. Otherwise Color -1 means that the
        // shortcut follows its parent, and any other value is its own colour and is left alone.
        if (main.GetSelection(label)) {
            label->setBackColor(parent->ForeColor());
            label->setForeColor(parent->BackColor());
        } else if (entry.Obj->Color == -1) {
            label->setForeColor(parent->ForeColor());
        }
    }
}
