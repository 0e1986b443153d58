// The bare Qt window that bench_startup starts next to the program: a program of its own that
// links Qt Widgets only, as the smallest Qt program that shows a window would.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
