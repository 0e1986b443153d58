/*
 * Runs the X command-line tools xwininfo, xprop, xdotool and wmctrl on a test display and parses
 * their printed text into window ids, rectangles and pictures. The free functions keep no state:
 * each query reflects the display at that moment, and waits repeat a query until it holds. Window
 * lookups go through infoOf, and the clicking helpers depend on the places it reports.
 * TypingProgram and runTypingWindow are the two ends of one pipe: a second process of the same
 * executable prints its window id and text, and the first reads them when asked.
 */
#include "Desktop.h"
#include "Pointer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

namespace desktop {

// The id is filled in whatever the tool answered, so only `viewable` tells that the window is
// really there to be seen.
WindowInfo infoOf(const XServer &x, const QString &id) {
    const QString out = x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    WindowInfo w;
    w.id = id;
    w.rect = xpointer::placeIn(out);
    w.viewable = out.contains(QLatin1String("IsViewable"));
    // A window with override redirect set is left alone by the window manager: no frame, no
    // placing, no stacking.
    w.parked = out.contains(QLatin1String("Override Redirect State: yes"));
    return w;
}

WindowInfo workspace(const XServer &x) {
    // The program's viewable windows named "Tavendrel" are the workspace and its tray icon.
    for (const QString &id : x.windowsNamed(QStringLiteral("Tavendrel"))) {
        const WindowInfo w = infoOf(x, id);
        // The width tells the workspace from the icon: a 24 pixel wide icon is passed over, as is
        // anything up to 100.
        if (w.viewable && w.rect.width() > 100)
            return w;
    }
    return {};
}

WindowInfo trayIcon(const XServer &x) {
    // The icon lives inside the tray host's window, deeper than a name search looks.
    const QString tree =
        x.run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    // The groups are the id, the width and the height; the part in brackets between them is the
    // window's class. A line `0x1e00007 "Tavendrel": ("a" "b")  22x22+0+0` gives 0x1e00007, 22 and
    // 22.
    const QRegularExpression line(
        QStringLiteral(R"((0x[0-9a-f]+) "Tavendrel": \(.*\)\s+(\d+)x(\d+))"));
    for (auto it = line.globalMatch(tree); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A taller window of the same title is not the icon. Dropping it here saves a run of
        // xwininfo for it.
        if (m.captured(3).toInt() > 64)
            continue;
        const WindowInfo w = infoOf(x, m.captured(1));
        if (w.viewable)
            return w;
    }
    return {};
}

QString parentOf(const XServer &x, const QString &id) {
    const QString out =
        x.run(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), id});
    // xwininfo writes "(the root window" straight after the id when the parent is the root, and
    // only then is the second group filled. The id returned otherwise is hexadecimal, so it does
    // not compare equal as text with the decimal ids of xdotool.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(Parent window id: (0x[0-9a-f]+)( \(the root)?)"))
            .match(out);
    if (!m.hasMatch())
        return {};
    return m.captured(2).isEmpty() ? m.captured(1) : QStringLiteral("root");
}

QString describe(const WindowInfo &w) {
    if (w.id.isEmpty())
        return QStringLiteral("no workspace window shown");
    return QStringLiteral("the workspace at %1, %2, %3 x %4%5")
        .arg(w.rect.x())
        .arg(w.rect.y())
        .arg(w.rect.width())
        .arg(w.rect.height())
        .arg(w.parked ? QStringLiteral(", parked") : QString());
}

// Trimmed because xdotool ends its answer with a newline, and callers compare the id as text with
// ==.
QString activeWindow(const XServer &x) {
    return x.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
}

void xdotool(const XServer &x, const QStringList &args) {
    x.run(QStringLiteral("xdotool"), args);
}

void pointerTo(const XServer &x, QPoint p) {
    xdotool(x, {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

QStringList shownOnTheScreen(const XServer &x, const QStringList &before) {
    // Depth 1 stops the search at the root's own children, so windows nested inside frames are not
    // listed.
    QStringList shown = x.run(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--maxdepth"), QStringLiteral("1"), QString()})
                            .split(QLatin1Char('\n'));
    // The newline at the end of the output leaves an empty last part. With "12\n15\n" and `before`
    // holding 12, the split gives 12, 15 and an empty text, and only 15 stays.
    shown.removeIf([&](const QString &w) { return w.isEmpty() || before.contains(w); });
    return shown;
}

bool closeWorkspace(const XServer &x, RunningProgram &program) {
    // Each round looks the windows up again and asks each one to close, so a window that came up
    // since the last round is asked too. The 200 ms wait for the end also spaces the rounds.
    return e2e::waitUntil([&] {
        for (const QString &id : x.windowsNamed(QStringLiteral("Tavendrel")))
            x.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id});
        return program.ended(std::chrono::milliseconds(200));
    });
}

QImage screenImage(const XServer &x) {
    // The process id and the time in the name keep test processes running side by side from
    // sharing a file.
    const QString shot = QDir::temp().filePath(QStringLiteral("tavendrel-pixels-%1-%2.png")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(QDateTime::currentMSecsSinceEpoch()));
    QImage image;
    if (x.saveScreenPicture(shot))
        image.load(shot);
    // Removed whether or not the picture was taken or could be read, so that no try leaves a file
    // behind.
    QFile::remove(shot);
    // One pixel format without alpha, whatever the file held, so that colours compare alike.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// Cuts the window's rectangle out of a picture of the whole screen, so anything lying over the
// window is in the result too. The place is read before the picture: a window that moves in
// between is cut out at its old place.
QImage windowImage(const XServer &x, const QString &id) {
    const QRect place = infoOf(x, id).rect;
    const QImage screen = screenImage(x);
    return place.isEmpty() || screen.isNull() ? QImage() : screen.copy(place);
}

// Tries each point of the area as the top left corner of an 8 by 8 block, row by row, and takes
// the first block that has the exact colour throughout. Only that corner has to be in the area;
// the block may reach up to 7 pixels past its right or bottom edge.
QPoint colourBlock(const QImage &screen, const QRect &area, const QColor &colour) {
    // Keeps corners far enough from the right and bottom edges that x + 7 and y + 7 are still
    // pixels of the image.
    const QRect inside = area.intersected(screen.rect().adjusted(0, 0, -8, -8));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The first pixel of another colour ends both inner loops, which keeps a scan of a
            // large area affordable.
            bool whole = true;
            for (int dy = 0; dy < 8 && whole; ++dy)
                for (int dx = 0; dx < 8 && whole; ++dx)
                    whole = screen.pixelColor(x + dx, y + dy) == colour;
            // A corner at 40, 12 answers 44, 16. A found point is at least 4, 4, so it cannot be
            // mistaken for the null point.
            if (whole)
                return QPoint(x + 4, y + 4);
        }
    return {};
}

QString messageBox(const XServer &x) {
    for (const QString &id : x.windowsNamed(QStringLiteral("Tavendrel"))) {
        const WindowInfo w = infoOf(x, id);
        // Width is the only thing that sets the box apart here, so the workspace has to be at
        // least 600 pixels wide when this is asked.
        if (w.viewable && w.rect.width() < 600)
            return id;
    }
    return {};
}

void movedWhileAMenuHolds(const XServer &x, QPoint at, QPoint to) {
    // Taken before the click: the menu is recognised as the window that was not there before.
    const QStringList before = shownOnTheScreen(x);
    xdotool(x, {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("3")});
    QStringList menus;
    // The condition also stores the new windows, because the wait after Esc needs the id of the
    // menu it looks for.
    E2E_WAIT_FOR(!(menus = shownOnTheScreen(x, before)).isEmpty(), "a menu opens",
                 QStringLiteral("no new window on the screen"));
    pointerTo(x, to);
    xdotool(x, {QStringLiteral("key"), QStringLiteral("Escape")});
    E2E_WAIT_FOR(!shownOnTheScreen(x).contains(menus.first()), "Esc closes the menu",
                 QStringLiteral("the menu ") + menus.first() + QStringLiteral(" still shown"));
}

bool menuTakesKey(const XServer &x, const RunningProgram &program, const QString &key) {
    // A key sent to a menu that has just appeared can come before the menu holds the keyboard
    // on a loaded machine, and is then lost: it is sent again when the menu is still open long
    // after. Not sooner: the command a taken key starts can keep the menu up for a while on a
    // loaded machine, and the repeat would start it a second time.
    if (program.openMenus().isEmpty())
        return false;
    return e2e::waitUntil([&] {
        const QStringList menus = program.openMenus();
        if (menus.isEmpty())
            return true;
        // With a window named, the key goes to that window and not to whichever has the keyboard
        // focus.
        xdotool(x, {QStringLiteral("key"), QStringLiteral("--window"), menus.last(), key});
        // One try lasts up to 20 s. When the menu is still open then, the false answer makes the
        // outer wait go round and send the key again, as long as its own time allows.
        return e2e::waitUntil([&] { return program.openMenus().isEmpty(); },
                              std::chrono::seconds(20));
    });
}

void clickAt(const XServer &x, QPoint p, int button) {
    xdotool(x, {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                QStringLiteral("click"), QString::number(button)});
}

bool chooseFromWorkspaceMenu(const XServer &x, const RunningProgram &program, QPoint at,
                             const QString &key) {
    // A menu that opened late, after a try gave up on it, stands under the pointer: another
    // right click there would land on one of its items.
    if (program.openMenus().isEmpty()) {
        xdotool(x, {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("3")});
        // The key may only follow once the menu is seen open, as menuTakesKey refuses when there
        // is none.
        if (!e2e::waitUntil([&] { return !program.openMenus().isEmpty(); }))
            return false;
    }
    return menuTakesKey(x, program, key);
}

// The width type makes 120 a count of pixels. The display's environment makes the panel connect to
// the test's X server.
TrayHost::TrayHost(const XServer &x)
    : tray({QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
            QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
            QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
            QStringLiteral("24")},
           x.environment()) {}

bool TrayHost::started() {
    return tray.shown();
}

QString TrayHost::panel() const {
    return tray.panel();
}

// Keeps a reference to the display for later calls, so the XServer has to outlive this object.
OtherWindow::OtherWindow(const XServer &x) : display(x) {
    process.setProcessEnvironment(x.environment());
    process.start(QStringLiteral("xmessage"),
                  {QStringLiteral("-geometry"), QStringLiteral("+800+560"),
                   QStringLiteral("another program")});
    // A started process has not necessarily mapped its window yet, hence the second wait for the
    // window itself.
    shownAtAll = process.waitForStarted() && e2e::waitUntil([&] {
                     return !display.windowsNamed(QStringLiteral("xmessage")).isEmpty();
                 });
    activate();
}

OtherWindow::~OtherWindow() {
    // Killed without asking, then waited for, so that the QProcess is not destroyed while its
    // program still runs.
    process.kill();
    process.waitForFinished(30000);
}

void OtherWindow::activate() {
    const QStringList ids = display.windowsNamed(QStringLiteral("xmessage"));
    // `--sync` holds xdotool until the window is active. With no window found, only the pointer is
    // moved.
    if (!ids.isEmpty())
        display.run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), ids.last()});
    display.run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("720")});
}

namespace {

const char *const TypingWindowMark = "TAVENDREL_TYPING_WINDOW";

// A window's property of one 32-bit value as xprop prints it ("NAME(TYPE) = 123" or
// "... window id # 0x12"), else an empty text.
QString propertyValue(const XServer &x, const QString &window, const QString &property) {
    const QString out = x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, property});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(?:= |# )(0x[0-9a-fA-F]+|\\d+)\\s*$"))
            .match(out.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// Returns without waiting for the window; takeKeyboard() does that. The mark in the environment
// lets the test function in the new process know it should show the field.
TypingProgram::TypingProgram(const XServer &display) : x(display) {
    QProcessEnvironment env = x.environment();
    env.insert(QLatin1String(TypingWindowMark), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    // Warnings on standard error stay out of the report lines that readReports() parses.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("typingWindow")});
}

// Closing the window ends the wait in runTypingWindow(), and with it the process. If no id was
// ever read, no request is sent, and a process still running after 10 s is killed.
TypingProgram::~TypingProgram() {
    if (!windowId.isEmpty())
        x.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), windowId});
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

void TypingProgram::readReports() {
    // Takes in what the pipe holds without blocking, which also works when no event loop runs.
    process.waitForReadyRead(0);
    // Only whole lines are read; a half-written one stays buffered for the next call. Later
    // reports replace earlier ones, so "typed:ta" and then "typed:tav" leave "tav".
    while (process.canReadLine()) {
        // Cuts off just the newline, since trimming would lose spaces typed at the end of the
        // field.
        const QString line = QString::fromUtf8(process.readLine()).chopped(1);
        if (line.startsWith(QLatin1String("typed:")))
            text = line.mid(6);
        else if (line.startsWith(QLatin1String("window:")))
            windowId = line.mid(7);
    }
}

QString TypingProgram::window() {
    readReports();
    return windowId;
}

QString TypingProgram::typed() {
    readReports();
    return text;
}

bool TypingProgram::takeKeyboard() {
    // window() comes first because it refreshes windowId, which infoOf then uses.
    if (!e2e::waitUntil([&] { return !window().isEmpty() && infoOf(x, windowId).viewable; }))
        return false;
    // Read from the server, since the window manager may have placed the window elsewhere than it
    // asked. The field is the whole window, so its centre is a point in the field.
    const QPoint field = infoOf(x, windowId).rect.center();
    xdotool(x, {QStringLiteral("mousemove"), QString::number(field.x()), QString::number(field.y()),
                QStringLiteral("click"), QStringLiteral("1")});
    return e2e::waitUntil([&] { return activeWindow(x) == windowId; });
}

quint32 TypingProgram::userTime() {
    const QString own = window();
    if (own.isEmpty())
        return 0;
    // The toolkit keeps the time on a window of its own where the window manager reads it there.
    const QString timeWindow = propertyValue(x, own, QStringLiteral("_NET_WM_USER_TIME_WINDOW"));
    // The window id from the first query is hexadecimal and is only passed on as text. The time is
    // printed in decimal, as toUInt() needs; a missing property gives an empty text and so 0.
    const QString time = propertyValue(x, timeWindow.isEmpty() ? own : timeWindow,
                                       QStringLiteral("_NET_WM_USER_TIME"));
    return time.toUInt();
}

// A failed check returns from this function only, so the caller has to look whether the test has
// failed before going on. `started` belongs to the caller and is filled step by step, so processes
// already begun are ended with it even after a failure.
void startFromTheField(const XServer &x, const ProgramHome &home, StartedFromTheField &started,
                       const QString &errorFile) {
    started.other = std::make_unique<TypingProgram>(x);
    QVERIFY2(started.other->takeKeyboard(), "the other program never took the keyboard");
    xdotool(x, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                QStringLiteral("tavendrel")});
    started.typed = QStringLiteral("tavendrel");
    started.program = std::make_unique<RunningProgram>(
        home, QStringList{}, QMap<QString, QString>{{"ASAN_OPTIONS", "detect_leaks=0"}}, errorFile);
    QVERIFY(started.program->started());
    E2E_WAIT_FOR(!workspace(x).id.isEmpty() && activeWindow(x) == workspace(x).id,
                 "the workspace shows in front",
                 describe(workspace(x)) + QStringLiteral(", the active window ") + activeWindow(x));
    // Looked up again now that the workspace is up. The point must not be covered by the
    // workspace, or the click would go there and the wait below would fail.
    started.field = infoOf(x, started.other->window()).rect.center();
    xdotool(x, {QStringLiteral("mousemove"), QString::number(started.field.x()),
                QString::number(started.field.y()), QStringLiteral("click"), QStringLiteral("1")});
    E2E_WAIT_FOR(activeWindow(x) == started.other->window(), "the other program is active again",
                 QStringLiteral("the active window ") + activeWindow(x));
}

bool startedAsTypingWindow() {
    return qEnvironmentVariableIsSet(TypingWindowMark);
}

void runTypingWindow() {
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("Typing window"));
    field.setGeometry(60, 700, 320, 40);
    QObject::connect(&field, &QLineEdit::textChanged, [](const QString &now) {
        std::printf("typed:%s\n", qPrintable(now));
        // Standard output into a pipe is buffered in blocks; unflushed, the report would not reach
        // the reader in time.
        std::fflush(stdout);
    });
    field.show();
    if (!QTest::qWaitForWindowExposed(&field, 60000))
        return;
    // Printed only after the window was exposed, and in decimal, so that it equals the id xdotool
    // gives for the active window.
    std::printf("window:%llu\n", static_cast<unsigned long long>(field.winId()));
    std::fflush(stdout);
    // Until the starter closes it.
    (void)QTest::qWaitFor([&] { return !field.isVisible(); }, 3600000);
}

} // namespace desktop
