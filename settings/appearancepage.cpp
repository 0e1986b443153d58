// The Appearance page: colour swatches and the small preview of the workspace, the
// background choice and wallpaper, the button set and the font. Everything stays on the page
// until OK or Apply.
#include "core/DialogPlace.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/TextColour.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "platform/windowing.h"
#include "settings/SkinFolders.h"
#include "settings/frmSettings.h"
#include "shortcuts/DriveRelative.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

// Colours the swatch and the part of the preview it stands for; picDockBorder has no such part, so
// its own surface is all that changes. No change flag is set here: that is left to the caller, so
// the method also suits showing colours that are merely loaded.
void frmSettings::SetSwatch(Surface *swatch, int32_t color) {
    swatch->setBackColor(color);
    if (swatch == picBackColor) {
        picWallpaper->setBackColor(color);
    } else if (swatch == PicLinkColor) {
        setTextColor(lblWallpaper, color);
    } else if (swatch == picConFor) {
        ShapeContainer->setFillColor(color);
        ShapeContainer->setBorderColor(MainModule::DarkenColor(color));
    } else if (swatch == picContainerLabelColor) {
        setTextColor(lblContainer, color);
    } else if (swatch == picContainerTextBack) {
        ShapeNote->setFillColor(color);
    } else if (swatch == picContainerTextFor) {
        setTextColor(lblNote, color);
    }
}

// The dialog opens on the swatch's present colour. A record with an owner window means a colour
// was picked; a null owner means the dialog was cancelled and the swatch keeps what it had.
void frmSettings::pickSwatch(Surface *swatch) {
    const MainModule::ChooseColorRecord chosen =
        MainModule::ShowColorDialog(this, swatch->BackColor());
    const bool picked = chosen.hwndOwner != nullptr;
    if (picked) {
        SetSwatch(swatch, chosen.rgbResult);
        setApplyEnabled(true);
        // This flag is what makes applyAppearance ask whether existing containers take the new
        // colours.
        if (swatch == picConFor || swatch == picContainerLabelColor)
            ContainerColorsChanged = true;
    }
    if (swatch == picContainerTextBack || swatch == picContainerTextFor)
        ContainerColorsChanged = true;
    AppearanceChanged = true;
    // The background colour also feeds the gradient in the preview, so that has to be painted
    // anew.
    if (swatch == picBackColor)
        RefreshBackgroundPreview();
}

void frmSettings::picBackColor_Click() {
    pickSwatch(picBackColor);
}
void frmSettings::PicLinkColor_Click() {
    pickSwatch(PicLinkColor);
}
void frmSettings::picConFor_Click() {
    pickSwatch(picConFor);
}
void frmSettings::picContainerLabelColor_Click() {
    pickSwatch(picContainerLabelColor);
}
void frmSettings::picContainerTextBack_Click() {
    pickSwatch(picContainerTextBack);
}
void frmSettings::picContainerTextFor_Click() {
    pickSwatch(picContainerTextFor);
}
void frmSettings::picDockBorder_Click() {
    pickSwatch(picDockBorder);
}

// The number passed in is ignored; the option buttons themselves are asked, so the result is the
// same for every caller.
void frmSettings::OptionBackground_Click(int16_t) {
    setApplyEnabled(true);
    AppearanceChanged = true;
    if (OptionBackground(0)->isChecked())
        RefreshBackgroundPreview();
    // Stretch and Relative Path belong to the picture, the gradient boxes to the default style, so
    // one pair is enabled while the other is not. Dark also needs Gradient Fill to be checked.
    chkStretch->setEnabled(OptionBackground(1)->isChecked());
    chkRelative->setEnabled(chkStretch->isEnabled());
    chkGradient->setEnabled(!chkStretch->isEnabled());
    chkDark->setEnabled(chkGradient->isEnabled() && chkGradient->isChecked());
}

void frmSettings::chkGradient_UserChange() {
    chkDark->setEnabled(chkGradient->isChecked());
    AppearanceChanged = true;
    PaintBackgroundPreview();
}

void frmSettings::chkDark_UserChange() {
    AppearanceChanged = true;
    PaintBackgroundPreview();
}

void frmSettings::chkStretch_UserChange() {
    AppearanceChanged = true;
}

void frmSettings::chkRelative_UserChange() {
    AppearanceChanged = true;
}

// Does nothing while the picture option is chosen, so picking a new background colour does not
// wipe the wallpaper from the preview.
void frmSettings::RefreshBackgroundPreview() {
    if (!OptionBackground(0)->isChecked())
        return;
    // Removed here because the plain branch of PaintBackgroundPreview does not call setPicture
    // itself.
    picWallpaper->setPicture(QImage());
    PaintBackgroundPreview();
    picWallpaper->update();
}

void frmSettings::PaintBackgroundPreview() {
    picWallpaper->Cls();
    if (chkGradient->isChecked()) {
        picWallpaper->setPicture(QImage());
        Gradient::PaintGradient(picWallpaper);
    } else {
        picWallpaper->setBackColor(picBackColor->BackColor());
    }
    picWallpaper->update();
}

// Ends in one of two states: a picture that loads becomes the pending wallpaper with the picture
// option checked, while a cancelled dialog or a refused file falls back to the default style.
void frmSettings::ChooseWallpaper() {
    const QString file = CommonDialog::ShowOpenDialog(
        this, QStringLiteral("Open Picture"), QStringLiteral("Picture Files|*.jpg; *.bmp; *.gif"),
        SkinFolders::Wallpapers() + QLatin1Char('/'));
    // A chosen file that is no picture is refused here, once, and leaves the pending wallpaper
    // as it was.
    const bool refused = !file.isEmpty() && SkinFolders::WallpaperPicture(file).isNull();
    if (!file.isEmpty() && !refused) {
        ShowWallpaperPreview(file);
        chkRelative->setChecked(false);
        OptionBackground(1)->setChecked(true);
    } else {
        OptionBackground(0)->setChecked(true);
    }
    // The options are connected to clicked, which setChecked does not emit, so the handler is
    // called by hand to bring the check boxes into line.
    OptionBackground_Click(OptionBackground(1)->isChecked() ? 1 : 0);
    if (refused)
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Unable to load the selected picture"), 48,
                                  Version::Title);
}

// The path is taken over before the picture is tried, so a wallpaper that does not load stays the
// selected one while its preview is empty.
void frmSettings::ShowWallpaperPreview(const QString &Path) {
    SelectedWallpaper = Path;
    picWallpaper->setPicture(QImage());
    imgWallpaper = SkinFolders::WallpaperPicture(Path);
    if (imgWallpaper.isNull() || picWallpaper->width() <= 0) {
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Error loading wallpaper"), 48, Version::Title);
        return;
    }
    picWallpaper->Cls(); // a gradient drawn for an earlier choice would cover the picture
    // The preview fills its whole surface whatever the Stretch box says, giving up the picture's
    // proportions.
    picWallpaper->setPicture(
        imgWallpaper.scaled(picWallpaper->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picWallpaper->update();
}

// An unknown set leaves the buttons as they were, and so does a missing or unreadable file for its
// own button.
void frmSettings::ShowButtonSet(const QString &Name) {
    const QString folder = SkinFolders::ButtonSet(Name);
    if (folder.isEmpty())
        return;
    // The numbers are PicButton indices and must match the elements that createAppearancePage
    // loads, gap included.
    static const std::pair<int, const char *> pictures[4] = {
        {0, "lock.gif"}, {1, "unlock.gif"}, {2, "dock.gif"}, {12, "rss.gif"}};
    for (const auto &[index, file] : pictures) {
        const QString path = SkinFolders::FindIgnoringCase(folder, QString::fromLatin1(file));
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        // For an animated GIF, read() gives the first frame, which is enough for a still preview.
        QImageReader reader(path);
        const QImage picture = reader.read();
        if (!picture.isNull() && PicButton(index))
            PicButton(index)->setPicture(picture.scaled(
                PicButton(index)->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// Typed names turn into capitals: "Blue" becomes "BLUE", which still finds its folder because case
// is ignored there. Signals are blocked so the correction does not come back here, and text
// already in capitals is not rewritten, which leaves the text cursor where it stands.
void frmSettings::CboButtons_Change() {
    const QString text = CboButtons->currentText();
    const QString upper = text.toUpper();
    if (upper != text) {
        const QSignalBlocker quiet(CboButtons);
        CboButtons->setEditText(upper);
    }
}

void frmSettings::CboButtons_Click() {
    AppearanceChanged = true;
    ShowButtonSet(CboButtons->currentText());
    setApplyEnabled(true);
}

void frmSettings::ShowFontText() {
    QFont f(SelectedFontName);
    // Qt refuses a point size of zero or less with a warning, so the sample then keeps the default
    // size.
    if (SelectedFontSize > 0)
        f.setPointSize(SelectedFontSize);
    txtFontNameSize->setFont(f);
    txtFontNameSize->setText(SelectedFontName + QLatin1Char(' ') +
                             QString::number(SelectedFontSize));
}

void frmSettings::CmdFont_Click() {
    AppearanceChanged = true;
    setApplyEnabled(true);
    const ProgramState &s = state();
    FontChoice choice;
    choice.ScreenFonts = true;
    choice.InitToLogFont = true;
    choice.FaceName = s.WorkspaceFontName;
    choice.Size = s.WorkspaceFontSize;
    choice.Color = PicLinkColor->BackColor();
    if (ShowFontDialog(choice)) {
        SelectedFontName = choice.FaceName;
        // A size of 0 means that the chosen font has no point size; the earlier size then stays.
        if (choice.Size != 0)
            SelectedFontSize = static_cast<int16_t>(choice.Size);
        QFont f = lblWallpaper->font();
        f.setFamily(SelectedFontName);
        lblWallpaper->setFont(f);
    }
    ShowFontText();
}

bool frmSettings::ShowFontDialog(FontChoice &Choice) {
    QFont initial(Choice.FaceName.left(31));
    if (Choice.Size > 0)
        initial.setPointSize(Choice.Size);
    initial.setBold(Choice.Bold);
    initial.setItalic(Choice.Italic);
    initial.setUnderline(Choice.Underline);
    initial.setStrikeOut(Choice.StrikeOut);
    std::optional<QFont> chosen;
    // With the seams active no dialog opens: the next prepared answer is taken, and an empty queue
    // counts as a cancelled dialog.
    if (state().seams.active) {
        if (!nextFontAnswers.isEmpty())
            chosen = nextFontAnswers.takeFirst();
    } else {
        QFontDialog dialog(initial, this);
        Windowing::setKind(&dialog, Windowing::WindowKind::Dialog);
        DialogPlace::keepOnWorkspaceScreen(&dialog);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFont();
    }
    // Choice is written only past this point, so a cancelled dialog leaves the caller's values
    // untouched.
    if (!chosen)
        return false;
    Choice.FaceName = chosen->family();
    Choice.Bold = chosen->bold();
    Choice.Italic = chosen->italic();
    Choice.Underline = chosen->underline();
    Choice.StrikeOut = chosen->strikeOut();
    Choice.Weight = chosen->bold() ? 700 : 400;
    // pointSizeF is -1 for a font sized in pixels, which gives 0 here. Fractions are rounded, so
    // 8.25 becomes 8.
    Choice.Size =
        chosen->pointSizeF() > 0 ? static_cast<int32_t>(std::nearbyint(chosen->pointSizeF())) : 0;
    return true;
}
