// Sizes, fonts and colours of the selected shortcuts: zoom, a typed size, bold, a chosen
// colour and the colour of the icon.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/frmInput.h"
#include "shortcuts/ShortcutIcon.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmMiniToolbar.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QList>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr double ZoomStep = 2;
// A label below one point cannot be read, and one above 144 no longer fits any container.
constexpr double SmallestSize = 1;
constexpr double LargestSize = 144;
constexpr int ZoomSettleMs = 600;

void setLabelSize(ShortcutLabel *label, double points) {
    if (!label || !std::isfinite(points))
        return;
    QFont f = label->font();
    f.setPointSizeF(std::clamp(points, SmallestSize, LargestSize));
    label->setFont(f);
}

// The surfaces that hold the changed labels (container bodies, the bare workspace) draw once,
// when the last label has changed. The surfaces are held rather than the whole window: a window
// whose drawing is held and released paints all its children twice.
class FrozenDrawing {
public:
    FrozenDrawing() = default;
    ~FrozenDrawing() {
        for (QWidget *w : std::as_const(held))
            if (w)
                w->setUpdatesEnabled(true);
    }
    FrozenDrawing(const FrozenDrawing &) = delete;
    FrozenDrawing &operator=(const FrozenDrawing &) = delete;

    void hold(QWidget *surface) {
        if (!surface || !surface->updatesEnabled() || surface->isWindow())
            return;
        surface->setUpdatesEnabled(false);
        held.append(surface);
    }

private:
    QList<QPointer<QWidget>> held;
};

// The topmost selected shortcut first, then every other selected one from the oldest.
QList<int16_t> resizeOrder(frmMain &m) {
    ProgramState &s = state();
    s.CurrentShortcut = m.GetTopmostSelectedShortcut();
    QList<int16_t> order{s.CurrentShortcut};
    for (auto it = s.SelectedShortcuts.crbegin(); it != s.SelectedShortcuts.crend(); ++it)
        if (*it != s.CurrentShortcut)
            order.append(*it);
    return order;
}

void resizeSelection(frmMain &m, const std::function<double(double)> &size) {
    if (state().SelectedShortcuts.isEmpty())
        return;
    FrozenDrawing frozen;
    for (int16_t i : resizeOrder(m)) {
        ShortcutLabel *label = m.lblShortcut(i);
        if (!label)
            continue;
        frozen.hold(label->parentWidget());
        setLabelSize(label, size(label->font().pointSizeF()));
        m.SetNewLinkHeight(i);
        m.MoveLinkIcon(i, false);
    }
}

// A turn of the wheel zooms step by step: the snapshot is written once it stops.
void saveWhenSettled(frmMain &m) {
    auto *timer = m.findChild<QTimer *>(QStringLiteral("TimerZoomSave"));
    if (!timer) {
        timer = new QTimer(&m);
        timer->setObjectName(QStringLiteral("TimerZoomSave"));
        timer->setSingleShot(true);
        timer->setInterval(ZoomSettleMs);
        QObject::connect(timer, &QTimer::timeout, &m, [&m] { m.SaveWorkspace(true, false); });
    }
    timer->start();
}

// A number in the person's own way of writing it, or in the plain form.
std::optional<double> readSize(const QString &text) {
    bool ok = false;
    double v = QLocale().toDouble(text, &ok);
    if (!ok)
        v = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

void frmMain::MakeIconsLarger() {
    resizeSelection(*this, [](double size) { return size + ZoomStep; });
    saveWhenSettled(*this);
}

void frmMain::MakeIconsSmaller() {
    resizeSelection(*this, [](double size) { return size - ZoomStep; });
    saveWhenSettled(*this);
}

void frmMain::MakeIconsSizeDifferent() {
    ProgramState &s = state();
    MainModule::EnableAutoCollapse(false);
    ShortcutLabel *current = lblShortcut(s.CurrentShortcut);
    const double present = current ? current->font().pointSizeF() : s.WorkspaceFontSize;
    bool cancelled = false;
    const QString answer =
        InputBox(QStringLiteral("New Size:"), QLocale().toString(present), &cancelled).trimmed();
    const std::optional<double> size = answer.isEmpty() ? std::nullopt : readSize(answer);
    if (!cancelled && size && std::fabs(*size) <= 32767 && !s.SelectedShortcuts.isEmpty()) {
        const double whole = std::nearbyint(*size);
        resizeSelection(*this, [whole](double) { return whole; });
        SaveWorkspace(true, false);
    }
    MainModule::EnableAutoCollapse(true);
    if (ShortcutLabel *label = lblShortcut(s.CurrentShortcut))
        ShowMiniToolbar(label->ForeColor(), false);
}

void frmMain::ToggleBoldFont() {
    const QList<int16_t> selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        ShortcutLabel *label = lblShortcut(*it);
        clsShortcut *obj = ShortcutParents::shortcutOf(label);
        if (!obj)
            continue;
        QFont f = label->font();
        f.setBold(!f.bold());
        label->setFont(f);
        obj->FontBold = f.bold();
        SetNewLinkHeight(*it);
    }
    SaveWorkspace(true, false);
}

void frmMain::mnuChooseColor_Click() {
    ProgramState &s = state();
    MainModule::EnableAutoCollapse(false);
    // The toolbar's colour box shows the anchor's colour, or the last one chosen through it.
    frmMiniToolbar *toolbar = frmMiniToolbar::Loaded();
    const ShortcutLabel *current = lblShortcut(s.CurrentShortcut);
    const int32_t start = toolbar ? toolbar->LinkColor() : current ? current->ForeColor() : 0;
    const MainModule::ChooseColorRecord chosen = MainModule::ShowColorDialog(this, start);
    if (chosen.hwndOwner) {
        if (toolbar)
            toolbar->setLinkColor(chosen.rgbResult);
        const QList<int16_t> selected = s.SelectedShortcuts;
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            ShortcutLabel *label = lblShortcut(*it);
            if (clsShortcut *obj = ShortcutParents::shortcutOf(label)) {
                label->setForeColor(chosen.rgbResult);
                obj->Color = chosen.rgbResult;
            }
        }
    }
    SaveWorkspace(true, false);
    MainModule::EnableAutoCollapse(true);
    if (ShortcutLabel *label = lblShortcut(s.CurrentShortcut))
        ShowMiniToolbar(label->ForeColor(), false);
}

void frmMain::mnuColorFromIcon_Click() {
    const QList<int16_t> selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        SetShortcutColorFromIcon(*it);
    SaveWorkspace(true, false);
}

void frmMain::SetShortcutColorFromIcon(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    ShortcutIcon *icon = picShortcut(Index);
    clsShortcut *obj = ShortcutParents::shortcutOf(label);
    if (!obj || !icon)
        return;
    const int32_t c = MainModule::LightenColor(ColorFromPicture(icon->Image()));
    label->setForeColor(c);
    obj->Color = c;
}
