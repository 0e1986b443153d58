#pragma once
// The desktop's file manager, asked over the session bus to show a file selected in its
// folder. The call never waits: when no file manager answers (no bus, no such service, an
// error), `fallback` runs from the event loop instead.
#include <QString>
#include <functional>

namespace FileLocation {

void show(const QString &path, std::function<void()> fallback);

} // namespace FileLocation
