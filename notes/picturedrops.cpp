// Carrying a picture frame between the workspace and container bodies. The picture's own drag
// hands the frame over to a drag of the window's own kind: its data is private to this
// program, so only the workspace surface and the container bodies take it and nothing lands
// in other programs. A drop on the bare surface or a bare body moves the frame there; a drop
// on anything else (a title, a shortcut, another picture, outside) leaves the picture where
// the press found it.
#include "containers/ContainerObjects.h"
#include "containers/frmSelection.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "notes/PictureObjects.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

namespace {

const QString FrameFormat = QStringLiteral("application/x-tavendrel-picture-frame");

// The frame a drag carries, or nullptr when the drag is no frame of ours.
Surface *carriedFrame(frmMain &main, const QMimeData *data) {
    if (!data || !data->hasFormat(FrameFormat))
        return nullptr;
    bool ok = false;
    const int k = data->data(FrameFormat).toInt(&ok);
    return ok && PictureObj(k) ? main.PicContainer(k) : nullptr;
}

// The workspace surface and the container bodies take the frame while one drag runs; what
// they accepted before comes back when it ends.
class FrameDropTargets : public QObject {
public:
    explicit FrameDropTargets(frmMain &m) : main(m) {
        add(main.picBack);
        for (int n = 0; n < main.ContainerFrame.size(); ++n)
            if (Surface *body = main.ContainerFrame(n))
                add(body);
    }
    ~FrameDropTargets() override {
        for (const auto &[target, accepted] : targets)
            if (target) {
                target->removeEventFilter(this);
                target->setAcceptDrops(accepted);
            }
    }
    FrameDropTargets(const FrameDropTargets &) = delete;
    FrameDropTargets &operator=(const FrameDropTargets &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto *drop = static_cast<QDropEvent *>(event);
        Surface *frame = carriedFrame(main, drop->mimeData());
        if (!frame)
            return false;
        auto *target = static_cast<QWidget *>(watched);
        const QPointF at = drop->position();
        const bool bare = target->childAt(at.toPoint()) == nullptr;
        if (type == QEvent::DragEnter) {
            drop->acceptProposedAction(); // the moves say where it may land
            return true;
        }
        if (!bare) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop)
            main.DropPictureFrame(target, frame, static_cast<float>(at.x() * Twips::PerPixel),
                                  static_cast<float>(at.y() * Twips::PerPixel));
        return true;
    }

private:
    void add(QWidget *target) {
        targets.emplace_back(target, target->acceptDrops());
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

    frmMain &main;
    std::vector<std::pair<QPointer<QWidget>, bool>> targets;
};

} // namespace

void frmMain::HandPictureToDrag(int16_t Index) {
    Surface *frame = PicContainer(Index);
    const clsPicture *obj = PictureObj(Index);
    if (!frame || !obj)
        return;
    const QPixmap icon = GetFileIconPicture(MainModule::ResolveDriveRelative(obj->Path), 0);
    frame->setCursor(Qt::ArrowCursor);
    Twips::move(frame, PressLeft, PressTop);
    frmSelection::Unload(); // shows the frame again at its press position
    auto *carried = new QMimeData();
    carried->setData(FrameFormat, QByteArray::number(Index));
    auto *drag = new QDrag(this);
    drag->setMimeData(carried);
    drag->setPixmap(icon);
    drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    const FrameDropTargets targets(*this);
    drag->exec(Qt::MoveAction);
}

void frmMain::DropPictureFrame(QWidget *Target, Surface *Source, float X, float Y) {
    if (!Target || !Source)
        return;
    if (mnuLock->isChecked()) {
        ShowLockedHint(Source, true, false);
        return;
    }
    const int16_t n = ShortcutParents::frameIndex(Target);
    if (n != -1) {
        const clsContainer *obj = ContainerObj(n);
        if (!obj)
            return;
        if (!obj->CopyPath.isEmpty()) {
            if (!obj->RSS)
                msgboxmodule::MsgBoxOnTopNoCollapse(
                    QStringLiteral("You can't drop shortcuts and pictures inside folder "
                                   "containers. You can however copy files from/to other folder "
                                   "containers or the Windows Explorer"),
                    48, QStringLiteral("Tavendrel"));
            return;
        }
    }
    if (auto *old = qobject_cast<Surface *>(Source->parentWidget()))
        RedrawBackground(old);
    if (Source->parentWidget() != Target) {
        Source->setParent(Target);
        Source->show();
    }
    if (n != -1)
        state().CurrentContainer = n;
    Twips::move(Source, X - GrabX, Y - GrabY);
    // Into a container's body as onto the workspace: the picture's new place is an edit.
    SaveWorkspace(true, false);
}
