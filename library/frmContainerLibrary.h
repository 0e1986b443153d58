#pragma once
// "Container Library": searches the online library, shows seven containers a page, votes,
// deletes a container its submitter names, and adds the chosen one to the workspace.
#include "core/ControlArray.h"
#include "library/LibraryLabel.h"
#include "library/LibraryProtocol.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <vector>

class frmContainerLibrary : public QDialog {
    Q_OBJECT
public:
    explicit frmContainerLibrary(QWidget *owner = nullptr);
    ~frmContainerLibrary() override;

    // The categories of the library, "Select tags" first; shared with the submit dialog.
    static void FillLibraryTagList(QComboBox *combo);

    void cboTags_Click();
    void cmdGo_Click();
    void QS_Click(int Index);
    void cmdNext_Click();
    void cmdBack_Click();
    void SelectRow(int i);
    void VoteContainer(bool up, int i);
    void cmdDelete_Click();
    void cmdAddContainers_Click();
    void cmdCancel_Click();
    void TimerDone_Timer();

    // Importing (importing.cpp)
    void AddLibraryContainer(int i);
    void AddLibraryShortcuts(int16_t n, const QString &list);

    int PageOffset = 0;
    int RowCount = 0;
    std::vector<LibraryRow> Rows;
    int SelectedRow = -1;
    float AddOffset = 0; // twips

    QComboBox *cboTags;
    QLineEdit *txtTags;
    QPushButton *cmdGo;
    ControlArray<LibraryLabel> QS;
    LibraryLabel *lblNoResults;
    ControlArray<LibraryLabel> lblName;
    ControlArray<LibraryLabel> lblDes;
    ControlArray<LibraryLabel> cmdVote;
    ControlArray<LibraryLabel> cmdVoteDown;
    QWidget *shapeSelect;
    QPixmap picRSS, picNote, picShortcuts;
    QPushButton *cmdBack;
    QPushButton *cmdNext;
    QLabel *lblDone;
    QTimer TimerDone;
    QPushButton *cmdDelete;
    QPushButton *cmdAddContainers;
    QPushButton *cmdCancel;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void LoadLibraryPage();
    void ParseLibraryLine(const LibraryRow &row);
    void HideRows();
    void DrawRowIcons(QPainter &p);
    void Unload();
    // A vote or delete request; the server words the outcome.
    void askServer(const QString &page, const QByteArray &body);
    bool unloaded = false;
};
