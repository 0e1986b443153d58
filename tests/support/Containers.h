#pragma once
// Containers for tests: made by the "&Container" command and placed, and the mouse driven on
// their real controls.
#include "Workspace.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>

namespace testcontainers {

// A new container standing at Left, Top with the given size; its object keeps that rectangle.
int16_t make(frmMain &m, double left, double top, double width = 3000, double height = 3000);
// Puts the workspace window at screen twips Left, Top (not necessarily whole pixels).
void placeWorkspace(frmMain &m, double left, double top);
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
// The point of the shrink button on the container's strip (pixels in the container).
QPoint shrinkButton(frmMain &m, int16_t n);
// The pointer rests on a point of a control (as the window system reports it).
void hover(QWidget *w, QPoint at);
bool shrunk(frmMain &m, int16_t n);
// The crash-recovery snapshot: forgotten before an action, to see whether the action wrote one.
void forgetSnapshot(Workspace &ws);
bool snapshotWritten(Workspace &ws);
// The names of the sound files played, in order.
QStringList played(Workspace &ws);
bool folded(frmMain &m, int16_t n);
bool live(int16_t n);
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
