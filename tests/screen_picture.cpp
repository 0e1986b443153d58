// What the screen of the X server in DISPLAY shows, pixel by pixel, written to the PNG file named
// by its one argument: the root window's pixels as the server holds them, every window and frame
// as it stands. xwd cannot be asked for that: where windows use colormaps of their own (the
// toolkit gives its windows one) it pieces the picture together window by window, and takes a
// window lying wholly inside another of the same colormap from the one below it, which the X
// server gives as black where the upper window covers it.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (arguments.size() != 2 || !screen)
        return 2;
    return screen->grabWindow(0).toImage().save(arguments[1], "PNG") ? 0 : 1;
}
