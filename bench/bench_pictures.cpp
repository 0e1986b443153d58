// Loading 50 pictures of 12-megapixel JPEGs (time and peak memory) and stepping a slideshow in
// a folder of 5,000 files (ms a step). Run: QT_QPA_PLATFORM=offscreen bench_pictures [--smoke]
#include "bench/BenchRun.h"
#include "core/ProgramState.h"
#include "notes/PictureObjects.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

// A field of /proc/self/status in kilobytes ("VmHWM": the peak resident memory).
long statusKb(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The field is passed with its colon, and one more character skips the tab after it: "VmHWM:",
    // a tab and "5120 kB" gives 5120. A missing field gives 0, just as an unreadable file does.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ')[0].toLong();
    return 0;
}

// Draws a diagonal gradient under 200 coloured blocks and returns it as JPEG bytes. The positions
// come from multiples of i wrapped to the picture's size, so they repeat from run to run: at 4000
// x 3000, block 1 lies at 3919, 2729. Blocks that reach over an edge are clipped.
QByteArray photograph(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, Qt::darkBlue);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 200; ++i)
        p.fillRect((i * 7919) % size.width(), (i * 104729) % size.height(), 60, 40,
                   QColor::fromHsv((i * 37) % 360, 200, 220));
    // Painting ends before the image is encoded; otherwise the painter would stay active on it
    // until the function returns.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

void write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const bool smoke = bench::smoke(argc, argv);
    const int pictures = smoke ? 3 : 50;
    const QSize size = smoke ? QSize(400, 300) : QSize(4000, 3000);
    const int folderFiles = smoke ? 50 : 5000;
    const int steps = smoke ? 20 : 200;

    QDir().mkpath(root.path() + "/photos");
    QDir().mkpath(root.path() + "/show");
    // Encoded once and written under many names, so each picture is loaded from a path of its own.
    // At 4 bytes a pixel one full-size picture takes 46,875 KiB when decoded, a scale for the
    // memory figures printed below.
    const QByteArray photo = photograph(size);
    for (int i = 0; i < pictures; ++i)
        write(root.path() + QString("/photos/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')), photo);
    const QByteArray small = photograph(QSize(64, 48));
    // Five digits with leading zeros make the order of the names the order of the numbers;
    // slide00000.jpg is the one the slideshow is opened on.
    for (int i = 0; i < folderFiles; ++i)
        write(root.path() + QString("/show/slide%1.jpg").arg(i, 5, 10, QLatin1Char('0')), small);
    bench::fakeWorkspace(root.path());
    frmMain &m = MainForm();
    QCoreApplication::processEvents();

    // The peak never falls during the run, and drawing the large photograph has already raised it.
    // The difference taken after loading therefore shows only what goes beyond that earlier peak.
    const long peakBefore = statusKb("VmHWM:");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < pictures; ++i) {
        m.AddPicture(root.path() + QString("/photos/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                     QString(), -1);
        // Lays the pictures out ten to a row, 2100 apart: i = 23 goes to 6600, 4800. The index is
        // that of the picture just added.
        m.PictureInitDefaults(static_cast<int16_t>(state().PictureCount - 1),
                              float(300 + (i % 10) * 2100), float(600 + (i / 10) * 2100));
    }
    // Runs inside the timed part, so work that loading leaves in the event queue counts as well.
    QCoreApplication::processEvents();
    const qint64 loadMs = timer.restart();
    const long peakAfter = statusKb("VmHWM:");

    m.AddPicture(root.path() + "/show/slide00000.jpg", QString(), -1);
    const auto k = static_cast<int16_t>(state().PictureCount - 1);
    m.PictureInitDefaults(k, 300, 300);
    PictureObj(k)->counter = 1;
    // Deep in the folder: each step passes over several hundred files.
    PictureObj(k)->counter = 800;
    // Adding and placing the slideshow's picture is left out of the step time.
    timer.restart();
    for (int i = 0; i < steps; ++i)
        m.ShowNextSlide(k);
    const qint64 stepMs = timer.elapsed();

    std::printf("pictures loaded:          %d of %dx%d pixels\n", pictures, size.width(),
                size.height());
    std::printf("loading:                  %lld ms (%.1f ms each)\n", (long long)loadMs,
                double(loadMs) / pictures);
    std::printf("peak memory:              %ld KiB before, %ld KiB after (+%ld KiB)\n", peakBefore,
                peakAfter, peakAfter - peakBefore);
    std::printf("slideshow folder:         %d files\n", folderFiles);
    std::printf("slideshow steps:          %d in %lld ms (%.2f ms a step)\n", steps,
                (long long)stepMs, double(stepMs) / steps);
    // The extra picture is the slideshow's, so a full run expects 51 and a smoke run 4. This has
    // to be worked out before the program's state is released.
    const bool ok = state().PictureCount == pictures + 1 && PictureObj(k)->counter > 0;
    std::printf("%s\n", ok ? "ok" : "FAILED");
    releaseProgramState();
    return ok ? 0 : 1;
}
