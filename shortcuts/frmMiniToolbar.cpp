#include "shortcuts/frmMiniToolbar.h"

#include "containers/ContainerState.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/WorkspaceLink.h"
#include "platform/windowing.h"
#include "workspace/Keys.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>

namespace {

const QString WindowText = QStringLiteral("TavendrelMiniToolbar");
constexpr int UnloadCheckMs = 100;
constexpr int StartSelected = 7;

struct ButtonPlace {
    int index;
    int left, top, size;
    const char *tip;
    const char *glyph;
};

// Left, top and size in twips, as the buttons stand from left to right.
constexpr ButtonPlace Places[] = {
    {7, 30, 10, 200, "Start Selected", "\u25B6"}, {0, 240, 10, 200, "Zoom In", "+"},
    {1, 450, 10, 200, "Zoom Out", "\u2212"},      {2, 660, 10, 200, "Set Size", "#"},
    {3, 855, 10, 200, "Toggle Bold Font", "B"},   {4, 1080, 20, 200, "Sort Ascending", "A"},
    {5, 1305, 20, 200, "Sort Descending", "Z"},   {6, 1725, 10, 180, "Remove Selected", "\u2715"},
};

QPixmap glyphPicture(const char *glyph, int pixels) {
    QPixmap picture(pixels, pixels);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(std::max(6, pixels - 3));
    p.setFont(f);
    p.setPen(QColor(60, 60, 60));
    p.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(glyph));
    return picture;
}

QMenu *changeColorMenu(frmMain &m) {
    if (auto *menu =
            m.findChild<QMenu *>(QStringLiteral("mnuChangeColor"), Qt::FindDirectChildrenOnly))
        return menu;
    auto *menu = new QMenu(QStringLiteral("changecolor"), &m);
    menu->setObjectName(QStringLiteral("mnuChangeColor"));
    QAction *choose = menu->addAction(QStringLiteral("&Choose Color"));
    choose->setObjectName(QStringLiteral("mnuChooseColor"));
    QObject::connect(choose, &QAction::triggered, &m, [&m] { m.mnuChooseColor_Click(); });
    QAction *fromIcon = menu->addAction(QStringLiteral("Color from &Icon"));
    fromIcon->setObjectName(QStringLiteral("mnuColorFromIcon"));
    QObject::connect(fromIcon, &QAction::triggered, &m, [&m] { m.mnuColorFromIcon_Click(); });
    return menu;
}

} // namespace

frmMiniToolbar::frmMiniToolbar(frmMain *workspace)
    : QWidget(workspace, Qt::Tool | Qt::FramelessWindowHint), main(workspace) {
    Windowing::setKind(this, Windowing::WindowKind::MiniToolbar);
    // It takes no keyboard: the keys typed after a selection go on to the workspace, and a
    // click on a button needs none.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmMiniToolbar"));
    setWindowTitle(WindowText);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setStyleSheet(QStringLiteral("frmMiniToolbar { border: 1px solid #808080; }"));
    Twips::resize(this, 1965, 225);
    for (const ButtonPlace &place : Places) {
        auto *button = new QLabel(this);
        button->setObjectName(QStringLiteral("picMiniToolbar"));
        button->setProperty("ArrayIndex", place.index);
        button->setToolTip(QString::fromLatin1(place.tip));
        Twips::setGeometry(button, place.left, place.top, place.size, place.size);
        button->setPixmap(glyphPicture(place.glyph, button->height()));
        button->installEventFilter(this);
        buttons[size_t(place.index)] = button;
    }
    PicLinkColor = new QLabel(this);
    PicLinkColor->setObjectName(QStringLiteral("PicLinkColor"));
    PicLinkColor->setToolTip(QStringLiteral("Select Color"));
    PicLinkColor->setAutoFillBackground(true);
    Twips::setGeometry(PicLinkColor, 1530, 25, 150, 150);
    PicLinkColor->installEventFilter(this);
    setLinkColor(linkColor);
    TimerUnload.setInterval(UnloadCheckMs);
    connect(&TimerUnload, &QTimer::timeout, this, &frmMiniToolbar::TimerUnload_Timer);
    TimerUnload.start();
    workspaceLink().hookWheel(this, true);
}

frmMiniToolbar *frmMiniToolbar::Loaded() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *toolbar = qobject_cast<frmMiniToolbar *>(w);
            toolbar && toolbar->windowTitle() == WindowText && !toolbar->isHidden())
            return toolbar;
    return nullptr;
}

QLabel *frmMiniToolbar::picMiniToolbar(int Index) const {
    return Index >= 0 && Index < int(buttons.size()) ? buttons[size_t(Index)] : nullptr;
}

void frmMiniToolbar::setLinkColor(int32_t bgr) {
    linkColor = bgr;
    QPalette pal = PicLinkColor->palette();
    pal.setColor(QPalette::Window, toQColor(bgr));
    PicLinkColor->setPalette(pal);
}

void frmMiniToolbar::picMiniToolbar_Click(int16_t Index) {
    setFocus();
    switch (Index) {
    case StartSelected:
        main->StartSelected(false);
        break;
    case 0:
        main->MakeIconsLarger();
        break;
    case 1:
        main->MakeIconsSmaller();
        break;
    case 2:
        main->MakeIconsSizeDifferent();
        break;
    case 3:
        main->ToggleBoldFont();
        break;
    case 4:
        main->SortShortcuts(true);
        break;
    case 5:
        main->SortShortcuts(false);
        break;
    case 6:
        main->DeleteSelectedShortcuts();
        break;
    default:
        break;
    }
}

void frmMiniToolbar::PicLinkColor_Click() {
    setFocus();
    changeColorMenu(*main)->popup(QCursor::pos());
}

void frmMiniToolbar::TimerUnload_Timer() {
    if (standsInFront())
        return;
    const ProgramState &s = state();
    if (s.TipShown || s.AnimatedContainer != -1 || s.SelectionShown)
        return;
    // A menu popped up from the toolbar is part of it.
    if (qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        return;
    close();
}

bool frmMiniToolbar::standsInFront() const {
    // Asked of the window system, as the workspace asks whether it is in front: the toolkit
    // names no window active both while another program is in front and while a dialog just
    // closed hands the front back to the workspace.
    const QWidget *front = MainModule::ForegroundFormHwnd();
    if (!front)
        return Windowing::comingToFront(main);
    // The toolbar takes no keyboard: the workspace it belongs to, or the window of the program
    // in front as it appeared, stands for it.
    if (front == this || front == main || front == frontWhenShown)
        return true;
    return front->windowTitle() == QLatin1String("TavendrelContainer"); // a detached container
}

void frmMiniToolbar::Form_Unload() {
    TimerUnload.stop();
    qApp->removeEventFilter(this);
    workspaceLink().hookWheel(this, false);
    // A dialog opened from the toolbar holds the collapse by itself until it closes.
    CollapseHold.release();
}

void frmMiniToolbar::MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    main->MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
}

void frmMiniToolbar::keyPressEvent(QKeyEvent *event) {
    main->Form_KeyDown(MainModule::VirtualKeyOf(event), MainModule::ShiftOf(event->modifiers()));
}

void frmMiniToolbar::showEvent(QShowEvent *event) {
    // A dialog that closed as the toolbar came up is no longer in front, whatever the toolkit
    // still says of it.
    QWidget *front = MainModule::ForegroundFormHwnd();
    frontWhenShown = front != this ? front : nullptr;
    // It never has the foreground to lose: a press on another of the program's windows stands
    // for another window taking it.
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

bool frmMiniToolbar::pressedElsewhere(const QObject *receiver) const {
    // A press reaches the program's window before its controls (and the web view's items, which
    // are not asked anything): only the windows are looked at.
    const auto windows = QGuiApplication::topLevelWindows();
    for (const QWindow *w : windows) {
        if (static_cast<const QObject *>(w) != receiver)
            continue;
        const QWidget *pressed = QWidget::find(w->winId());
        // A menu popped up from the toolbar is part of it.
        return w != windowHandle() && !qobject_cast<const QMenu *>(pressed);
    }
    return false;
}

void frmMiniToolbar::closeEvent(QCloseEvent *event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

bool frmMiniToolbar::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress && pressedElsewhere(watched)) {
        close();
        return false;
    }
    const bool own = watched == PicLinkColor ||
                     std::find(buttons.begin(), buttons.end(), watched) != buttons.end();
    auto *label = own ? qobject_cast<QLabel *>(watched) : nullptr;
    if (!label)
        return false;
    const bool button = label != PicLinkColor;
    switch (event->type()) {
    case QEvent::Enter:
        if (label == buttons[StartSelected])
            label->setToolTip(
                QStringLiteral("Start Selected (%1)").arg(state().SelectedShortcuts.size()));
        return false;
    case QEvent::MouseButtonPress:
        if (button)
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (button)
            label->setFrameStyle(QFrame::NoFrame);
        if (mouse->button() != Qt::LeftButton ||
            !label->rect().contains(mouse->position().toPoint()))
            return true;
        if (button)
            picMiniToolbar_Click(int16_t(label->property("ArrayIndex").toInt()));
        else
            PicLinkColor_Click();
        return true;
    }
    default:
        return false;
    }
}
