// Pictures: creating one from an image file, its default place and size, the "Add Picture"
// dialog, the natural size, and deleting one.
#include "core/MainModule.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "notes/PictureObjects.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Keeps three things in step for a picture: a frame and image loaded under one index, an entry in
// PictureSlots and an item in the z-order list. The menu commands lead through AddPictureDialog,
// which asks for a file, lets AddPicture build the picture and has PictureInitDefaults place it at
// InsertX and InsertY. The frame's tag holds the slot number, and DeletePicture goes by that tag
// to clear the slot and the list. Index 0 is the template pair, so it is parked where higher
// indexes are unloaded.
constexpr int32_t PicturesFolder = 39;

// Every kind of picture the program can read, each in lower and upper case, so that the
// dialog finds "photo.JPG" as well, whatever dialog the desktop gives.
QString pictureFilePatterns() {
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString kind = QString::fromLatin1(format).toLower();
        patterns << QStringLiteral("*.") + kind << QStringLiteral("*.") + kind.toUpper();
    }
    // Formats that differ only in case, or whose name has no letters, would otherwise give the
    // same pattern twice.
    patterns.removeDuplicates();
    return patterns.join(QStringLiteral("; "));
}

// The frame goes back to the workspace surface, hidden, as the template waits there.
void parkTemplate(frmMain &main) {
    Surface *frame = main.PicContainer(0);
    frame->hide();
    if (frame->parentWidget() != main.picBack)
        frame->setParent(main.picBack);
}

} // namespace

bool frmMain::AddPicture(QString sPath, const QString &sComment, int16_t Index) {
    ProgramState &s = state();
    // Only a leading "@" stands for the program's drive; one inside a name is part of it.
    sPath = MainModule::TrimBlanks(sPath);
    // Only the resolved path is used to find and load the file; the entry below keeps sPath with
    // its leading "@", so the picture is still found when the drive changes.
    const QString file = MainModule::ResolveDriveRelative(sPath);
    if (!QFileInfo(file).isFile())
        return false;
    // -1 means the workspace itself, any other value the container of that index. A missing
    // container ends the call before a control is loaded, so there is nothing to undo.
    QWidget *parent = Index == -1 ? static_cast<QWidget *>(picBack) : ContainerFrame(Index);
    if (!parent)
        return false;
    // The count doubles as the next free index, for the controls and for the slot alike.
    const int16_t k = s.PictureCount;
    Surface *frame = PicContainer.load(k);
    PictureImage *image = PicImage.load(k);
    if (frame->parentWidget() != parent)
        frame->setParent(parent);
    image->move(0, 0);
    // While the workspace loads a picture that does not decode keeps its place as an empty
    // frame; one the user adds is refused, so that nothing stands for a picture never shown.
    if (!image->LoadPicture(file) && !s.LoadingWorkspace) {
        // Index 0 must survive a refusal because it is the template; a higher index was loaded
        // just for this picture and goes again. PictureCount is still unchanged, so the next
        // picture takes the same index.
        if (k == 0) {
            parkTemplate(*this);
        } else {
            PicImage.unload(k);
            PicContainer.unload(k);
        }
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Unable to load selected picture"), 48,
                                            QStringLiteral("Error"));
        return false;
    }
    // Grows the list only when it is too short: k = 3 needs four slots. It has to happen before
    // the reference below is taken, since a resize can move the entries.
    if (s.PictureSlots.size() < static_cast<size_t>(k) + 1)
        s.PictureSlots.resize(static_cast<size_t>(k) + 1);
    PictureEntry &entry = s.PictureSlots[static_cast<size_t>(k)];
    entry.Obj = std::make_unique<clsPicture>();
    // DeletePicture and ShowPictureTip read this tag to get from the frame to its slot.
    setTag(frame, k);
    AddToZorderCollection(frame, false);
    entry.Index = k;
    entry.Obj->Comment = sComment;
    entry.Obj->Path = sPath;
    entry.Obj->counter = -1;
    frame->setEnabled(true);
    frame->setBackColor(s.ContainerForColor);
    image->show();
    image->raise();
    // Needed even for a frame that was visible before: Qt hides a widget when it gets a new
    // parent.
    frame->show();
    // Raised only on success, so that AddPictureDialog can take PictureCount - 1 as the picture
    // just made.
    s.PictureCount = static_cast<int16_t>(k + 1);
    return true;
}

void frmMain::PictureInitDefaults(int16_t Index, float X, float Y) {
    Surface *frame = PicContainer(Index);
    PictureImage *image = PicImage(Index);
    if (!frame || !image)
        return;
    Twips::setGeometry(frame, X, Y, 2000, 2000);
    // The size is read back from the frame, so the image covers just what the frame really got.
    Twips::setGeometry(image, 0, 0, Twips::width(frame), Twips::height(frame));
}

// Looks at the last three characters only: "photo.JPG" gives "jpg" and passes, "photo.jpeg" gives
// "peg" and does not. The hover preview depends on this test; the dialog filter has its own, wider
// list.
bool frmMain::IsPictureFile(const QString &FileName) {
    const QString ending = MainModule::TrimBlanks(FileName.right(3).toLower());
    return ending == QLatin1String("gif") || ending == QLatin1String("jpg") ||
           ending == QLatin1String("bmp");
}

QString frmMain::AskPictureFile() {
    MainModule::EnableAutoCollapse(false);
    const QString &last = state().LastFolder;
    const QString folder = last.isEmpty() ? MainModule::GetSpecialFolder(PicturesFolder) : last;
    // The filter is a label and its patterns, each ended by a null character; that is why QChar(0)
    // is added separately instead of being written in the literals.
    const QString chosen = CommonDialog::ShowOpenDialog(
        this, QStringLiteral("Add Picture"),
        QStringLiteral("Picture Files") + QChar(0) + pictureFilePatterns() + QChar(0), folder);
    if (!chosen.isEmpty())
        MainModule::RememberFolderOfPath(chosen);
    // Reached on cancel as well, so the automatic collapse never stays off after the dialog.
    MainModule::EnableAutoCollapse(true);
    return chosen;
}

void frmMain::AddPictureDialog(int16_t Index) {
    const QString file = AskPictureFile();
    if (file.isEmpty())
        return;
    const PointerOverride busy(Qt::WaitCursor);
    const ProgramState &s = state();
    // s is a reference to the live state, so PictureCount already includes the new picture here.
    if (AddPicture(file, QString(), Index))
        PictureInitDefaults(static_cast<int16_t>(s.PictureCount - 1), s.InsertX, s.InsertY);
    SaveWorkspace(true, false);
}

void frmMain::SetPictureNaturalSize() {
    const int16_t k = state().CurrentPicture;
    Surface *frame = PicContainer(k);
    PictureImage *image = PicImage(k);
    if (!PictureObj(k) || !frame || !image)
        return;
    // The order matters: the image's size is read while stretching is off, the frame takes that
    // size, and stretching comes back on so that the image follows later resizing.
    image->setStretch(false);
    Twips::resize(frame, Twips::width(image), Twips::height(image));
    image->setStretch(true);
}

void frmMain::DeletePicture(int16_t Index) {
    ProgramState &s = state();
    Surface *frame = PicContainer(Index);
    if (!frame)
        return;
    // Read first, because the frame that carries the tag may be unloaded below.
    const int16_t slot = static_cast<int16_t>(tagOf(frame).toInt());
    auto &order = s.ZOrderList;
    for (size_t i = 0; i < order.size(); ++i) {
        // The list mixes kinds that number their items separately, so the index alone would not
        // identify a picture.
        if (order[i].Kind == ZOrderEntry::KindPicture && order[i].Index == slot) {
            RemoveArrayItem(order, static_cast<int>(i));
            break;
        }
    }
    if (slot >= 0 && static_cast<size_t>(slot) < s.PictureSlots.size()) {
        PictureEntry &entry = s.PictureSlots[static_cast<size_t>(slot)];
        // The slot is emptied, not erased, so the slot numbers in the other frames' tags stay
        // right.
        entry.Index = -1;
        entry.Obj.reset();
    }
    if (PictureImage *image = PicImage(Index))
        image->ClearPicture();
    AttachSlideShowButtons(0);
    if (Index != 0) {
        PicImage.unload(Index);
        PicContainer.unload(Index);
    } else {
        parkTemplate(*this);
    }
}

void frmMain::mnuAddPicture_Click() {
    AddPictureDialog(-1);
}

void frmMain::mnuConPicture_Click() {
    // Comes before the dialog because AddPictureDialog reads InsertX and InsertY once a file is
    // chosen.
    PrepareContainerInsertPoint();
    const int16_t current = state().CurrentContainer;
    ExpandOrUnfold(current, false);
    AddPictureDialog(current);
}
