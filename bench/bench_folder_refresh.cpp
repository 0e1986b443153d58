// A folder container refreshed from a folder of 100,000 entries (it lists 250 of them), and a
// tip of 1 MB of text wrapped for the tip window.
//   build/bin/bench_folder_refresh [entries | --smoke]
#include "bench/BenchRun.h"
#include "containers/ContainerObjects.h"
#include "core/MainModule.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Words of varied length, about `bytes` characters in all.
QString tipText(int bytes) {
    // The index works out as (i / 3) % 7, so each word comes three times in a row: i = 0 to 2
    // gives "a", 3 to 5 "folder", and i = 21 starts over with "a".
    static const char *const words[] = {"a",
                                        "folder",
                                        "container",
                                        "mirrors",
                                        "its",
                                        "entries",
                                        "Donaudampfschifffahrtsgesellschaft"};
    QString text;
    // The loop stops with the word that reaches the wanted length. The longest word has 34 letters
    // and a space, so the text overshoots by 34 characters at most and the 64 spare ones keep it
    // from being reallocated.
    text.reserve(bytes + 64);
    for (int i = 0; text.size() < bytes; ++i)
        text += QLatin1String(words[(i * 7 + i / 3) % 7]) + QLatin1Char(' ');
    return text;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const int entries = bench::size(argc, argv, 100000, 1000);
    const int tipBytes = bench::smoke(argc, argv) ? 16 * 1024 : 1024 * 1024;

    const QString folder = root.path() + QStringLiteral("/big");
    QDir().mkpath(folder);
    for (int i = 0; i < entries; ++i) {
        QFile f(folder + QString("/entry%1.txt").arg(i, 6, 10, QChar('0')));
        // Opening for writing is enough to create an empty file, and f closes at the end of each
        // round, so open files do not pile up.
        f.open(QIODevice::WriteOnly);
    }
    bench::fakeWorkspace(root.path());
    frmMain &m = MainForm();
    m.mnuNew->trigger();
    // The new container is taken to be the last one, so its index is read right after the menu
    // command.
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    ContainerObj(n)->CopyPath = folder + QStringLiteral("/");
    Twips::setGeometry(m.Container(n), 300, 300, 60000, 60000);

    QElapsedTimer timer;
    timer.start();
    m.RefreshFolderContainer(n);
    // restart() returns the time so far and begins anew, so the second refresh, which meets the
    // shortcuts the first one made, is timed alone.
    const qint64 firstMs = timer.restart();
    m.RefreshFolderContainer(n);
    const qint64 againMs = timer.restart();
    const int listed = m.CountContainerShortcuts(n);

    const QString text = tipText(tipBytes);
    // Leaves counting the shortcuts and building the text out of the wrapping time.
    timer.restart();
    const QString wrapped = MainModule::WrapTipText(text);
    const qint64 wrapMs = timer.elapsed();

    std::printf("folder entries:              %d\n", entries);
    std::printf("shortcuts listed:            %d\n", listed);
    std::printf("first refresh:               %lld ms\n", (long long)firstMs);
    std::printf("refresh again (replacing):   %lld ms\n", (long long)againMs);
    std::printf("tip text:                    %d characters\n", int(text.size()));
    std::printf("wrapping it:                 %lld ms (%d characters kept)\n", (long long)wrapMs,
                int(wrapped.size()));
    releaseProgramState();
    // The count was taken after the second refresh, so one that added to the list instead of
    // replacing it would fail here. With 100,000 entries 251 is expected, with 100 entries 101.
    // The times do not affect the exit code.
    return listed == std::min(entries, 250) + 1 && !wrapped.isEmpty() ? 0 : 1;
}
