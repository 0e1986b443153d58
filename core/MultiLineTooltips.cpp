/*
 * Shows the tooltips of the whole program in one window of its own, wrapped at a settable width.
 * An application-wide event filter answers each tooltip request with the control's own text and
 * places the window near the cursor. Input, the application's deactivation, the owner being left
 * or hidden, or a timer hides it again. The filter object and the width limit live in the shared
 * core state, so nothing is shown until EnableMultiLineTooltips has run.
 */
#include "core/MultiLineTooltips.h"

#include "core/ProgramState.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int Border = 1;            // pixels of the tip's frame on each side
constexpr int BelowCursor = 16;      // pixels: where the toolkit puts a tip under the cursor
constexpr int ShownFor = 10000;      // ms a tip stays when nothing else hides it
constexpr int LayoutLimit = 1 << 20; // pixels: wider than any screen, for "no limit"
constexpr int Flags = Qt::TextWordWrap | Qt::TextExpandTabs;

// The tip text without its alignment prefix, and the alignment that prefix asks for.
int alignmentOf(QString &text) {
    // Compared in lower case, so "<C>" counts too. The prefix is cut from the caller's string,
    // which keeps it out of the measuring and the drawing.
    const QString prefix = text.left(3).toLower();
    if (prefix == QLatin1String("<c>")) {
        text.remove(0, 3);
        return Qt::AlignHCenter;
    }
    if (prefix == QLatin1String("<r>")) {
        text.remove(0, 3);
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

class StandardTip : public QWidget {
public:
    StandardTip() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
        Windowing::setKind(this, Windowing::WindowKind::Tip);
        setObjectName(QStringLiteral("MultiLineTooltip"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFont(QApplication::font("QStatusBar"));
        hideTimer.setSingleShot(true);
        hideTimer.setInterval(ShownFor);
        QObject::connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
    }

    void showFor(const QString &tipText, QPoint cursor, int32_t maxWidth) {
        text = tipText;
        alignment = alignmentOf(text);
        // A width of zero or less becomes 1, and the int32 maximum set at enabling comes down to
        // 1048576.
        const int limit = std::clamp<int32_t>(maxWidth, 1, LayoutLimit);
        const QRect measured =
            QFontMetrics(font()).boundingRect(QRect(0, 0, limit, LayoutLimit), Flags, text);
        // Frame and padding take 2 pixels on each side: a text of 100 by 20 gets a window of 104
        // by 24.
        const QSize size(measured.width() + 2 * Border + 2, measured.height() + 2 * Border + 2);
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, LayoutLimit, LayoutLimit);
        int x = std::max(0, cursor.x() - size.width() / 2);
        // With a screen 1920 wide, a tip of 104 centred on x 1900 would end at 1952, so it moves
        // left to 1816.
        if (x + size.width() > area.width())
            x = area.width() - size.width();
        int y = cursor.y() + BelowCursor;
        // QRect::bottom() is the last row inside the rectangle, hence the + 1.
        if (y + size.height() > area.bottom() + 1)
            y = cursor.y() - size.height() - 4; // no room below: above the cursor
        setGeometry(x, y, size.width(), size.height());
        show();
        raise();
        // Starting a running timer restarts it, so a new text gets the full time.
        hideTimer.start();
    }

    QString text;
    int alignment = Qt::AlignLeft;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const QPalette &palette = QApplication::palette();
        p.fillRect(rect(), palette.color(QPalette::ToolTipBase));
        p.setPen(palette.color(QPalette::ToolTipText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // These flags must match those used for measuring, or the lines would break elsewhere than
        // the window was sized for.
        p.drawText(rect().adjusted(Border + 1, Border + 1, -Border, -Border),
                   Flags | alignment | Qt::AlignTop, text);
    }

private:
    QTimer hideTimer;
};

// Takes the tooltip events of every control of the program and shows their tips itself.
class StandardTips : public QObject {
public:
    // The tip is a window of its own, which whoever closes the program's stray windows may
    // delete first.
    StandardTips() : tip(new StandardTip) { qApp->installEventFilter(this); }
    // The guarded pointer is null if the window went first, and deleting null does nothing.
    ~StandardTips() override { delete tip.data(); }

    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::ToolTip:
            return tipAsked(watched, static_cast<QHelpEvent *>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::ApplicationDeactivate:
            // Hiding is only a side effect: returning false lets the control still get its event.
            hideTip();
            return false;
        case QEvent::Leave:
        case QEvent::Hide:
            // Other controls are left and hidden too while a tip shows; only its owner matters.
            if (watched == owner)
                hideTip();
            return false;
        default:
            return false;
        }
    }

    QPointer<StandardTip> tip;

private:
    void hideTip() {
        if (tip)
            tip->hide();
    }

    bool tipAsked(QObject *watched, const QHelpEvent *help) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !tip || w == tip)
            return false;
        const QString text = w->toolTip();
        if (text.isEmpty()) {
            tip->hide();
            return false; // a parent may have one
        }
        // The control whose text is shown, which may be a parent of the one under the pointer.
        owner = w;
        tip->showFor(text, help->globalPos(), state().MaxTipWidth);
        return true;
    }

    QPointer<QWidget> owner;
};

StandardTips *installed() {
    // Null while tooltips are not enabled, so callers check before use.
    return static_cast<StandardTips *>(state().StandardTips.get());
}

} // namespace

namespace MultiLineTooltips {

bool EnableMultiLineTooltips() {
    CoreState &s = state();
    // A second call changes nothing, not even the width limit.
    if (s.StandardTips)
        return false;
    s.StandardTips = std::make_unique<StandardTips>();
    s.MaxTipWidth = std::numeric_limits<int32_t>::max();
    return true;
}

void DisableMultiLineTooltips() {
    // Destroying the object deletes the tip window and ends the event filtering; the width limit
    // stays until the next enabling resets it.
    state().StandardTips.reset();
}

void SetMaxTipWidth(int32_t width) {
    // Read at the next request; a tip already showing keeps its size.
    state().MaxTipWidth = width;
}

QWidget *ShownTip() {
    StandardTips *tips = installed();
    return tips && tips->tip && tips->tip->isVisible() ? tips->tip.data() : nullptr;
}

QString ShownText() {
    StandardTips *tips = installed();
    // Unlike ShownTip, this ignores visibility: after hiding, the last text remains, without its
    // alignment prefix.
    return tips && tips->tip ? tips->tip->text : QString();
}

int ShownAlignment() {
    StandardTips *tips = installed();
    return tips && tips->tip ? tips->tip->alignment : 0;
}

} // namespace MultiLineTooltips
