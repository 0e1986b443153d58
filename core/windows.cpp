// Window style bits, centring, and the colour, open-file and folder dialogs with the fixed
// settings the program always shows them with (frmMain::ShowBrowseForFolder holds the
// workspace's collapse around the folder dialog).
#include "core/DialogPlace.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"

#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMetaObject>
#include <QRegularExpression>

namespace {

int32_t styleOf(const QWidget *w) {
    return w->windowFlags().testFlag(Qt::FramelessWindowHint) ? 0 : MainModule::WS_CAPTION;
}

// A filter of the Windows dialogs (description and patterns, separated by NUL or "|") as the
// toolkit's dialog takes it: the patterns once, after the description, and "*.*", every file
// on Windows, as "*", since a name here need not hold a dot.
QString qtFilter(const QString &filter) {
    static const QRegularExpression separators(QStringLiteral("[\\x{0}|]"));
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
    const QStringList parts = filter.split(separators);
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        description.remove(shownPatterns);
        QStringList patterns = QString(parts[i + 1])
                                   .replace(QLatin1Char(';'), QLatin1Char(' '))
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        patterns.replaceInStrings(QRegularExpression(QStringLiteral("^\\*\\.\\*$")),
                                  QStringLiteral("*"));
        lines.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                     QLatin1Char(')'));
    }
    return lines.join(QStringLiteral(";;"));
}

constexpr QRgb Filler = 0xA0A0A0A0;

// Whether the dialog's colour came from one of its custom cells that still holds the filler.
// The dialog hands back no alpha, so the filler grey is told from the same grey chosen
// elsewhere by the pointer or the keys that picked it in the custom cells.
class UntouchedCellWatch : public QObject {
public:
    explicit UntouchedCellWatch(QColorDialog &dialog) {
        if (QWidget *cells = customCells(dialog))
            cells->installEventFilter(this);
        connect(&dialog, &QColorDialog::currentColorChanged, this, [this] {
            if (!picking)
                fromCell = false;
        });
    }
    bool picked(const QColor &chosen) const {
        return fromCell && chosen.rgb() == qRgb(160, 160, 160);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyPress) {
            picking = true;
            fromCell = true;
            QMetaObject::invokeMethod(
                this, [this] { picking = false; }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // The custom cells are the smaller of the dialog's two wells of colours (two rows against
    // six of basic colours).
    static QWidget *customCells(QColorDialog &dialog) {
        QWidget *smallest = nullptr;
        for (QWidget *w : dialog.findChildren<QWidget *>())
            if (QByteArrayView(w->metaObject()->className()) == "QWellArray" &&
                (!smallest || w->sizeHint().height() < smallest->sizeHint().height()))
                smallest = w;
        return smallest;
    }
    bool picking = false;
    bool fromCell = false;
};

// The toolkit's file dialog as the program shows it; empty when the person cancelled.
QString chosenFile(QWidget *owner, const QString &title, QFileDialog::FileMode mode,
                   QFileDialog::Options options, const QString &folder = QString(),
                   const QString &filter = QString()) {
    QFileDialog dialog(owner, title, folder, filter);
    Windowing::setKind(&dialog, Windowing::WindowKind::Dialog);
    DialogPlace::keepOnWorkspaceScreen(&dialog);
    dialog.setFileMode(mode);
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString nextAnswer(QList<QString> &answers, const QString &title) {
    state().seams.dialogTitles.append(title);
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

} // namespace

namespace MainModule {

bool SetWindowStyleBits(int32_t bits, bool set, QWidget *window) {
    if (!window)
        return false;
    const int32_t style = styleOf(window);
    const int32_t wanted = set ? (style | bits) : (style & ~bits);
    // Only the caption bits mean something to a window here.
    Windowing::setWindowFlag(window, Qt::FramelessWindowHint, (wanted & WS_CAPTION) == 0);
    RefreshWindowFrame(window);
    return styleOf(window) == (wanted & WS_CAPTION);
}

void RefreshWindowFrame(QWidget *window) {
    if (window)
        window->update();
}

void SetDropShadow(QWidget *window, bool suppress) {
    if (!window)
        return;
    const bool shadow = !suppress && state().OsVersionInfo.dwMajorVersion >= 6;
    Windowing::setWindowFlag(window, Qt::NoDropShadowWindowHint, !shadow);
}

void CenterOnMainMonitor(QWidget *form) {
    const QRect monitor = workspaceLink().monitor();
    if (!form || monitor.isNull())
        return; // without a workspace window the form stays where it is
    const double left = monitor.x() + monitor.width() / 2.0 - Twips::width(form) / 2.0;
    const double top = monitor.y() + monitor.height() / 2.0 - Twips::height(form) / 2.0;
    Twips::move(form, left, top);
    DialogPlace::placedByOpener(form);
}

ChooseColorRecord ShowColorDialog(QWidget *owner, int32_t initialColor) {
    ChooseColorRecord chosen;
    chosen.lStructSize = 36;
    chosen.hwndOwner = owner;
    chosen.Flags = 7;
    TestSeams &seams = state().seams;
    if (seams.active) {
        const std::optional<int32_t> answer =
            seams.colorAnswers.isEmpty() ? std::nullopt : seams.colorAnswers.takeFirst();
        if (!answer || *answer == static_cast<int32_t>(Filler))
            return {};
        chosen.rgbResult = *answer;
        return chosen;
    }
    QColorDialog dialog(toQColor(initialColor), owner);
    Windowing::setKind(&dialog, Windowing::WindowKind::Dialog);
    DialogPlace::keepOnWorkspaceScreen(&dialog);
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgba(Filler));
    const UntouchedCellWatch untouched(dialog);
    if (dialog.exec() != QDialog::Accepted || untouched.picked(dialog.selectedColor()))
        return {};
    chosen.rgbResult = fromQColor(dialog.selectedColor());
    return chosen;
}

} // namespace MainModule

namespace CommonDialog {

QString ShowOpenDialog(QWidget *owner, const QString &title, const QString &filter,
                       const QString &initialFolder) {
    QString chosen;
    if (state().seams.active)
        chosen = nextAnswer(state().seams.openFileAnswers, title);
    else
        chosen = chosenFile(owner, title, QFileDialog::ExistingFile,
                            QFileDialog::DontResolveSymlinks, initialFolder, qtFilter(filter));
    MainModule::FlushMouseMessages();
    return chosen;
}

QString ShowFolderDialog(QWidget *owner, const QString &title) {
    QString chosen;
    if (state().seams.active)
        chosen = nextAnswer(state().seams.folderAnswers, title);
    else
        chosen = chosenFile(owner, title, QFileDialog::Directory, QFileDialog::ShowDirsOnly);
    MainModule::FlushMouseMessages();
    return chosen;
}

} // namespace CommonDialog
