/*
 * Drives the workspace window and its containers as a person would and reads back what came of it.
 * Mouse helpers send events to the real controls, so the program's own handlers do the work, while
 * other helpers set the state or a container's object directly. Containers are addressed by their
 * slot number, which make() returns and the other helpers take. Results are read from the widgets,
 * the shared program state and the files in the test's data folder, so a test acts first and asks
 * afterwards.
 */
#include "Containers.h"

#include "Files.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "feeds/UserControl1.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTest>

namespace testcontainers {

int16_t make(frmMain &m, double left, double top, double width, double height) {
    m.mnuNew->trigger();
    // The command has added the container by now, so the new one has the last number: with a count
    // of 3 it is 2.
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    Twips::setGeometry(m.Container(n), left, top, width, height);
    // Setting the widget's geometry is not enough: the size is applied to the container and the
    // rectangle stored in its object, in that order.
    m.ApplyContainerSize(n);
    m.StoreContainerGeometry(n);
    return n;
}

void placeWorkspace(frmMain &m, double left, double top) {
    Twips::move(&m, left, top);
    QCoreApplication::processEvents();
}

void placeWorkspaceAt(frmMain &m, QRect box) {
    // Switched off before the move, so that the grid does not shift the requested place. It stays
    // off afterwards.
    m.mnuAlign->setChecked(false);
    placeWorkspace(m, Twips::fromPixels(box.x()), Twips::fromPixels(box.y()));
    Twips::resize(&m, Twips::fromPixels(box.width()), Twips::fromPixels(box.height()));
}

bool showWorkspace(frmMain &m) {
    placeWorkspace(m, 3000, 1500);
    m.show();
    if (!QTest::qWaitForWindowExposed(&m))
        return false;
    // Activation is requested once the window is exposed and then waited for, because the window
    // system grants it later, if at all.
    m.activateWindow();
    return QTest::qWaitFor([&m] { return m.isActiveWindow(); });
}

void dragTitle(Workspace &ws, int16_t n, QPoint to, Qt::KeyboardModifiers keys) {
    QLabel *title = ws.main().ContainerLabel(n);
    const QPoint from(4, title->height() / 2);
    QTest::mousePress(title, Qt::LeftButton, keys, from);
    ws.passTime(150);
    // The screen point is mapped anew for the move and for the release, because the title may
    // travel with the drag. Pressed at 4 in a title standing at 100 and dragged to 150, it is
    // mapped to 50 first; once the title has moved to 146, the same point is 4.
    QTest::mouseMove(title, title->mapFromGlobal(to));
    QTest::mouseRelease(title, Qt::LeftButton, keys, title->mapFromGlobal(to));
}

void click(QWidget *w, QPoint at, Qt::KeyboardModifiers keys) {
    QTest::mousePress(w, Qt::LeftButton, keys, at);
    QTest::mouseRelease(w, Qt::LeftButton, keys, at);
}

void doubleClick(QWidget *w, QPoint at) {
    click(w, at);
    // The double-click event stands for the second press, so one more release has to follow it.
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

void ctrlClickTitle(frmMain &m, int16_t n) {
    QLabel *title = m.ContainerLabel(n);
    click(title, QPoint(4, title->height() / 2), Qt::ControlModifier);
}

void rightClickTitle(frmMain &m, int16_t n) {
    QLabel *title = m.ContainerLabel(n);
    const QPoint at(4, title->height() / 2);
    QTest::mousePress(title, Qt::RightButton, {}, at);
    QTest::mouseRelease(title, Qt::RightButton, {}, at);
}

// Searches depth first in menu order. A hidden item hides its whole submenu from the search, and
// an item that opens a submenu is searched inside but not matched by its own caption.
QAction *shownItem(const QMenu *menu, const QString &caption) {
    for (QAction *item : menu->actions()) {
        if (!item->isVisible() || item->isSeparator())
            continue;
        if (item->menu()) {
            if (QAction *inner = shownItem(item->menu(), caption))
                return inner;
        } else if (frmMain::MenuCaption(item) == caption) {
            return item;
        }
    }
    return nullptr;
}

QAction *chooseFromContainerMenu(frmMain &m, int16_t n, const QString &caption) {
    rightClickTitle(m, n);
    if (!m.mnuContainer->isVisible())
        return nullptr;
    // The item is looked up while the menu is open, when its visibility is what a person would
    // see, and run after the menu has closed. A disabled item is returned too, though triggering
    // it runs nothing.
    QAction *item = shownItem(m.mnuContainer, caption);
    m.mnuContainer->close();
    if (item)
        item->trigger();
    return item;
}

QPoint shrinkButton(frmMain &m, int16_t n) {
    // geometry() is in the parent's coordinates, unlike rect(), so the point is meant for events
    // sent to the container rather than to the button.
    const QRect button = m.shapeShrink(n)->geometry();
    return button.center();
}

void hover(QWidget *w, QPoint at) {
    // The window system reports no move to where the pointer already is.
    if (QCursor::pos() == w->mapToGlobal(at))
        QTest::mouseMove(w, at + QPoint(1, 0));
    QTest::mouseMove(w, at);
}

bool shrunk(frmMain &m, int16_t n) {
    return Visible(m.ContainerIcon(n));
}

void forgetSnapshot(Workspace &ws) {
    QFile::remove(ws.dataFolder() + QStringLiteral("/Tavendrel.REC"));
}

bool snapshotWritten(Workspace &ws) {
    return QFile::exists(ws.dataFolder() + QStringLiteral("/Tavendrel.REC"));
}

QStringList containerSnapshots(Workspace &ws) {
    return QDir(ws.dataFolder() + QStringLiteral("/Containers"))
        .entryList({QStringLiteral("*.REC")}, QDir::Files);
}

void forgetContainerSnapshots(Workspace &ws) {
    for (const QString &f : containerSnapshots(ws))
        QFile::remove(ws.dataFolder() + QStringLiteral("/Containers/") + f);
}

// An empty list means that the six controls named here show the arrow. Otherwise the shape is
// given as its Qt::CursorShape number, such as 13 for the pointing hand.
QStringList stripPointers(frmMain &m, int16_t n) {
    QStringList other;
    for (const QWidget *w : std::initializer_list<const QWidget *>{
             m.Container(n), m.ContainerLabel(n), m.lblFoldUnfold(n), m.lblPinNote(n),
             m.shapeShrink(n), m.shapeTags(n)})
        if (w->cursor().shape() != Qt::ArrowCursor)
            other << w->objectName() + QStringLiteral(": ") + QString::number(w->cursor().shape());
    return other;
}

QStringList played(Workspace &ws) {
    QStringList names;
    for (const QString &file : ws.sound().played)
        names.append(file.section(QLatin1Char('/'), -1));
    return names;
}

bool folded(frmMain &m, int16_t n) {
    return m.lblFoldUnfold(n)->text() == QLatin1String("+");
}

bool live(int16_t n) {
    return LiveContainer(n);
}

int16_t addShortcut(Workspace &ws, int16_t n, const QString &name, double left, double top) {
    // The file is written before it is added, so the shortcut has an existing target.
    QString path = testfiles::writeFile(ws.tempPath() + QLatin1Char('/') + name, "x");
    ws.main().AddFile(path, ws.main().ContainerFrame(n), float(left), float(top));
    return state().NewestShortcut;
}

EffectWatch::EffectWatch() {
    // A filter on the application sees the events of widgets created later too, so the watch can
    // start before an effect window exists.
    qApp->installEventFilter(this);
}

EffectWatch::~EffectWatch() {
    qApp->removeEventFilter(this);
}

// Observes without consuming: it returns false on each path, so the events still reach their
// windows. One timer serves all effect windows, so a second one shown before the first hides
// restarts the measurement. While a window still stands, shown has an entry that lasted lacks.
bool EffectWatch::eventFilter(QObject *watched, QEvent *e) {
    if (watched->objectName() != QLatin1String("frmExplode") || !watched->isWidgetType())
        return false;
    if (e->type() == QEvent::Show) {
        shown.append(static_cast<QWidget *>(watched)->geometry());
        sinceShown.start();
    } else if (e->type() == QEvent::Hide && sinceShown.isValid()) {
        lasted.append(std::chrono::milliseconds(sinceShown.elapsed()));
        // Without a running timer a Hide is not counted, so a second Hide adds no false duration.
        sinceShown.invalidate();
    }
    return false;
}

QRect pixels(double left, double top, double width, double height) {
    return {Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width),
            Twips::toPixels(height)};
}

bool effectsOver() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmExplode") && w->isVisible())
            return false;
    // Hidden windows alone do not end the wait: the state must also have gone back to -1, its
    // value for no animated container.
    return state().AnimatedContainer == -1;
}

clsContainer &objectOf(int16_t n) {
    // The slot must exist and hold an object, since neither is checked here; live(n) can be asked
    // first. The reference is valid as long as that object.
    return *state().ContainerSlots[size_t(n)].Obj;
}

void makeFeed(frmMain &m, int16_t n) {
    objectOf(n).RSS = true;
    objectOf(n).CopyPath = QStringLiteral("http://127.0.0.1/feed.xml");
    objectOf(n).RSSListIndex = n;
    // The factory is set before load, which needs it to build the view. The view's parent is the
    // container's frame, which therefore owns it.
    m.LstRSS.setFactory([&m](int i) { return new UserControl1(m.ContainerFrame(i)); });
    m.LstRSS.load(n);
}

void makeReminder(int16_t n) {
    objectOf(n).SetReminder(true, QStringLiteral("2026-01-06"), QStringLiteral("09:30"),
                            QStringLiteral("Tuesday, 6 January 2026 09:30"));
}

frmContainer *detachedWindow(int16_t n) {
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == n)
            return w;
    return nullptr;
}

frmContainer *detachTo(frmMain &m, int16_t n, QPoint at) {
    // Set before detaching, so that the fade is already off when the window opens. The container
    // keeps this setting afterwards.
    objectOf(n).DetachedFadeOut = false;
    if (!m.DetachContainer(n, static_cast<float>(Twips::fromPixels(at.x())),
                           static_cast<float>(Twips::fromPixels(at.y()))))
        return nullptr;
    frmContainer *w = detachedWindow(n);
    // Allows up to 20 seconds for the window to be exposed.
    return w && QTest::qWaitForWindowExposed(w, 20000) ? w : nullptr;
}

} // namespace testcontainers
