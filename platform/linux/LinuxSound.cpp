#include "platform/linux/LinuxSound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

LinuxSound::LinuxSound() = default;
LinuxSound::~LinuxSound() = default;

void LinuxSound::play(const QString &file) {
    const QFileInfo info(file);
    if (!info.isFile())
        return;
    std::shared_ptr<QSoundEffect> &effect = effects[info.absoluteFilePath()];
    if (!effect) {
        effect = std::make_shared<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    effect->play();
}
