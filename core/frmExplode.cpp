#include "core/frmExplode.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/clsTick.h"

#include <QPainter>
#include <cmath>

namespace {

int32_t roundedStep(double difference, int divisor) {
    return static_cast<int32_t>(std::nearbyint(difference / divisor));
}

bool workspaceCollapsed() {
    return state().CollapseEdge != 0;
}

} // namespace

frmExplode::frmExplode()
    : QWidget(workspaceLink().window(), Qt::Tool | Qt::FramelessWindowHint |
                                            Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint |
                                            Qt::WindowDoesNotAcceptFocus |
                                            Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("frmExplode"));
    setAttribute(Qt::WA_ShowWithoutActivating);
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

void frmExplode::moveBy(double dLeft, double dTop, double dWidth, double dHeight) {
    const QRectF g = Twips::geometry(this);
    Twips::setGeometry(this, g.x() + dLeft, g.y() + dTop, g.width() + dWidth, g.height() + dHeight);
    repaint();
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

void frmExplode::Explode(bool SaveWorkspace) {
    {
        clsTick tick;
        tick.Add(50);
        setAlpha(0);
        ComputeSteps(true);
        if (tick.start()) {
            const ExplodeRect &to = state().ExplodeTo;
            while (to.Width > Twips::width(this) || to.Height > Twips::height(this)) {
                tick.WaitForNext();
                if (workspaceCollapsed())
                    break;
                const QSize before = size();
                moveBy(stepLeft, stepTop, stepWidth, stepHeight);
                setAlpha(static_cast<int16_t>(alpha + 5));
                // Steps below half a pixel would never reach the end.
                if (size() == before)
                    break;
            }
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
            while ((Twips::width(this) > to.Width || Twips::height(this) > to.Height) &&
                   alpha > 0) {
                if (workspaceCollapsed() || containerDetached())
                    break;
                tick.WaitForNext();
                if (workspaceCollapsed())
                    break;
                moveBy(-stepLeft, -stepTop, -stepWidth, -stepHeight);
                setAlpha(static_cast<int16_t>(std::max(0, alpha - 30)));
            }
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
    if (!tick.start())
        return;
    while (true) {
        if (!ExplodeAnyways && (ContainerIndex != state().AnimatedContainer ||
                                workspaceCollapsed() || containerDetached()))
            break;
        if (alpha <= 0)
            break;
        tick.WaitForNext();
        setAlpha(static_cast<int16_t>(alpha - 10));
        moveBy(-40, -40, 80, 80);
    }
}

void frmExplode::unloadWindow() {
    if (unloaded)
        return;
    unloaded = true;
    hide();
    deleteLater();
}
