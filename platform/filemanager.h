#pragma once
// The desktop's file manager, asked over the session bus. Nothing here waits for it.
#include <QString>
#include <functional>

namespace FileManager {

// Asks the file manager to show the properties window of a file or folder. Without a file
// manager on the bus nothing is shown.
void showItemProperties(const QString &path);

// Marks a launcher written by the program as one the user trusts, where the desktop keeps such
// marks (GIO's file metadata); elsewhere nothing. Nothing waits for it.
void markTrusted(const QString &launcher);

// Asks the file manager to show a file selected in its folder. When no file manager answers
// (no bus, no such service, an error), `fallback` runs from the event loop instead.
void showItems(const QString &path, std::function<void()> fallback);

} // namespace FileManager
