#include "core/frmExplode.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/clsTick.h"
#include "platform/windowing.h"

#include <QPainter>
#include <cmath>

namespace {

int32_t roundedStep(double difference, int divisor) {
    return static_cast<int32_t>(std::nearbyint(difference / divisor));
}

bool workspaceCollapsed() {
    return state().CollapseEdge != 0;
}

// A rectangle (twips) moved and grown by one frame's change.
QRectF changedBy(const QRectF &r, double dLeft, double dTop, double dWidth, double dHeight) {
    return {r.x() + dLeft, r.y() + dTop, std::max(0.0, r.width() + dWidth),
            std::max(0.0, r.height() + dHeight)};
}

bool samePixelSize(const QRectF &a, const QRectF &b) {
    return Twips::toPixels(a.width()) == Twips::toPixels(b.width()) &&
           Twips::toPixels(a.height()) == Twips::toPixels(b.height());
}

// The frame handed out stands for itself alone: the loop keeps up.
bool onTime(const clsTick &tick) {
    return tick.framesDue() == 1;
}

// How long after the time of its frames (milliseconds) a loop of so many frames ended.
double lateAfter(const clsTick &tick, int frames, double FramesPerSecond) {
    return std::max(0.0, tick.elapsedMs() - frames * 1000.0 / FramesPerSecond);
}

} // namespace

// The effect only shows what happens: it lies over the workspace and what surrounds it while the
// person goes on, so every click and drag goes through it to what lies under it, and it never
// takes the keyboard.
frmExplode::frmExplode()
    : QWidget(workspaceLink().window(),
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus |
                  Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("frmExplode"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    Windowing::setKind(this, Windowing::WindowKind::Effect);
}

frmExplode::~frmExplode() = default;

void frmExplode::setBackColor(int32_t bgr) {
    backColor = bgr;
    update();
}

void frmExplode::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor));
}

void frmExplode::setAlpha(int16_t value) {
    alpha = value;
    setWindowOpacity(static_cast<uint8_t>(value) / 255.0);
}

QRectF frmExplode::effectPlace() const {
    return place ? *place : Twips::geometry(this);
}

// A frame that ends an effect late is dropped like the late frames before it: the effect's time
// is over, and what follows (the blast, or the window's going) shows at once.
void frmExplode::showFrame(const QRectF &at, int16_t value, bool draw) {
    place = at;
    if (!draw) {
        alpha = value;
        return;
    }
    Twips::setGeometry(this, at.x(), at.y(), at.width(), at.height());
    repaint();
    setAlpha(value);
}

bool frmExplode::containerDetached() const {
    const auto &slots = state().ContainerSlots;
    if (ContainerIndex < 0 || ContainerIndex >= static_cast<int>(slots.size()))
        return false;
    const auto &obj = slots[static_cast<size_t>(ContainerIndex)].Obj;
    return obj && obj->Detached;
}

void frmExplode::revealContainer() {
    Q_EMIT containerUncovered(ContainerIndex);
}

void frmExplode::ComputeSteps(bool explode) {
    const ExplodeRect &from = state().ExplodeFrom;
    const ExplodeRect &to = state().ExplodeTo;
    const int sign = explode ? 1 : -1;
    const int divisor = explode ? 12 : 10;
    stepLeft = roundedStep(sign * (to.Left - from.Left), divisor);
    stepTop = roundedStep(sign * (to.Top - from.Top), divisor);
    stepWidth = roundedStep(sign * (to.Width - from.Width), divisor);
    stepHeight = roundedStep(sign * (to.Height - from.Height), divisor);
}

// Each loop below shows one frame for all the frames that are due, so that an effect drawn slowly
// still ends in its time, and ends at once when a click waits. The blast that ends an explode or
// an implode keeps to the same time: what the part before it ran late, it starts behind.
void frmExplode::Explode(bool SaveWorkspace) {
    {
        clsTick tick;
        tick.Add(50);
        setAlpha(0);
        ComputeSteps(true);
        if (tick.start()) {
            const ExplodeRect &to = state().ExplodeTo;
            QRectF at = effectPlace();
            int16_t value = alpha;
            const auto grown = [&] {
                return !(to.Width > at.width() || to.Height > at.height());
            };
            bool stuck = false;
            int frames = 0;
            while (!grown() && !stuck) {
                tick.WaitForNext();
                if (workspaceCollapsed() || tick.mouseButtonPending())
                    break;
                for (int32_t frame = 0; frame < tick.framesDue() && !grown() && !stuck; ++frame) {
                    ++frames;
                    const QRectF before = at;
                    at = changedBy(at, stepLeft, stepTop, stepWidth, stepHeight);
                    value = static_cast<int16_t>(value + 5);
                    // Steps below half a pixel would never reach the end.
                    stuck = samePixelSize(before, at);
                }
                showFrame(at, value, onTime(tick) || !(grown() || stuck));
            }
            lateBy = lateAfter(tick, frames, 50);
        }
    }
    if (!SaveWorkspace)
        revealContainer();
    state().DontShrink = false;
    BlastEffect(30);
}

void frmExplode::FadeOut() {
    const ProgramState &s = state();
    setAlpha(s.Translucent ? static_cast<int16_t>(s.Opacity & 0xFF) : int16_t(180));
}

void frmExplode::Implode() {
    {
        clsTick tick;
        tick.Add(40);
        FadeOut();
        ComputeSteps(false);
        if (tick.start()) {
            const ExplodeRect &to = state().ExplodeTo;
            QRectF at = effectPlace();
            int16_t value = alpha;
            const auto shrunk = [&] {
                return !(at.width() > to.Width || at.height() > to.Height) || value <= 0;
            };
            int frames = 0;
            while (!shrunk()) {
                if (workspaceCollapsed() || containerDetached())
                    break;
                tick.WaitForNext();
                if (workspaceCollapsed() || tick.mouseButtonPending())
                    break;
                for (int32_t frame = 0; frame < tick.framesDue() && !shrunk(); ++frame) {
                    ++frames;
                    value = static_cast<int16_t>(std::max(0, value - 30));
                    at = changedBy(at, -stepLeft, -stepTop, -stepWidth, -stepHeight);
                }
                showFrame(at, value, onTime(tick) || !shrunk());
            }
            lateBy = lateAfter(tick, frames, 40);
        }
    }
    if (!containerDetached())
        revealContainer();
    state().JustShrunkContainer = ContainerIndex;
    BlastEffect(30);
}

void frmExplode::BlastEffect(int16_t Interval) {
    // However the blast ends, the window goes and no container stays marked as animated.
    struct End {
        frmExplode *form;
        ~End() {
            state().AnimatedContainer = -1;
            form->unloadWindow();
        }
    } end{this};
    setAlpha(50);
    clsTick tick;
    tick.Add(Interval);
    // The blast goes on from where the effect's time has got to.
    if (!tick.start(lateBy))
        return;
    QRectF at = effectPlace();
    int16_t value = alpha;
    while (true) {
        if (!ExplodeAnyways && (ContainerIndex != state().AnimatedContainer ||
                                workspaceCollapsed() || containerDetached()))
            break;
        if (value <= 0)
            break;
        tick.WaitForNext();
        if (tick.mouseButtonPending())
            break;
        for (int32_t frame = 0; frame < tick.framesDue() && value > 0; ++frame) {
            value = static_cast<int16_t>(value - 10);
            at = changedBy(at, -40, -40, 80, 80);
        }
        showFrame(at, value, onTime(tick) || value > 0);
    }
}

void frmExplode::unloadWindow() {
    if (unloaded)
        return;
    unloaded = true;
    hide();
    deleteLater();
}
