#pragma once
// The headline search: finds a text in the headlines, and optionally the descriptions, of
// every feed shown and lists the hits by feed container with the text marked. It searches as
// the user types; the text joins the recent search terms when the window closes.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <cstdint>

class clsHeadLine;

class frmRSSSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmRSSSearch(QWidget *owner);

    void Search();
    int16_t MatchHeadline(const clsHeadLine &item);
    void WriteHit(const clsHeadLine &item, const QString &needle);
    static QString MarkSearchTerm(const QString &needle, const QString &text);
    void WriteRefreshHint();
    void WriteNoResults();
    void txtSearch_Change();

    QString SearchTag;   // "search": a recent term's search waits for the first showing
    QString ResultsHtml; // the results page as written

    QLineEdit txtSearch{this};
    QWidget *Web; // the page, from FeedPage::CreateView
    QCheckBox chkFull{QStringLiteral("&Descriptions"), this};
    QCheckBox chkHeadline{QStringLiteral("&Headlines"), this};

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void write(const QString &html);
    void searchFeed(const QString &title, const class clsReader *reader, int32_t &hits,
                    bool &populated);
    bool unloaded = false;
};
