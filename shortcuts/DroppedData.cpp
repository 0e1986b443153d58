// Its own header by its own folder: the fuzz target compiles this file by itself, on Qt Core
// alone, without the program's include folders.
#include "DroppedData.h"

#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace {

// A file address of this machine: no host, "localhost" or the machine's own name.
bool onThisMachine(const QUrl &url) {
    const QString host = url.host();
    return host.isEmpty() || host == QLatin1String("localhost") ||
           host == QSysInfo::machineHostName();
}

struct UriList {
    QStringList files;
    QString firstAddress; // the first address that is not a file
};

UriList readUriList(const QByteArray &bytes) {
    UriList out;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QUrl url = QUrl::fromEncoded(line, QUrl::TolerantMode);
        if (!url.isValid() || url.scheme().isEmpty())
            continue;
        if (url.scheme() != QLatin1String("file")) {
            if (out.firstAddress.isEmpty())
                out.firstAddress = url.toString();
            continue;
        }
        if (!onThisMachine(url))
            continue;
        url.setHost(QString());
        const QString path = url.toLocalFile();
        // A NUL can stand in no file name: such an entry names no file at all.
        if (path.startsWith(QLatin1Char('/')) && !path.contains(QChar(0)))
            out.files.append(path);
    }
    return out;
}

std::optional<QByteArray> format(const QMimeData *data, const QStringList &names) {
    for (const QString &name : names)
        if (data->hasFormat(name))
            return data->data(name);
    return std::nullopt;
}

} // namespace

DroppedData DroppedData::fromBytes(const std::optional<QByteArray> &uriList,
                                   const std::optional<QByteArray> &plainText) {
    DroppedData out;
    QString address;
    if (uriList) {
        UriList list = readUriList(*uriList);
        out.Files = std::move(list.files);
        address = list.firstAddress;
    }
    if (!address.isEmpty()) {
        out.TextOffered = true;
        out.Text = address;
    } else if (plainText) {
        out.TextOffered = true;
        out.Text = QString::fromUtf8(*plainText);
    }
    if (const auto nul = out.Text.indexOf(QChar(0)); nul >= 0)
        out.Text.truncate(nul);
    return out;
}

DroppedData DroppedData::read(const QMimeData *data) {
    if (!data)
        return {};
    return fromBytes(
        format(data, {QStringLiteral("text/uri-list")}),
        format(data, {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}));
}

bool DroppedData::IsWebAddress(const QString &text) {
    // Several lines are a note, however the first begins.
    return text.startsWith(QLatin1String("http")) && !text.contains(QLatin1Char('\n')) &&
           !text.contains(QLatin1Char('\r'));
}
