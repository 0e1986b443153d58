#pragma once
// The backup archive's writer: one archive, filled in one go. The archive is built under a
// temporary name beside its target and takes the target's place only once it is complete, so a
// failure never costs an archive that was there before.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class clsZip {
public:
    struct MemoryEntry {
        QString name;
        QByteArray bytes;
    };

    QString ZipFileName; // the archive's full path

    // The listed files under their bare names, in list order, then the entries held in memory.
    // With nothing to add the archive is the 22-byte empty one. False when it failed; the
    // error number and its description tell why.
    bool AddFilesToZip(const QStringList &sFileNames,
                       const std::vector<MemoryEntry> &fromMemory = {});
    int ErrorNumber() const { return errorNumber; }
    QString ErrorDescription() const { return errorDescription; }

    // "PK", 5, 6 and eighteen zero bytes: the end record of an archive without entries.
    static QByteArray EmptyZip();

private:
    bool CreateEmptyZip();
    bool fail(int number, const QString &description);
    int errorNumber = 0;
    QString errorDescription;
};
