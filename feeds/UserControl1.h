#pragma once
// The feed view of a feed container: a headline area with its scroll bars, in the colours
// the container gives it.
#include <QScrollBar>
#include <QWidget>
#include <cstdint>

class UserControl1 : public QWidget {
    Q_OBJECT
public:
    explicit UserControl1(QWidget *parent = nullptr);

    int32_t FeedBackColor() const { return feedBack; }
    void setFeedBackColor(int32_t bgr);
    int32_t FeedForeColor() const { return feedFore; }
    void setFeedForeColor(int32_t bgr);
    int32_t UCBackBackColor() const { return ucBack; }
    void setUCBackBackColor(int32_t bgr);
    int32_t LabelColor() const { return labelColor; }
    void SetLabelColor(int32_t bgr);

    // Lays the scroll bars and the headline area out for the current size.
    void RSS_Resize();

    // Scroll positions; a value outside a bar's range is ignored.
    int32_t VScrollVal() const { return vScroll.value(); }
    void setVScrollVal(int32_t v);
    int32_t HScrollVal() const { return hScroll.value(); }
    void setHScrollVal(int32_t v);
    QScrollBar &VScroll() { return vScroll; }
    QScrollBar &HScroll() { return hScroll; }

    // Whether headlines open in the built-in viewer and whether the article tooltip is on.
    bool BuiltInViewer() const { return builtInViewer; }
    void setBuiltInViewer(bool on) { builtInViewer = on; }
    bool ArticleTooltip() const { return articleTooltip; }
    void setArticleTooltip(bool on) { articleTooltip = on; }
    // The headlines' font size; a size the font does not take is ignored.
    int16_t FontSize() const { return fontSize; }
    void ChangeFontSize(int16_t size);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QScrollBar vScroll{Qt::Vertical, this};
    QScrollBar hScroll{Qt::Horizontal, this};
    int32_t feedBack = 0x00FFFFFF;
    int32_t feedFore = 0;
    int32_t ucBack = 0x00FFFFFF;
    int32_t labelColor = 0;
    bool builtInViewer = false;
    bool articleTooltip = false;
    int16_t fontSize = 8;
};
