#pragma once
// Sounds played asynchronously, without a fallback sound: a missing file plays nothing.
#include <QString>

class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const QString &file) = 0;
};

Sound &sound();
