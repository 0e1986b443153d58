#include "workspace/ScreenEdges.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

QRect virtualScreen() {
    QRect all;
    for (QScreen *s : QGuiApplication::screens())
        all = all.united(s->geometry());
    return all;
}

int32_t twips(int pixels) {
    return static_cast<int32_t>(Twips::fromPixels(pixels));
}

QRect monitorRect(const QWidget *window) {
    QScreen *s = MainModule::MonitorOfWindow(window);
    return s ? s->geometry() : QRect();
}

} // namespace

namespace MainModule {

int32_t VirtualLeft() {
    return twips(virtualScreen().x());
}
int32_t VirtualTop() {
    return twips(virtualScreen().y());
}
int32_t VirtualWidth() {
    return twips(virtualScreen().width());
}
int32_t VirtualHeight() {
    return twips(virtualScreen().height());
}

int16_t ScreenEdgeOfForm(const QWidget *form) {
    const QRectF g = Twips::geometry(form);
    if (g.x() + g.width() >= VirtualRight())
        return ScreenEdge::Right;
    if (g.x() <= VirtualLeft())
        return ScreenEdge::Left;
    if (g.y() <= VirtualTop())
        return ScreenEdge::Top;
    if (g.y() + g.height() >= VirtualBottom())
        return ScreenEdge::Bottom;
    return ScreenEdge::None;
}

QScreen *MonitorOfWindow(const QWidget *window) {
    if (!window)
        return QGuiApplication::primaryScreen();
    const QPoint centre = window->geometry().center();
    QScreen *nearest = QGuiApplication::primaryScreen();
    double best = -1;
    for (QScreen *s : QGuiApplication::screens()) {
        const QRect r = s->geometry();
        if (r.contains(centre))
            return s;
        const double dx = std::max({r.left() - centre.x(), 0, centre.x() - r.right()});
        const double dy = std::max({r.top() - centre.y(), 0, centre.y() - r.bottom()});
        const double d = dx * dx + dy * dy;
        if (best < 0 || d < best) {
            best = d;
            nearest = s;
        }
    }
    return nearest;
}

int32_t MonitorLeft(const QWidget *window) {
    return window ? twips(monitorRect(window).x()) : VirtualLeft();
}

int32_t MonitorTop(const QWidget *window) {
    return twips(monitorRect(window).y());
}

int32_t MonitorWidth(const QWidget *window) {
    return window ? twips(monitorRect(window).width()) : VirtualWidth();
}

int32_t MonitorHeight(const QWidget *window) {
    return twips(monitorRect(window).height());
}

void SetTopMost(QWidget *window, bool onTop, int32_t flags) {
    Q_UNUSED(flags);
    if (!state().OnTop || !window)
        return;
    Windowing::setStaysOnTop(window, onTop);
    if (onTop)
        return;
    // The others of the program stay in the top-most band.
    frmMain *main = state().MainForm.get();
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowType() == Qt::Popup ||
            other->windowType() == Qt::ToolTip)
            continue;
        if (other == main) {
            if (ScreenEdgeOfForm(main) != ScreenEdge::None)
                SetTopMost(main, true, 0x53);
            continue;
        }
        if (other->property("DetachedContainer").toBool() &&
            !other->property("OnTopWanted").toBool() && ScreenEdgeOfForm(other) == ScreenEdge::None)
            continue;
        SetTopMost(other, true, 3);
    }
}

void SetWindowOpacity(bool on, QWidget *window) {
    if (!window) {
        window = state().MainForm.get();
        state().Translucent = on;
    }
    const int alpha = on ? (state().Opacity & 0xFF) : 255;
    if (window)
        window->setWindowOpacity(alpha / 255.0);
}

} // namespace MainModule
