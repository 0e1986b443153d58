#pragma once
// The article viewer: one headline of one docked feed at a time, as a small page of its
// number, title and description, with buttons to step through the feed, switch feeds,
// download the feed again and open the article in the browser. Modeless; one at a time.
#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

class frmRSSView : public QWidget {
    Q_OBJECT
public:
    explicit frmRSSView(QWidget *owner);

    int16_t CurIndex = 0;  // the headline shown, 1-based
    int16_t FeedIndex = 0; // its feed: the reader's and the feed view's index

    void DisplayRSS();
    void cboFeeds_Click();
    void cmdBack_Click();
    void cmdNext_Click();
    void cmdRefresh_Click();
    void cmdOpen_Click();
    void chkOnTop_Click();

    QString PageHtml; // the page shown now, as it was written

    QWidget *Web; // the page, from FeedPage::CreateView
    QPushButton cmdRefresh{QStringLiteral("&Refresh"), this};
    QComboBox cboFeeds{this};
    QPushButton cmdBack{QStringLiteral("<"), this};
    QPushButton cmdNext{QStringLiteral(">"), this};
    QPushButton cmdOpen{QStringLiteral("&Open"), this};
    QPushButton chkOnTop{QStringLiteral("On Top"), this};

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void WritePage();
    void enterKey();
};
