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
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

class clsHeadLine;
class clsReader;
class frmContainer;

class UserControl1 : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool BuiltInViewer READ BuiltInViewer WRITE setBuiltInViewer)
    Q_PROPERTY(bool ArticleTooltip READ ArticleTooltip WRITE setArticleTooltip)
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
    // The lines become a message in a colour of their own (a failed download's red): later
    // colours of the view's text leave them so until the view is cleared.
    void ShowLinesAsMessage(int32_t Color);
    void SetScrolls();
    void SetRead(int16_t Index);
    void Clear();
    int16_t AddHeadLine(const QString &strHeadLine, int16_t Index);
    int16_t ChangeHeadLine(const QString &strNewHeadLine, int16_t Index);
    // Keyboard selection, read marks and opening an item (interaction.cpp, opening.cpp)
    Q_INVOKABLE void RSSKeyDown();
    Q_INVOKABLE void RSSKeyUp();
    Q_INVOKABLE void AddToOpenedHeadlines(int16_t Index);
    Q_INVOKABLE void OpenFeed(int16_t Index, bool Website);

    // ---- Event handlers (X and Y in twips; the headline's move takes X in pixels) ----
    void LblHeadline_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LblHeadline_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LblHeadline_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LblHeadline_MouseLeave(int16_t Index);
    void lblZoomIn_Click();
    void lblZoomOut_Click();
    void lblArticleTooltip_Click();
    void lblBuiltInViewer_Click();
    void lblSetAllAsRead_Click();
    void lblSetAllAsRead_MouseMove();
    void PicFeed_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void PicFeed_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void PicFeed_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void PicFeed_DblClick();
    void PicBack_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void PicBack_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void PicBack_DblClick();
    void Scroll_GotFocus();
    void TimerTip_Timer();
    void mnuCreateNote_Click();
    void mnuOpenInBrowser_Click();

    // ---- Controls ----
    QWidget PicBack{this};     // the viewport
    QWidget PicFeed{&PicBack}; // the canvas that holds the lines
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
    QTimer TimerTip;           // 400 ms: the pop-up tooltip of a detached view
    QMenu mnuRightClick{this}; // a headline's menu
    QAction *mnuCreateNote;    // "Create &Note..."
    QAction *mnuOpenInBrowser; // "Open on &Website <Ctrl>"

protected:
    void paintEvent(QPaintEvent *) override;

private:
    HeadlineLabel *line(int16_t index) const { return LblHeadline(index); }
    int lineCount() const; // labels loaded, hidden label 0 included
    int16_t LongestHeadline() const;
    void FitHeadline(int16_t Index);
    void colourCanvas();
    void hookControls();
    void hookLine(HeadlineLabel *label);
    // The reader of this view (docked: Readers(FeedReaderIndex); detached: the window's own).
    const clsReader *Reader() const;
    frmContainer *DetachedHost() const;
    bool HasHeadlines() const; // the reader holds at least one
    void ShowUnderline(int16_t Index);
    void ShowHeadlineTip(int16_t Index, double X, bool FromMouse);
    void SelectHeadline(int16_t Index);
    void UnselectHeadline();
    bool IsSelectedHeadline(int16_t Index) const;
    void OpenHeadline(const clsHeadLine &headline, bool OnSite);
    void CreateNoteFromHeadline(const QString &description);
    void FocusHost();
    void CanvasRightPress();
    void CanvasOtherPress();
    void setCanvasPointer(bool headline);
    int16_t iTipLabel = 0;
    int16_t iTimerTipLabel = 0;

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
    std::optional<int32_t> vMax, hMax;   // a maximum set below the minimum, kept as set
    std::optional<int32_t> messageColor; // the lines are a message in this colour
};
