#pragma once
// The search path while a test runs: the programs a start finds by name are the ones the test
// put in its folder, and with `only` no terminal is named by the user ($TERMINAL) either. The
// path and $TERMINAL as they were come back when the test is over.
#include <QByteArray>
#include <QString>

class SearchPath {
public:
    enum Kind { Only, First };
    // With Only the folder is all that is searched; with First it is searched before the rest.
    SearchPath(const QString &folder, Kind kind)
        : path(qgetenv("PATH")), terminal(qgetenv("TERMINAL")) {
        if (kind == Only) {
            qputenv("PATH", folder.toLocal8Bit());
            qunsetenv("TERMINAL");
        } else {
            qputenv("PATH", folder.toLocal8Bit() + ':' + path);
        }
    }
    ~SearchPath() {
        qputenv("PATH", path);
        qputenv("TERMINAL", terminal);
    }
    SearchPath(const SearchPath &) = delete;
    SearchPath &operator=(const SearchPath &) = delete;

private:
    QByteArray path;
    QByteArray terminal;
};
