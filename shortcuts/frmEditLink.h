#pragma once
// "Shortcut Properties": shows and edits the current shortcut, or the shared settings of several
// selected ones, and after a failed launch the error that the user may mend there. One instance
// per opening: the opener makes it, reads it after the modal show and deletes it.
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class clsShortcut;
class frmMain;

class frmEditLink : public QDialog {
    Q_OBJECT
public:
    frmEditLink(frmMain &main, QWidget *owner);
    // Fills the dialog for the current shortcut: the error strip when `errorText` is not
    // empty, the several-shortcut form when more than one is selected and there is no error.
    void Display(const QString &errorText);
    void ChkCommand_Click(); // the Command box's state shown on the other controls
    // The style boxes take the look a style reset gave the newest selected shortcut.
    void ShowResetStyle(float size, int32_t color);
    // The web search's address for a label: "search?q=" and the label, encoded, under the
    // engine's root; "" when the setting names no http(s) address.
    static QString WebSearchAddress(const QString &setting, const QString &label);

    bool CancelDialog = false; // true after Cancel, Esc, or an OK that found an empty command

    QLabel *lblError;
    QLabel *Label1;
    QLineEdit *txtLabel;
    QComboBox *cboSpeedLaunch;
    QToolButton *cmdGoogle;
    QPushButton *cmdProperties;
    QLabel *Label2;
    QPlainTextEdit *txtPath;
    QPushButton *CmdBrowse;
    QLabel *Label3;
    QPlainTextEdit *txtParam;
    QLabel *Label8;
    QLineEdit *txtStartIn;
    QPushButton *cmdBrowseStartIn;
    QLabel *Label9;
    QComboBox *cboRun;
    QLabel *Label4;
    QLineEdit *txtIcon;
    QPushButton *cmdChooseFileIcon;
    QLabel *lblTip;
    QLineEdit *txtTip;
    QLabel *lblTags;
    QLineEdit *txtTags;
    QComboBox *cboTags;
    QLabel *lblRelativePath;
    QLabel *Label5;
    QPushButton *PicLinkColor;
    QLabel *Label6;
    QCheckBox *ChkBold;
    QLabel *Label11;
    QLineEdit *txtSize;
    QPushButton *cmdReset;
    QCheckBox *ChkCommand;
    QCheckBox *chkTagStart;
    QCheckBox *chkConfirm;
    QCheckBox *chkAdminPriv;
    QPushButton *cmdEditSaveOpen;
    QPushButton *cmdEditOK;
    QPushButton *cmdEditCancel;

protected:
    void reject() override; // "&Cancel" and Esc
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMainFrame(QWidget *frame);
    void buildStyleFrame(QWidget *frame);
    void buildAdvancedFrame(QWidget *frame);
    void showOneShortcut(const clsShortcut &shortcut);
    void showSeveralShortcuts();
    void showStyle(const clsShortcut &shortcut);
    void setSwatch(int32_t color);

    void cboTags_Click(int index);
    void CmdBrowse_Click();
    void cmdBrowseStartIn_Click();
    void cmdChooseFileIcon_Click();
    void cmdProperties_Click();
    void cmdGoogle_Click();
    void cmdReset_Click();
    void PicLinkColor_Click();
    void cmdEditOK_Click();
    void cmdEditSaveOpen_Click();

    // The apply step of OK and "Save and Open"
    void ApplyProperties();
    void applyOneShortcutFields();
    bool styleApplies() const;
    void applyToSelected(bool style);
    void applySpeedLaunch();

    frmMain &main;
    bool StyleReset = false;
    int32_t swatchColor = 0;
    bool severalForm = false;
};
