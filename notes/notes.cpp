// Notes: a container's note, displayed and hidden by its "N" button, its red mark, and the
// note containers made from the menu, from text and from text files.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "persistence/format/TaggedLines.h"
#include "platform/folders.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int MaxNoteLines = 200;
constexpr qint64 MaxNoteBytes = 1 << 20;

// At most the first megabyte of the file; nullopt when it cannot be read. A file cut there
// loses its last, partial line, so that no character is cut in two.
std::optional<QByteArray> readNoteBytes(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.read(MaxNoteBytes + 1);
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    if (bytes.size() > MaxNoteBytes) {
        bytes.truncate(MaxNoteBytes);
        const qsizetype lastBreak = bytes.lastIndexOf('\n');
        if (lastBreak >= 0)
            bytes.truncate(lastBreak + 1);
    }
    return bytes;
}

// The first lines of the file, each ended with CR LF.
QString noteText(const QByteArray &bytes) {
    QString text;
    const QStringList lines = TaggedLines::decodeLines(bytes);
    for (qsizetype i = 0; i < lines.size() && i < MaxNoteLines; ++i)
        text += lines[i] + QStringLiteral("\r\n");
    return text;
}

} // namespace

void frmMain::lblPinNote_Click(int16_t Index) {
    if (TagViewShown())
        return;
    QLabel *pin = lblPinNote(Index);
    QPlainTextEdit *note = ContainerNote(Index);
    clsContainer *obj = ContainerObj(Index);
    if (!pin || !note || !obj)
        return;
    UserControl1 *feedView = obj->RSS ? LstRSS(obj->RSSListIndex) : nullptr;
    if (FontBold(pin)) {
        note->hide();
        SelectLabel(false, pin);
        obj->Detached_Note_Visible = false;
        pin->setToolTip(QStringLiteral("Show Note"));
        if (feedView)
            feedView->show();
    } else {
        if (lblFoldUnfold(Index)->text() == QLatin1String("+"))
            FoldUnfoldContainer(Index, true); // the note needs the body open
        state().ContainerFocused = true;
        note->show();
        note->raise();
        Windowing::giveKeys(note);
        SelectLabel(true, pin);
        pin->setToolTip(QStringLiteral("Hide Note"));
        if (feedView)
            feedView->hide();
    }
    UpdateNoteIndicator(Index);
}

void frmMain::UpdateNoteIndicator(int16_t Index) {
    Shape *mark = shapeNoteIndicator(Index);
    if (!mark)
        return;
    mark->hide();
    if (!MainModule::TrimWhitespace(ContainerNote(Index)->toPlainText()).isEmpty() &&
        !FontBold(lblPinNote(Index)))
        mark->show();
}

void frmMain::NewNote(const QString &Text, const QString &title, bool CalledFromDetached) {
    if (!NewGroup(false))
        return;
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    InitNewContainer(n);
    QString icon = state().AppPath + Folders::Separator + QStringLiteral("note.ico");
    AddDefaultShrinkIcon(icon);
    SetObjectRelativeSize(n);
    DoRoundGradResizeSym(n, true);
    lblPinNote_Click(n);
    ContainerNote(n)->setPlainText(Text);
    ContainerLabel(n)->setText(title);
    if (!CalledFromDetached)
        DetachNewNote(n);
}

void frmMain::NewNoteFromTextFile(const QString &file) {
    // The file is read before anything is made: one that cannot be read leaves no empty note.
    const std::optional<QByteArray> bytes = readNoteBytes(file);
    if (!bytes) {
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Cannot read: ") +
                                                QDir::toNativeSeparators(file),
                                            48, QStringLiteral("Error"));
        return;
    }
    if (!NewGroup(false))
        return;
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    InitNewContainer(n);
    QString icon = file;
    AddDefaultShrinkIcon(icon);
    QPlainTextEdit *note = ContainerNote(n);
    note->setPlainText(noteText(*bytes));
    ContainerLabel(n)->setText(MainModule::FileNameOfPath(file));
    // Displayed as the toggle would, without taking the keyboard focus.
    note->show();
    note->raise();
    SelectLabel(true, lblPinNote(n));
    lblPinNote(n)->setToolTip(QStringLiteral("Hide Note"));
    SetObjectRelativeSize(n);
    DoRoundGradResizeSym(n, true);
    DetachNewNote(n);
}

void frmMain::PasteTextFromClipboard(const QString &text, const QString &title) {
    const int16_t before = state().ContainerCount;
    NewNote(text, title, false);
    if (state().ContainerCount != before)
        AlignToGrid(Container(static_cast<int16_t>(state().ContainerCount - 1)));
}

void frmMain::mnuNewNote_Click() {
    NewKind = 1;
    mnuNew_Click();
}
