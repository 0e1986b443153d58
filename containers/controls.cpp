// The controls that draw a container: the design of slot 0, and the copies of it that
// every further slot starts from.
#include "core/ControlProps.h"
#include "core/Fonts.h"
#include "core/Tag.h"
#include "core/TextColour.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "workspace/MenuTicks.h"
#include "workspace/frmMain.h"

#include <optional>

namespace {

// Colours are held with red in the lowest byte, then green, then blue. 0x0000FFFF is therefore
// full red and full green, which makes yellow, and 0x000000FF is red.
constexpr int32_t Yellow = 0x0000FFFF;
using Colours::White;

// All four measures are in twips. The object name given here is also the one that every copy will
// carry, so a name alone does not tell containers apart.
void place(QWidget *w, const char *name, double left, double top, double width, double height) {
    w->setObjectName(QLatin1String(name));
    Twips::setGeometry(w, left, top, width, height);
}

QLabel *designLabel(QWidget *parent, const char *name, const QString &caption, int32_t color,
                    const QFont &font) {
    auto *l = new QLabel(caption, parent);
    // Titles can hold text from the user. Without this Qt would guess the format and could render
    // a name with tags in it as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    // The strip shows through the label until setLabelOpaque gives it a background.
    l->setAutoFillBackground(false);
    l->setFont(font);
    setLabelForeColor(l, color);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Shapes start solid and without a border; a caller that wants an outline changes both, as the
// note indicator does.
Shape *designShape(QWidget *parent, const char *name, Shape::Kind kind, int32_t fill) {
    auto *s = new Shape(parent);
    s->setObjectName(QLatin1String(name));
    s->setShapeKind(kind);
    s->setFillColor(fill);
    s->setFillStyle(Shape::Solid);
    s->setBorderStyle(Shape::NoBorder);
    return s;
}

// What every copy takes of its element 0: name, place, size, font, colours, and hidden.
void copyCommon(const QWidget *from, QWidget *to) {
    // The Tag is not among the things copied, so whoever loads a new container has to set it;
    // other code finds the container's slot through it.
    to->setObjectName(from->objectName());
    const QRectF g = Twips::geometry(from);
    Twips::setGeometry(to, g.x(), g.y(), g.width(), g.height());
    to->setFont(from->font());
    to->setPalette(from->palette());
    to->setAutoFillBackground(from->autoFillBackground());
    to->setAcceptDrops(from->acceptDrops());
    // A copy starts hidden even while container 0 is on view, so it can be filled and placed
    // before it is shown.
    to->hide();
}

// What a copy takes of its array's design rather than of element 0. Element 0 is the container
// in slot 0, and its pointer and tip change with what that container goes through: the busy
// pointer of a download (which the title takes from its box), the strip's hand and hints and
// the body's resize pointer under the mouse, the tips of a folded container's button and of a
// shown note's button. A new container goes through none of that.
struct Design {
    QString toolTip;
    std::optional<QCursor> cursor; // a pointer of the control's own; none: its parent's

    static Design of(const QWidget *w) {
        // A widget without a pointer of its own reports the one it inherits. Storing that would
        // fix it on the copy, which would then no longer follow its parent, so the attribute is
        // asked first.
        return {w->toolTip(),
                w->testAttribute(Qt::WA_SetCursor) ? std::optional(w->cursor()) : std::nullopt};
    }
    void giveTo(QWidget *w) const {
        w->setToolTip(toolTip);
        // With none stored, the new control is left without a pointer and shows that of its
        // parent.
        if (cursor)
            w->setCursor(*cursor);
    }
};

Surface *copySurface(const Surface *from, QWidget *parent) {
    auto *s = new Surface(parent);
    copyCommon(from, s);
    // The surface's two colours are set through its own setters, in addition to the palette.
    s->setBackColor(from->BackColor());
    s->setForeColor(from->ForeColor());
    return s;
}

QLabel *copyLabel(const QLabel *from, QWidget *parent) {
    auto *l = new QLabel(parent);
    copyCommon(from, l);
    l->setTextFormat(from->textFormat());
    l->setAlignment(from->alignment());
    l->setFrameShape(from->frameShape());
    // The caption is copied too, so a new title shows container 0's name until it gets its own.
    l->setText(from->text());
    return l;
}

Shape *copyShape(const Shape *from, QWidget *parent) {
    auto *s = new Shape(parent);
    copyCommon(from, s);
    from->copyLookTo(*s);
    return s;
}

// Unlike a label's caption, the text is not copied: a new note starts empty.
QPlainTextEdit *copyNote(const QPlainTextEdit *from, QWidget *parent) {
    auto *n = new QPlainTextEdit(parent);
    copyCommon(from, n);
    n->setFrameShape(from->frameShape());
    n->setVerticalScrollBarPolicy(from->verticalScrollBarPolicy());
    n->setHorizontalScrollBarPolicy(from->horizontalScrollBarPolicy());
    n->setLineWrapMode(from->lineWrapMode());
    return n;
}

// Element 0 as it is designed now, before any container uses it, gives the copies their
// pointer and tip.
template <class W, class Copy>
void copiesOf(ControlArray<W> &array, std::function<QWidget *(int)> parentOf, Copy copy,
              std::function<void(QWidget *)> hook) {
    // Two moments meet in this factory. The design is captured now, once, while array(0) is read
    // anew for each copy. So element 0 must be set before this call, and later changes to its
    // size, font or colours reach the copies made after them, but changes to its pointer or tip do
    // not.
    array.setFactory(
        [&array, parentOf, copy, hook, design = Design::of(array(0))](int index) -> W * {
            // No control is made when its parent does not exist. For a new slot the box therefore
            // has to be loaded first, then the body, and only then the note and the icon that sit
            // inside it.
            QWidget *parent = parentOf(index);
            W *made = parent ? copy(array(0), parent) : nullptr;
            if (made) {
                // The design goes on after the copying and before the hook, so the control is
                // complete when its mouse is connected.
                design.giveTo(made);
                hook(made);
            }
            return made;
        });
}

} // namespace

void frmMain::createContainerControls() {
    // The box holds the title strip's controls and the body; the body holds the note, the icon and
    // the shortcuts. Qt deletes child widgets with their parent, so removing a box takes all of
    // these with it.
    auto *box = new Surface(picBack);
    place(box, "Container", 0, 0, 3735, 3135);
    box->setBackColor(0);
    box->setCursor(Qt::ArrowCursor);
    // The Tag names the container's slot, which for this first box is 0.
    setTag(box, 0);
    box->hide();
    Container.setElement0(box);

    auto *body = new Surface(box);
    // The body begins 300 twips down, which leaves the strip above it free. A frame folded to 320
    // twips therefore shows little more than the strip.
    place(body, "ContainerFrame", 10, 300, 3495, 2655);
    body->setBackColor(White);
    body->setAcceptDrops(true);
    ContainerFrame.setElement0(body);

    auto *note = new QPlainTextEdit(body);
    place(note, "ContainerNote", 50, 60, 2460, 2640);
    note->setFrameShape(QFrame::NoFrame);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextBoxColors(note, 0x00E1FDFF, 0);
    note->hide();
    ContainerNote.setElement0(note);

    auto *icon = new Surface(body);
    place(icon, "ContainerIcon", 40, 40, 720, 720);
    icon->setBackColor(0x00FF80FF);
    icon->setAcceptDrops(true);
    icon->hide();
    ContainerIcon.setElement0(icon);

    const QFont tahoma = fontOf(QStringLiteral("Tahoma"), 6.75);
    // The caption is also the state: "-" stands for unfolded and "+" for folded, and
    // ContainerLook::folded goes by this sign.
    QLabel *fold = designLabel(box, "lblFoldUnfold", QStringLiteral("-"), Yellow,
                               fontOf(QStringLiteral("Tahoma"), 6.75, true));
    Twips::setGeometry(fold, 3120, 60, 165, 150);
    fold->setToolTip(QStringLiteral("Fold | Dbl-Click Container Label"));
    lblFoldUnfold.setElement0(fold);

    Shape *shrink = designShape(box, "shapeShrink", Shape::RoundedSquare, 0x00000080);
    Twips::setGeometry(shrink, 140, 80, 135, 135);
    shapeShrink.setElement0(shrink);

    Shape *tags = designShape(box, "shapeTags", Shape::RoundedSquare, 0x00C0C0FF);
    tags->setBorderWidth(2);
    Twips::setGeometry(tags, 390, 80, 135, 135);
    shapeTags.setElement0(tags);

    QLabel *pin = designLabel(box, "lblPinNote", QStringLiteral("N"), Yellow, tahoma);
    Twips::setGeometry(pin, 2810, 60, 255, 180);
    pin->setToolTip(QStringLiteral("Show Note"));
    lblPinNote.setElement0(pin);

    // A frame around the note button's letter: it spans 2850 to 3010 across, inside the button's
    // 2810 to 3065. It is created after the button and so lies above it, which is why its fill has
    // to be transparent.
    Shape *mark = designShape(box, "shapeNoteIndicator", Shape::Rectangle, 0);
    mark->setFillStyle(Shape::Transparent);
    mark->setBorderStyle(Shape::SolidBorder);
    mark->setBorderColor(0x000000FF);
    Twips::setGeometry(mark, 2850, 60, 160, 170);
    mark->hide();
    shapeNoteIndicator.setElement0(mark);

    QLabel *title = designLabel(box, "ContainerLabel", QStringLiteral("Container"), White,
                                fontOf(QStringLiteral("Verdana"), 6.75));
    // From left to right the strip holds the shrink button (140 to 275), the tag mark (390 to
    // 525), this title (600 to 2655), the note button (2810 to 3065) and the fold button (3120 to
    // 3285). Widening one in the design means checking its neighbours.
    Twips::setGeometry(title, 600, 45, 2055, 195);
    title->setAcceptDrops(true);
    ContainerLabel.setElement0(title);

    // Every further slot copies slot 0 as it stands at that moment, but for the passing states
    // its design leaves out (Design).
    auto inBox = [this](int n) -> QWidget * {
        // Gives nothing while slot n has no box, and the factory then makes no control.
        return Container(n);
    };
    auto inBody = [this](int n) -> QWidget * {
        return ContainerFrame(n);
    };
    // Each control hands its mouse to the form's handlers, the copies as their element 0.
    auto hook = [this](QWidget *control) {
        hookContainerControl(control);
    };
    // The factories hook only the copies they make, so the elements of slot 0 are hooked by hand.
    for (QWidget *w : std::initializer_list<QWidget *>{box, body, note, icon, fold, pin, title})
        hook(w);
    // These calls come after all the elements are set and before a container has used slot 0,
    // since each reads the design pointer and tip at once.
    copiesOf(
        Container, [this](int) -> QWidget * { return picBack; }, copySurface, hook);
    copiesOf(ContainerFrame, inBox, copySurface, hook);
    copiesOf(ContainerNote, inBody, copyNote, hook);
    copiesOf(ContainerIcon, inBody, copySurface, hook);
    copiesOf(lblFoldUnfold, inBox, copyLabel, hook);
    copiesOf(shapeShrink, inBox, copyShape, hook);
    copiesOf(shapeTags, inBox, copyShape, hook);
    copiesOf(lblPinNote, inBox, copyLabel, hook);
    copiesOf(shapeNoteIndicator, inBox, copyShape, hook);
    copiesOf(ContainerLabel, inBox, copyLabel, hook);
    setupContainerTimers();
    createRenameBox();
}

void frmMain::setupContainerTimers() {
    setupTimer(TimerExpandContainer, 100);
    setupTimer(TimerExpandUnfoldOnDrag, 500);
    setupTimer(TimerDontShrink, 20);
    setupTimer(TimerSuspendAutoExpand, 500);
    setupTimer(TimerRestoreOldColor, 100);
    // No container is flashing yet. The timer's handler reads this Tag as a container index, and
    // -1 finds none.
    setTag(&TimerRestoreOldColor, -1);
    connect(&TimerExpandContainer, &QTimer::timeout, this, &frmMain::TimerExpandContainer_Timer);
    connect(&TimerExpandUnfoldOnDrag, &QTimer::timeout, this,
            &frmMain::TimerExpandUnfoldOnDrag_Timer);
    connect(&TimerDontShrink, &QTimer::timeout, this, &frmMain::TimerDontShrink_Timer);
    connect(&TimerSuspendAutoExpand, &QTimer::timeout, this,
            &frmMain::TimerSuspendAutoExpand_Timer);
    connect(&TimerRestoreOldColor, &QTimer::timeout, this, &frmMain::TimerRestoreOldColor_Timer);
}

void frmMain::createContainerMenuItems() {
    // The form is the parent of these actions and deletes them; a menu that shows an action does
    // not own it.
    mnuNew = new QAction(QStringLiteral("&Container"), this);
    mnuNewFolderLink = new QAction(QStringLiteral("Fo&lder Container"), this);
    mnuContainerHideToolbar = new QAction(QStringLiteral("Hide T&oolbar"), this);
    mnuContainerHideToolbar->setCheckable(true);
    mnuAlign = new QAction(QStringLiteral("&Align"), this);
    mnuAlign->setCheckable(true);
    mnuAlign->setChecked(true);
    mnuFoldAll = new QAction(QStringLiteral("&Fold/Unfold All"), this);
    mnuShrinkAll = new QAction(QStringLiteral("S&hrink/Expand All"), this);
    mnuConKeepExpanded = new QAction(QStringLiteral("&Keep Expanded"), this);
    mnuConRemove = new QAction(QStringLiteral("&Remove Containers"), this);
    mnuSHSize.setElement0(new QAction(QStringLiteral("&Normal"), this));
    // The factory makes bare actions, so each loaded item gets its text right after. It has to be
    // set before the first load.
    mnuSHSize.setFactory([this](int) { return new QAction(this); });
    mnuSHSize.load(1)->setText(QStringLiteral("&Small"));
    mnuSHSize.load(2)->setText(QStringLiteral("&Tiny"));
    for (int i = 0; i < 3; ++i) {
        mnuSHSize(i)->setCheckable(true);
        // The index is captured by value, so each item passes its own number, 0 for "Normal", 1
        // for "Small" and 2 for "Tiny", and not the loop's last one.
        connect(mnuSHSize(i), &QAction::triggered, this,
                [this, i] { mnuSHSize_Click(static_cast<int16_t>(i)); });
    }
    // The click handler decides the check mark itself.
    MenuTicks::connectClick(mnuAlign, this, &frmMain::mnuAlign_Click);
    connect(mnuFoldAll, &QAction::triggered, this, &frmMain::mnuFoldAll_Click);
    connect(mnuShrinkAll, &QAction::triggered, this, &frmMain::mnuShrinkAll_Click);
    connect(mnuConKeepExpanded, &QAction::triggered, this, &frmMain::mnuConKeepExpanded_Click);
    connect(mnuConRemove, &QAction::triggered, this, &frmMain::mnuConRemove_Click);
    connect(mnuNew, &QAction::triggered, this, &frmMain::mnuNew_Click);
    connect(mnuNewFolderLink, &QAction::triggered, this, &frmMain::mnuNewFolderLink_Click);
    connect(mnuContainerHideToolbar, &QAction::triggered, this,
            &frmMain::mnuContainerHideToolbar_Click);
    createContainerMenus();
}
