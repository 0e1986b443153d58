#pragma once
// The desktop's file manager, asked over the session bus.
#include <QString>

namespace FileManager {

// Asks the file manager to show the properties window of a file or folder. Nothing waits for
// an answer: without a file manager on the bus nothing is shown.
void showItemProperties(const QString &path);

} // namespace FileManager
