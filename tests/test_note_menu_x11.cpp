// A right click in a note's text, given by the real pointer under openbox and under icewm,
// opens the note's own edit menu and nothing else: the container around the note opens no menu
// of its own beside it, and Esc leaves no menu on the screen.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/ProgramState.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <functional>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 30000;
// Long enough for a second menu that the same click opens to show beside the first.
constexpr int MenuSettles = 800;

// True when the condition holds each time it is looked at over the whole period, with the event
// loop running between the looks.
bool holdsFor(const std::function<bool()> &condition, int ms) {
    const QDeadlineTimer end(ms);
    while (!end.hasExpired()) {
        if (!condition())
            return false;
        QTest::qWait(20);
    }
    return condition();
}

QList<QMenu *> shownMenus() {
    QList<QMenu *> menus;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
            menus << menu;
    return menus;
}

QStringList itemsOf(const QMenu *menu) {
    QStringList items;
    for (const QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            items << a->text().section('\t', 0, 0);
    return items;
}

QString describe(const QList<QMenu *> &menus) {
    QStringList out;
    for (const QMenu *menu : menus)
        out << "[" + itemsOf(menu).join(", ") + "]";
    return QString::number(menus.size()) + " menus shown: " + out.join(" ");
}

// The menu a text box makes for its own text (over its text area): the edit commands.
bool isEditMenuOf(const QMenu *menu, const QPlainTextEdit *note) {
    const QStringList items = itemsOf(menu);
    return menu->parentWidget() == note->viewport() && items.contains("&Copy") &&
           items.contains("&Paste") && items.contains("Select All");
}

QPlainTextEdit *newNote(frmMain &m, const QString &text, float left) {
    state().InsertX = left;
    state().InsertY = 600;
    m.NewNote(text, "Note", false);
    return m.ContainerNote(static_cast<int16_t>(state().ContainerCount - 1));
}

// A point on the note's first line of text.
QPoint onTheText(const QPlainTextEdit *note) {
    const QRect line = note->cursorRect(QTextCursor(note->document()->firstBlock()));
    return note->viewport()->mapToGlobal(QPoint(line.left() + 12, line.center().y()));
}

} // namespace

class TestNoteMenuX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager(
            {{"a right click in a note opens its edit menu alone", "rightClickInANote"}});
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestNoteMenuX11", function, output, 180000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // The note that has the keys, then another one that does not have them yet.
    void rightClickInANote() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().Animate = false;
        state().ExplodeEffect = false;
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        m.TimerHide.stop(); // the workspace stays where the test put it
        placeWorkspaceAt(m, QRect(200, 100, 800, 500));
        QPlainTextEdit *first = newNote(m, "Buy bread\r\nCall Ann", 600);
        QPlainTextEdit *second = newNote(m, "Water the plants", 4000);
        QTRY_VERIFY_WITH_TIMEOUT(first->isVisible() && second->isVisible(), Deadline);
        pointerTo(onTheText(first));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow() && first->hasFocus(), Deadline);

        for (QPlainTextEdit *note : {first, second}) {
            const QString which = note == first ? "the note with the keys" : "the other note";
            pointerTo(onTheText(note));
            xdotool({"click", "3"});
            QTRY_VERIFY2_WITH_TIMEOUT(!shownMenus().isEmpty(),
                                      qPrintable(which + ": no menu opens"), Deadline);
            const auto editMenuAlone = [note] {
                const QList<QMenu *> menus = shownMenus();
                return menus.size() == 1 && isEditMenuOf(menus.first(), note);
            };
            QVERIFY2(holdsFor(editMenuAlone, MenuSettles),
                     qPrintable(which + ": " + describe(shownMenus())));
            QVERIFY2(!m.mnuContainer->isVisible(), qPrintable(which));

            xdotool({"key", "Escape"});
            QTRY_VERIFY2_WITH_TIMEOUT(shownMenus().isEmpty(),
                                      qPrintable(which + ", after Esc: " + describe(shownMenus())),
                                      Deadline);
        }
    }
};

TAVENDREL_TEST_MAIN(TestNoteMenuX11)
#include "test_note_menu_x11.moc"
