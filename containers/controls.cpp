// The controls that draw a container: the design of slot 0, and the copies of it that
// every further slot starts from.
#include "core/ControlProps.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

namespace {

constexpr int32_t Yellow = 0x0000FFFF;
constexpr int32_t White = 0x00FFFFFF;

QFont fontOf(const QString &face, double points, bool bold = false) {
    QFont f(face);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void place(QWidget *w, const char *name, double left, double top, double width, double height) {
    w->setObjectName(QLatin1String(name));
    Twips::setGeometry(w, left, top, width, height);
}

QLabel *designLabel(QWidget *parent, const char *name, const QString &caption, int32_t color,
                    const QFont &font) {
    auto *l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(false);
    l->setFont(font);
    setLabelForeColor(l, color);
    l->setObjectName(QLatin1String(name));
    return l;
}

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
    to->setObjectName(from->objectName());
    const QRectF g = Twips::geometry(from);
    Twips::setGeometry(to, g.x(), g.y(), g.width(), g.height());
    to->setFont(from->font());
    to->setPalette(from->palette());
    to->setAutoFillBackground(from->autoFillBackground());
    to->setToolTip(from->toolTip());
    to->setAcceptDrops(from->acceptDrops());
    to->setCursor(from->cursor());
    to->hide();
}

Surface *copySurface(const Surface *from, QWidget *parent) {
    auto *s = new Surface(parent);
    copyCommon(from, s);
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
    l->setText(from->text());
    return l;
}

Shape *copyShape(const Shape *from, QWidget *parent) {
    auto *s = new Shape(parent);
    copyCommon(from, s);
    from->copyLookTo(*s);
    return s;
}

QPlainTextEdit *copyNote(const QPlainTextEdit *from, QWidget *parent) {
    auto *n = new QPlainTextEdit(parent);
    copyCommon(from, n);
    n->setFrameShape(from->frameShape());
    n->setVerticalScrollBarPolicy(from->verticalScrollBarPolicy());
    n->setHorizontalScrollBarPolicy(from->horizontalScrollBarPolicy());
    n->setLineWrapMode(from->lineWrapMode());
    return n;
}

template <class W, class Copy>
void copiesOf(ControlArray<W> &array, std::function<QWidget *(int)> parentOf, Copy copy) {
    array.setFactory([&array, parentOf, copy](int index) -> W * {
        QWidget *parent = parentOf(index);
        return parent ? copy(array(0), parent) : nullptr;
    });
}

} // namespace

void frmMain::createContainerControls() {
    auto *box = new Surface(picBack);
    place(box, "Container", 0, 0, 3735, 3135);
    box->setBackColor(0);
    box->setCursor(Qt::ArrowCursor);
    setTag(box, 0);
    box->hide();
    Container.setElement0(box);

    auto *body = new Surface(box);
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

    Shape *mark = designShape(box, "shapeNoteIndicator", Shape::Rectangle, 0);
    mark->setFillStyle(Shape::Transparent);
    mark->setBorderStyle(Shape::SolidBorder);
    mark->setBorderColor(0x000000FF);
    Twips::setGeometry(mark, 2850, 60, 160, 170);
    mark->hide();
    shapeNoteIndicator.setElement0(mark);

    QLabel *title = designLabel(box, "ContainerLabel", QStringLiteral("Container"), White,
                                fontOf(QStringLiteral("Verdana"), 6.75));
    Twips::setGeometry(title, 600, 45, 2055, 195);
    title->setAcceptDrops(true);
    ContainerLabel.setElement0(title);

    // Every further slot copies slot 0 as it stands at that moment.
    auto inBox = [this](int n) -> QWidget * {
        return Container(n);
    };
    auto inBody = [this](int n) -> QWidget * {
        return ContainerFrame(n);
    };
    copiesOf(
        Container, [this](int) -> QWidget * { return picBack; }, copySurface);
    copiesOf(ContainerFrame, inBox, copySurface);
    copiesOf(ContainerNote, inBody, copyNote);
    copiesOf(ContainerIcon, inBody, copySurface);
    copiesOf(lblFoldUnfold, inBox, copyLabel);
    copiesOf(shapeShrink, inBox, copyShape);
    copiesOf(shapeTags, inBox, copyShape);
    copiesOf(lblPinNote, inBox, copyLabel);
    copiesOf(shapeNoteIndicator, inBox, copyShape);
    copiesOf(ContainerLabel, inBox, copyLabel);
}

void frmMain::createContainerMenuItems() {
    mnuNew = new QAction(QStringLiteral("&Container"), this);
    mnuNewFolderLink = new QAction(QStringLiteral("Fo&lder Container"), this);
    mnuContainerHideToolbar = new QAction(QStringLiteral("Hide T&oolbar"), this);
    mnuContainerHideToolbar->setCheckable(true);
    mnuAlign = new QAction(QStringLiteral("&Align"), this);
    mnuAlign->setCheckable(true);
    mnuAlign->setChecked(true);
    connect(mnuNew, &QAction::triggered, this, &frmMain::mnuNew_Click);
    connect(mnuNewFolderLink, &QAction::triggered, this, &frmMain::mnuNewFolderLink_Click);
    connect(mnuContainerHideToolbar, &QAction::triggered, this,
            &frmMain::mnuContainerHideToolbar_Click);
}
