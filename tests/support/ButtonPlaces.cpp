/*
 * Expresses places in a dialog as offsets from its bottom right corner and carries them from one
 * process to another as text. The measuring run starts its own executable again with a mark in the
 * environment; the child recognises itself by that mark and prints a line for a place, which the
 * parent parses into a map by name. The printed format and the parent's pattern have to change
 * together.
 */
#include "support/ButtonPlaces.h"

#include "support/XServer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>

#include <cstdio>

namespace buttonplaces {

namespace {
const char *const MeasureMark = "TAVENDREL_MEASURE_BUTTONS";
} // namespace

QPoint fromBottomRight(const QWidget *dialog, const QWidget *control, QPoint in) {
    // QRect's bottom right is the last pixel inside: in a 240 by 120 dialog it is (239, 119), so a
    // point at (200, 100) gives (39, 19).
    return dialog->rect().bottomRight() - control->mapTo(dialog, in);
}

QPoint centreFromBottomRight(const QWidget *dialog, const QWidget *control) {
    return fromBottomRight(dialog, control, control->rect().center());
}

QPoint textFromBottomRight(const QWidget *dialog, const QComboBox *box) {
    return fromBottomRight(dialog, box, QPoint(box->width() / 3, box->height() / 2));
}

QPoint standardButton(const QWidget *dialog, QDialogButtonBox::StandardButton which) {
    for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        if (const QPushButton *b = box->button(which))
            return centreFromBottomRight(dialog, b);
    return {};
}

void print(const char *name, QPoint offset) {
    std::printf("button:%s %d %d\n", name, offset.x(), offset.y());
    std::fflush(stdout);
}

Offsets measureOnDisplay(const XServer &x) {
    QProcess child;
    QProcessEnvironment env = x.environment();
    // The mark goes into the child's copy of the environment, so measuring() does not turn true in
    // this process.
    env.insert(QLatin1String(MeasureMark), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("buttonPlaces")});
    child.waitForFinished(60000);
    Offsets found;
    // Other test output fails the anchored pattern and is ignored. "button:ok -3 12" gives "ok" at
    // (-3, 12); a name with a space would not match.
    const QRegularExpression line(QStringLiteral("^button:(\\S+) (-?\\d+) (-?\\d+)$"));
    for (const QString &l :
         QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l.trimmed());
        if (m.hasMatch())
            found.insert(m.captured(1), QPoint(m.captured(2).toInt(), m.captured(3).toInt()));
    }
    return found;
}

bool measuring() {
    return qEnvironmentVariableIsSet(MeasureMark);
}

} // namespace buttonplaces
