// The properties dialog's "P": the file manager is asked over a private session bus to show the
// properties of the shortcut's stored target ("@" resolved); without a file manager on the bus
// nothing is shown and nothing waits.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/msgboxmodule.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"

#include <QDBusConnection>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {

// A stand-in file manager: records what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList asked;
public Q_SLOTS:
    // ExportAllSlots publishes this slot under its C++ name and argument types, so changing either
    // leaves the caller without a matching method.
    void ShowItemProperties(const QStringList &uris, const QString &startupId) {
        Q_UNUSED(startupId);
        asked << uris;
    }
};

// AddFile takes the path by reference and may rewrite it, hence the local copy. The index is read
// from the last slot, right after the add.
int16_t addLoose(frmMain &m, const QString &path) {
    QString p = path;
    m.AddFile(p, m.picBack, 1000, 1000);
    return state().ShortcutSlots.back().Index;
}

// The handler is registered before the menu click, because the click opens a modal dialog that
// something has to close. The unrelated typed path shows up any request that reads the edit box
// instead of the stored path.
void clickP(frmMain &m, int16_t i) {
    state().CurrentShortcut = i;
    onNextModal([](QWidget *w) {
        auto *d = qobject_cast<frmEditLink *>(w);
        d->txtPath->setPlainText("/typed/but/not/stored");
        d->cmdProperties->click();
        d->cmdEditCancel->click();
    });
    m.mnuShortcutProperties_Click();
}

} // namespace

class TestShortcutFileProperties : public QObject {
    Q_OBJECT
    QProcess bus;

private Q_SLOTS:
    void initTestCase() {
        bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (!bus.waitForStarted(10000) || !bus.waitForReadyRead(10000))
            QSKIP("no dbus-daemon here");
        const QByteArray address = bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Set before the first sessionBus() call, since Qt opens that connection once and keeps it
        // for the process.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QDBusConnection::sessionBus().name());
        bus.terminate();
        // Waiting keeps the QProcess from being destroyed while the daemon still runs.
        bus.waitForFinished(10000);
    }

    void noFileManagerShowsNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        clickP(m, addLoose(m, "/usr/bin/true"));
        // Neither a message box nor a shell request stands in for the missing file manager.
        QVERIFY(askedBoxes().isEmpty());
        QVERIFY(ws.shell().requests.isEmpty());
    }

    void theFileManagerShowsTheStoredTarget() {
        FakeFileManager manager;
        QDBusConnection session = QDBusConnection::sessionBus();
        QVERIFY(session.registerObject("/org/freedesktop/FileManager1", &manager,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(session.registerService("org.freedesktop.FileManager1"));
        Workspace ws;
        frmMain &m = ws.main();
        clickP(m, addLoose(m, "@/usr/bin/true"));
        QTRY_COMPARE(manager.asked, QStringList({QUrl::fromLocalFile("/usr/bin/true").toString()}));
        session.unregisterService("org.freedesktop.FileManager1");
        session.unregisterObject("/org/freedesktop/FileManager1");
    }
};

TAVENDREL_TEST_MAIN(TestShortcutFileProperties)
#include "test_shortcut_fileproperties.moc"
