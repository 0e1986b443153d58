#pragma once
// The ghost window of the container and workspace effects: borderless, top-most, in the
// caller's colour. It grows from ExplodeFrom to ExplodeTo (explode), shrinks while fading
// (implode), and ends every effect with a short blast that fades it out and unloads it.
//
// The caller's protocol: make a new frmExplode, set its colour and, for a container,
// ContainerIndex and AnimatedContainer; fill ExplodeFrom and ExplodeTo; move it to its start
// rectangle; show it; call one effect (FadeOut then BlastEffect for the blast alone). The window
// is gone once the effect returns. The container shows again when containerUncovered says so.
// The window takes no input: clicks, drags and the keyboard go where they would without it.
#include <QWidget>
#include <cstdint>
#include <optional>

class frmExplode : public QWidget {
    Q_OBJECT
public:
    frmExplode();
    ~frmExplode() override;

    void setBackColor(int32_t bgr);
    int32_t BackColor() const { return backColor; }

    void Explode(bool SaveWorkspace = false);
    void Implode();
    void FadeOut();
    void BlastEffect(int16_t Interval);

    int16_t ContainerIndex = -1;
    bool ExplodeAnyways = false;

    // The alpha and the place (twips) of the effect's last frame, shown or dropped.
    int16_t alphaValue() const { return alpha; }
    QRectF effectPlace() const;

Q_SIGNALS:
    // The grow or shrink is over, before the closing blast: the container that it covered may
    // show again (not after the explode of a save, nor while the container is detached).
    void containerUncovered(int16_t ContainerIndex);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void ComputeSteps(bool explode);
    void setAlpha(int16_t value);
    // The next frame of the effect: the window at its place (twips) with its alpha, drawn unless
    // it is dropped.
    void showFrame(const QRectF &at, int16_t value, bool draw);
    bool containerDetached() const;
    void revealContainer();
    void unloadWindow();

    int32_t backColor = 0;
    int16_t alpha = 255;
    int32_t stepLeft = 0;
    int32_t stepTop = 0;
    int32_t stepWidth = 0;
    int32_t stepHeight = 0;
    std::optional<QRectF> place; // once a frame has come
    double lateBy = 0;           // ms the grow or shrink ended after its frames' time
    bool unloaded = false;
};
