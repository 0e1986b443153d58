// Creating containers: the one creator NewGroup, the finishing of a new container for the
// "New" commands, and the geometry the container object keeps.
#include "containers/ContainerObjects.h"
#include "containers/ContainerState.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "platform/clock.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QLocale>
#include <cmath>

namespace {

// Side of the square a new container starts as, in twips: NewGroup passes it to Twips::setGeometry
// as both width and height.
constexpr double NewSize = 3000;

// The date and time as the system writes them in its general form.
QString generalDate(const QDateTime &when) {
    return QLocale::system().toString(when, QLocale::ShortFormat);
}

void refuseBeyondTheLimit(frmMain &main) {
    ProgramState &s = state();
    msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("There is a maximum of ") + QString::number(s.MaxContainers) +
            QStringLiteral(" containers in the workspace. You can manually change it in the "
                           ".ini file."),
        16, QStringLiteral("Error"));
    if (s.LoadingWorkspace) {
        // Nothing may be written over the files that hold more containers than allowed.
        s.ExitWithoutSaving = true;
        // The flag is set before this call, so it already stands while the window unloads.
        main.Unload();
    }
}

} // namespace

// Fills slot ContainerCount and raises the count only at the end, so after a true result the new
// container is at ContainerCount - 1: with a count of 4, slot 4 is filled and the count becomes 5.
// A false result means the limit was met and no slot was made.
bool frmMain::NewGroup(bool Reminder) {
    ProgramState &s = state();
    const int16_t n = s.ContainerCount;
    // With a maximum of 20, a count of 19 still fills slot 19, while a count of 20 is refused. The
    // test for zero lets the first container through whatever the maximum is.
    if (n != 0 && n == s.MaxContainers) {
        refuseBeyondTheLimit(*this);
        return false;
    }
    if (s.ContainerSlots.size() < static_cast<size_t>(n) + 1)
        s.ContainerSlots.resize(static_cast<size_t>(n) + 1);
    // Taken only after the resize, which may move the entries and would leave an earlier reference
    // dangling.
    auto &entry = s.ContainerSlots[static_cast<size_t>(n)];
    // Slot 0 takes over the object the workspace made when it loaded or was cleared.
    if (n != 0 || !entry.Obj)
        entry.Obj = std::make_unique<clsContainer>();
    // Slot 0 reuses controls that are already there; for a higher slot each control array must get
    // its element n before the code below looks it up.
    if (n != 0) {
        Container.load(n)->setEnabled(true);
        // FocusOpenedContainer reads this tag as the shortcut to give the focus to, and -1 means
        // that there is none.
        setTag(ContainerFrame.load(n), -1);
        QPlainTextEdit *note = ContainerNote.load(n);
        QFont face = note->font();
        face.setFamily(s.WorkspaceFontName);
        note->setFont(face);
        ContainerIcon.load(n);
        lblFoldUnfold.load(n);
        shapeShrink.load(n);
        shapeTags.load(n);
        lblPinNote.load(n);
        shapeNoteIndicator.load(n);
        ContainerLabel.load(n);
    }
    clsContainer &obj = *entry.Obj;
    // StoreContainerGeometry finds the container's surface through this index, so it has to be set
    // before that call further down.
    entry.Index = n;
    setTag(Container(n), n);

    AddToZorderCollection(Container(n), false);
    ContainerFrame(n)->raise();

    // The controls of slot 0 outlive the container that used them, so text, colours and fonts are
    // put back to their starting values here.
    QPlainTextEdit *note = ContainerNote(n);
    note->setPlainText(QString());
    setTextBoxColors(note, s.ContainerTextBackColor, s.ContainerTextForColor);
    QFont noteFont = note->font();
    noteFont.setPointSize(10);
    note->setFont(noteFont);
    lblFoldUnfold(n)->setText(QStringLiteral("-"));
    setLabelOpaque(lblPinNote(n), false);
    lblPinNote(n)->setFrameShape(QFrame::NoFrame);
    setFontBold(lblPinNote(n), false);
    shapeNoteIndicator(n)->setBorderStyle(Shape::SolidBorder);
    setFontBold(ContainerLabel(n), false);
    ContainerLabel(n)->setText(QStringLiteral("Container"));
    setLabelOpaque(ContainerLabel(n), false);

    Twips::setGeometry(Container(n), s.InsertX, s.InsertY, NewSize, NewSize);
    if (!s.LoadingWorkspace)
        KeepInside(Container(n)); // the insert point may lie near the workspace's edge
    if (!Reminder && !s.ImportingFromLibrary)
        Container(n)->show();
    // These are shown even when the container itself was not: a child widget shown inside a hidden
    // parent appears as soon as the parent does.
    for (QWidget *w :
         std::initializer_list<QWidget *>{ContainerFrame(n), ContainerLabel(n), lblFoldUnfold(n),
                                          shapeShrink(n), shapeTags(n), lblPinNote(n)})
        w->show();
    shapeTags(n)->setBorderStyle(Shape::NoBorder);
    shapeTags(n)->setShapeKind(Shape::RoundedSquare);
    note->hide();
    shapeNoteIndicator(n)->hide();

    // Stored only after KeepInside, so that the object holds the corrected position and not the
    // raw insert point.
    StoreContainerGeometry(n);
    if (!s.LoadingWorkspace)
        PlaceContainerToolbar(false, n);

    // Slot 0 may keep an object that already existed, so the starting values are written out and
    // not left to a constructor.
    obj.DetachedUseTab = true;
    obj.DetachedCollapseOnClick = true;
    obj.DetachedTransparent = s.Translucent;
    obj.DetachedFadeOut = s.Animate;
    obj.DetachedUndockOnClick = s.UndockOnClick;
    obj.AutoRefresh = 0;
    obj.SetDetachedSize(0, 0, 0, 0);
    obj.SetDetachedLabelPos(0, 0, 0, 0);
    obj.SetReminder(false, QString(), QString(), QString());
    obj.SetShrinkSize(s.ConShrinkW, s.ConShrinkH);

    s.ContainerCount = static_cast<int16_t>(n + 1);
    return true;
}

// NewGroup does the building; this adds what a container made by command needs on top: grid
// alignment, colours and dates, icon and title. Returns false, with none of that done, when
// NewGroup refuses.
bool frmMain::CreateContainer(const QString &title, const QString &iconFile) {
    if (!NewGroup(false))
        return false;
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    AlignToGrid(Container(n));
    KeepInside(Container(n)); // the grid may have taken it over the edge again
    InitNewContainer(n);
    QString icon = iconFile;
    AddDefaultShrinkIcon(icon);
    SetObjectRelativeSize(n);
    DoRoundGradResizeSym(n, true);
    // Replaces the plain "Container" that NewGroup wrote on the label.
    ContainerLabel(n)->setText(title);
    return true;
}

void frmMain::InitNewContainer(int16_t Index) {
    ProgramState &s = state();
    Surface *body = ContainerFrame(Index);
    body->setBackColor(s.ContainerForColor);
    body->setForeColor(s.ContainerLabelColor);
    setLabelForeColor(ContainerLabel(Index), s.ContainerLabelColor);
    SetColors(Index, s.ContainerForColor);
    SetLabelColors(Index, s.ContainerLabelColor);
    if (clsContainer *obj = ContainerObj(Index)) {
        obj->CreationDate = generalDate(programClock().now());
        // Copied from the first date and not read from the clock again, so a new container's two
        // dates are equal.
        obj->ModifyDate = obj->CreationDate;
    }
    Surface *box = Container(Index);
    // QWidget::setParent hides the widget it moves, so the visibility is noted first and put back
    // afterwards.
    if (box->parentWidget() != picBack) {
        const bool shown = Visible(box);
        box->setParent(picBack);
        box->setVisible(shown);
    }
    s.CurrentContainer = Index;
}

// Copies the surface's present position and size into the container object. fold() and unfold()
// later read them back through GetSize, so call this only while the surface has the size that
// should be remembered.
void frmMain::StoreContainerGeometry(int16_t slot) {
    clsContainer *obj = ContainerObj(slot);
    // The object is tested first, so the slot list is indexed only for a slot that has one.
    const Surface *box =
        obj ? Container(state().ContainerSlots[static_cast<size_t>(slot)].Index) : nullptr;
    if (!box)
        return;
    const QRectF g = Twips::geometry(box);
    // A set edge flag sends -1 in place of that coordinate, so the shifted place of a container
    // unfolded upward is not recorded as its own. Mind the order of the arguments: height comes
    // before width.
    obj->SetSize(obj->CloseToEdge ? -1 : wholeTwips(g.x()),
                 obj->CloseToEdgeY ? -1 : wholeTwips(g.y()), wholeTwips(g.height()),
                 wholeTwips(g.width()));
}

// Either prepares for drawing or creates at once. When drawing, only the caption and the cursor
// change and NewKind keeps its value; otherwise NewKind picks a container (0), a note (1) or a
// folder container (2) and is then cleared.
void frmMain::mnuNew_Click() {
    MainModule::EnableAutoCollapse(false);
    if (state().DrawToCreate) {
        const QString kind = NewKind == 1   ? QStringLiteral("note")
                             : NewKind == 2 ? QStringLiteral("folder container")
                                            : QStringLiteral("container");
        lblCaption->setText(QStringLiteral("Draw the ") + kind +
                            QStringLiteral(" in the workspace"));
        setLabelBackColor(lblCaption, 0x00FFFFFF);
        setLabelForeColor(lblCaption, 0);
        setLabelOpaque(lblCaption, true);
        picBack->setCursor(Qt::CrossCursor);
    } else {
        // Comparing the count afterwards shows whether anything was made, which covers both a
        // cancelled folder dialog and a refusal at the limit.
        const int16_t before = state().ContainerCount;
        if (NewKind == 0) {
            CreateContainer(QStringLiteral("Container"), QString());
        } else if (NewKind == 1) {
            NewNote(QString(), QStringLiteral("Note"), false);
        } else if (NewKind == 2) {
            const QString path = AskContainerFolderPath();
            // A refused container leaves the newest slot to the container that has it.
            if (!path.isEmpty() && CreateContainer(path, path))
                SetFolderContainerLabel(static_cast<int16_t>(state().ContainerCount - 1), path, 1);
        }
        // Without this reset, the next plain "New" would repeat the note or folder kind.
        NewKind = 0;
        // Made from nothing, the container is in no file yet: a crash now would lose it.
        if (state().ContainerCount != before)
            SaveContainers(true);
    }
    MainModule::EnableAutoCollapse(true);
}

void frmMain::mnuNewFolderLink_Click() {
    NewKind = 2;
    mnuNew_Click();
}

// Brings the insert point inside the current container. If it lies beyond the stored size on
// either axis, both coordinates are replaced: with a width of 3000 and InsertX at 3200, the point
// becomes 500, 500 even when InsertY would have fitted.
void frmMain::PrepareContainerInsertPoint() {
    ProgramState &s = state();
    const int16_t n = s.CurrentContainer;
    const clsContainer *obj = ContainerObj(n);
    if (!obj || !Container(n))
        return;
    if (Visible(ContainerNote(n)))
        lblPinNote_Click(n);
    const ContainerRect r = obj->GetSize();
    if (r.W < s.InsertX || r.H < s.InsertY) {
        s.InsertX = 500;
        s.InsertY = 500;
    }
}
