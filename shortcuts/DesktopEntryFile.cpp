/*
 * Turns launcher text into an entry and back, and an entry into the commands that start it.
 * Reading undoes two layers in turn: read takes off the value escapes, and execWords later splits
 * the Exec text by its quotes, so exec is kept unsplit in between. commandOf, commandsOf and
 * startOf all go through expandedCommand, which puts in files and fields after the split, so a
 * blank in a file name divides no argument. Writing runs the other way: execArgument quotes one
 * argument for the Exec text, then compose escapes the whole text as a value.
 */
#include "shortcuts/DesktopEntryFile.h"
#include "platform/shell.h"
#include "shortcuts/FileText.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace {

const QString MainGroup = QStringLiteral("[Desktop Entry]");
// In bytes: 1 << 20 is 1,048,576. readFile takes no more than this, so a huge file with the right
// name is not loaded whole.
constexpr qint64 LargestEntry = 1 << 20;

// A string value with its escapes (\s, \n, \t, \r, \\) read.
QString unescapedValue(const QString &value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and stays.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        // This also handles the escaped backslash: the first one is dropped and the second kept.
        // An unknown escape loses its backslash in the same way.
        default:
            out += next;
        }
    }
    return out;
}

// A string value as the file writes it: line breaks, tabs and backslashes escaped, a leading
// blank kept, other control characters left out.
QString escapedValue(const QString &value) {
    QString out;
    // read trims a value before it undoes the escapes, so a blank in front survives only as \s: a
    // name of blank, a, b is written \sab.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (i == 0 && c == QLatin1Char(' '))
            out += QStringLiteral("\\s");
        else if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

// The Exec line split into its arguments: blanks separate them, double quotes hold one
// together, and inside the quotes a backslash takes the next character literally.
std::optional<QStringList> execWords(const QString &line) {
    QStringList words;
    QString word;
    // Tells an empty argument from no argument: a pair of quotes with nothing inside sets it and
    // yields one empty word, while a run of blanks yields none.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else if (c == QLatin1Char('\\') && i + 1 < line.size())
                word += line[++i];
            else
                word += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('"')) {
            // A quote may open in the middle of a word without starting a new one: --name="a b" is
            // the single word --name=a b.
            quoted = true;
            inWord = true;
        } else {
            // Outside the quotes a backslash is an ordinary character.
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words << word;
    return words;
}

// How an Exec line takes the files it is given.
enum class FileCodes { None, One, All };

// One argument with its field codes expanded; an argument that is a list code on its own
// stands for every file, and the icon code on its own for the option that names the icon.
QStringList expandedWord(const QString &word, const DesktopEntry &entry, const QStringList &files,
                         FileCodes &taken) {
    // Only a list code that is the whole argument can become several arguments, or none without
    // files. All overwrites One here, while %f below leaves All alone, so the order of the codes
    // in the line does not matter.
    if (word == QLatin1String("%F") || word == QLatin1String("%U")) {
        taken = FileCodes::All;
        return files;
    }
    // The icon passes no file, so taken stays as it is.
    if (word == QLatin1String("%i"))
        return entry.icon.isEmpty() ? QStringList()
                                    : QStringList{QStringLiteral("--icon"), entry.icon};
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        // The letter is consumed whether or not a branch knows it, which is what removes the other
        // codes. Inserted text goes to out and is not scanned again, so a % in a file name stays
        // literal.
        const QChar code = word[++i];
        if (code == QLatin1Char('%')) {
            out += code;
        } else if (code == QLatin1Char('f') || code == QLatin1Char('u')) {
            if (taken == FileCodes::None)
                taken = FileCodes::One;
            // Without files this adds an empty string, so a lone %f is dropped below, while
            // --open=%f stays as --open=.
            out += files.value(0);
        } else if (code == QLatin1Char('c')) {
            out += entry.name;
        } else if (code == QLatin1Char('k')) {
            out += entry.location;
        }
    }
    // A field code that stood alone and expanded to nothing leaves no argument behind.
    if (out.isEmpty() && !word.isEmpty() && word.startsWith(QLatin1Char('%')))
        return {};
    // An argument written as empty quotes arrives here as an empty word and is kept.
    return {out};
}

// The Exec line as program and arguments with the files put in; empty when the line is not
// well quoted.
QStringList expandedCommand(const DesktopEntry &entry, const QStringList &files, FileCodes &taken) {
    // The words share this one result, so it is reset before the first of them and not in between.
    taken = FileCodes::None;
    const std::optional<QStringList> words = execWords(entry.exec);
    if (!words || words->isEmpty())
        return {};
    QStringList command;
    for (const QString &word : *words)
        command += expandedWord(word, entry, files, taken);
    // The line viewer --new with the file a.txt becomes viewer, --new, a.txt.
    if (taken == FileCodes::None)
        command += files;
    return command;
}

// An empty argument needs the quotes too, since execWords would otherwise see no word there.
bool needsQuotes(const QString &argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (argument.isEmpty())
        return true;
    for (const QChar c : argument)
        if (reserved.contains(c))
            return true;
    return false;
}

} // namespace

namespace DesktopEntryFile {

bool isDesktopEntryName(const QString &file) {
    return file.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

std::optional<DesktopEntry> read(const QByteArray &bytes) {
    DesktopEntry entry;
    // inGroup follows the group being read, while seen remembers that the main group occurred at
    // all. Keys of other groups are skipped, so the Exec of an additional action cannot replace
    // the main one.
    bool inGroup = false;
    bool seen = false;
    const QStringList lines = decodeFileText(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == MainGroup;
            seen = seen || inGroup;
            continue;
        }
        // The first equals sign divides the line, so later ones stay in the value, as in Exec=env
        // A=1 viewer.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        // Keys are compared whole, so a translated Name[de] is not taken for Name. A repeated key
        // overwrites the earlier value.
        const QString key = line.left(eq).trimmed();
        const QString value = unescapedValue(line.mid(eq + 1).trimmed());
        if (key == QLatin1String("Type"))
            entry.type = value;
        else if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("URL"))
            entry.url = value;
        else if (key == QLatin1String("Path"))
            entry.path = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("Terminal"))
            entry.terminal = value == QLatin1String("true");
    }
    // Checked after the last line because the keys may come in any order.
    const bool launcher = (entry.type == QLatin1String("Application") && !entry.exec.isEmpty()) ||
                          (entry.type == QLatin1String("Link") && !entry.url.isEmpty());
    if (!seen || !launcher)
        return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> readFile(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read(f.read(LargestEntry));
}

QStringList commandOf(const DesktopEntry &entry, const QStringList &files) {
    FileCodes taken = FileCodes::None;
    return expandedCommand(entry, files, taken);
}

QList<QStringList> commandsOf(const DesktopEntry &entry, const QStringList &files) {
    FileCodes taken = FileCodes::None;
    // This first expansion also finds out how the line takes files. For viewer %f with a and b it
    // reports One, and the result is viewer a and viewer b; with %F the first expansion is already
    // the answer.
    const QStringList whole = expandedCommand(entry, files, taken);
    if (whole.isEmpty())
        return {};
    if (taken != FileCodes::One || files.size() < 2)
        return {whole};
    QList<QStringList> each;
    for (const QString &file : files)
        each << expandedCommand(entry, {file}, taken);
    return each;
}

QString programPath(const QString &program) {
    if (program.isEmpty() || program.contains(QLatin1Char('/')))
        return program;
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? program : found;
}

QString storedParameters(const QStringList &arguments) {
    QStringList quoted;
    for (QString argument : arguments) {
        // The argument say "hi" is stored as "say """hi"""", the outer pair being the quotes added
        // below.
        argument.replace(QLatin1Char('"'), QLatin1String("\"\"\""));
        quoted << QLatin1Char('"') + argument + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(' '));
}

LauncherStart startOf(const DesktopEntry &entry) {
    QStringList command = commandOf(entry);
    if (command.isEmpty())
        return {};
    // Done before the terminal is considered, so that a program run in a terminal is also passed
    // as a whole path.
    command.first() = programPath(command.first());
    if (!entry.terminal)
        return {command.first(), storedParameters(command.mid(1)), entry.path};
    return {programPath(Terminal::alternative()),
            Terminal::runOption() + QLatin1Char(' ') + storedParameters(command), entry.path};
}

QString execArgument(const QString &argument) {
    QString escaped = argument;
    // expandedWord would read a single % as the start of a field code: 50% is written 50%% and
    // comes back as 50%. The doubling alone is no reason for quotes.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!needsQuotes(argument))
        return escaped;
    QString quoted;
    for (const QChar c : escaped) {
        // These four are escaped inside the quotes, so $5 becomes "\$5". compose then doubles the
        // backslash in the file, and read and execWords take the two layers off again.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray compose(const DesktopEntry &entry) {
    QString text = MainGroup + QStringLiteral("\nVersion=1.0\nType=") + entry.type +
                   QStringLiteral("\nName=") + escapedValue(entry.name) + QLatin1Char('\n');
    // Each type other than Link gets an Exec line. The location is not written, as it tells where
    // a file lies and is no part of its content.
    if (entry.type == QLatin1String("Link"))
        text += QStringLiteral("URL=") + escapedValue(entry.url) + QLatin1Char('\n');
    else
        text += QStringLiteral("Exec=") + escapedValue(entry.exec) + QLatin1Char('\n');
    if (!entry.path.isEmpty())
        text += QStringLiteral("Path=") + escapedValue(entry.path) + QLatin1Char('\n');
    if (!entry.icon.isEmpty())
        text += QStringLiteral("Icon=") + escapedValue(entry.icon) + QLatin1Char('\n');
    if (entry.type == QLatin1String("Application"))
        text +=
            entry.terminal ? QStringLiteral("Terminal=true\n") : QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

} // namespace DesktopEntryFile
