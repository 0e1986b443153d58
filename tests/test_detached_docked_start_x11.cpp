// A detached window saved while collapsed behind its tab at the top edge comes back at the next
// start as that tab at the edge, under openbox and under icewm: the pointer resting on the tab,
// or a click on it, brings the window out on the screen, drawn, with its shortcut. The container
// file is one written by hand, whose "[Detached]" value says 0 and which still marks the
// container detached.
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "shortcuts/ShortcutLabel.h"
#include "workspace/ScreenEdges.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>

using namespace xpointer;

namespace {

QByteArray fixture() {
    QFile f(QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/persistence/detached-flag-off.con"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The screen's pixels of a window's rectangle as the X server has it placed.
QRect onScreen(const QWidget *w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QRect screen() {
    return QGuiApplication::primaryScreen()->geometry();
}

// The pixels that stand for the label on the screen (what the X server shows, not what the
// toolkit meant to draw) that are nearly white, as the label's text is.
int whitePixelsShown(const QWidget *label) {
    const QRect r = onScreen(label).intersected(screen());
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                            .toImage();
    int white = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                ++white;
        }
    return white;
}

QString describe(const frmContainer *w) {
    const QRect r = onScreen(w);
    QString text = QStringLiteral("window %1,%2 %3x%4, visible %5, collapsed %6, docked %7, tab %8")
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(w->isVisible())
                       .arg(w->IsCollapsed)
                       .arg(w->ContainerDockedWhere)
                       .arg(w->TabShown);
    if (w->TabShown && w->TabWindow) {
        const QRect t = onScreen(w->TabWindow);
        text += QStringLiteral(" at %1,%2 %3x%4, visible %5")
                    .arg(t.x())
                    .arg(t.y())
                    .arg(t.width())
                    .arg(t.height())
                    .arg(w->TabWindow->isVisible());
    }
    return text;
}

enum class Reveal { Hover, Click };

// Loads the hand-written file and brings its window out from its tab as a person does.
void comesOutFromItsTab(Reveal how) {
    const QByteArray file = fixture();
    QVERIFY(!file.isEmpty());
    Workspace ws(withFiles({{"Containers/0.con", file}}));
    QVERIFY(QTest::qWaitForWindowExposed(&ws.main(), TavendrelWaitMs));
    QCOMPARE(LiveContainers().size(), size_t(1));
    const int16_t n = LiveContainers().front();
    QVERIFY(ContainerObj(n)->Detached);
    QCOMPARE(frmContainer::loadedWindows().size(), size_t(1));
    frmContainer *w = frmContainer::loadedWindows().front();
    // The tab stands at the top edge, on the screen, and the window is out of the way.
    QTRY_VERIFY2_WITH_TIMEOUT(w->TabShown && w->TabWindow && w->TabWindow->isVisible() &&
                                  onScreen(w->TabWindow).intersects(screen()) && w->IsCollapsed,
                              qPrintable(describe(w)), TavendrelWaitMs);
    frmContainerLabel *tab = w->TabWindow;
    QVERIFY(QTest::qWaitForWindowExposed(tab, TavendrelWaitMs));
    QCOMPARE(tab->LabelLocation, int32_t(ScreenEdge::Top));
    const QRect shownTab = onScreen(tab).intersected(screen());
    QCOMPARE(shownTab.top(), 0);
    QVERIFY2(shownTab.height() >= 8, qPrintable(describe(w)));
    QVERIFY2(!w->isVisible() || !onScreen(w).intersects(screen()), qPrintable(describe(w)));

    // A person with "Undock on Click" set clicks; otherwise the pointer rests on the tab.
    w->mnuUndockOnClick->setChecked(how == Reveal::Click);
    pointerTo(shownTab.center());
    if (how == Reveal::Click)
        xdotool({"click", "1"});
    QTRY_VERIFY2_WITH_TIMEOUT(w->isVisible() && !w->IsCollapsed && screen().contains(onScreen(w)),
                              qPrintable(describe(w)), TavendrelWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(w, TavendrelWaitMs));
    // Out below its tab, with its shortcut, and drawn on the screen as it is meant.
    QCOMPARE(onScreen(w).left(), shownTab.left());
    QCOMPARE(w->LinkCount, int16_t(1));
    const ShortcutLabel *reach = w->lblShortcut(0);
    QVERIFY(reach);
    QCOMPARE(reach->text(), QString("Reach me"));
    QVERIFY(reach->isVisible());
    QTRY_VERIFY2_WITH_TIMEOUT(
        whitePixelsShown(reach) > 10,
        qPrintable(QStringLiteral("no text of the shortcut on the screen; ") + describe(w)),
        TavendrelWaitMs);
    screenshot(how == Reveal::Click ? "docked-start-clicked" : "docked-start-hovered");
}

} // namespace

class TestDetachedDockedStartX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("manager");
        for (const XServer::WindowManager manager :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QString name = XServer::windowManagerName(manager);
            QTest::addRow("hover, %s", qPrintable(name))
                << QStringLiteral("revealedByHover") << static_cast<int>(manager);
            QTest::addRow("click, %s", qPrintable(name))
                << QStringLiteral("revealedByClick") << static_cast<int>(manager);
        }
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestDetachedDockedStartX11", function, output,
                                                    180000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    void revealedByHover() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        comesOutFromItsTab(Reveal::Hover);
    }

    void revealedByClick() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        comesOutFromItsTab(Reveal::Click);
    }
};

TAVENDREL_TEST_MAIN(TestDetachedDockedStartX11)
#include "test_detached_docked_start_x11.moc"
