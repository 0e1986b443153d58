#pragma once
// The workspace window's own drag of a control between parents: a shortcut label (or a
// picture frame) handed over by its mouse handling. The pressed control keeps the mouse; while
// the drag lasts its moves and its release come here instead: a frameless window shows the
// drag icon under the pointer, each move reports a drag-over to the control under the pointer
// (a container body, the bare workspace, a shortcut label or icon box, a container's title or
// shrink icon), and the release reports the drop there. A release over nothing, or Esc, drops
// nothing. This is not the system's drag and drop between programs: nothing leaves the window.
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <cstdint>

class QLabel;
class QWidget;
class frmMain;

class InWindowDrag : public QObject {
    Q_OBJECT
public:
    // State of a drag-over, as the handlers take it.
    enum : int16_t { Enter = 0, Leave = 1, Over = 2 };

    // Starts the drag of `source` with `icon` shown under the pointer at `global` (pixels).
    static InWindowDrag *begin(frmMain &form, QWidget *source, const QPixmap &icon, QPointF global);
    ~InWindowDrag() override;

    QWidget *source() const { return dragged; }
    // The pointer moved to `global`: the drag icon follows, the control under it hears of it.
    void moveTo(QPointF global);
    // The button came up at `global`: the control under it takes the drop; the drag ends.
    void dropAt(QPointF global);
    // Esc: nothing is dropped; the drag ends with the release.
    void cancel();

    // What lies under a point of the workspace window, as a drag target.
    struct Target {
        enum Kind { None, Body, Workspace, Label, IconBox, Title, ShrinkIcon };
        Kind kind = None;
        QWidget *control = nullptr;
        int16_t index = -1; // the control's array index
        float x = 0;        // twips in the control
        float y = 0;
    };
    static Target targetAt(frmMain &form, QPointF global);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InWindowDrag(frmMain &form, QWidget *source, const QPixmap &icon);
    void report(const Target &target, int16_t state);
    void restoreSource();
    void finish();

    frmMain &form;
    QPointer<QWidget> dragged;
    QPointer<QLabel> iconWindow;
    QPointer<QWidget> overControl; // the control the last drag-over went to
    Target over;
    bool cancelled = false;
    bool ended = false;
};
