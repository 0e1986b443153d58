#pragma once
#include "platform/sound.h"

#include <QHash>
#include <memory>

class QSoundEffect;

// One loaded effect per file, kept for the next time it is played. Without an audio device
// nothing is played.
class LinuxSound : public Sound {
public:
    LinuxSound();
    ~LinuxSound() override;
    void play(const QString &file) override;

private:
    bool audioDevicePresent();
    QHash<QString, std::shared_ptr<QSoundEffect>> effects;
    bool toldNoDevice = false;
};
