#pragma once
// The entry point of every test executable: a private home, data, configuration and runtime
// folder for the whole run (each Workspace then takes a fresh data folder of its own).
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace testsupport {
// Points HOME and the XDG folders into `root`; call before the application exists.
void useTemporaryHome(const QString &root);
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
