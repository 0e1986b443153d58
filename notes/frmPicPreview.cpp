/*
 * Shows a frameless picture window whose life is run by timers. The leave watch, a click on the
 * picture and the pin all lead to the same fade-out, and its last step hides the window and
 * schedules its deletion. Only the destructor lets the workspace collapse again, so the window has
 * to be destroyed, not merely hidden.
 */
#include "notes/frmPicPreview.h"

#include "core/MainModule.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/AutoCollapse.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Each sum is rounded to a whole level before the next step, so the levels really climb by 13:
// 12.8 gives 13, 25.8 gives 26, 38.8 gives 39.
constexpr double Step = 12.8;

QLabel *whiteLabel(QWidget *parent, const QString &text, double points, bool bold) {
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

frmPicPreview::frmPicPreview()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    Windowing::setKind(this, Windowing::WindowKind::PicturePreview);
    setObjectName(QStringLiteral("frmPicPreview"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    Twips::resize(this, 3255, 2940);
    ImageBak = new PictureImage(this);
    ImageBak->setObjectName(QStringLiteral("ImageBak"));
    Twips::setGeometry(ImageBak, 0, 0, 3285, 2535);
    ImageBak->installEventFilter(this);
    lblTip = whiteLabel(this, QString(), 8.25, false);
    lblTip->setWordWrap(true);
    Twips::move(lblTip, 120, 2640);
    lblTip->resize(Twips::toPixels(2800), Twips::toPixels(255));
    lblPin = whiteLabel(this, QStringLiteral("^"), 12, true);
    lblPin->setToolTip(QStringLiteral("Pin to Workspace"));
    lblPin->setCursor(Qt::PointingHandCursor);
    Twips::move(lblPin, 2970, 2640);
    lblPin->adjustSize();
    lblPin->installEventFilter(this);
    setupTimer(TimerHidePicPreview, 50);
    setupTimer(TimerFadeIn, 10);
    setupTimer(TimerFadeOut, 5);
    connect(&TimerHidePicPreview, &QTimer::timeout, this,
            &frmPicPreview::TimerHidePicPreview_Timer);
    connect(&TimerFadeIn, &QTimer::timeout, this, &frmPicPreview::TimerFadeIn_Timer);
    connect(&TimerFadeOut, &QTimer::timeout, this, &frmPicPreview::TimerFadeOut_Timer);
    TimerHidePicPreview.start();

    // Load: above other windows when the workspace is, the collapse held until it closes,
    // without a shadow, and invisible until it fades in.
    MainModule::SetTopMost(this, true, 3);
    MainModule::EnableAutoCollapse(false);
    MainModule::SetDropShadow(this, true);
    setAlpha(0);
}

frmPicPreview::~frmPicPreview() {
    // Pairs with the EnableAutoCollapse(false) in the constructor; standing here, it runs however
    // the window comes to its end.
    MainModule::EnableAutoCollapse(true);
}

void frmPicPreview::setAlpha(int value) {
    alpha = value;
    setWindowOpacity(value / 255.0);
}

void frmPicPreview::TimerFadeIn_Timer() {
    const double sum = FadeInLevel + Step;
    // The 17th tick reaches 220.8, still below the limit; the 18th ends the fade and sets the
    // final 220, which leaves the window slightly see-through (220 / 255, about 0.86).
    if (sum >= 221) {
        TimerFadeIn.stop();
        FadeInLevel = 0;
        setAlpha(220);
        return;
    }
    FadeInLevel = static_cast<int>(std::nearbyint(sum));
    setAlpha(FadeInLevel);
}

void frmPicPreview::TimerHidePicPreview_Timer() {
    // Both sides are in screen coordinates. Once begun, the fade-out runs to its end even if the
    // pointer comes back, as nothing here stops it earlier.
    if (!frameGeometry().contains(QCursor::pos()))
        enableTimer(TimerFadeOut, true);
}

void frmPicPreview::TimerFadeOut_Timer() {
    const double sum = FadeOutLevel + Step;
    if (sum >= 256) {
        TimerFadeOut.stop();
        FadeOutLevel = 0;
        // Stopped along with the fade, or the leave watch could start it again before the deletion
        // takes place.
        TimerHidePicPreview.stop();
        hide();
        // This runs inside the timeout of a timer that is a member of the window; deleting at once
        // would destroy that timer while it is still emitting.
        deleteLater();
        return;
    }
    FadeOutLevel = static_cast<int>(std::nearbyint(sum));
    // The level is at least 13 here, so the alpha goes from 243 down to 9 and stays within 255;
    // the 20th tick closes the window instead.
    setAlpha(256 - FadeOutLevel);
}

void frmPicPreview::ImageBak_MouseUp() {
    enableTimer(TimerFadeOut, true);
}

void frmPicPreview::lblPin_Click() {
    {
        const PointerOverride busy(Qt::WaitCursor);
        frmMain &main = MainForm();
        // The tag of the main form's TimerShowPicPreview is the index of the shortcut label being
        // previewed. When no shortcut belongs to it, nothing is added and the preview just fades
        // out.
        const clsShortcut *shortcut =
            ShortcutParents::shortcutOf(main.lblShortcut(tagOf(&main.TimerShowPicPreview).toInt()));
        if (shortcut && main.AddPicture(shortcut->Path, QString(), -1)) {
            // The count is read after AddPicture, and the new picture is taken to be the last one:
            // with a count of 4 it is index 3.
            main.PictureInitDefaults(static_cast<int16_t>(state().PictureCount - 1), 500, 500);
            main.SaveWorkspace(true, false);
        }
    }
    enableTimer(TimerFadeOut, true);
}

void frmPicPreview::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1)); // the thin fixed border
}

bool frmPicPreview::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    if (watched == ImageBak) {
        ImageBak_MouseUp();
        return true;
    }
    const auto *m = static_cast<QMouseEvent *>(event);
    // Qt sends the release to the widget that was pressed, so the position is checked: a press on
    // the pin let go elsewhere pins nothing. The picture above takes a release of any button.
    if (watched == lblPin && m->button() == Qt::LeftButton &&
        lblPin->rect().contains(m->position().toPoint())) {
        lblPin_Click();
        return true;
    }
    return false;
}
