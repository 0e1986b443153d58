#include "frmKestrune.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>
#include <cstdio>

namespace {

const QString ProgramName = QStringLiteral("Tavendrel");
const QByteArray WindowTitle = QByteArrayLiteral("Tavendrel");
// A program that keeps ending before its window shows will not come up by more starts.
constexpr int MaxWindowlessStarts = 12;
// How often the started program is looked at while it loads.
constexpr int FindInterval = 200;

int px(double twips) {
    return static_cast<int>(std::nearbyint(twips / 15.0));
}

// A label sized to its text whose centre stays where the window's design puts it.
void placeCentred(QLabel *label, double left, double top, double width) {
    label->adjustSize();
    label->move(px(left + width / 2) - label->width() / 2, px(top));
}

QFont verdana(bool bold) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

// Two arrows chasing each other round a circle: a restart.
QPixmap picture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour(0x2f, 0x6f, 0xb6);
    const QRectF ring =
        QRectF(0, 0, size, size).adjusted(size * 0.18, size * 0.18, -size * 0.18, -size * 0.18);
    p.setPen(QPen(colour, size * 0.11, Qt::SolidLine, Qt::FlatCap));
    for (const int start : {20, 200})
        p.drawArc(ring, start * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QPointF centre = ring.center();
    const double radius = ring.width() / 2;
    for (const int end : {150, 330}) {
        const double a = qDegreesToRadians(double(end));
        const QPointF tip = centre + QPointF(std::cos(a), -std::sin(a)) * radius;
        const QPointF along(-std::sin(a), -std::cos(a)); // the direction of travel
        const QPointF outward(std::cos(a), -std::sin(a));
        QPainterPath head;
        head.moveTo(tip + along * size * 0.14);
        head.lineTo(tip + outward * size * 0.13);
        head.lineTo(tip - outward * size * 0.13);
        head.closeSubpath();
        p.drawPath(head);
    }
    return pixmap;
}

} // namespace

frmKestrune::frmKestrune(int interval)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lblX(new QLabel(QStringLiteral("X"), this)), Image1(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("Restarting Tavendrel - Please Wait..."), this)) {
    setWindowTitle(QStringLiteral("Kestrune"));
    setWindowIcon(picture(48));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setFixedSize(px(4230), px(1455));

    lblX->setFont(verdana(true));
    lblX->setToolTip(QStringLiteral("Abort"));
    lblX->setAlignment(Qt::AlignCenter);
    placeCentred(lblX, 4005, 70, 135);
    lblX->installEventFilter(this);

    Image1->setPixmap(picture(px(720)));
    Image1->setGeometry(px(1765), px(240), px(720), px(720));

    Label1->setFont(verdana(false));
    Label1->setAlignment(Qt::AlignCenter);
    placeCentred(Label1, 510, 1080, 3105);

    // A coarse timer may fire up to a twentieth early: the wait before a start is a promise to
    // the program that is ending, so it is never cut short.
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(interval);
    connect(&Timer1, &QTimer::timeout, this, &frmKestrune::Timer1_Timer);
    Timer1.start();
    TimerFind.setInterval(FindInterval);
    connect(&TimerFind, &QTimer::timeout, this, &frmKestrune::TimerFind_Timer);
}

void frmKestrune::Form_Load() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.center() - rect().center());
    windows.keepOffTaskbar(static_cast<xcb_window_t>(winId()));
    show();
}

void frmKestrune::lblX_Click() {
    Unload(0);
}

void frmKestrune::Timer1_Timer() {
    if (TimerFind.isActive())
        TimerFind_Timer(); // settles whether the last start still runs
    // A start that is still loading is left to finish: a second copy would only end again.
    if (TimerFind.isActive() || !Timer1.isActive())
        return;
    StartTavendrel();
}

void frmKestrune::StartTavendrel() {
    const QString folder = Launcher::ownFolder();
    const QString path = folder.isEmpty() ? ProgramName : folder + QLatin1Char('/') + ProgramName;
    if (folder.isEmpty() || !QFileInfo::exists(path)) {
        GiveUp(QStringLiteral("Can't find: ") + path +
               QStringLiteral(". Please reinstall the program."));
        return;
    }
    const QString error = launcher.start(path);
    if (!error.isEmpty()) {
        GiveUp(QStringLiteral("Can't start: ") + path + QStringLiteral(" (") + error +
               QStringLiteral(")."));
        return;
    }
    TimerFind.start();
}

void frmKestrune::TimerFind_Timer() {
    const pid_t pid = launcher.running();
    if (pid == 0) {
        TimerFind.stop();
        if (++WindowlessStarts >= MaxWindowlessStarts)
            GiveUp(QStringLiteral("Tavendrel was started %1 times and each time ended without "
                                  "opening its window. Please start it yourself.")
                       .arg(MaxWindowlessStarts));
        return;
    }
    if (windows.exists(WindowTitle, pid))
        Unload(0);
}

// The notice gives way to a message, and Kestrune ends once it is answered. The message goes to
// the standard error channel as well, for whoever started Kestrune from a terminal.
void frmKestrune::GiveUp(const QString &message) {
    Timer1.stop();
    TimerFind.stop();
    hide();
    std::fprintf(stderr, "Kestrune: %s\n", qPrintable(message));
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kestrune"), message,
                                QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, qApp, [] { QCoreApplication::exit(1); });
    box->show();
}

void frmKestrune::Unload(int exitCode) {
    Timer1.stop();
    TimerFind.stop();
    hide();
    QCoreApplication::exit(exitCode);
}

bool frmKestrune::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lblX && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && lblX->rect().contains(mouse->position().toPoint()))
            lblX_Click();
    }
    return QWidget::eventFilter(watched, event);
}

// The window's single fixed border.
void frmKestrune::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Closed from outside (the window manager's close key): the same as "X".
void frmKestrune::closeEvent(QCloseEvent *event) {
    event->accept();
    Unload(0);
}
