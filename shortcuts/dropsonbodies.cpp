// Drops from other programs on a container body: files become shortcuts in the body (in a
// folder container they are copied, with Ctrl moved, into its folder first), a picture file
// dropped with Shift becomes a picture, text becomes a web shortcut or goes into the note.
// Feed and reminder containers take nothing.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ForceFore.h"
#include "core/MainModule.h"
#include "core/MouseCodes.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/msgboxmodule.h"
#include "shortcuts/DropLimits.h"
#include "shortcuts/DroppedData.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFileInfo>

namespace {

using DropEffects::EffectCopy;
using DropEffects::EffectMove;
using MouseCodes::CtrlAlone;
using MouseCodes::ShiftAlone;

// A file or folder of that name is there, whatever it is (a dangling link included).
bool taken(const QString &path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

void frmMain::ContainerFrame_OLEDragOver(int16_t Index, const DroppedData &Data, int32_t &Effect,
                                         int16_t Button, int16_t Shift, float X, float Y,
                                         int16_t State) {
    Q_UNUSED(Button);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Q_UNUSED(State);
    const clsContainer *C = ShortcutParents::containerOfBody(*this, Index);
    if (!C)
        return;
    if (C->GetReminder().IsReminder || C->RSS) {
        ShowCannotDropTip(Index);
        Effect = 0;
        return;
    }
    if (Visible(ContainerNote(Index)))
        lblPinNote_Click(Index); // the body under the note takes the drop
    if (Data.HasText()) {
        Effect = EffectCopy;
        return;
    }
    if (!Data.HasFiles()) {
        Effect = 0;
        return;
    }
    if (!C->CopyPath.isEmpty())
        Effect = (Shift & 7) == CtrlAlone ? EffectMove : EffectCopy;
}

void frmMain::ContainerFrame_OLEDragDrop(int16_t Index, const DroppedData &Data, int32_t &Effect,
                                         int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Effect);
    Q_UNUSED(Button);
    ProgramState &s = state();
    if (TagViewShown())
        return;
    s.ContainerFocused = true;
    s.CurrentContainer = Index;
    bool NoDuplicates = true;
    BrieflyUnlock();
    ForceFore::ForceForeground(this);
    Surface *body = ContainerFrame(Index);
    const clsContainer *C = ShortcutParents::containerOfBody(*this, Index);
    if (!body || !C)
        return;
    if (Data.HasFiles()) {
        UnselectShortcuts(true, -1, -1);
        if ((Shift & 7) == ShiftAlone) {
            const QString &first = Data.Files.first();
            if (IsPictureFile(first) && AddPicture(first, QString(), Index))
                PictureInitDefaults(static_cast<int16_t>(s.PictureCount - 1), X, Y);
        } else {
            const PointerOverride busy(Qt::WaitCursor);
            const QString folder = C->CopyPath;
            QStringList made;
            // The rest of a drop larger than the limit is left out.
            const qsizetype handled = DropLimits::Handled(Data.Files.size(), false);
            for (qsizetype i = 0; i < handled && RoomForShortcut(); ++i) {
                const QString &file = Data.Files[i];
                if (CheckShortcutExists(body, file)) {
                    NoDuplicates = false;
                    continue;
                }
                QString path = file;
                if (!folder.isEmpty()) {
                    path = folder + MainModule::FileNameOfPath(file);
                    if (!QFileInfo(folder).isDir())
                        continue;
                    if (taken(path)) {
                        NoDuplicates = false;
                        continue;
                    }
                    if (CopyFileToFolderContainer(file) != 0)
                        continue;
                    // A move is a copy and the source in the trash; a source that stays is
                    // reported there and gets no shortcut, although its copy stays.
                    if ((Shift & 7) == CtrlAlone && DeleteFileFromDisk(file) != 0)
                        continue;
                }
                AddFile(path, body, X, Y);
                const auto newest = s.NewestShortcut;
                ShortcutLabel *label = lblShortcut(newest);
                ShortcutParents::setPoints(label, GetSiblingFontSize(Index, newest));
                SetNewLinkHeight(newest);
                SetSelection(label, true);
                made.append(file);
            }
            if (DropLimits::Reached(Data.Files.size(), false))
                DropLimits::ReportLimit(false);
            DeleteDroppedDesktopShortcuts(made);
        }
        const int16_t newest = s.SelectedShortcuts.isEmpty() ? -1 : s.SelectedShortcuts.first();
        SortShortcuts(true);
        AddTagToSelectedShortcuts(Index);
        // Only a shortcut this drop made may give the container its icon.
        if (newest != -1)
            SetShrinkIconFromShortcut(newest);
        if (!NoDuplicates)
            msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Duplicate items were not added"),
                                                48, QStringLiteral("Tavendrel"));
    } else if (Data.HasText()) {
        const QString &T = Data.Text;
        if (DroppedData::IsWebAddress(T)) {
            QString address = T;
            AddURL(address, T, body, X, Y, QString());
        } else if (QPlainTextEdit *note = ContainerNote(Index)) {
            QString text = MainModule::TrimWhitespace(note->toPlainText());
            if (!text.isEmpty())
                text += QStringLiteral("\r\n\r\n");
            note->setPlainText(text + T);
            lblPinNote_Click(Index);
        }
    }
    SaveWorkspace(true, false);
}
