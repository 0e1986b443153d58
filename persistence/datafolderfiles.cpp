// The crash-safe writing, switching and promotion of the data folder's file sets.
#include "persistence/DataFolderFiles.h"

#include "platform/durability.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString Staging = QStringLiteral("Tavendrel.staging");
const QString Journal = QStringLiteral("Tavendrel.journal");
const QString Containers = QStringLiteral("Containers");
const QString TempSuffix = QStringLiteral(".tmp");
const QString Deletions = QStringLiteral("Tavendrel.deleted");

QString numberedName(int n, const QString &extension) {
    return QString::number(n) + QLatin1Char('.') + extension;
}

// The number a file name "<n>.<extension>" stands for, or -1.
int numberOf(const QString &name, const QString &extension) {
    const QString suffix = QLatin1Char('.') + extension;
    if (!name.endsWith(suffix))
        return -1;
    const QString digits = name.left(name.size() - suffix.size());
    if (digits.isEmpty() || digits.size() > 5 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return digits.toInt();
}

bool exists(const QString &path) {
    return QFileInfo(path).isFile();
}

bool sameBytes(const QByteArray &a, const QByteArray &b) {
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// True when the snapshot file `n` of the set in place holds `bytes`. The file itself is only
// asked for its size: one removed or replaced since (by a full save, or from outside) is
// written again.
bool holdsAlready(const QString &path, const std::vector<QByteArray> &inPlace, int n,
                  const QByteArray &bytes) {
    if (n >= static_cast<int>(inPlace.size()) || !sameBytes(inPlace[size_t(n)], bytes))
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.size() == bytes.size();
}

// True when the file at `path` holds exactly `bytes`; its size is asked first, so that a file
// that changed length is never read.
bool fileHolds(const QString &path, const QByteArray &bytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    const std::optional<QByteArray> onDisk = DataFolderFiles::readWhole(path);
    return onDisk && *onDisk == bytes;
}

} // namespace

DataFolderFiles::DataFolderFiles(QString dataFolder, std::function<void()> hook)
    : folder(std::move(dataFolder)), beforeStep(std::move(hook)) {}

QString DataFolderFiles::abs(const QString &relative) const {
    return folder + QLatin1Char('/') + relative;
}

QString DataFolderFiles::settingsFile() const {
    return abs(QStringLiteral("Tavendrel.ini"));
}

QString DataFolderFiles::settingsSnapshot() const {
    return abs(QStringLiteral("Tavendrel.REC"));
}

QString DataFolderFiles::containersFolder() const {
    return abs(Containers);
}

QString DataFolderFiles::containerFile(int n) const {
    return abs(Containers + QLatin1Char('/') + numberedName(n, QStringLiteral("con")));
}

QString DataFolderFiles::containerSnapshot(int n) const {
    return abs(Containers + QLatin1Char('/') + numberedName(n, QStringLiteral("REC")));
}

QString DataFolderFiles::deletionRecord() const {
    return abs(Deletions);
}

void DataFolderFiles::syncFolder(const QString &path) const {
    if (syncToDisk)
        Durability::syncFolder(path);
}

void DataFolderFiles::step() const {
    if (beforeStep)
        beforeStep();
}

bool DataFolderFiles::fail(const QString &what, const QString &path, const QString &why) {
    lastError = what + QStringLiteral(": ") + QDir::toNativeSeparators(path);
    if (!why.isEmpty())
        lastError += QStringLiteral(" (") + why + QLatin1Char(')');
    return false;
}

std::optional<QByteArray> DataFolderFiles::readWhole(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > LargestFile)
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool DataFolderFiles::writeAtomically(const QString &path, const QByteArray &bytes) {
    const QString temp = path + TempSuffix;
    step();
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("Cannot create"), temp, f.errorString());
    const qint64 half = bytes.size() / 2;
    bool written = f.write(bytes.constData(), half) == half && f.flush();
    step(); // a crash here leaves half a file, under its temporary name only
    written =
        written && f.write(bytes.constData() + half, bytes.size() - half) == bytes.size() - half;
    written = written && f.flush() && (!syncToDisk || Durability::syncFile(f.handle()));
    f.close();
    if (!written || f.error() != QFileDevice::NoError) {
        // The system's reason tells a full disk from a folder that cannot be written.
        const QString why = f.error() != QFileDevice::NoError ? f.errorString() : QString();
        QFile::remove(temp);
        return fail(QStringLiteral("Cannot write"), temp, why);
    }
    step();
    if (!Durability::renameOver(temp, path)) {
        QFile::remove(temp);
        return fail(QStringLiteral("Cannot replace"), path);
    }
    return true;
}

// ---- Journals ----

bool DataFolderFiles::commit(const std::vector<Step> &steps) {
    QByteArray text;
    for (const Step &s : steps) {
        text += s.rename ? "R\t" + QFile::encodeName(s.source) + '\t' : QByteArray("D\t");
        text += QFile::encodeName(s.target) + '\n';
    }
    text += "END\n";
    syncFolder(abs(Staging));
    if (!writeAtomically(abs(Journal), text))
        return false;
    syncFolder(folder);
    return apply(steps);
}

bool DataFolderFiles::apply(const std::vector<Step> &steps) {
    QStringList renamedInto;
    for (const Step &s : steps) {
        step();
        if (s.rename) {
            const QString into = QFileInfo(abs(s.target)).path();
            if (exists(abs(s.source)) &&
                (!QDir().mkpath(into) || !Durability::renameOver(abs(s.source), abs(s.target))))
                return fail(QStringLiteral("Cannot rename"), abs(s.source));
            if (!renamedInto.contains(into))
                renamedInto << into;
        } else if (exists(abs(s.target)) && !QFile::remove(abs(s.target))) {
            return fail(QStringLiteral("Cannot delete"), abs(s.target));
        }
    }
    for (const QString &into : renamedInto)
        syncFolder(into);
    syncFolder(containersFolder());
    syncFolder(folder);
    step();
    if (!QFile::remove(abs(Journal)))
        return fail(QStringLiteral("Cannot delete"), abs(Journal));
    step();
    QDir(abs(Staging)).removeRecursively();
    syncFolder(folder);
    return true;
}

std::optional<std::vector<DataFolderFiles::Step>> DataFolderFiles::readJournal() {
    const std::optional<QByteArray> bytes = readWhole(abs(Journal));
    if (!bytes)
        return std::nullopt;
    const QList<QByteArray> lines = bytes->split('\n');
    std::vector<Step> steps;
    const auto inside = [](const QString &p) {
        return !p.isEmpty() && !QDir::isAbsolutePath(p) && !p.split('/').contains("..");
    };
    for (const QByteArray &line : lines) {
        if (line == "END")
            return steps;
        const QList<QByteArray> f = line.split('\t');
        Step s;
        s.rename = f.size() == 3 && f[0] == "R";
        if (s.rename)
            s.source = QFile::decodeName(f[1]);
        else if (f.size() != 2 || f[0] != "D")
            return std::nullopt;
        s.target = QFile::decodeName(f.last());
        if (!inside(s.target) || (s.rename && !inside(s.source)))
            return std::nullopt;
        steps.push_back(s);
    }
    return std::nullopt; // cut off: it never counted
}

void DataFolderFiles::removeLeftovers() {
    QFile::remove(settingsFile() + TempSuffix);
    QFile::remove(abs(Journal) + TempSuffix);
    const QDir containers(containersFolder());
    for (const QString &name :
         containers.entryList({QStringLiteral("*") + TempSuffix}, QDir::Files))
        QFile::remove(containers.filePath(name));
    QDir(abs(Staging)).removeRecursively();
}

bool DataFolderFiles::finishInterrupted() {
    if (exists(abs(Journal))) {
        if (const std::optional<std::vector<Step>> steps = readJournal())
            return apply(*steps);
        // A journal that does not read whole was never written by a switch: nothing counts.
        step();
        QFile::remove(abs(Journal));
    }
    removeLeftovers();
    return true;
}

// ---- The sets ----

std::vector<int> DataFolderFiles::numbered(const QString &extension, QStringList *others) const {
    std::vector<int> numbers;
    const QDir containers(containersFolder());
    const QStringList names =
        containers.entryList({QStringLiteral("*.") + extension}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const int n = numberOf(name, extension);
        if (n >= 0)
            numbers.push_back(n);
        else if (others)
            others->append(name);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void DataFolderFiles::removalsOf(const QString &extension, int keepBelow,
                                 std::vector<Step> &steps) const {
    QStringList others;
    for (const int n : numbered(extension, &others))
        if (n >= keepBelow)
            steps.push_back(
                {false, {}, Containers + QLatin1Char('/') + numberedName(n, extension)});
    for (const QString &name : others)
        steps.push_back({false, {}, Containers + QLatin1Char('/') + name});
}

bool DataFolderFiles::writeSnapshot(const WorkspaceFiles &files, const WorkspaceFiles *inPlace) {
    if (!finishInterrupted())
        return false;
    if (stageAndSwitch(files, inPlace))
        return true;
    // Until its journal stands the set counts for nothing: what was staged goes, so that a
    // program that ends after the failure (as at an exit that could not save) leaves none of it.
    if (!exists(abs(Journal)))
        QDir(abs(Staging)).removeRecursively();
    return false;
}

bool DataFolderFiles::stageAndSwitch(const WorkspaceFiles &files, const WorkspaceFiles *inPlace) {
    const QString staging = abs(Staging);
    if (!QDir().mkpath(staging) || !QDir().mkpath(containersFolder()))
        return fail(QStringLiteral("Cannot create"), staging);
    std::vector<Step> steps;
    const int count = static_cast<int>(files.containers.size());
    for (int n = 0; n < count; ++n) {
        const QByteArray &bytes = files.containers[size_t(n)];
        if (inPlace && holdsAlready(containerSnapshot(n), inPlace->containers, n, bytes))
            continue;
        const QString name = numberedName(n, QStringLiteral("REC"));
        if (!stage(staging + QLatin1Char('/') + name, bytes, inPlace, containerFile(n)))
            return false;
        steps.push_back({true, Staging + QLatin1Char('/') + name, Containers + '/' + name});
    }
    removalsOf(QStringLiteral("REC"), count, steps);
    if (!stageDeletionRecord(files, steps))
        return false;
    // The settings snapshot comes last: at rest it marks a set that is in place whole.
    if (!inPlace || !holdsAlready(settingsSnapshot(), {inPlace->settings}, 0, files.settings)) {
        if (!stage(staging + QStringLiteral("/Tavendrel.REC"), files.settings, nullptr,
                   settingsFile()))
            return false;
        steps.push_back(
            {true, Staging + QStringLiteral("/Tavendrel.REC"), QStringLiteral("Tavendrel.REC")});
    }
    if (steps.empty()) { // the set in place is this one already
        QDir(staging).removeRecursively();
        return true;
    }
    return commit(steps);
}

// The record goes and comes with the set it belongs to, in the same switch.
bool DataFolderFiles::stageDeletionRecord(const WorkspaceFiles &files, std::vector<Step> &steps) {
    const bool present = exists(deletionRecord());
    if (files.deletedContainers <= 0) {
        if (present)
            steps.push_back({false, {}, Deletions});
        return true;
    }
    if (present && recordedDeletions() == files.deletedContainers)
        return true;
    const QString staged = abs(Staging) + QLatin1Char('/') + Deletions;
    if (!writeAtomically(staged, QByteArray::number(files.deletedContainers) + "\r\n"))
        return false;
    steps.push_back({true, Staging + QLatin1Char('/') + Deletions, Deletions});
    return true;
}

int DataFolderFiles::recordedDeletions() const {
    const std::optional<QByteArray> bytes = readWhole(deletionRecord());
    bool number = false;
    const int n = bytes ? bytes->trimmed().toInt(&number) : 0;
    return number ? std::max(0, n) : 0;
}

bool DataFolderFiles::stage(const QString &staged, const QByteArray &bytes,
                            const WorkspaceFiles *inPlace, const QString &realFile) {
    return (inPlace && linkFromSet(staged, bytes, *inPlace)) ||
           linkFromRealFile(staged, bytes, realFile) || writeAtomically(staged, bytes);
}

// A file that the last full save wrote and that did not change since is not written and
// synced again (for every file of the workspace, that waited on the disk for a second and
// more at exit): the snapshot shares it, as a link.
bool DataFolderFiles::linkFromRealFile(const QString &staged, const QByteArray &bytes,
                                       const QString &realFile) {
    if (!fileHolds(realFile, bytes))
        return false;
    step();
    return Durability::linkFile(realFile, staged);
}

// A container that only changed its place in the stacking order keeps its bytes: the
// snapshot that holds them under its old number becomes the new one as well, without being
// written and synced again. Links are never written through (every write goes to a new
// file that is renamed over its target), so the two names can share the file.
bool DataFolderFiles::linkFromSet(const QString &staged, const QByteArray &bytes,
                                  const WorkspaceFiles &inPlace) {
    const int count = static_cast<int>(inPlace.containers.size());
    for (int m = 0; m < count; ++m) {
        if (!holdsAlready(containerSnapshot(m), inPlace.containers, m, bytes))
            continue;
        step();
        return Durability::linkFile(containerSnapshot(m), staged);
    }
    return false;
}

bool DataFolderFiles::replaceRealFiles(const WorkspaceFiles &files) {
    // Only what changed is written: a file that holds its bytes already stays as it is.
    const auto write = [this](const QString &path, const QByteArray &bytes) {
        return fileHolds(path, bytes) || writeAtomically(path, bytes);
    };
    if (!write(settingsFile(), files.settings))
        return false;
    const int count = static_cast<int>(files.containers.size());
    for (int n = 0; n < count; ++n)
        if (!write(containerFile(n), files.containers[size_t(n)]))
            return false;
    std::vector<Step> steps;
    removalsOf(QStringLiteral("con"), count, steps);
    steps.push_back({false, {}, QStringLiteral("Tavendrel.REC")});
    removalsOf(QStringLiteral("REC"), 0, steps);
    steps.push_back({false, {}, Deletions});
    return commit(steps);
}

bool DataFolderFiles::realFilesHold(const WorkspaceFiles &files) const {
    if (exists(abs(Journal)) || QFileInfo::exists(abs(Staging)) || exists(settingsSnapshot()) ||
        exists(deletionRecord()) || !numbered(QStringLiteral("REC")).empty())
        return false;
    if (!fileHolds(settingsFile(), files.settings))
        return false;
    const std::vector<int> present = numbered(QStringLiteral("con"));
    if (present.size() != files.containers.size())
        return false;
    for (size_t n = 0; n < files.containers.size(); ++n)
        if (present[n] != static_cast<int>(n) ||
            !fileHolds(containerFile(int(n)), files.containers[n]))
            return false;
    return true;
}

bool DataFolderFiles::setCut(const SnapshotCheck &check, const std::vector<int> &snapshots) const {
    // A snapshot that cannot be read is promoted all the same: loading then refuses to save
    // over what it could not read.
    const auto cut = [](const QString &path, const std::function<bool(const QByteArray &)> &test) {
        const std::optional<QByteArray> bytes = test ? readWhole(path) : std::nullopt;
        return bytes && test(*bytes);
    };
    if (exists(settingsSnapshot()) && cut(settingsSnapshot(), check.settingsCut))
        return true;
    return std::any_of(snapshots.begin(), snapshots.end(),
                       [&](int n) { return cut(containerSnapshot(n), check.containerCut); });
}

int DataFolderFiles::containersLoaded() const {
    int n = 0;
    while (exists(containerFile(n)))
        ++n;
    return n;
}

// A set with fewer containers than the workspace was loaded from stands for a workspace whose
// other containers were deleted, and only the record of those deletions says that it does:
// without it, the set was taken of something less than the workspace. Container files beyond
// a gap in the numbering (one lost or deleted from outside) were never loaded: the set does not
// stand for them.
bool DataFolderFiles::dropsContainers(const std::vector<int> &snapshots) {
    asideHeld = static_cast<int>(snapshots.size());
    asideSaved = containersLoaded();
    return asideHeld + recordedDeletions() < asideSaved;
}

bool DataFolderFiles::moveAside(const QString &aside, const QStringList &foreign) {
    // After the highest number in use, so that the names keep the order in which the sets came.
    int last = QFileInfo::exists(abs(aside)) ? 1 : 0;
    const QString prefix = aside + QStringLiteral(" (");
    for (const QString &name : QDir(folder).entryList({prefix + "*)"}, QDir::Dirs)) {
        bool number = false;
        const int n = name.mid(prefix.size(), name.size() - prefix.size() - 1).toInt(&number);
        if (number)
            last = std::max(last, n);
    }
    asideUsed = last == 0 ? aside : aside + QStringLiteral(" (%1)").arg(std::max(2, last + 1));
    std::vector<Step> steps;
    const auto move = [&](const QString &relative) {
        steps.push_back({true, relative, asideUsed + QLatin1Char('/') + relative});
    };
    if (exists(settingsSnapshot()))
        move(QStringLiteral("Tavendrel.REC"));
    if (exists(deletionRecord()))
        move(Deletions);
    for (const int n : numbered(QStringLiteral("REC")))
        move(Containers + QLatin1Char('/') + numberedName(n, QStringLiteral("REC")));
    for (const QString &name : foreign)
        move(Containers + QLatin1Char('/') + name);
    return commit(steps);
}

bool DataFolderFiles::discardSnapshots() {
    if (!finishInterrupted())
        return false;
    std::vector<Step> steps{{false, {}, QStringLiteral("Tavendrel.REC")}};
    removalsOf(QStringLiteral("REC"), 0, steps);
    steps.push_back({false, {}, Deletions});
    return commit(steps);
}

bool DataFolderFiles::promoteSnapshots(const SnapshotCheck &check) {
    asideUsed.clear();
    if (!finishInterrupted())
        return false;
    const bool settings = exists(settingsSnapshot());
    if (!settings && !exists(containerSnapshot(0)))
        return true;
    QStringList foreign;
    const std::vector<int> snapshots = numbered(QStringLiteral("REC"), &foreign);
    if (setCut(check, snapshots)) {
        asideWhy = Incomplete::Cut;
        return moveAside(check.asideFolder, foreign);
    }
    if (dropsContainers(snapshots)) {
        asideWhy = Incomplete::MissingContainers;
        return moveAside(check.asideFolder, foreign);
    }
    // Snapshots are renamed in the order of their numbers and numbered densely from 0.
    std::vector<Step> steps;
    const int count = static_cast<int>(snapshots.size());
    for (int i = 0; i < count; ++i)
        steps.push_back({true, Containers + '/' + numberedName(snapshots[size_t(i)], "REC"),
                         Containers + '/' + numberedName(i, QStringLiteral("con"))});
    removalsOf(QStringLiteral("con"), count, steps);
    // A snapshot that shares its file with the container file it replaces (a link) is not
    // moved by its rename: it goes here.
    removalsOf(QStringLiteral("REC"), 0, steps);
    for (const QString &name : foreign)
        steps.push_back({false, {}, Containers + QLatin1Char('/') + name});
    if (exists(deletionRecord()))
        steps.push_back({false, {}, Deletions});
    if (settings) {
        steps.push_back({true, QStringLiteral("Tavendrel.REC"), QStringLiteral("Tavendrel.ini")});
        steps.push_back({false, {}, QStringLiteral("Tavendrel.REC")}); // when it was a link
    }
    return commit(steps);
}
