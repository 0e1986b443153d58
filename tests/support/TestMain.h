#pragma once
// The entry point of every test executable: a private home, data, configuration and runtime
// folder for the whole run (each Workspace then takes a fresh data folder of its own).
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// A wait on a condition ends as soon as the condition holds: only a failure waits for the whole
// deadline. Qt's own five seconds are too short for a window or a pointer move on a loaded
// two-core machine, so the waits that name no deadline get one long enough for that.
constexpr int TavendrelWaitMs = 20000;
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TavendrelWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, TavendrelWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TavendrelWaitMs)

namespace testsupport {
// Points HOME and the XDG folders into `root`; call before the application exists.
void useTemporaryHome(const QString &root);
// Writes the screen configuration into `root`; returns its path.
QString writeScreenConfig(const QString &root, const char *json);
} // namespace testsupport

#define TAVENDREL_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char **argv) {                                                              \
        QTemporaryDir home;                                                                        \
        testsupport::useTemporaryHome(home.path());                                                \
        QApplication app(argc, argv);                                                              \
        QApplication::setQuitOnLastWindowClosed(false);                                            \
        TestClass tc;                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// The same, on offscreen screens laid out by a screen configuration (the offscreen platform's
// JSON: {"screens": [{"name", "x", "y", "width", "height", "logicalDpi"}, ...]}).
#define TAVENDREL_TEST_MAIN_SCREENS(TestClass, screensJson)                                        \
    int main(int argc, char **argv) {                                                              \
        QTemporaryDir home;                                                                        \
        testsupport::useTemporaryHome(home.path());                                                \
        const QString config = testsupport::writeScreenConfig(home.path(), screensJson);           \
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());              \
        QApplication app(argc, argv);                                                              \
        QApplication::setQuitOnLastWindowClosed(false);                                            \
        TestClass tc;                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
