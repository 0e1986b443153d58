/*
 * Trims, cleans and splits strings, chiefly paths. Both trimmers share one template that takes the
 * blank test as a parameter, and the path helpers cut at the last separator. RememberFolderOfPath
 * stores its result in the program state.
 */
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "platform/folders.h"

namespace {

// Text made only of blanks ends with from equal to to, giving an empty string.
template <class Blank> QString trimmed(const QString &text, Blank blank) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

namespace MainModule {

QString TrimBlanks(const QString &text) {
    return trimmed(text, [](QChar c) { return c == QLatin1Char(' '); });
}

QString TrimWhitespace(const QString &text) {
    return trimmed(text, [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
               c == QLatin1Char('\n');
    });
}

QString RemoveCommas(const QString &text) {
    QString out = text;
    return out.remove(QLatin1Char(','));
}

// Characters are replaced in charSet order, so a replacement holding a later one is itself
// changed.
QString ReplaceChars(const QString &text, const QString &charSet, const QString &replacement) {
    QString out = text;
    for (const QChar c : charSet)
        out.replace(c, replacement);
    return out;
}

QString MakeValidFileName(const QString &text) {
    return ReplaceChars(text, QStringLiteral("<>:\"/\\|?*"), QStringLiteral("_"));
}

QString FolderOfPath(const QString &path) {
    const auto last = path.lastIndexOf(Folders::Separator);
    return last < 0 ? QString() : path.left(last + 1);
}

// Up to three characters come back whole, which also keeps path[1] in range. "C:a.txt" gives
// "a.txt".
QString FileNameOfPath(const QString &path) {
    if (path.size() <= 3)
        return path;
    // A drive letter and colon never belong to the name.
    qsizetype start = (path[1] == QLatin1Char(':')) ? 2 : 0;
    const qsizetype last = path.lastIndexOf(Folders::Separator);
    if (last + 1 > start)
        start = last + 1;
    return path.mid(start);
}

// The folder's length is what remains after the name's length is taken off.
void RememberFolderOfPath(const QString &path) {
    const auto n = TrimBlanks(path).size() - TrimBlanks(FileNameOfPath(path)).size();
    state().LastFolder = path.left(std::max<qsizetype>(0, n));
}

QString GetSystemFolder() {
    return Folders::systemFolder();
}

QString GuidToString(const QUuid &guid) {
    return guid.toString(QUuid::WithBraces).toUpper();
}

// Splitting at slashes gives the scheme, an empty field, then the host with any port.
QString UrlHost(const QString &address) {
    const QStringList fields = address.split(QLatin1Char('/'));
    return fields.size() > 2 ? fields[2] : QString();
}

} // namespace MainModule
