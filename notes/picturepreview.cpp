// Two hover features: the preview of a picture file whose shortcut the pointer rests on, and
// the tip of a picture on the workspace or in a container.
#include "core/MainModule.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "notes/frmPicPreview.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <cstdlib>

namespace {

constexpr int RestPixels = 10; // how far the pointer may wander while the preview waits

// The shortcut behind label i: its path is what a preview shows.
const clsShortcut *shortcutAt(frmMain &main, int i) {
    return ShortcutParents::shortcutOf(main.lblShortcut(i));
}

} // namespace

void frmMain::SchedulePicturePreview(int16_t i) {
    ProgramState &s = state();
    if (!s.PreviewPictures)
        return;
    if (s.SelectedShortcuts.size() > 1 ||
        (s.SelectedShortcuts.size() == 1 && s.SelectedShortcuts.first() == i))
        return;
    if (tagOf(&TimerShowPicPreview) == QString::number(i))
        return;
    const clsShortcut *shortcut = shortcutAt(*this, i);
    if (!shortcut || !IsPictureFile(shortcut->Path))
        return;
    s.HoverPoint = QCursor::pos();
    setTag(&TimerShowPicPreview, i);
    TimerShowPicPreview.stop();
    TimerShowPicPreview.start();
}

void frmMain::TimerShowPicPreview_Timer() {
    ProgramState &s = state();
    TimerShowPicPreview.stop();
    const QPoint p = QCursor::pos();
    if (std::abs(s.HoverPoint.x() - p.x()) > RestPixels ||
        std::abs(s.HoverPoint.y() - p.y()) > RestPixels) {
        setTag(&TimerShowPicPreview, -1);
        return;
    }
    const PointerOverride busy(Qt::BusyCursor);
    const QPoint q = QCursor::pos();
    delete PicPreview.data(); // one preview at a time
    auto *preview = new frmPicPreview();
    PicPreview = preview;
    const clsShortcut *shortcut = shortcutAt(*this, tagOf(&TimerShowPicPreview).toInt());
    if (tagOf(&TimerShowPicPreview) == QLatin1String("-1") || !shortcut) {
        delete preview;
        return;
    }
    const QString file = MainModule::ResolveDriveRelative(shortcut->Path);
    preview->lblTip->setText(MainModule::FileNameOfPath(file));
    // The pointer lies inside the window, so that leaving it is what closes it.
    Twips::move(preview, q.x() * Twips::PerPixel - 150, q.y() * Twips::PerPixel - 150);
    preview->ImageBak->LoadPicture(file); // a picture that does not load leaves it black
    preview->TimerFadeIn.start();
    preview->show();
}

QString frmMain::PictureTipText(const QString &path, const QString &comment) {
    return path +
           QStringLiteral("\r\n\r\n Double-Click: Open\r\nRight-Click: Options\r\n\r\n "
                          "Comment: \r\n") +
           (comment.isEmpty() ? QStringLiteral("Right click to add a comment") : comment);
}

void frmMain::ShowPictureTip(int16_t k, const QString &comment) {
    const int16_t slot = static_cast<int16_t>(tagOf(PicContainer(k)).toInt());
    const auto &slots = state().PictureSlots;
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size() || !slots[size_t(slot)].Obj)
        return;
    ScheduleTooltip(PictureTipText(slots[size_t(slot)].Obj->Path, comment), PicContainer(k), -1);
}
