#pragma once
// The feed view: a scrollable list of the headlines of one feed, one line per headline with
// a small square bullet in front of it, two scroll bars and five small link labels in its
// bottom-right corner ("-", "+", "T", "B", "R"). Its host fills it: Clear, AddHeadLine for the
// lines 0, 1, 2 ... in order, then SetRead, HighlightHeadline and ChangeHeadLine line by line,
// then RSS_Resize and SetScrolls. Positions and sizes are in twips.
#include "core/ControlArray.h"
#include "core/Shape.h"
#include "feeds/HeadlineLabel.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <optional>

class UserControl1 : public QWidget {
    Q_OBJECT
public:
    explicit UserControl1(QWidget *parent = nullptr);

    // ---- State ----
    int16_t iUnderlinedLabel = -1; // the line the last press or the keyboard chose; -1 none
    int16_t iListCount = 0;        // AddHeadLine calls since the view was made
    QString sOpenedHeadlines;      // the texts of the lines opened or set as read, joined

    // ---- Properties ----
    bool BuiltInViewer() const { return builtInViewer; }
    void setBuiltInViewer(bool builtIn); // the "B" label bold while true
    bool ArticleTooltip() const { return articleTooltip; }
    void setArticleTooltip(bool tooltip); // the "T" label bold while true
    int16_t FontSize() const { return fontSize; }
    void setFontSize(int16_t size) { fontSize = size; } // lines added later take it
    QString FontName() const { return fontName; }
    void setFontName(const QString &name) { fontName = name; } // lines added later take it
    QWidget *FrmContainerInstance() const { return frmContainerInstance; }
    void setFrmContainerInstance(QWidget *form) { frmContainerInstance = form; }
    int16_t GroupIndex() const { return groupIndex; }
    void setGroupIndex(int16_t index) { groupIndex = index; }
    int16_t FeedReaderIndex() const { return feedReaderIndex; }
    void setFeedReaderIndex(int16_t index) { feedReaderIndex = index; }

    // The scroll bars: a value outside a bar's range is ignored.
    bool VScrollEnabled() const { return VScroll1.isEnabled(); }
    bool HScrollEnabled() const { return HScroll1.isEnabled(); }
    int32_t VScrollLargeChange() const { return VScroll1.pageStep(); }
    int32_t VScrollMax() const { return vMax.value_or(VScroll1.maximum()); }
    int32_t VScrollMin() const { return VScroll1.minimum(); }
    int32_t VScrollVal() const { return VScroll1.value(); }
    void setVScrollVal(int32_t v);
    int32_t HScrollLargeChange() const { return HScroll1.pageStep(); }
    int32_t HScrollMax() const { return hMax.value_or(HScroll1.maximum()); }
    int32_t HScrollMin() const { return HScroll1.minimum(); }
    int32_t HScrollVal() const { return HScroll1.value(); }
    void setHScrollVal(int32_t v);
    QScrollBar &VScroll() { return VScroll1; }
    QScrollBar &HScroll() { return HScroll1; }

    // Colours (0x00BBGGRR): the canvas and its text, the strip around it, the link labels.
    int32_t FeedBackColor() const { return feedBack; }
    void setFeedBackColor(int32_t bgr);
    int32_t FeedForeColor() const { return feedFore; }
    void setFeedForeColor(int32_t bgr);
    int32_t UCBackBackColor() const { return ucBack; }
    void setUCBackBackColor(int32_t bgr);
    int32_t LabelColor() const { return labelColor; }
    void SetLabelColor(int32_t bgr);

    // ---- Members ----
    void DisableBuiltInLabel();
    void RSS_Resize();
    void HideLineUnderline();
    void ChangeHeadlinesFontName(const QString &strName);
    void HighlightHeadline(int16_t Index);
    void Refresh();
    void ChangeFontSize(int16_t size);
    void ChangeHeadlinesForeColor(int32_t Color);
    void SetScrolls();
    void SetRead(int16_t Index);
    void Clear();
    int16_t AddHeadLine(const QString &strHeadLine, int16_t Index);
    int16_t ChangeHeadLine(const QString &strNewHeadLine, int16_t Index);

    // ---- Controls ----
    QWidget PicBack{this};          // the viewport
    QWidget PicFeed{&PicBack};      // the canvas that holds the lines
    ControlArray<HeadlineLabel> LblHeadline;
    ControlArray<Shape> Bullet;
    QWidget LineUnderline{&PicFeed};
    QScrollBar VScroll1{Qt::Vertical, this};
    QScrollBar HScroll1{Qt::Horizontal, this};
    QLabel lblZoomOut{QStringLiteral("-"), this};
    QLabel lblZoomIn{QStringLiteral("+"), this};
    QLabel lblArticleTooltip{QStringLiteral("T"), this};
    QLabel lblBuiltInViewer{QStringLiteral("B"), this};
    QLabel lblSetAllAsRead{QStringLiteral("R"), this};

protected:
    void paintEvent(QPaintEvent *) override;

private:
    HeadlineLabel *line(int16_t index) const { return LblHeadline(index); }
    int lineCount() const; // labels loaded, hidden label 0 included
    int16_t LongestHeadline() const;
    void FitHeadline(int16_t Index);
    void colourCanvas();

    int16_t iSelectedLabel = -1;
    int16_t feedReaderIndex = -1;
    QString fontName;
    int16_t groupIndex = 0;
    QPointer<QWidget> frmContainerInstance;
    int16_t fontSize = 0;
    bool builtInViewer = false;
    bool articleTooltip = false;
    int32_t feedBack = 0x00FFFFFF;
    int32_t feedFore = 0;
    int32_t ucBack = 0x00FFFFFF;
    int32_t labelColor = 0;
    std::optional<int32_t> vMax, hMax; // a maximum set below the minimum, kept as set
};
