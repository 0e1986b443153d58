// A stand-in for Tavendrel in Kestrune's tests. Each start appends a line to the file named by
// KESTRUNE_STANDIN_LOG: "start", its process and parent ids, its executable (/proc/self/exe),
// the monotonic clock in ms, then its arguments from argv[0]. KESTRUNE_STANDIN_WINDOW says
// what it does then: "none" ends at once; "never" runs without a window until it is ended; a
// number N shows a window titled "Tavendrel" after N ms (at once when empty), just after it
// appends "window", its id and 1 when its parent is still the process that started it, else 0.
// When KESTRUNE_STANDIN_EARLY is set, it shows at once besides a window with that title (none
// when it is empty, like a splash screen).
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <unistd.h>

namespace {

void record(const QByteArrayList &fields) {
    QFile log(QFile::decodeName(qgetenv("KESTRUNE_STANDIN_LOG")));
    if (!log.fileName().isEmpty() && log.open(QIODevice::Append))
        log.write(fields.join('\t') + '\n');
}

qint64 monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QWidget *window(const QString &title) {
    auto *w = new QWidget;
    w->setWindowTitle(title);
    w->resize(240, 120);
    return w;
}

} // namespace

int main(int argc, char *argv[]) {
    const QByteArray pid = QByteArray::number(getpid());
    const pid_t parent = getppid();
    QByteArrayList start{"start", pid, QByteArray::number(parent),
                         QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))),
                         QByteArray::number(monotonicMs())};
    for (int i = 0; i < argc; ++i)
        start << argv[i];
    record(start);

    const QByteArray mode = qgetenv("KESTRUNE_STANDIN_WINDOW");
    if (mode == "none")
        return 0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (qEnvironmentVariableIsSet("KESTRUNE_STANDIN_EARLY"))
        window(qEnvironmentVariable("KESTRUNE_STANDIN_EARLY"))->show();
    if (mode != "never") {
        // Recorded first: once the window exists, Kestrune may end before the line is written.
        QTimer::singleShot(mode.toInt(), [&] {
            record({"window", pid, getppid() == parent ? "1" : "0"});
            window(QStringLiteral("Tavendrel"))->show();
        });
    }
    return QApplication::exec();
}
