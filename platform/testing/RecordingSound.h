#pragma once
// Plays nothing; remembers what it was asked to play.
#include "platform/sound.h"

#include <QStringList>

class RecordingSound : public Sound {
public:
    void play(const QString &file) override { played.append(file); }
    QStringList played;
};
