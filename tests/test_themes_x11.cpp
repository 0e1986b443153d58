// The shipped themes on a private X server: a theme chosen in the settings dialog looks the same
// on the workspace after a restart as it did right after it was applied.
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "core/Surface.h"
#include "core/Twips.h"
#include "settings/frmSettings.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The workspace of the same size and place at every start, shown, and its surface as it is
// painted on the screen once settled: where it was asked to stand and painted alike twice in a
// row (on a busy machine the window manager may still place it after the first paint). A null
// picture when it never settles.
QImage shownSurface(frmMain &m) {
    Twips::setGeometry(&m, 3000, 1500, 12000, 7500);
    const QRect asked = m.geometry();
    m.show();
    if (!QTest::qWaitForWindowExposed(&m, TavendrelWaitMs))
        return {};
    QImage last;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (m.geometry() != asked)
                return false;
            QImage now = m.picBack->grab().toImage();
            const bool same = now == last;
            last = std::move(now);
            return same;
        },
        TavendrelWaitMs);
    return settled ? last : QImage();
}

// Differing pixels, over the whole of two pictures of one size.
int differences(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

class TestThemesX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestThemesX11", "wallpaperThemesSurviveARestart", output, 240000),
            output);
    }

    void wallpaperThemesSurviveARestart() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QString theme : {"NIGHT", "DUSK", "OCEAN"}) {
            resetProgramState();
            themeSurvivesARestart(theme);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    void themeSurvivesARestart(const QString &theme) {
        QTemporaryDir keep;
        QString firstFolder;
        QImage applied, plain;
        {
            Workspace ws(notLoaded());
            state().AppPath = QStringLiteral(TAVENDREL_BIN_DIR); // with the shipped skin
            frmMain &m = ws.main();
            m.LoadSettings();
            plain = shownSurface(m);
            QVERIFY(!plain.isNull());
            answerNextBoxes({6});
            bool chosen = false;
            onNextModal([&](QWidget *w) {
                auto &d = *static_cast<frmSettings *>(w);
                d.CboThemes->setCurrentIndex(d.CboThemes->findText(theme));
                d.CboThemes_Click();
                chosen = !d.SelectedWallpaper.isEmpty();
                d.cmdOK->click();
            });
            m.ShowSettingsDialog(1, false);
            QVERIFY(chosen);
            applied = shownSurface(m);
            QVERIFY(!applied.isNull());
            QVERIFY2(differences(applied, plain) > applied.width() * applied.height() / 4,
                     "the wallpaper shows once applied");
            QVERIFY(m.SaveWorkspace(false, true));
            QVERIFY(testfiles::copyTree(ws.dataFolder(), keep.path()));
            firstFolder = ws.dataFolder();
        }
        resetProgramState();
        // The same data folder again: the fresh one of the restart stands in its place.
        WorkspaceOptions o;
        o.prepare = [&](const QString &folder) {
            testfiles::copyTree(keep.path(), folder);
            const QString settings = folder + QStringLiteral("/Tavendrel.ini");
            testfiles::writeFile(settings, testfiles::readFile(settings).replace(
                                               firstFolder.toUtf8(), folder.toUtf8()));
        };
        Workspace again(o);
        const QImage restarted = shownSurface(again.main());
        QVERIFY(!restarted.isNull());
        QVERIFY2(differences(restarted, applied) == 0, qPrintable(theme + " looks otherwise"));
    }
};

TAVENDREL_TEST_MAIN(TestThemesX11)
#include "test_themes_x11.moc"
