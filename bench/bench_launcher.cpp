// One keystroke of the keyboard launcher box among 10,000 shortcuts: the match that runs at
// every key release, for a text that starts a caption, one found only inside a caption, and one
// found nowhere. The shortcuts are slot entries without controls, so only the matching and
// the box's own labels are timed, not the drawing of 10,000 labels.
//   build/bin/bench_launcher [count | --smoke]
#include "bench/BenchRun.h"
#include "core/clsShortcut.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *const Words[] = {"Report", "Editor", "Mail", "Notes", "Backup",
                             "Photos", "Music",  "Term", "Game",  "Chart"};

double medianMs(std::vector<qint64> &ns) {
    std::sort(ns.begin(), ns.end());
    return ns.empty() ? 0.0 : double(ns[ns.size() / 2]) / 1e6;
}

// The median time of one key release with `text` in the box; the slot it matched comes back.
double keystroke(frmMain &m, const QString &text, int repeats, int16_t &matched) {
    std::vector<qint64> ns;
    m.cboSearch->setEditText(text);
    QElapsedTimer timer;
    for (int i = 0; i < repeats; ++i) {
        state().CurrentShortcut = -1;
        timer.start();
        m.cboSearch_KeyUp(0, 0);
        ns.push_back(timer.nsecsElapsed());
    }
    matched = state().CurrentShortcut;
    return medianMs(ns);
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir root;
    bench::privateFolders(root.path());
    QApplication app(argc, argv);
    const int count = bench::size(argc, argv, 10000, 200);
    const int repeats = bench::smoke(argc, argv) ? 5 : 101;
    bench::fakeWorkspace(root.path());
    frmMain &m = MainForm();
    auto &slots = state().ShortcutSlots;
    for (int i = 0; i < count; ++i) {
        auto obj = std::make_unique<clsShortcut>();
        obj->FullCaption = QString("%1 %2 %3").arg(Words[i % 10]).arg(i).arg(Words[(i / 10) % 10]);
        obj->Path = root.path() + QString("/file%1.txt").arg(i);
        slots.push_back({int16_t(slots.size()), std::move(obj)});
    }
    m.ShowPicJumpTo(QString());
    if (!m.LauncherOpen())
        return 1;

    int16_t prefixSlot = -1, insideSlot = -1, missSlot = -1;
    const int last = int(slots.size()) - 1;
    const double prefix = keystroke(m, "mail 1", repeats, prefixSlot);
    const double inside = keystroke(m, QString(" %1 ").arg(count - 1), repeats, insideSlot);
    const double miss = keystroke(m, "qqq", repeats, missSlot);
    if (prefixSlot < 0 ||
        !slots[size_t(prefixSlot)].Obj->FullCaption.startsWith("Mail 1", Qt::CaseSensitive) ||
        insideSlot != last || missSlot != -1)
        return 2; // matched the wrong shortcut

    std::printf("shortcuts:                 %d\n", count);
    std::printf("prefix match, median:      %.3f ms (goal at most 1 ms)\n", prefix);
    std::printf("substring match, median:   %.3f ms\n", inside);
    std::printf("no match, median:          %.3f ms\n", miss);
    m.HideLauncherBox();
    releaseProgramState();
    return 0;
}
