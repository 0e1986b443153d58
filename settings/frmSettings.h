#pragma once
// The settings dialog: the page "Settings" (general behaviour) and the page "Appearance"
// (colours, themes, wallpaper, font, button set), the four workspace tools below them and
// OK, Cancel and Apply. The controls hold the pending values; OK and Apply carry them to the
// settings and onto the running workspace.
#include "core/ControlArray.h"
#include "core/Shape.h"
#include "core/Surface.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QList>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QListWidget;
class QMouseEvent;
class QPushButton;
class QRadioButton;

// The font that the font dialog starts from and gives back.
struct FontChoice {
    bool Effects = false, FixedPitchOnly = false, InitToLogFont = false, NoVectorFonts = false,
         PrinterFonts = false, ScreenFonts = false, TrueTypeOnly = false;
    QString FaceName;
    int32_t Size = 0; // points
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    int32_t Color = 0;
    int32_t Weight = 400;
};

class frmSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSettings(QWidget *owner);

    // ---- Opening, pages, keys and buttons (settingsdialog.cpp) ----
    void Form_Load();
    void LoadControlsFromSettings();
    void lblTab_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    int16_t ShownPage() const; // the page whose header is bold
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void EnableApply() { setApplyEnabled(true); }
    void tool_MouseMove(int16_t Index); // -1: the bare dialog or a page

    // ---- Applying the Settings page (generalsettings.cpp) ----
    bool ApplyGeneralSettings();

    // ---- Applying the Appearance page (appearance.cpp) ----
    bool ApplySettings();
    void applyAppearance(bool fontChanged);

    // ---- The workspace tools (tools.cpp) ----
    void tool_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);

    // ---- Appearance page and pickers (appearancepage.cpp) ----
    void ShowWallpaperPreview(const QString &Path);
    void ChooseWallpaper();
    void RefreshBackgroundPreview();
    void PaintBackgroundPreview();
    void ShowButtonSet(const QString &Name);
    void CboButtons_Change();
    void CboButtons_Click();
    void ShowFontText();
    void CmdFont_Click();
    bool ShowFontDialog(FontChoice &Choice);
    void picBackColor_Click();
    void PicLinkColor_Click();
    void picConFor_Click();
    void picContainerLabelColor_Click();
    void picContainerTextBack_Click();
    void picContainerTextFor_Click();
    void picDockBorder_Click();
    void OptionBackground_Click(int16_t Index);
    void chkGradient_UserChange();
    void chkDark_UserChange();
    void chkStretch_UserChange();
    void chkRelative_UserChange();
    // The swatch's colour into its preview element.
    void SetSwatch(Surface *swatch, int32_t color);

    // ---- Themes and colour themes (themes.cpp) ----
    void FillThemeList();
    void FillColorThemeList();
    void FillButtonSetList();
    void LoadThemeFile(const QString &Path);
    void SelectDefaultButtons();
    void CboThemes_Click();
    void ListColors_Click();
    void cmdSaveColors_Click();
    void cmdDeleteColors_Click();

    // ---- Form state ----
    bool EndsProgram = false; // "Ignore Changes": the workspace unloads after the dialog
    bool ShrinkSizeChanged = false;
    bool AppearanceChanged = false;
    bool ContainerColorsChanged = false;
    QString SelectedWallpaper;
    QString SelectedFontName;
    int16_t SelectedFontSize = 0;
    // While tests answer for the user: the font dialog's next answers (nullopt cancels; with
    // none left the dialog is cancelled).
    QList<std::optional<QFont>> nextFontAnswers;

    // ---- Controls of the dialog ----
    ControlArray<QLabel> lblTab;        // 0 "Settings", 1 "Appearance"
    ControlArray<QFrame> frameSettings; // the two pages
    ControlArray<QLabel> tool;          // the four tools
    QLabel *txtLabel4 = nullptr;        // the hint line
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;
    Shape *ShapeGlobalHotkey = nullptr;

    // ---- The Settings page ----
    ControlArray<QCheckBox> chkSettings;
    QLineEdit *txtOpacity = nullptr;
    ControlArray<QRadioButton> OptionBorder;
    QComboBox *cboAutoExpand = nullptr;
    QComboBox *cboShrinkSize = nullptr;
    QLabel *lblShrinkSize = nullptr;
    ControlArray<QRadioButton> OptionEffect;
    QLineEdit *txtIconSize = nullptr;
    QComboBox *ComboMods = nullptr;
    QLineEdit *txtHotkey = nullptr;
    QComboBox *cboSpacebar = nullptr;
    QLabel *lblSpacebar = nullptr;

    // ---- The Appearance page ----
    QComboBox *CboThemes = nullptr;
    Surface *picBackColor = nullptr;
    Surface *PicLinkColor = nullptr;
    Surface *picConFor = nullptr;
    Surface *picContainerLabelColor = nullptr;
    Surface *picContainerTextBack = nullptr;
    Surface *picContainerTextFor = nullptr;
    Surface *picDockBorder = nullptr;
    QListWidget *ListColors = nullptr;
    QPushButton *cmdSaveColors = nullptr;
    QPushButton *cmdDeleteColors = nullptr;
    Surface *picWallpaper = nullptr;
    QLabel *lblWallpaper = nullptr;
    Shape *ShapeContainer = nullptr;
    QLabel *lblContainer = nullptr;
    Shape *ShapeNote = nullptr;
    QLabel *lblNote = nullptr;
    ControlArray<QRadioButton> OptionBackground; // 0 "Default Style", 1 "Picture"
    QCheckBox *chkGradient = nullptr;
    QCheckBox *chkDark = nullptr;
    QCheckBox *chkStretch = nullptr;
    QCheckBox *chkRelative = nullptr;
    ControlArray<Surface> PicButton; // 0 lock, 1 unlock, 2 dock, 12 rss
    QComboBox *CboButtons = nullptr;
    QLineEdit *txtFontNameSize = nullptr;
    QPushButton *CmdFont = nullptr;
    QImage imgWallpaper; // the picture being previewed

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createSettingsPage();
    void createAppearancePage();
    void createTools();
    QCheckBox *box(int index, QWidget *page, const QString &caption, double left, double top,
                   const QString &tip);
    void applyDependencies(int index);
    void setApplyEnabled(bool on);
    void setChecked(QCheckBox *box, bool on); // as loading does: not a user's change
    void pickSwatch(Surface *swatch);
    bool handleKey(const QKeyEvent *event);
    bool loadingForm = false;
};
