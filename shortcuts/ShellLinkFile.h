#pragma once
// Shell link (.lnk) files in the published Shell Link binary format: what the link points at,
// its arguments and its working folder, read as the system that wrote it stored them, and
// written the same way for a local target.
#include <QByteArray>
#include <QString>
#include <optional>

struct ShellLinkData {
    QString target;           // from the link information, else from the item-ID list
    QString idListTarget;     // the path that the item-ID list spells, "" without one
    QString relativePath;     // relative to the link file's folder
    QString workingDirectory; // "" when the link names none
    QString arguments;
    QString name; // the link's description
};

class ShellLinkFile {
public:
    // nullopt when the data is not a shell link or is damaged.
    static std::optional<ShellLinkData> parse(const QByteArray &data);
    static std::optional<ShellLinkData> read(const QString &path);
    // A link to the local `target` (a folder when `folder`), with the arguments and working
    // folder given; the other fields are not written.
    static QByteArray compose(const QString &target, bool folder, const QString &arguments,
                              const QString &workingDirectory);
};
