#pragma once
// The text of a small shortcut file: UTF-8 when its bytes are valid UTF-8, else Windows-1252
// (files written on Windows).
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

inline QString decodeFileText(const QByteArray &raw) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(raw);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252(raw)) : QString::fromLatin1(raw);
}
