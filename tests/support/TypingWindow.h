#pragma once
// Another program's window with a one-line text field, the kind of window a person types into
// (a terminal): the test executable itself, started again to run its `typingWindow` function,
// which calls TypingWindow::run(). It reports every change of its text, and of the part of it
// selected, on its standard output.
#include <QProcess>
#include <QString>

class TypingWindow {
public:
    TypingWindow();
    ~TypingWindow();
    TypingWindow(const TypingWindow &) = delete;
    TypingWindow &operator=(const TypingWindow &) = delete;

    // Shown, and given the keyboard by a click into its text field.
    bool takeKeyboard();
    // Its text now, the part of it selected, and its X window (hexadecimal, as xdotool and
    // wmctrl name it).
    QString typed;
    QString selected;
    QString window;
    // The child's part: shows the field at its place until the starter closes it.
    static void run();

private:
    QProcess process;
};

// The X window the window manager names active (hexadecimal), empty when none.
QString activeWindowId();
// Types the text as a person does, key after key, while the event loop runs on.
class Typist {
public:
    explicit Typist(const QString &text);
    ~Typist();
    bool done() const { return process.state() == QProcess::NotRunning; }

private:
    QProcess process;
};
