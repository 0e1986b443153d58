#pragma once
// The program's name, version and web server.
#include <QString>

namespace Version {
inline const QString Title = QStringLiteral("Tavendrel");
inline const QString Text = QStringLiteral("v3.7.00");
// The maker's web server: home page, tour, update check and container library.
inline const QString WebServer = QStringLiteral("http://www.tavendrel.example/");
} // namespace Version
