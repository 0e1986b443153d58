#pragma once
// The program's name and version, and the address of the maker's web server.
#include <QString>
#include <QUrl>

namespace Version {
inline const QString Title = QStringLiteral("Tavendrel");
inline const QString Text = QStringLiteral("v3.7.00");

// The web server's root ("http(s)://host[:port]/") from the "[WebServer]" setting: a bare
// host is reached over http; any other scheme, a user name, a query or nothing at all gives
// the empty text, and nothing is sent.
inline QString WebServerBase(const QString &setting) {
    QString text = setting.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    QString base = url.toString(QUrl::FullyEncoded);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}
} // namespace Version
