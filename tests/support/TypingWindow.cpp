/*
 * Keeps a text field in a second process, so that a test can type into a window that belongs to
 * another program. The child prints prefixed lines ("window:", "typed:", "selected:") and the
 * parent's event loop turns them into its fields, so these change only while that loop runs.
 * takeKeyboard() needs the window line first, then clicks and waits until the window is the active
 * one.
 */
#include "TypingWindow.h"
#include "Pointer.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int Deadline = 20000;

bool viewable(const QString &id) {
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).contains(QLatin1String("IsViewable"));
}

} // namespace

QString activeWindowId() {
    // The tool prints a decimal number, and the hexadecimal form lets it compare equal to what
    // run() prints: 4194311 becomes 0x400007.
    const QString id = xpointer::xdotool({QStringLiteral("getactivewindow")});
    return id.isEmpty() ? QString() : QStringLiteral("0x") + QString::number(id.toULong(), 16);
}

TypingWindow::TypingWindow() {
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] {
        // A line that has arrived only in part stays buffered until its end comes.
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).chopped(1);
            if (line.startsWith(QLatin1String("typed:")))
                typed = line.mid(6);
            else if (line.startsWith(QLatin1String("selected:")))
                selected = line.mid(9);
            else if (line.startsWith(QLatin1String("window:")))
                window = line.mid(7);
        }
    });
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("typingWindow")});
}

TypingWindow::~TypingWindow() {
    // Asking the window to close lets run() end by itself; the kill below is for a child that does
    // not.
    if (!window.isEmpty())
        QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-c", window});
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

bool TypingWindow::takeKeyboard() {
    if (!QTest::qWaitFor([this] { return !window.isEmpty() && viewable(window); }, Deadline))
        return false;
    const QRect frame = xpointer::frameOf(window.toULong(nullptr, 16));
    xpointer::pointerTo(frame.center());
    xpointer::xdotool({QStringLiteral("click"), QStringLiteral("1")});
    return QTest::qWaitFor([this] { return activeWindowId() == window; }, Deadline);
}

void TypingWindow::run() {
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("Typing window"));
    field.setGeometry(60, 640, 320, 40);
    QObject::connect(&field, &QLineEdit::textChanged, [](const QString &text) {
        printf("typed:%s\n", qPrintable(text));
        // Standard output into a pipe is buffered in blocks, so without the flush the parent would
        // not see the change in time.
        fflush(stdout);
    });
    QObject::connect(&field, &QLineEdit::selectionChanged, [&field] {
        printf("selected:%s\n", qPrintable(field.selectedText()));
        fflush(stdout);
    });
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field, Deadline));
    printf("window:0x%llx\n", static_cast<unsigned long long>(field.winId()));
    fflush(stdout);
    // Until the starter closes it.
    QTRY_VERIFY_WITH_TIMEOUT(!field.isVisible(), 600000);
}

Typist::Typist(const QString &text) {
    process.start(QStringLiteral("xdotool"), {"type", "--delay", "60", text});
}

Typist::~Typist() {
    // At 60 ms a key, 100 characters take about six seconds, well within this wait.
    process.waitForFinished(30000);
}
