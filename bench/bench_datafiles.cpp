// Times the data-file readers and writers on their own, without a workspace: reading and
// writing a big container file (thousands of shortcuts and pictures and a long note) and a
// settings file with as many loose items on the workspace.
//   build/bin/bench_datafiles [records | --smoke]
#include "bench/BenchRun.h"
#include "persistence/format/ContainerFile.h"
#include "persistence/format/SettingsFile.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

// Makes shortcut `i` from its number alone, so every run with the same record count feeds the
// writers the same input. Positions fill a grid of 40 columns, row by row: for i = 85 the column
// is 85 % 40 = 5 and the row 85 / 40 = 2, giving X = 100 + 5 * 90 = 550 and Y = 300 + 2 * 250 =
// 800.
LinkRecord link(int i) {
    LinkRecord r;
    r.Size = TaggedLines::printedSingle(8);
    r.LinkX = TaggedLines::printedSingle(100 + i % 40 * 90);
    r.LinkY = static_cast<float>(300 + i / 40 * 250);
    // The accented letters put text outside ASCII into each shortcut's label.
    r.LinkLabel = QStringLiteral("Report %1 \u00e9t\u00e9").arg(i);
    r.LinkType = TaggedLines::printed(2);
    r.LinkPath = QStringLiteral("/home/user/documents/reports/report-%1.odt").arg(i);
    r.Color = QStringLiteral("-1");
    r.Bold = r.Confirm = r.Command = r.TagStart = r.Admin = TaggedLines::flag(false);
    r.Tags = QStringLiteral("work reports");
    r.RunIn = TaggedLines::printed(1);
    r.Tip = QStringLiteral("Opened every Monday");
    return r;
}

PictureRecord picture(int i) {
    PictureRecord p;
    p.PicX = TaggedLines::printedSingle(i * 10);
    p.PicY = TaggedLines::printedSingle(i * 20);
    p.PicW = p.PicH = TaggedLines::printedSingle(1500);
    p.PicPath = QStringLiteral("@/pictures/holiday-%1.jpg").arg(i);
    p.SlideShow = QStringLiteral("-1");
    return p;
}

// Every tenth record, starting with the first, is a picture and the others are shortcuts: 5000
// records give 500 pictures and 4500 shortcuts.
std::vector<ItemRecord> items(int records) {
    std::vector<ItemRecord> out;
    for (int i = 0; i < records; ++i) {
        if (i % 10 == 0)
            out.emplace_back(picture(i));
        else
            out.emplace_back(link(i));
    }
    return out;
}

// Returns the mean over all rounds, not the best or the median, so one slow round raises it.
// `rounds` must be above zero because it divides the total.
template <class F> double msPerRound(int rounds, F &&work) {
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < rounds; ++r)
        work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6 / rounds;
}

} // namespace

int main(int argc, char **argv) {
    // Never below 1, which keeps the divisions by `records` further down valid.
    const int records = bench::size(argc, argv, 5000, 200);
    const int rounds = bench::smoke(argc, argv) ? 2 : 20;

    ContainerFileOutput c;
    c.Title = QStringLiteral("Reports");
    // One note line for every two records: 2500 lines at the full size, none for a single record.
    for (int i = 0; i < records / 2; ++i)
        c.Note += QStringLiteral("Line %1 of the note\r\n").arg(i);
    c.Items = items(records);
    // Written once outside the timing: these bytes are the input of each timed read, and their
    // length is what the timed writes are compared with at the end.
    const QByteArray container = ContainerFile::write(c);

    SettingsFileOutput s;
    s.Items = items(records);
    const QByteArray settings = SettingsFile::write(s);

    size_t containerItems = 0, settingsItems = 0;
    const double readContainer = msPerRound(rounds, [&] {
        const ContainerFileContent read = ContainerFile::read(container);
        // A cut read counts as zero items, which can't match the one or more records written, so
        // it ends in exit status 1.
        containerItems = read.Cut ? 0 : read.Items.size();
    });
    const double readSettings = msPerRound(rounds, [&] {
        const SettingsFileContent read = SettingsFile::read(settings, SettingsValues{});
        settingsItems = read.Cut ? 0 : read.Items.size();
    });
    // Keeps the length from the last round for the exit status.
    qsizetype written = 0;
    const double writeContainer =
        msPerRound(rounds, [&] { written = ContainerFile::write(c).size(); });

    std::printf("%d records, %d rounds; container file %.1f KB, settings file %.1f KB\n", records,
                rounds, static_cast<double>(container.size()) / 1024,
                static_cast<double>(settings.size()) / 1024);
    // Milliseconds times 1000 over the records gives microseconds each: 10 ms for 5000 records is
    // 2 us.
    std::printf("read container file:   %8.2f ms (%.2f us a record)\n", readContainer,
                readContainer * 1000 / records);
    std::printf("read settings file:    %8.2f ms (%.2f us a record)\n", readSettings,
                readSettings * 1000 / records);
    std::printf("write container file:  %8.2f ms\n", writeContainer);
    // Every record read back whole, and the file written again the same.
    if (containerItems != c.Items.size() || settingsItems != s.Items.size())
        return 1;
    // Status 2 means a different length from the first write; status 1 above means a wrong item
    // count.
    return written == container.size() ? 0 : 2;
}
