// Note containers made from text: dropped or pasted text, and a text file.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

#include <QFile>
#include <QStringList>

namespace {

constexpr int NoteFileLines = 200;

} // namespace

void frmMain::PasteTextFromClipboard(const QString &Text, const QString &title) {
    const int16_t before = state().ContainerCount;
    NewNote(Text, title, false);
    if (state().ContainerCount != before) // a refused note leaves the newest slot alone
        AlignToGrid(Container(static_cast<int16_t>(state().ContainerCount - 1)));
}

void frmMain::NewNoteFromTextFile(const QString &path) {
    // The note takes the first lines of the file as they read; reading other encodings and
    // reporting a file that cannot be read come with the notes' own work.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList lines;
    while (lines.size() < NoteFileLines && !file.atEnd())
        lines.append(QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')));
    NewNote(lines.join(QStringLiteral("\r\n")), MainModule::FileNameOfPath(path), false);
}
