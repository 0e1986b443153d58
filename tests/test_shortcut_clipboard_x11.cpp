// Shortcuts and the clipboard under a real X server: what the workspace's Copy offers is read by
// another program (xclip) as file addresses, a list of files that xclip put there is pasted with
// Ctrl+V as shortcuts, and the properties dialog is shown in its three forms. Pictures of the
// dialog are saved into the folder TAVENDREL_SCREENSHOTS names, when it is set.
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace {

void screenshot(QWidget *w, const QString &name) {
    const QString folder = qEnvironmentVariable("TAVENDREL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(w->winId()).save(folder + "/" + name + ".png");
}

int16_t addLoose(frmMain &m, const QString &path, double top) {
    QString p = path;
    m.AddFile(p, m.picBack, 1000, float(top));
    return state().ShortcutSlots.back().Index;
}

// xclip reading the clipboard in a given format; this process owns the clipboard and answers
// it from its event loop, so nothing here blocks while xclip waits.
QString readWithXclip(const QString &format) {
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-o", "-t", format});
    if (!xclip.waitForStarted(10000))
        return "xclip did not start";
    QElapsedTimer waited;
    waited.start();
    while (xclip.state() != QProcess::NotRunning && waited.elapsed() < 20000)
        QTest::qWait(20);
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

class TestShortcutClipboardX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestShortcutClipboardX11", "clipboardUnderX", output, 180000),
            output);
    }

    void clipboardUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        if (QStandardPaths::findExecutable("xclip").isEmpty())
            QFAIL("xclip is missing (scripts/packages.txt lists it)");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        const QString a = testfiles::writeFile(ws.tempPath() + "/files/a b.txt", "a");
        const QString b = testfiles::writeFile(ws.tempPath() + "/files/c.txt", "c");
        const int16_t first = addLoose(m, a, 1000);
        const int16_t second = addLoose(m, b, 1600);

        // Copy: another program reads the files' addresses.
        m.SetSelection(m.lblShortcut(first), true);
        state().CurrentShortcut = second;
        m.ShowShortcutMenu(second);
        m.mnuLink->hide();
        m.mnuCopy->trigger();
        const QStringList offered =
            readWithXclip("text/uri-list").split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
        QCOMPARE(offered, QStringList({QUrl::fromLocalFile(a).toString(QUrl::FullyEncoded),
                                       QUrl::fromLocalFile(b).toString(QUrl::FullyEncoded)}));
        QVERIFY(readWithXclip("x-special/gnome-copied-files").startsWith("copy\n"));

        // Another program puts a list there; Ctrl+V makes shortcuts of it.
        const QString c = testfiles::writeFile(ws.tempPath() + "/other/d.txt", "d");
        const QString list = testfiles::writeFile(ws.tempPath() + "/list",
                                                  QUrl::fromLocalFile(c).toEncoded() + "\r\n");
        QProcess::execute("xclip", {"-selection", "clipboard", "-t", "text/uri-list", "-i", list});
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->mimeData() &&
                                     QGuiApplication::clipboard()->mimeData()->hasUrls(),
                                 TavendrelWaitMs);
        const int before = state().ShortcutCount;
        m.activateWindow();
        QTRY_VERIFY(m.isActiveWindow());
        m.setFocus();
        // The paste asks xclip for the list and the toolkit waits only a few seconds for the
        // answer: on a loaded machine it can come too late and the paste finds nothing, as a
        // person's Ctrl+V would. Pressed again until one paste has made its shortcut.
        (void)QTest::qWaitFor(
            [&] {
                QTest::keyClick(&m, Qt::Key_V, Qt::ControlModifier);
                return state().ShortcutCount != before;
            },
            TavendrelWaitMs * 3);
        QCOMPARE(int(state().ShortcutCount), before + 1);
        QCOMPARE(state().ShortcutSlots.back().Obj->Path, c);

        // The properties dialog: one shortcut, several, and after a failed launch.
        QStringList seen;
        const auto look = [&seen](const QString &name) {
            onNextModal([&seen, name](QWidget *w) {
                if (QTest::qWaitForWindowExposed(w, TavendrelWaitMs))
                    seen << name;
                screenshot(w, name);
                static_cast<frmEditLink *>(w)->cmdEditCancel->click();
            });
        };
        m.UnselectShortcuts(true, -1, -1);
        state().ShortcutSlots[size_t(first)].Obj->Parameters = "--verbose";
        look("properties-one");
        m.EditShortcutProperties(QString(), false, first);
        m.SetSelection(m.lblShortcut(first), true);
        m.SetSelection(m.lblShortcut(second), true);
        look("properties-several");
        m.EditShortcutProperties(QString(), false, second);
        look("properties-error");
        m.EditShortcutProperties("File not found", false, second);
        QCOMPARE(seen, QStringList({"properties-one", "properties-several", "properties-error"}));
    }
};

TAVENDREL_TEST_MAIN(TestShortcutClipboardX11)
#include "test_shortcut_clipboard_x11.moc"
