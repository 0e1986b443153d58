/*
 * Shows a small borderless list of up to nine numbered shortcuts and launches one by digit key or
 * by click. PrintQuickLaunchRow adds the visible text, while QuickLaunchRows and RowFilled tell a
 * click which shortcut lies under it. The body surface covers the whole dialog, so mouse input
 * arrives through eventFilter, which converts it to twips for the Form_ handlers. Every launch or
 * dismissal goes through close(), and closeEvent empties the row tables. A timer also closes the
 * window once it has lost activation.
 */
#include "launcher/frmQuickLaunch.h"
#include "core/MainModule.h"
#include "core/Shape.h"
#include "core/Surface.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/Keys.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr double FormWidth = 2460; // twips
constexpr double FormHeight = 3705;
constexpr double IconSize = 240;

// `k` counts from 0: the first row starts at 480 and the ninth at 3360, so its icon ends at 3600,
// inside the form's 3705.
double rowTop(int k) {
    return 480 + 360 * k;
}

} // namespace

frmQuickLaunch::frmQuickLaunch(frmMain &owner)
    : QDialog(&owner, Qt::Tool | Qt::FramelessWindowHint), main(owner) {
    Windowing::setKind(this, Windowing::WindowKind::LauncherList);
    setObjectName(QStringLiteral("frmQuickLaunch"));
    setWindowTitle(QStringLiteral("Speed Launch"));
    Twips::resize(this, FormWidth, FormHeight);
    setFixedSize(size());
    picBody = new Surface(this);
    picBody->setObjectName(QStringLiteral("frmQuickLaunch"));
    picBody->setGeometry(rect());
    // Without tracking, moves would arrive only while a button is held, and the marker would not
    // follow the pointer.
    picBody->setMouseTracking(true);
    picBody->installEventFilter(this);
    ShapeBorder = new Shape(picBody);
    ShapeBorder->setObjectName(QStringLiteral("ShapeBorder"));
    ShapeBorder->setFillStyle(Shape::Transparent);
    ShapeBorder->setGeometry(rect());
    ShapeBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblSpeedLaunch = new QLabel(QStringLiteral("Speed Launch"), picBody);
    lblSpeedLaunch->setObjectName(QStringLiteral("lblSpeedLaunch"));
    lblSpeedLaunch->setAlignment(Qt::AlignCenter);
    lblSpeedLaunch->setFrameShape(QFrame::Box);
    lblSpeedLaunch->setAutoFillBackground(true);
    lblSpeedLaunch->setMouseTracking(true);
    lblSpeedLaunch->setToolTip(QStringLiteral(
        "Invoke the workspace using the Global Hotkey and display this dialog using the "
        "question mark (?) key. Click a label or press a number to launch, click the title or "
        "press any other key to close."));
    Twips::setGeometry(lblSpeedLaunch, 120, 120, 2235, 225);
    lblSpeedLaunch->installEventFilter(this);
    for (int k = 0; k < 9; ++k) {
        picIcon[size_t(k)] = new Surface(picBody);
        picIcon[size_t(k)]->setObjectName(QStringLiteral("picIcon"));
        // Icons, marker and row labels let the mouse through, so the body gets the event with a Y
        // measured from its own top.
        picIcon[size_t(k)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        Twips::setGeometry(picIcon[size_t(k)], 120, rowTop(k), IconSize, IconSize);
        picIcon[size_t(k)]->hide();
    }
    shpSel = new Shape(picBody);
    shpSel->setObjectName(QStringLiteral("shpSel"));
    shpSel->setShapeKind(Shape::Square);
    shpSel->setAttribute(Qt::WA_TransparentForMouseEvents);
    Twips::setGeometry(shpSel, 400, 570, 60, 60);
    shpSel->hide();
    TimeUnload.setInterval(50);
    connect(&TimeUnload, &QTimer::timeout, this, &frmQuickLaunch::TimeUnload_Timer);
    TimeUnload.start();
}

// Font and palette are taken from the dialog at the time of the call, so they have to be set
// before the rows are printed.
void frmQuickLaunch::PrintQuickLaunchRow(float digit, int32_t left, int32_t top,
                                         const QString &text) {
    const auto print = [this](const QString &shown, double x, double y, bool bold) {
        auto *label = new QLabel(shown, picBody);
        label->setObjectName(bold ? QStringLiteral("lblDigit") : QStringLiteral("lblRow"));
        // Captions are free text; anything that looks like markup must appear literally.
        label->setTextFormat(Qt::PlainText);
        QFont face = font();
        face.setBold(bold);
        label->setFont(face);
        label->setPalette(palette());
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->adjustSize();
        Twips::move(label, x, y);
        // A child added to a window that is already visible stays hidden until it is shown.
        label->show();
        return label;
    };
    print(QString::number(int(digit)), left + 400, top + 20, true);
    QLabel *row = print(text, left + 650, top + 20, false);
    // A long caption ends at the window's border.
    row->setMaximumWidth(width() - row->x() - 2);
    row->setText(row->fontMetrics().elidedText(text, Qt::ElideRight, row->maximumWidth()));
    row->adjustSize();
}

// Any key closes the list; only 1 to 9 go on to the main window's own key handler.
void frmQuickLaunch::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    close();
    if (KeyCode >= '1' && KeyCode <= '9')
        main.Form_KeyDown(KeyCode, Shift);
}

// The slot is copied before close(), because closeEvent clears the rows. A row whose RowTop is 840
// takes Y from 840 to 1080; a click in the gap below it only closes the list.
void frmQuickLaunch::Form_MouseDown(float Y) {
    int16_t slot = -1;
    for (int d = 1; d <= 9 && slot == -1; ++d) {
        const QuickLaunchRow &row = QuickLaunchRows[size_t(d)];
        if (RowFilled[size_t(d)] && row.RowTop <= Y && Y <= row.RowTop + IconSize)
            slot = row.ShortcutIndex;
    }
    close();
    if (slot != -1)
        main.LinkAdaptableLaunch(slot);
}

// Between two rows nothing matches, and the marker stays at the last one. For the first icon, at
// 480, it moves to 576, which puts its 60 twips near the middle of the icon's 240.
void frmQuickLaunch::Form_MouseMove(float Y) {
    for (int k = 0; k < 9; ++k) {
        const double top = Twips::top(picIcon[size_t(k)]);
        if (top <= Y && Y <= top + Twips::height(picIcon[size_t(k)])) {
            if (Twips::top(shpSel) != top + 96)
                Twips::setTop(shpSel, top + 96);
            shpSel->show();
            return;
        }
    }
}

void frmQuickLaunch::lblSpeedLaunch_MouseMove() {
    shpSel->hide();
}

void frmQuickLaunch::lblSpeedLaunch_MouseUp() {
    close();
}

// The window may not be active yet on the first ticks, so losing activation counts only after it
// has been seen active once.
void frmQuickLaunch::TimeUnload_Timer() {
    if (QApplication::activeWindow() == this)
        wasActive = true;
    else if (wasActive)
        close();
}

void frmQuickLaunch::keyPressEvent(QKeyEvent *event) {
    Form_KeyDown(MainModule::VirtualKeyOf(event), MainModule::ShiftOf(event->modifiers()));
}

bool frmQuickLaunch::eventFilter(QObject *watched, QEvent *event) {
    // The cast holds for mouse events only, so `y` may be called only after the event type has
    // been checked.
    const auto y = [event] {
        return float(Twips::fromPixels(int(static_cast<QMouseEvent *>(event)->position().y())));
    };
    if (watched == picBody && event->type() == QEvent::MouseButtonPress) {
        Form_MouseDown(y());
        return true;
    }
    if (watched == picBody && event->type() == QEvent::MouseMove) {
        Form_MouseMove(y());
    } else if (watched == lblSpeedLaunch && event->type() == QEvent::MouseMove) {
        lblSpeedLaunch_MouseMove();
    } else if (watched == lblSpeedLaunch && event->type() == QEvent::MouseButtonRelease) {
        lblSpeedLaunch_MouseUp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmQuickLaunch::closeEvent(QCloseEvent *event) {
    TimeUnload.stop();
    // Indexes kept past this point could name slots that have changed by the next showing.
    QuickLaunchRows = {};
    RowFilled = {};
    QDialog::closeEvent(event);
}
