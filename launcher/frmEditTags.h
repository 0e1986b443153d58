#pragma once
// The small list window that edits the shortcuts' tags or, captioned "Recent Search Terms",
// the recent feed-search terms: Delete removes the chosen entry everywhere it is kept.
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class frmEditTags : public QDialog {
    Q_OBJECT
public:
    explicit frmEditTags(QWidget *owner);

    void LoadTags();
    void LoadRecentSearchTerms();
    void cmdDelete_Click();
    void cmdOK_Click();

    // Every distinct tag of the live shortcuts, trimmed, in order of first appearance; tags
    // that differ in case are different tags.
    static QStringList DistinctTags();
    // The tag text without any element equal to `tag`; the other elements stay as written.
    static QString WithoutTag(const QString &tagText, const QString &tag);

    QListWidget *lstTags;
    QPushButton *cmdDelete;
    QPushButton *cmdOK;
    QLabel *lblYouCan;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool editsSearchTerms() const;
    void deleteTag(const QString &tag);
    void deleteSearchTerm(int row);
};
