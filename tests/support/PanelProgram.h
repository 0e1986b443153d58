#pragma once
// The panel program of the tests (trayer): a dock at a screen edge, which may hold the tray.
// Now and then it makes its window and never maps it, on a loaded machine as on a quiet one; it
// is then started again, so that the panel shows as a desktop's does.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

class PanelProgram {
public:
    explicit PanelProgram(
        const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    ~PanelProgram();
    PanelProgram(const PanelProgram &) = delete;
    PanelProgram &operator=(const PanelProgram &) = delete;

    bool started();
    // Its panel window, shown; started again while it does not show. False when it never does.
    bool shown();
    // Its panel window, once it shows it (else an empty id).
    QString panel() const;

private:
    void start();
    void stop();
    QString tool(const QString &program, const QStringList &arguments) const;

    QStringList arguments;
    QProcessEnvironment environment;
    QProcess process;
};
