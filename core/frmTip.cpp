/*
 * Keeps one tip window in state().TipWindow and drives it with three timers. Load makes it and
 * starts the fade-in and the cursor poll; SetTip takes state().TipText, sizes the label and window
 * to it and places them by the cursor. When the poll finds the cursor outside state().TipRect, or
 * the tip is clicked, the fade-out runs and ends in Unload, which a typed key or a drag reaches
 * directly.
 */
#include "core/frmTip.h"

#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "platform/windowing.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace {

// Added on each tick: 25, 50 and so on up to 200. The ninth tick would give 225, so the alpha is
// set to 220 and the fade-in ends.
constexpr int FadeInStep = 25;
constexpr int FadeInTop = 220;
// Six ticks take the alpha from 216 down to 16 (256 - 240); the seventh reaches 280, past 255, and
// unloads the tip.
constexpr int FadeOutStep = 40;
constexpr double MaxLabelWidth = 4000; // twips
constexpr double Margin = 150;         // twips around the label
constexpr double BesideCursor = 200;   // twips right of and below the cursor

QFont tipFont(double points) {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    return f;
}

// The virtual screen's size, measured from coordinate 0.
QSizeF virtualScreenTwips() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect all = screen->virtualGeometry();
    return {Twips::fromPixels(all.right() + 1), Twips::fromPixels(all.bottom() + 1)};
}

// The widest of `line`'s first characters that can still be narrower than `cap` pixels: a
// line of a megabyte is measured only as far as it matters.
double cappedWidth(const QFontMetricsF &metrics, const QString &line, double cap) {
    // Measures the first 256 characters, then 1024, 4096 and so on, until the prefix is wider than
    // cap or the line has ended. The result may exceed cap, so the caller has to limit it.
    qsizetype length = 256;
    while (true) {
        const double width = metrics.horizontalAdvance(line.left(length));
        if (width > cap || length >= line.size())
            return width;
        length *= 4;
    }
}

} // namespace

frmTip::frmTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lblTip(new QLabel(this)) {
    Windowing::setKind(this, Windowing::WindowKind::Tip);
    setObjectName(QStringLiteral("frmTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(tipFont(8.25));
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setTextFormat(Qt::PlainText);
    lblTip->setWordWrap(true);
    lblTip->setAutoFillBackground(false);
    lblTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this Qt would not send the label a DragEnter, which eventFilter waits for.
    lblTip->setAcceptDrops(true);
    lblTip->installEventFilter(this);
    Twips::move(lblTip, 45, 45);
    setupTimer(TimerFadeIn, 10);
    setupTimer(TimerFadeOut, 5);
    setupTimer(TimerMouseMove, 100);
    connect(&TimerFadeIn, &QTimer::timeout, this, &frmTip::TimerFadeIn_Timer);
    connect(&TimerFadeOut, &QTimer::timeout, this, &frmTip::TimerFadeOut_Timer);
    connect(&TimerMouseMove, &QTimer::timeout, this, &frmTip::TimerMouseMove_Timer);
}

frmTip *frmTip::Load() {
    CoreState &s = state();
    // A tip already loaded is returned as it is: its fade does not start over.
    if (!s.TipWindow) {
        s.TipWindow = new frmTip();
        s.TipWindow->Form_Load();
    }
    return s.TipWindow;
}

frmTip *frmTip::Loaded() {
    return state().TipWindow;
}

void frmTip::Form_Load() {
    state().TipShown = true;
    enableTimer(TimerFadeIn, true);
    enableTimer(TimerMouseMove, true);
    MainModule::SetDropShadow(this, false);
    setAlpha(0);
    workspaceLink().hookWheel(this, true);
}

void frmTip::Unload() {
    // Several paths end here and the deletion is deferred, so a second call can come before the
    // object is gone.
    if (unloading)
        return;
    unloading = true;
    CoreState &s = state();
    s.TipShown = false;
    if (s.TipWindow == this)
        s.TipWindow = nullptr;
    workspaceLink().hookWheel(this, false);
    TimerFadeIn.stop();
    TimerFadeOut.stop();
    TimerMouseMove.stop();
    hide();
    // Unload is called from this object's own timer and event handlers, so the object must outlive
    // the current call.
    deleteLater();
}

void frmTip::setAlpha(int value) {
    alpha = value;
    // Without a compositor an opacity is never drawn: the tip is shown whole at once.
    setWindowOpacity(Windowing::compositorRunning() ? value / 255.0 : 1.0);
}

void frmTip::setBackColor(int32_t bgr) {
    backColor = bgr;
    update();
}

void frmTip::SetTip() {
    const CoreState &s = state();
    const QPoint cursor = QCursor::pos();
    Twips::move(this, Twips::fromPixels(cursor.x()) + BesideCursor,
                Twips::fromPixels(cursor.y()) + BesideCursor);
    lblTip->setText(MainModule::TipCaption(MainModule::WrapTipText(s.TipText)));
    // LongestLineWidth measures with the window's font, so the label's bold has to be copied to it
    // first.
    QFont windowFont = font();
    windowFont.setBold(lblTip->font().bold());
    setFont(windowFont);
    const double labelWidth = LongestLineWidth(s.TipText);
    Twips::setWidth(lblTip, labelWidth);
    Twips::setWidth(this, labelWidth + Margin);
    // The height depends on where the lines wrap, so the label's width must be set before this.
    // heightForWidth can return -1, hence the floor of 0.
    const int labelHeight = lblTip->heightForWidth(lblTip->width());
    Twips::setHeight(lblTip, Twips::fromPixels(std::max(labelHeight, 0)));
    Twips::setHeight(this, Twips::height(lblTip) + Margin);
    const QSizeF screen = virtualScreenTwips();
    const QRectF g = Twips::geometry(this);
    double left = g.x();
    double top = g.y();
    // A tip that would stick out at the right or bottom is pushed back to that edge: at 27000,
    // 3000 wide, on a screen of 28800, it moves to 25800.
    if (left + g.width() > screen.width())
        left = screen.width() - g.width();
    if (top + g.height() > screen.height())
        top = screen.height() - g.height();
    Twips::move(this, left, top);
}

// Lines are split at CR LF only. The widest is turned from pixels into twips, rounded and held to
// 4000; an empty text gives 0.
int32_t frmTip::LongestLineWidth(const QString &text) const {
    const QFontMetricsF metrics(font());
    const double cap = Twips::toPixels(MaxLabelWidth);
    double widest = 0;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        widest = std::max(widest, cappedWidth(metrics, line, cap));
    return static_cast<int32_t>(std::min(MaxLabelWidth, std::nearbyint(widest * Twips::PerPixel)));
}

void frmTip::MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    // Called by name, so the window needs only an invokable method with this signature. The
    // QPointer is null once that window is destroyed.
    if (fFrmContainer)
        QMetaObject::invokeMethod(fFrmContainer, "MouseWheel", Q_ARG(int32_t, MouseKeys),
                                  Q_ARG(int32_t, Rotation), Q_ARG(int32_t, Xpos),
                                  Q_ARG(int32_t, Ypos));
}

void frmTip::MouseHWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    if (fFrmContainer)
        QMetaObject::invokeMethod(fFrmContainer, "MouseHWheel", Q_ARG(int32_t, MouseKeys),
                                  Q_ARG(int32_t, Rotation), Q_ARG(int32_t, Xpos),
                                  Q_ARG(int32_t, Ypos));
}

void frmTip::TimerFadeIn_Timer() {
    fadeInLevel += FadeInStep;
    if (fadeInLevel <= FadeInTop) {
        setAlpha(fadeInLevel);
        return;
    }
    setAlpha(FadeInTop);
    fadeInLevel = 0;
    TimerFadeIn.stop();
}

void frmTip::TimerFadeOut_Timer() {
    fadeOutStep += FadeOutStep;
    if (fadeOutStep < 256) {
        setAlpha(256 - fadeOutStep);
        return;
    }
    TimerFadeOut.stop();
    fadeOutStep = 0;
    Unload();
}

// Leaving the rectangle starts the fade-out and ends the poll, so moving back in does not keep the
// tip.
void frmTip::TimerMouseMove_Timer() {
    const QPoint cursor = QCursor::pos();
    if (state().TipRect.contains(cursor.x(), cursor.y()))
        return;
    enableTimer(TimerFadeOut, true);
    TimerMouseMove.stop();
}

void frmTip::lblTip_MouseUp() {
    enableTimer(TimerFadeOut, true);
}

void frmTip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor));
    p.setPen(QColor(0x64, 0x64, 0x64));
    p.drawRect(rect().adjusted(0, 0, -1, -1)); // the thin fixed border
}

void frmTip::keyPressEvent(QKeyEvent *event) {
    // The workspace gets the key before the tip may close. A key without text, such as a modifier
    // alone, leaves the tip up.
    workspaceLink().keyDown(event->key(), event->modifiers());
    if (!event->text().isEmpty())
        Unload();
}

void frmTip::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // A tip that took the focus lets the mouse pass through to what lies below it.
    Windowing::setWindowFlag(this, Qt::WindowTransparentForInput, true);
}

bool frmTip::eventFilter(QObject *watched, QEvent *event) {
    if (watched != lblTip)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        lblTip_MouseUp();
        return true;
    case QEvent::DragEnter:
        // Refusing the drag and hiding the tip clears the way to what lies below.
        event->ignore();
        Unload();
        return true;
    default:
        return false;
    }
}
