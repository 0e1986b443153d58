#pragma once
#include <QString>

namespace MainModule {
// The program folder in portable mode, else the application-data folder plus "Tavendrel";
// no trailing separator.
QString GetDataFolder();
// Opens the data folder in the file browser, then collapses the workspace as for a launch.
void OpenDataFolder();
} // namespace MainModule
