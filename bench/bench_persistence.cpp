// Times the data folder's files for a workspace of 50 containers holding 2,000 shortcuts:
// reading every file back, a full save, and the snapshot that follows one edit.
//   build/bin/bench_persistence [rounds]
#include "persistence/ContainerFile.h"
#include "persistence/DataFolderFiles.h"
#include "persistence/SettingsFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace TL = TaggedLines;

namespace {

LinkRecord shortcut(int c, int i) {
    LinkRecord r;
    r.Size = TL::printedSingle(10);
    r.LinkX = TL::printedSingle(100);
    r.LinkY = static_cast<float>(300 + 250 * i);
    r.LinkLabel = QStringLiteral("Shortcut %1 of container %2").arg(i).arg(c);
    r.LinkType = TL::printed(2);
    r.LinkPath = QStringLiteral("/home/user/Documents/project-%1/file-%2.txt").arg(c).arg(i);
    r.Color = QStringLiteral("-1");
    r.Bold = r.Confirm = r.Command = r.TagStart = r.Admin = QStringLiteral("0");
    r.Tags = QStringLiteral("work,docs");
    r.RunIn = TL::printed(1);
    r.SpeedLaunch = TL::printed(0);
    return r;
}

std::vector<ContainerFileOutput> workspace() {
    std::vector<ContainerFileOutput> out(50);
    for (int c = 0; c < 50; ++c) {
        ContainerFileOutput &o = out[size_t(c)];
        o.Title = QStringLiteral("Container %1").arg(c);
        o.Note = QStringLiteral("A note of a few lines\r\nsecond line\r\nthird line");
        o.X = 100 + 50 * c;
        o.Y = 400;
        o.W = o.H = 3000;
        for (int i = 0; i < 40; ++i)
            o.Items.emplace_back(shortcut(c, i));
    }
    return out;
}

WorkspaceFiles bytesOf(const std::vector<ContainerFileOutput> &containers) {
    WorkspaceFiles f;
    f.settings = SettingsFile::write(SettingsFileOutput{});
    for (const ContainerFileOutput &c : containers)
        f.containers.push_back(ContainerFile::write(c));
    return f;
}

double ms(QElapsedTimer &t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    std::vector<ContainerFileOutput> containers = workspace();
    double save = 0, load = 0, snapshot = 0;
    for (int r = 0; r < rounds; ++r) {
        DataFolderFiles disk(dir.path());
        QElapsedTimer t;
        t.start();
        const WorkspaceFiles files = bytesOf(containers);
        if (!disk.writeSnapshot(files) || !disk.replaceRealFiles(files))
            return 1;
        save += ms(t);

        t.restart();
        size_t shortcuts = 0;
        SettingsFile::read(*DataFolderFiles::readWhole(disk.settingsFile()), SettingsValues{});
        for (int n = 0; n < 50; ++n)
            shortcuts += ContainerFile::read(*DataFolderFiles::readWhole(disk.containerFile(n)))
                             .Items.size();
        load += ms(t);
        if (shortcuts != 2000)
            return 1;

        std::get<LinkRecord>(containers[7].Items[3]).LinkLabel += QLatin1Char('!');
        t.restart();
        if (!disk.writeSnapshot(bytesOf(containers)))
            return 1;
        snapshot += ms(t);
    }
    std::printf("50 containers, 2000 shortcuts, %d rounds\n", rounds);
    std::printf("read and parse all files:   %8.2f ms\n", load / rounds);
    std::printf("full save:                  %8.2f ms\n", save / rounds);
    std::printf("snapshot after one edit:    %8.2f ms\n", snapshot / rounds);
    return 0;
}
