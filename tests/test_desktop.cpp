// A new user's desktop, offscreen: an icon file set on a container is shown as the picture it
// holds, not as the desktop's icon of its file type; a machine without a sound device says so
// once, however many sounds the program plays.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/Surface.h"
#include "platform/linux/LinuxSound.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>

namespace {

// A colour no theme icon is drawn in.
const QColor Own(0x13, 0xC4, 0x57);

// One pixel of exactly this colour is enough, so blended edges from scaling do not matter. An
// image without pixels gives false.
bool shows(const QImage &image, const QColor &colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Returns an empty path when the file cannot be written, which the caller checks before using it.
QString writeIcon(const QString &folder, const QString &format) {
    const QString path = folder + QStringLiteral("/own.") + format;
    if (format == QLatin1String("svg")) {
        QFile svg(path);
        if (!svg.open(QIODevice::WriteOnly))
            return {};
        // SVG is written as text because QImage loads pixels and saves no vector formats;
        // Own.name() fills in "#13c457".
        svg.write(
            QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" "
                           "height=\"32\"><rect width=\"32\" height=\"32\" fill=\"%1\"/></svg>")
                .arg(Own.name())
                .toUtf8());
        return path;
    }
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Own);
    return image.save(path, format.toLatin1().constData()) ? path : QString();
}

// Kept outside the function because a Qt message handler is a plain function pointer and can carry
// no state.
int saidNoDevice = 0;

void countNoDevice(QtMsgType, const QMessageLogContext &, const QString &message) {
    if (message.contains(QLatin1String("audio device"), Qt::CaseInsensitive))
        ++saidNoDevice;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void iconFileIsItsOwnPicture_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("ico") << "ico";
        QTest::newRow("png") << "png";
        QTest::newRow("svg") << "svg";
    }
    void iconFileIsItsOwnPicture() {
        QFETCH(QString, format);
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        QString path = writeIcon(ws.tempPath(), format);
        QVERIFY(!path.isEmpty());
        // Without this check, a default icon that already held the colour would let the test pass
        // with the file ignored.
        QVERIFY(!shows(m.ContainerIcon(0)->Image(), Own));
        m.AddShrinkIcon(path, 0);
        QVERIFY2(shows(m.ContainerIcon(0)->Image(), Own),
                 "the shrink icon does not show the picture of the icon file");
    }

    void noAudioDeviceIsSaidOnce() {
        if (!QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("this machine has an audio device");
        LinuxSound sound;
        saidNoDevice = 0;
        const QtMessageHandler before = qInstallMessageHandler(countNoDevice);
        // Playing one file twice and another between them shows that the message is limited
        // neither per call nor per file, but for the whole run of sounds.
        for (const char *file : {"click.wav", "fold.wav", "click.wav"})
            sound.play(QStringLiteral(TAVENDREL_SOURCE_DIR "/resources/") + QLatin1String(file));
        // Messages that come from queued events are counted too, as the handler is still installed
        // here.
        QCoreApplication::processEvents();
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the counting handler swallowing later messages.
        qInstallMessageHandler(before);
        QCOMPARE(saidNoDevice, 1);
    }
};

TAVENDREL_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
