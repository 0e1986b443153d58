#pragma once
// The translucent outline window: the rubber bands, a container being moved or resized and a
// dragged picture. Loading it does not show it; whoever uses the outline shows it. While it is
// loaded `SelectionShown` is true; unloading it shows again the container or picture frame it
// stands for (`RestoreMe`), so an abandoned drag leaves the object where it was.
// Where no compositing manager draws the desktop a window's opacity is never seen, and the
// outline would cover what it stands over as a solid block: there it is a frame of its colour,
// open in the middle. A dragged picture's ghost shows the picture whole either way.
#include <QImage>
#include <QRectF>
#include <QWidget>
#include <cstdint>

class frmSelection : public QWidget {
    Q_OBJECT
public:
    // The loaded outline, loading it first when it is not.
    static frmSelection *Load();
    // The loaded outline, or nullptr.
    static frmSelection *Loaded();
    static void Unload();
    // Where the outline stands, in twips, from its pixels.
    QRectF twipsRect() const;

    int32_t BackColor() const { return backColor; }
    void setBackColor(int32_t bgr);
    // The image it repaints from (a dragged picture's); none paints the back colour alone.
    void setPicture(const QImage &image);

    bool IsPicture = false; // stands for a picture frame rather than a container
    int16_t RestoreMe = -1; // the container or picture frame shown again when it closes
    // Drawn as a frame (no compositor) rather than translucent.
    bool drawnAsFrame() const { return asFrame; }

    static constexpr int FrameWidth = 3; // pixels

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    frmSelection();
    void maskToFrame();
    int32_t backColor = 0;
    bool asFrame = false;
    QImage picture;
};
