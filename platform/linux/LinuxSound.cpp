#include "platform/linux/LinuxSound.h"

#include <QAudioDevice>
#include <QDebug>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

LinuxSound::LinuxSound() = default;
LinuxSound::~LinuxSound() = default;

void LinuxSound::play(const QString &file) {
    const QFileInfo info(file);
    if (!info.isFile() || !audioDevicePresent())
        return;
    std::shared_ptr<QSoundEffect> &effect = effects[info.absoluteFilePath()];
    if (!effect) {
        effect = std::make_shared<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    effect->play();
}

bool LinuxSound::audioDevicePresent() {
    if (!QMediaDevices::defaultAudioOutput().isNull())
        return true;
    // A machine without sound is no fault: said once, and the sounds stay silent. (The toolkit
    // would say so on the terminal at every sound.)
    if (!toldNoDevice) {
        toldNoDevice = true;
        qInfo("No audio device: the program plays no sounds.");
    }
    return false;
}
