#pragma once
// Containers for tests: made by the "&Container" command and placed, and the mouse driven on
// their real controls.
#include "Workspace.h"

#include <QAction>
#include <QElapsedTimer>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>

class frmContainer;

namespace testcontainers {

// A new container standing at Left, Top with the given size; its object keeps that rectangle.
int16_t make(frmMain &m, double left, double top, double width = 3000, double height = 3000);
// Puts the workspace window at screen twips Left, Top (not necessarily whole pixels).
void placeWorkspace(frmMain &m, double left, double top);
// The workspace away from the screen's origin (at 200, 100 pixels), shown and in front; false
// when it did not show or the window system did not make it the active window.
bool showWorkspace(frmMain &m);
// The workspace at `box` (pixels) on the screen, its size too, placed free of the grid.
void placeWorkspaceAt(frmMain &m, QRect box);
// A press on the title, a move with the left button held to a point on the screen (pixels)
// 150 ms or later after the press, and the release there.
void dragTitle(Workspace &ws, int16_t n, QPoint to, Qt::KeyboardModifiers keys = {});
// A click on a point of a control, with keys held.
void click(QWidget *w, QPoint at, Qt::KeyboardModifiers keys = {});
// A press, release, double-click and release.
void doubleClick(QWidget *w, QPoint at);
// Ctrl+click on the title: toggles the container's selection.
void ctrlClickTitle(frmMain &m, int16_t n);
// A right click on the title: the container's menu opens.
void rightClickTitle(frmMain &m, int16_t n);
// The item that a menu (or one of its submenus) shows with this caption, the key it names left
// out; nullptr when it shows none.
QAction *shownItem(const QMenu *menu, const QString &caption);
// An item of the container menu as a person chooses it: the menu opened on container n's
// title, the item found by its caption, the menu closed and the item's command run. The item,
// or nullptr when the menu did not show it.
QAction *chooseFromContainerMenu(frmMain &m, int16_t n, const QString &caption);
// The point of the shrink button on the container's strip (pixels in the container).
QPoint shrinkButton(frmMain &m, int16_t n);
// The pointer rests on a point of a control (as the window system reports it).
void hover(QWidget *w, QPoint at);
bool shrunk(frmMain &m, int16_t n);
// The crash-recovery snapshot: forgotten before an action, to see whether the action wrote one.
void forgetSnapshot(Workspace &ws);
bool snapshotWritten(Workspace &ws);
// The containers' snapshot files, by name, and forgetting them.
QStringList containerSnapshots(Workspace &ws);
void forgetContainerSnapshots(Workspace &ws);
// The controls of container n's title strip that show another pointer than the usual one,
// each with that pointer's shape.
QStringList stripPointers(frmMain &m, int16_t n);
// The names of the sound files played, in order.
QStringList played(Workspace &ws);
bool folded(frmMain &m, int16_t n);
bool live(int16_t n);
// The window of its own that container n lives in, nullptr while it lives on the workspace.
frmContainer *detachedWindow(int16_t n);
// Container n detached to the screen's point `at` without the fade, once its window shows there;
// nullptr when it never does.
frmContainer *detachTo(frmMain &m, int16_t n, QPoint at);
// A shortcut to a new file inside the container's body.
int16_t addShortcut(Workspace &ws, int16_t n, const QString &name, double left, double top);
// The object of container n.
clsContainer &objectOf(int16_t n);
// Makes container n a feed container with a feed view of its own.
void makeFeed(frmMain &m, int16_t n);
// Makes container n a reminder for a Tuesday morning.
void makeReminder(int16_t n);

// Where each effect window appears on the screen (pixels), and how long each that has gone
// stood there, while the watch lives.
class EffectWatch : public QObject {
public:
    EffectWatch();
    ~EffectWatch() override;
    QList<QRect> shown;
    QList<std::chrono::milliseconds> lasted;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QElapsedTimer sinceShown;
};
// A rectangle in twips as the screen's pixels.
QRect pixels(double left, double top, double width, double height);
// No effect window is left on the screen and nothing is marked as animated.
bool effectsOver();

} // namespace testcontainers
