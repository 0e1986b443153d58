// Reading desktop shortcut files: shell links from the published binary format (real samples
// read in place) and Internet shortcuts as INI files.
#include "support/Files.h"
#include "support/LinkBytes.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "shortcuts/ShellLinkFile.h"
#include "shortcuts/ShellLinks.h"

#include <QFile>

using namespace linkbytes;
using testfiles::writeFile;

namespace {

// The folder macro has to expand to a string literal, because it is joined to the path at compile
// time. The closing slash lets the tests append bare file names.
const QString SampleLinks = QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/lnk/");

// A shell link with link information naming a local path, and Unicode arguments.
QByteArray linkTo(const QByteArray &target, const QString &arguments) {
    // The flags in the header announce which parts follow: link information, arguments, and
    // strings in Unicode. The parts must then be written in that order, since a reader finds each
    // one only by walking past the one before.
    QByteArray b = linkHeader(0x2 | 0x20 | 0x80) + ansiLinkInfo(target);
    // The count is in 16-bit units, not bytes, and no closing zero follows. The arguments --fast
    // "two words" give 18, and an empty string gives a count of 0 with nothing after it.
    put16(b, uint16_t(arguments.size()));
    for (QChar c : arguments)
        put16(b, c.unicode());
    return b;
}

} // namespace

// Links are read at two levels. ShellLinkFile gives the parsed fields, or nothing for a file it
// refuses, and ShellLinks::ResolveShellLink fills a target and arguments for the caller. The
// string handed in as "stale" shows that old contents are overwritten even when nothing is found.
class TestLinkFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharedSamples_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("workingFolder");
        QTest::newRow("example") << "microsoft_example.lnk"
                                 << "C:\\test\\a.txt"
                                 << "C:\\test";
        // Environment variables in the working folder are kept as written, not expanded.
        QTest::newRow("console block")
            << "console_properties_block.lnk"
            << "C:\\Windows\\SysWOW64\\WindowsPowerShell\\v1.0\\powershell.exe"
            << "%HOMEDRIVE%%HOMEPATH%";
        QTest::newRow("local file") << "local_file.lnk"
                                    << "C:\\Windows\\explorer.exe"
                                    << "C:\\Windows";
        QTest::newRow("local folder") << "local_folder.lnk"
                                      << "C:\\Users\\stray\\Desktop\\New folder"
                                      << "";
        QTest::newRow("mapped drive") << "mounted_folder1_file1.lnk"
                                      << "Z:\\Downloads\\folder1\\file1.txt"
                                      << "Z:\\Downloads\\folder1";
        // The share is spelled in capitals in the target and in small letters in the working
        // folder. Both are compared exactly, so the reader must keep each as it is stored.
        QTest::newRow("share") << "net_folder1_file1.lnk"
                               << "\\\\192.168.138.2\\STORAGE\\Downloads\\folder1\\file1.txt"
                               << "\\\\192.168.138.2\\storage\\Downloads\\folder1";
    }
    void sharedSamples() {
        QFETCH(QString, file);
        QFETCH(QString, target);
        QFETCH(QString, workingFolder);
        const std::optional<ShellLinkData> link = ShellLinkFile::read(SampleLinks + file);
        QVERIFY(link);
        QCOMPARE(link->target, target);
        QCOMPARE(link->workingDirectory, workingFolder);
        QCOMPARE(link->arguments, QString());
        QString resolved;
        QString arguments = "stale";
        ShellLinks::ResolveShellLink(SampleLinks + file, resolved, arguments);
        QCOMPARE(resolved, target);
        QCOMPARE(arguments, QString());
    }

    void theItemListSpellsTheSameLocalTargets_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("example") << "microsoft_example.lnk";
        QTest::newRow("local file") << "local_file.lnk";
    }
    void theItemListSpellsTheSameLocalTargets() {
        QFETCH(QString, file);
        const std::optional<ShellLinkData> link = ShellLinkFile::read(SampleLinks + file);
        QVERIFY(link);
        // The item list is a second record of the same path and may differ in letter case, so both
        // sides are lowered first.
        QCOMPARE(link->idListTarget.toLower(), link->target.toLower());
    }

    void notALinkGivesNothing() {
        QVERIFY(!ShellLinkFile::read(SampleLinks + "not_a_link.lnk"));
        QString target = "stale";
        QString arguments = "stale";
        ShellLinks::ResolveShellLink(SampleLinks + "not_a_link.lnk", target, arguments);
        QCOMPARE(target, QString());
        QCOMPARE(arguments, QString());
        // A file that does not exist gives the same empty target as one that is not a link.
        ShellLinks::ResolveShellLink(SampleLinks + "missing.lnk", target, arguments);
        QCOMPARE(target, QString());
    }

    void cutLinksGiveNothing() {
        QFile f(SampleLinks + "local_file.lnk");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The cuts below are byte counts from the start of the file. The header of a shell link is
        // 76 bytes long, so 20 ends inside it and 80 ends just after it.
        const QByteArray whole = f.readAll();
        // Cut in the header, in the item list, in the link information, in the strings.
        for (qsizetype cut :
             {qsizetype(20), qsizetype(80), qsizetype(200), qsizetype(350), whole.size() - 700})
            QVERIFY2(!ShellLinkFile::parse(whole.left(cut)), qPrintable(QString::number(cut)));
        // The uncut bytes must parse, which shows that the refusals above came from the cutting
        // and not from the sample.
        QVERIFY(ShellLinkFile::parse(whole));
    }

    void argumentsAndTheProgramFilesRule() {
        // The workspace supplies the temporary folder that the link files are written to.
        Workspace ws;
        const QString withArgs = writeFile(ws.tempPath() + "/tool.lnk",
                                           linkTo("/opt/tools/run", "--fast \"two words\""));
        QString target;
        QString arguments;
        ShellLinks::ResolveShellLink(withArgs, target, arguments);
        QCOMPARE(target, QString("/opt/tools/run"));
        QCOMPARE(arguments, QString("--fast \"two words\""));

        // Under the program-files folder a missing target loses " (x86)".
        const QString x86 =
            writeFile(ws.tempPath() + "/old.lnk", linkTo("/usr/bin/gone-tool (x86)", QString()));
        ShellLinks::ResolveShellLink(x86, target, arguments);
        QCOMPARE(target, QString("/usr/bin/gone-tool"));
        // This target is missing too but lies outside that folder, so its " (x86)" stays.
        const QString elsewhere =
            writeFile(ws.tempPath() + "/other.lnk", linkTo("/opt/gone-tool (x86)", QString()));
        ShellLinks::ResolveShellLink(elsewhere, target, arguments);
        QCOMPARE(target, QString("/opt/gone-tool (x86)"));
    }

    void internetShortcuts_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << QByteArray("[InternetShortcut]\r\nURL=http://example.org/\r\n")
                               << "http://example.org/";
        // The section and key names match in any letter case, blanks around the equals sign are
        // dropped, and the address in the other section is passed over. The comma must stay in the
        // address, although some INI readers, QSettings among them, split a value there.
        QTest::newRow("other sections and case")
            << QByteArray("[DEFAULT]\nBASEURL=http://wrong/\n[internetshortcut]\n"
                          "IconIndex=0\nurl = https://example.org/a,b?c=1\n")
            << "https://example.org/a,b?c=1";
        QTest::newRow("no address") << QByteArray("[InternetShortcut]\nIconIndex=0\n") << "";
        // The length is given because the data begins with a zero byte. Without it the array would
        // end there and be empty.
        QTest::newRow("not ini") << QByteArray("\x00\x01\x02", 3) << "";
    }
    void internetShortcuts() {
        QFETCH(QByteArray, content);
        QFETCH(QString, address);
        Workspace ws;
        // The extension is in capitals on purpose of the check: it must still lead to the Internet
        // shortcut reader.
        const QString file = writeFile(ws.tempPath() + "/Site.URL", content);
        QString target = "stale";
        QString arguments = "stale";
        ShellLinks::ResolveShellLink(file, target, arguments);
        QCOMPARE(target, address);
        // An Internet shortcut has no arguments, so the old text must be cleared in every row,
        // with or without an address.
        QCOMPARE(arguments, QString());
    }
};

TAVENDREL_TEST_MAIN(TestLinkFiles)
#include "test_linkfiles.moc"
