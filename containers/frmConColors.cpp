/*
 * Runs a dialog whose four preview boxes hold the colours being chosen, each as its own BackColor.
 * Form_Load fills them from the current container and from its note or feed view, and clicks on
 * previews, quick colours, swap pictures and the default button then rewrite those boxes.
 * OKButton_Click reads the four values back and passes them to MainModule::ApplyContainerColors,
 * once for the current container or once for each selected one. The background preview also
 * carries a gradient, and gradientColor records which colour it was painted from so that
 * paintEvent can tell when it is stale.
 */
#include "containers/frmConColors.h"

#include "containers/ContainerColors.h"
#include "containers/ContainerObjects.h"
#include "containers/ContainerSelection.h"
#include "core/EventHook.h"
#include "core/Fonts.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/TextColour.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

using Colours::White;

// Position in twips and colour of one small palette box; its place in the table is the Index its
// click handler receives.
struct QuickColor {
    double left;
    double top;
    int32_t color;
};

// The order is that of the control array, not that on screen: entry 8 sits at 1320, 2400, the
// sixth box of the lower row. Columns are 240 twips apart while a box is 255 wide, so neighbours
// overlap by 15 twips and share a border line. The constructor and Form_Load loop over exactly 16
// entries.
constexpr QuickColor ContainerColors[16] = {
    {120, 2160, 0x00000080},  {360, 2160, 0x00008080},  {600, 2160, 0x00008000},
    {600, 2400, 0x00800000},  {840, 2160, 0x00000000},  {840, 2400, 0x00800080},
    {120, 2400, 0x000080FF},  {360, 2400, 0x00808000},  {1320, 2400, 0x006C4D48},
    {1080, 2400, 0x00E1BA42}, {1800, 2400, 0x00BC9F81}, {1800, 2160, 0x00000040},
    {1560, 2400, 0x006CA882}, {1560, 2160, 0x00404040}, {1320, 2160, 0x00404080},
    {1080, 2160, 0x007C1607}};

// Unlike the container table this one runs row by row: entries 0 to 7 form the upper row and 8 to
// 15 the lower one.
constexpr QuickColor NoteColors[16] = {
    {2280, 2160, 0x000000C0}, {2520, 2160, 0x0000C0C0}, {2760, 2160, 0x0000C000},
    {3000, 2160, 0x00404040}, {3240, 2160, 0x00800000}, {3480, 2160, 0x000040C0},
    {3720, 2160, 0x00808080}, {3960, 2160, 0x00000000}, {2280, 2400, 0x000080FF},
    {2520, 2400, 0x00C0C000}, {2760, 2400, 0x00FF0000}, {3000, 2400, 0x00C000C0},
    {3240, 2400, 0x00E1BA42}, {3480, 2400, 0x006C4D48}, {3720, 2400, 0x006CA882},
    {3960, 2400, 0x00BC9F81}};

// A picture box with the thin sunken border the previews have.
class PreviewBox : public Surface {
public:
    using Surface::Surface;

protected:
    // The base class paints first, so the border lies over the colour or gradient. The rectangle
    // is one pixel smaller each way because a one-pixel pen draws the right and bottom edges just
    // outside the given size.
    void paintEvent(QPaintEvent *event) override {
        Surface::paintEvent(event);
        QPainter p(this);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Two arrows, one each way: the swap of a pair of colours.
QPixmap swapPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    // The margin is a fifth of the size. For 16 pixels m is 3.2 and s is 12.8: the upper shaft
    // runs right at y 4.8 with its barb ending at 9.6, 1.6, and the lower one runs left at y 11.2
    // with its barb ending at 6.4, 14.4.
    const double m = size * 0.2;
    const double s = size - m;
    p.drawLine(QPointF(m, m * 1.5), QPointF(s, m * 1.5));
    p.drawLine(QPointF(s, m * 1.5), QPointF(s - m, m * 0.5));
    p.drawLine(QPointF(s, size - m * 1.5), QPointF(m, size - m * 1.5));
    p.drawLine(QPointF(m, size - m * 1.5), QPointF(m + m, size - m * 0.5));
    return pm;
}

// Makes a plain widget act like a button: the work is done when the left button is released, and a
// press is only reported as handled. The hook keeps its own copy of click, so whatever click
// captures must live as long as the widget; the callers here capture the dialog, which is the
// widget's parent.
void onColourBoxClick(QWidget *w, std::function<void()> click) {
    w->setCursor(Qt::PointingHandCursor);
    EventHook::install(w, [click](QEvent *e) {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            click();
            return true;
        }
        return e->type() == QEvent::MouseButtonPress;
    });
}

} // namespace

frmConColors::frmConColors(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmConColors"));
    setWindowTitle(QStringLiteral("Select Colors"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Windowing::setKind(this, Windowing::WindowKind::Dialog);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    // 4350 by 3375 twips come to 290 by 225 pixels at 96 DPI. The size is then fixed from the
    // pixel result, so it must be set first.
    Twips::resize(this, 4350, 3375);
    setFixedSize(size());

    lblColTitle.setElement0(label(QStringLiteral("Container Colors"), 120, 195));
    // Element 0 is supplied directly and the factory makes the others, so it has to be set before
    // load is called.
    lblColTitle.setFactory([this](int) { return label(QString(), 0, 0); });
    Twips::move(lblColTitle.load(1), 120, 1800);
    lblColTitle(1)->setText(QStringLiteral("Quick Colors"));
    Twips::move(lblColTitle.load(2), 2280, 195);
    lblColTitle(2)->setText(QStringLiteral("Note Colors"));
    for (int i = 0; i < 3; ++i) {
        lblColTitle(i)->setFont(verdana(8.25, true));
        // The size follows from both text and font, so this comes after both are set.
        lblColTitle(i)->adjustSize();
    }

    picBack = preview("picBack", 120, 540, &frmConColors::picBack_Click);
    Label3 = label(QStringLiteral("Background"), 600, 645);
    picFore = preview("picFore", 120, 1140, &frmConColors::picFore_Click);
    Label6 = label(QStringLiteral("Foreground"), 600, 1245);
    picBackText = preview("picBackText", 2280, 540, &frmConColors::picBackText_Click);
    lblTxtBC = label(QStringLiteral("Note Background"), 2760, 645);
    picForeText = preview("picForeText", 2280, 1140, &frmConColors::picForeText_Click);
    lblTxtFC = label(QStringLiteral("Note Foreground"), 2760, 1245);

    const auto swapImage = [this](double left, double top) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("ImageSwitch"));
        Twips::setGeometry(image, left, top, 240, 240);
        image->setPixmap(swapPicture(image->width()));
        image->setToolTip(QStringLiteral("Switch Background and Foreground"));
        return image;
    };
    ImageSwitch.setElement0(swapImage(960, 930));
    // Only index 1 is loaded, so the factory ignores its argument. It holds a copy of swapImage
    // and does not depend on the local variable.
    ImageSwitch.setFactory([swapImage](int) { return swapImage(3360, 930); });
    ImageSwitch.load(1);
    for (int i = 0; i < 2; ++i)
        onColourBoxClick(ImageSwitch(i), [this, i] { ImageSwitch_Click(static_cast<int16_t>(i)); });

    const auto quick = [this](const char *name, const QuickColor &c) {
        auto *box = new Surface(this);
        box->setObjectName(QLatin1String(name));
        Twips::setGeometry(box, c.left, c.top, 255, 255);
        box->setBackColor(c.color);
        // The quick colour handlers read this property rather than the box's BackColor, so a
        // choice gives the table's value whatever is painted on the box.
        box->setProperty("DesignColor", c.color);
        return box;
    };
    PicCustom.setElement0(quick("PicCustom", ContainerColors[0]));
    PicCustom.setFactory([quick](int i) { return quick("PicCustom", ContainerColors[i]); });
    PicCustomNote.setElement0(quick("PicCustomNote", NoteColors[0]));
    PicCustomNote.setFactory([quick](int i) { return quick("PicCustomNote", NoteColors[i]); });
    for (int i = 0; i < 16; ++i) {
        // The index is captured by value; a reference to i would be dangling by the time of the
        // click.
        onColourBoxClick(PicCustom.load(i),
                         [this, i] { PicCustom_Click(static_cast<int16_t>(i)); });
        onColourBoxClick(PicCustomNote.load(i),
                         [this, i] { PicCustomNote_Click(static_cast<int16_t>(i)); });
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    arial.setBold(true);
    OKButton->setFont(arial);
    // Enter presses OK unless another button has the focus.
    OKButton->setDefault(true);
    Twips::setGeometry(OKButton, 2400, 2880, 855, 375);
    Command1 = new QPushButton(QStringLiteral("&Default"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Load container default colors"));
    Twips::setGeometry(Command1, 3360, 2880, 855, 375);
    connect(OKButton, &QPushButton::clicked, this, &frmConColors::OKButton_Click);
    connect(Command1, &QPushButton::clicked, this, &frmConColors::Command1_Click);

    lblSelectedCon = label(QString(), 120, 3040);
    lblSelectedCon->setFont(verdana(8.25, true));
    QPalette green = lblSelectedCon->palette();
    green.setColor(QPalette::WindowText, toQColor(0x00008000));
    lblSelectedCon->setPalette(green);
    lblSelectedCon->hide();
    // Must stay last: Form_Load writes to the previews, labels, palette boxes and lblSelectedCon,
    // and those pointers have no value until they are assigned above.
    Form_Load();
}

// The dialog is the parent and so deletes the label. Plain text keeps a caption from being read as
// markup, and without a fill of its own the label shows the white window behind it.
QLabel *frmConColors::label(const QString &caption, double left, double top) {
    auto *l = new QLabel(caption, this);
    l->setTextFormat(Qt::PlainText);
    l->setFont(verdana(8.25));
    l->setAutoFillBackground(false);
    Twips::move(l, left, top);
    l->adjustSize();
    return l;
}

// Takes the handler as a member pointer, so one function can build all four previews and still
// route each click to its own method.
Surface *frmConColors::preview(const char *name, double left, double top,
                               void (frmConColors::*click)()) {
    Surface *box = new PreviewBox(this);
    box->setObjectName(QLatin1String(name));
    Twips::setGeometry(box, left, top, 375, 375);
    onColourBoxClick(box, [this, click] { (this->*click)(); });
    return box;
}

void frmConColors::Form_Load() {
    frmMain &main = MainForm();
    const ProgramState &s = state();
    MainModule::SetTopMost(this, true, 3);
    const int16_t selected = main.GetSelectedContainersCount();
    const int16_t current = s.CurrentContainer;
    const Surface *body = main.ContainerFrame(current);
    const clsContainer *obj = ContainerObj(current);
    // Without a frame or an object there is nothing to read, and the previews keep the colours
    // they were created with.
    if (!body || !obj)
        return;
    SetPreviewBack(body->BackColor());
    setFlat(picFore, body->ForeColor());
    if (obj->RSS) {
        const UserControl1 *view = main.LstRSS(obj->RSSListIndex);
        // A feed container without a view falls back to black text on white.
        setFlat(picForeText, view ? view->FeedForeColor() : 0);
        setFlat(picBackText, view ? view->FeedBackColor() : White);
        lblTxtFC->setText(QStringLiteral("RSS Foreground"));
        lblTxtBC->setText(QStringLiteral("RSS Background"));
        lblColTitle(2)->setText(QStringLiteral("RSS Colors"));
    } else {
        const QPalette note = main.ContainerNote(current)->palette();
        // Base is the fill behind a note's text and Text the writing itself, which is why they go
        // to the background and foreground previews.
        setFlat(picBackText, fromQColor(note.color(QPalette::Base)));
        setFlat(picForeText, fromQColor(note.color(QPalette::Text)));
        if (obj->GetReminder().IsReminder && selected == 0) {
            // A reminder's note takes the container's colours: only those are offered.
            Twips::setLeft(OKButton, 120);
            setFixedWidth(Twips::toPixels(2265));
        } else {
            lblTxtFC->setText(QStringLiteral("Note Foreground"));
            lblTxtBC->setText(QStringLiteral("Note Background"));
            lblColTitle(2)->setText(QStringLiteral("Note Colors"));
        }
    }
    for (QLabel *l : {lblTxtFC, lblTxtBC, lblColTitle(2)})
        l->adjustSize();
    for (int i = 0; i < 16; ++i)
        Gradient::PaintGradient(PicCustom(i));
    // One selected container is treated like none; the text appears from two on, the same limit at
    // which OKButton_Click switches to the whole selection.
    if (selected > 1) {
        lblSelectedCon->setText(QString::number(selected) + QStringLiteral(" Containers Selected"));
        lblSelectedCon->adjustSize();
        lblSelectedCon->show();
    }
}

// Restores the gradient after setFlat has changed picBack, which happens in ImageSwitch_Click and
// Command1_Click. The new colour is recorded before painting, so a repaint that the painting
// causes finds both values equal and does not start over.
void frmConColors::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    if (gradientColor != picBack->BackColor()) {
        gradientColor = picBack->BackColor();
        Gradient::PaintGradient(picBack);
    }
}

void frmConColors::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmConColors::SetPreviewBack(int32_t color) {
    picBack->Cls();
    // PaintGradient receives only the box, so the colour has to be in place first. Recording it in
    // gradientColor keeps paintEvent from painting the same gradient again.
    picBack->setBackColor(color);
    gradientColor = color;
    Gradient::PaintGradient(picBack);
}

// Leaves gradientColor alone on purpose of the check in paintEvent: a changed colour in picBack is
// noticed there.
void frmConColors::setFlat(Surface *box, int32_t color) {
    box->Cls();
    box->setBackColor(color);
}

// Opens the colour dialog at the box's present colour; a zero hwndOwner means nothing was chosen
// and the box stays as it is. withGradient may be true only for picBack, because SetPreviewBack
// writes to picBack whatever box is passed.
void frmConColors::pickInto(Surface *box, bool withGradient) {
    const MainModule::ChooseColorRecord chosen =
        MainModule::ShowColorDialog(this, box->BackColor());
    if (!chosen.hwndOwner)
        return;
    if (withGradient)
        SetPreviewBack(chosen.rgbResult);
    else
        setFlat(box, chosen.rgbResult);
}

void frmConColors::picBack_Click() {
    pickInto(picBack, true);
}

void frmConColors::picFore_Click() {
    pickInto(picFore, false);
}

void frmConColors::picBackText_Click() {
    pickInto(picBackText, false);
}

void frmConColors::picForeText_Click() {
    pickInto(picForeText, false);
}

void frmConColors::PicCustom_Click(int16_t Index) {
    SetPreviewBack(PicCustom(Index)->property("DesignColor").toInt());
    // A quick colour sets the pair: the foreground becomes white even if another one had been
    // picked before.
    setFlat(picFore, White);
}

void frmConColors::PicCustomNote_Click(int16_t Index) {
    setFlat(picForeText, White);
    setFlat(picBackText, PicCustomNote(Index)->property("DesignColor").toInt());
}

// Index 0 swaps the container pair and 1 the note pair. The first colour is saved because the next
// call overwrites it. With 0x00800000 behind white, picBack becomes white and picFore 0x00800000,
// while gradientColor still holds 0x00800000 and so marks the gradient as stale.
void frmConColors::ImageSwitch_Click(int16_t Index) {
    Surface *a = Index == 0 ? picBack : picBackText;
    Surface *b = Index == 0 ? picFore : picForeText;
    const int32_t first = a->BackColor();
    setFlat(a, b->BackColor());
    setFlat(b, first);
}

// ContainerForColor goes to the background preview and ContainerLabelColor to the foreground one.
// Only the previews change here; the containers follow on OK.
void frmConColors::Command1_Click() {
    const ProgramState &s = state();
    setFlat(picBack, s.ContainerForColor);
    setFlat(picFore, s.ContainerLabelColor);
    setFlat(picForeText, s.ContainerTextForColor);
    setFlat(picBackText, s.ContainerTextBackColor);
}

void frmConColors::OKButton_Click() {
    frmMain &main = MainForm();
    const int16_t current = state().CurrentContainer;
    {
        const PointerOverride busy(Qt::WaitCursor);
        main.setUpdatesEnabled(false); // the workspace is drawn once, at the end
        // Read once, in the order ApplyContainerColors is given them: background, foreground, note
        // background, note foreground. The note pair is passed even when the narrow form hides it,
        // with the values Form_Load read.
        const int32_t colors[4] = {picBack->BackColor(), picFore->BackColor(),
                                   picBackText->BackColor(), picForeText->BackColor()};
        if (main.GetSelectedContainersCount() < 2) {
            MainModule::ApplyContainerColors(current, colors[0], colors[1], colors[2], colors[3]);
        } else {
            // Done before Selected(main) is read, so the loop works on the selection as this call
            // leaves it.
            main.SelectContainer(current);
            for (int16_t n : ContainerSelection::Selected(main))
                MainModule::ApplyContainerColors(n, colors[0], colors[1], colors[2], colors[3]);
        }
        main.RefreshLinksAndShrinkIcons();
        // Updates come back on only after the refresh, and the block's end then gives the pointer
        // back before the dialog closes.
        main.setUpdatesEnabled(true);
    }
    accept();
}
