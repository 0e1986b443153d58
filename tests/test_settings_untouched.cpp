// The settings dialog keeps what the user did not touch: opened, one control of either page
// changed as a person changes it, OK; the settings file then differs from the one saved
// before the opening in that control's values and in no other, whether the settings stood at
// their defaults or elsewhere.
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/Surface.h"
#include "settings/frmSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace testfiles;

namespace {

// Where the settings stand when the dialog opens.
enum class Start {
    Defaults, // a first start
    Elsewhere // every setting of the dialog away from its default, a wallpaper in use
};

using Change = std::function<void(frmSettings &)>;

// Each swatch row picks this colour. It has to differ from what the swatches hold at either start,
// because picking the same value again would leave the tag unchanged and fail the row.
constexpr int32_t PickedColour = 0x00123456;
const QString ColourTheme = QStringLiteral("plum");
// Lower case here names the file on disk. The theme list shows the name in capitals, so the theme
// row compares with Theme.toUpper(), while the colour theme is looked up exactly as written.
const QString Theme = QStringLiteral("dusk");

// The saved settings as tag and value: each tag line with the lines up to the next tag.
QMap<QString, QString> savedSettings(Workspace &ws) {
    // A failed save gives an empty map. The test catches that in the first snapshot with its check
    // for a known tag; in the second, every tag that had text would be listed as changed.
    if (!ws.main().SaveWorkspace(false, false))
        return {};
    // Latin-1 turns each byte into one character, so no difference between two files is lost in
    // decoding, whatever the bytes mean.
    const QString text =
        QString::fromLatin1(readFile(ws.dataFolder() + QStringLiteral("/Tavendrel.ini")));
    QMap<QString, QString> values;
    QString tag;
    // With "[Foreground]\r\n 7\r\n" the pieces are the tag, " 7" and an empty string, so the
    // stored value is " 7\n\n". The extra newline does no harm, since both snapshots are cut the
    // same way.
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        // A bracketed line opens a new tag only the first time it is seen. A repeat is kept as
        // text of the current tag, so it cannot wipe the value already collected.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) &&
            !values.contains(line)) {
            tag = line;
            // The entry is made at once, so a tag with no lines below it still counts as present
            // when the snapshots are compared.
            values[tag] = QString();
        } else if (!tag.isEmpty()) {
            // Lines ahead of the first tag belong to no setting and are dropped, so a difference
            // there goes unreported.
            values[tag] += line + QLatin1Char('\n');
        }
    }
    return values;
}

// Gives the sorted tags whose text differs, plus those found in one snapshot only. A tag that
// vanished reads as an empty string from `after`, so it is listed if it had any text before.
QStringList changedTags(const QMap<QString, QString> &before, const QMap<QString, QString> &after) {
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            changed << it.key();
    // Looks only for tags that are new in `after`. The first loop has already handled the shared
    // ones, so no tag is listed twice.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            changed << it.key();
    changed.sort();
    return changed;
}

// Must run before the first snapshot, so that what it sets is part of the "before" state. A failed
// QVERIFY in here leaves this function only, not the test that called it.
void setUp(Workspace &ws, Start start) {
    const QString skin = ws.dataFolder() + QStringLiteral("/Skin");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(QDir().mkpath(skin + QStringLiteral("/Wallpaper")));
    QVERIFY(picture.save(skin + QStringLiteral("/Wallpaper/sky.png")));
    // The second picture is for the wallpaper row, which needs a file other than the sky.png that
    // the Elsewhere start has in use.
    QVERIFY(picture.save(skin + QStringLiteral("/Wallpaper/sea.png")));
    QVERIFY(QDir().mkpath(skin + QStringLiteral("/Buttons/Default")));
    // A second button folder gives the button set row something to switch to; the list shows it as
    // BLUE.
    QVERIFY(QDir().mkpath(skin + QStringLiteral("/Buttons/Blue")));
    // A colour theme and a theme that name one colour each, both the foreground.
    writeFile(skin + QStringLiteral("/Colors/") + ColourTheme + QStringLiteral(".kvc"),
              "[1.01]\r\n[Foreground]\r\n 7\r\n");
    // The theme names the button set that is already in use, so choosing it moves [Foreground] and
    // leaves [Buttons] alone. Another set here would add a second changed tag to the theme row.
    writeFile(skin + QLatin1Char('/') + Theme + QStringLiteral(".kvt"),
              "[1.01]\r\n[Foreground]\r\n 9\r\n[Buttons]\r\nDEFAULT\r\n");
    ProgramState &s = state();
    // Set ahead of the early return because both starts rely on it: the theme row expects no
    // change of button set, and the button set row expects one.
    s.ButtonSet = QStringLiteral("DEFAULT");
    if (start == Start::Defaults)
        return;
    s.CheckForUpdatesOnStartup = true; // governs box 28, which stays usable
    s.CheckForBetaVersions = true;
    s.TrayIconEnabled = false;
    s.ShowInTaskbar = true;
    s.OnTop = true; // governs box 32
    s.AboveTaskbar = true;
    s.Translucent = true;
    // The values here must also differ from what the rows enter later: 150 against the typed 120,
    // icon size 48 against 40, hotkey K against Q. Equal values would make those rows change
    // nothing.
    s.Opacity = 150;
    s.GrabFocus = true;
    s.VisibleBorderCollapsed = false;
    s.CenterMouse = true;
    s.ShowTime = true;
    s.ConfirmDelete = false;
    s.AutoSlideShow = false;
    s.FloatingToolbar = false;
    s.Animate = false;
    s.DrawToCreate = true;
    s.DragToDetach = false;
    s.DetachNotes = true;
    s.ConfirmStartAllShortcuts = false;
    s.DblClickToStartAll = true;
    s.FoldOnClick = false;
    s.FocusOnExpand = false;
    s.AutoExpand = true; // governs the delay list
    s.AutoExpandDelay = 2;
    s.ConShrinkW = 410;
    s.ConShrinkH = 650;
    s.ExplodeEffect = true; // governs the effect options
    // The loop over the effect options skips option 2 for this start, so a new mode here needs the
    // same change there.
    s.ExplodeEffectMode = 2;
    s.FoldUnfoldEffect = false;
    s.DblClickToStart = true;
    s.ExtractURLs = false;
    s.PreviewPictures = false;
    s.ConfirmOpenWith = false;
    s.LineSpacing = 155;
    s.DeleteDesktopShortcuts = false;
    s.LargeIconSize = 48;
    s.RSSLoadOnStartup = true;
    s.RSSBuiltInViewer = false;
    s.RSSArticleTooltip = false;
    s.GlobalHotkey = true;
    s.GlobalHotkeyMod = 3;
    s.GlobalHotkeyChar = QStringLiteral("K");
    s.GlobalHotkeyDetached = true;
    s.ShowKBLauncher = true;
    s.SpacebarFlipMode = 3;
    // Stored as a full path. The relative path row depends on that, since its tick has to alter
    // how the same picture is written.
    s.Wallpaper = skin + QStringLiteral("/Wallpaper/sky.png");
    s.StretchWallpaper = true;
    s.GradientFill = false;
    s.GradientDark = true;
}

// ---- Changes as a person makes them ----

void press(QAbstractButton *b) {
    // Qt drops clicks on a disabled widget without a word. Checking first makes a greyed control
    // show up as such, rather than as a missing change later.
    QVERIFY(b->isEnabled());
    // Aims near the left edge, where a check box or radio button has its indicator. These react
    // only on the indicator and label, so the middle of a wide one could miss: a box 20 high is
    // clicked at (6, 10).
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void space(QAbstractButton *b) {
    QVERIFY(b->isEnabled());
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
}

// The next entry of a closed list, or the one before it at the list's end.
void nextEntry(QComboBox *list) {
    QVERIFY(list->isEnabled());
    list->setFocus();
    // With three entries, index 0 or 1 moves down and index 2 moves up, so the choice changes
    // whenever the list has at least two entries. A list with one entry would stay as it is.
    QTest::keyClick(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
}

void retype(QLineEdit *box, const QString &text) {
    box->setFocus();
    // With the old text selected, the first key replaces it; otherwise the new characters would be
    // added to it. The keys arrive one by one, so the box passes through "1" and "12" on its way
    // to "120".
    box->selectAll();
    QTest::keyClicks(box, text);
}

void pickColour(Surface *swatch) {
    // The answer has to be in place before the click, which asks for the colour while it is being
    // handled. Assigning the list, rather than adding to it, also drops answers left from before.
    state().seams.colorAnswers = {PickedColour};
    QTest::mouseClick(swatch, Qt::LeftButton);
}

} // namespace

// QTest keeps column values in the meta-type system, so addColumn and QFETCH need both types
// declared, and the macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Start)

class TestSettingsUntouched : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneChangeChangesOnlyItsValues_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<int>("page");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("changed");
        for (const Start start : {Start::Defaults, Start::Elsewhere}) {
            const bool defaults = start == Start::Defaults;
            const char *where = defaults ? "from defaults" : "from elsewhere";
            // Adds one row for the current start. It captures the loop's locals by reference,
            // which holds because it is called only within the same pass. The change functions run
            // much later and so must carry copies of what they need.
            const auto row = [&](const QString &control, int page, const Change &change,
                                 QStringList changed) {
                // changedTags returns its list sorted, so the expected one is sorted too:
                // [ConShrinkW], [ConShrinkH] becomes [ConShrinkH], [ConShrinkW].
                changed.sort();
                QTest::addRow("%s %s", qPrintable(control), where)
                    << start << page << change << changed;
            };
            // Every check box of the Settings page, by Space as the keyboard gives it.
            const std::pair<int, const char *> boxes[] = {
                {15, "[CheckForUpdatesOnStartup]"},
                {28, "[CheckForBetaVersions]"},
                {12, "[ShowTrayIcon]"},
                {33, "[ShowInTaskbar]"},
                {32, "[AboveTaskbar]"},
                {0, "[Translucent]"},
                {26, "[GrabFocus]"},
                {8, "[Undock On Click]"},
                {7, "[Undock Immediately]"},
                {38, "[Center Mouse]"},
                {2, "[ShowTime]"},
                {1, "[ConfirmDelete]"},
                {29, "[AutoSlideShow]"},
                {4, "[FloatingToolbar]"},
                {6, "[Animate]"},
                {24, "[Draw]"},
                {11, "[DragToDetach]"},
                {17, "[DetachNotes]"},
                {18, "[ConfirmStartAllShortcuts]"},
                {19, "[DblClickToStartAll]"},
                {16, "[FoldOnClick]"},
                {36, "[FocusOnExpand]"},
                {20, "[AutoExpand]"},
                {27, "[Effect]"},
                {31, "[FoldUnfoldEffect]"},
                {13, "[Dbl-Click]"},
                {5, "[ExtractURLs]"},
                {25, "[PreviewPictures]"},
                {9, "[ConfirmOpenWith]"},
                {30, "[LineSpacing]"},
                {34, "[DeleteDesktopShortcuts]"},
                {21, "[RSSLoadOnStartup]"},
                {22, "[RSSOpenDirectlyOnSite]"},
                {37, "[RSSArticleTooltip]"},
                {3, "[GlobalHotkey]"},
                {10, "[GlobalHotkeyDetached]"},
                {14, "[ShowKBLauncher]"},
            };
            // Space flips a box from either state, so the same tag is expected at both starts. A
            // box must be enabled at both as well, which is why setUp switches on the settings
            // that govern others.
            for (const auto &[n, tag] : boxes)
                row(QStringLiteral("box %1").arg(n), 0,
                    [n](frmSettings &d) { space(d.chkSettings(n)); }, {QString::fromLatin1(tag)});
            // "Keep On Top" off takes "Keep Above Taskbar" with it.
            row(
                QStringLiteral("box 35"), 0, [](frmSettings &d) { space(d.chkSettings(35)); },
                defaults ? QStringList{"[OnTop]"} : QStringList{"[OnTop]", "[AboveTaskbar]"});
            row(QStringLiteral("opacity"), 0, [](frmSettings &d) { retype(d.txtOpacity, "120"); },
                {"[Opacity]"});
            // Pressing the option already chosen would change nothing, so only the other one gets
            // a row: option 1 from defaults, option 0 from elsewhere, where VisibleBorderCollapsed
            // is false.
            for (int i = 0; i < 2; ++i)
                if ((i == 0) != defaults)
                    row(QStringLiteral("border option %1").arg(i), 0,
                        [i](frmSettings &d) { press(d.OptionBorder(i)); },
                        {"[VisibleBorderCollapsed]"});
            // Leaves out the option that is already set, 0 at the defaults and 2 elsewhere, which
            // makes three rows for each start.
            for (int i = 0; i < 4; ++i)
                if (i != (defaults ? 0 : 2))
                    row(QStringLiteral("effect option %1").arg(i), 0,
                        [i](frmSettings &d) { press(d.OptionEffect(i)); }, {"[EffectMode]"});
            row(QStringLiteral("auto expand delay"), 0,
                [](frmSettings &d) { nextEntry(d.cboAutoExpand); }, {"[AutoExpandDelay]"});
            row(QStringLiteral("shrink size"), 0,
                [](frmSettings &d) {
                    // Queued before the list moves, because the question can come up while the key
                    // press is still being handled.
                    answerNextBoxes({7});
                    nextEntry(d.cboShrinkSize);
                },
                {"[ConShrinkW]", "[ConShrinkH]"});
            row(QStringLiteral("large icon size"), 0,
                [](frmSettings &d) { retype(d.txtIconSize, "40"); }, {"[Large Icon Size]"});
            row(QStringLiteral("hotkey modifiers"), 0,
                [](frmSettings &d) { nextEntry(d.ComboMods); }, {"[GlobalHotkeyMod]"});
            row(QStringLiteral("hotkey key"), 0, [](frmSettings &d) { retype(d.txtHotkey, "Q"); },
                {"[GlobalHotkeyChar]"});
            row(QStringLiteral("spacebar flip"), 0,
                [](frmSettings &d) { nextEntry(d.cboSpacebar); }, {"[SpacebarFlip]"});

            // The Appearance page.
            const std::pair<Surface * frmSettings::*, const char *> swatches[] = {
                {&frmSettings::picBackColor, "[Background]"},
                {&frmSettings::PicLinkColor, "[Foreground]"},
                {&frmSettings::picConFor, "[ContainerFor]"},
                {&frmSettings::picContainerLabelColor, "[ContainerLabel]"},
                {&frmSettings::picContainerTextBack, "[ContainerTextBack]"},
                {&frmSettings::picContainerTextFor, "[ContainerTextFor]"},
                {&frmSettings::picDockBorder, "[DockingColor]"},
            };
            // The table holds pointers to members since no dialog exists while rows are built;
            // `d.*swatch` finds the widget in the dialog once it is open.
            for (const auto &[swatch, tag] : swatches)
                row(QStringLiteral("swatch %1").arg(QString::fromLatin1(tag)), 1,
                    [swatch](frmSettings &d) { pickColour(d.*swatch); },
                    {QString::fromLatin1(tag)});
            row(QStringLiteral("theme"), 1,
                [](frmSettings &d) {
                    d.CboThemes->setFocus();
                    QTest::keyClick(d.CboThemes, Qt::Key_Down);
                    // One key press down must land on the test's own theme. If another entry came
                    // next, this comparison would name it instead of leaving a puzzling list of
                    // tags.
                    QCOMPARE(d.CboThemes->currentText(), Theme.toUpper());
                },
                {"[Foreground]"});
            row(QStringLiteral("cancelled colour"), 1,
                [](frmSettings &d) {
                    // An empty answer stands for a cancelled colour choice. The row expects no tag
                    // at all, so even OK afterwards must write the old colour back unchanged.
                    state().seams.colorAnswers = {std::nullopt};
                    QTest::mouseClick(d.picContainerTextFor, Qt::LeftButton);
                },
                {});
            row(QStringLiteral("font"), 1,
                [](frmSettings &d) {
                    QFont chosen(QStringLiteral("Serif"));
                    chosen.setPointSize(13);
                    // The font answers belong to the dialog, unlike the colour answers in the
                    // program state, so they can be given only once it is open.
                    d.nextFontAnswers = {chosen};
                    press(d.CmdFont);
                },
                {"[Font Name]", "[Font Size]"});
            row(QStringLiteral("button set"), 1,
                [](frmSettings &d) {
                    d.CboButtons->setFocus();
                    d.CboButtons->setCurrentIndex(d.CboButtons->findText("BLUE"));
                    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by
                    // the user, so the signal is sent by hand to reach what listens for it.
                    Q_EMIT d.CboButtons->activated(d.CboButtons->currentIndex());
                },
                {"[Buttons]"});
            if (defaults) {
                row(QStringLiteral("colour theme"), 1,
                    [](frmSettings &d) {
                        const QList<QListWidgetItem *> items =
                            d.ListColors->findItems(ColourTheme, Qt::MatchExactly);
                        // Guards the items[0] below: with no match the index would be out of
                        // range.
                        QCOMPARE(items.size(), 1);
                        // A list view takes its mouse events on the viewport, and visualItemRect
                        // gives its rectangle in viewport coordinates, so the click has to go
                        // there.
                        QTest::mouseClick(d.ListColors->viewport(), Qt::LeftButton, {},
                                          d.ListColors->visualItemRect(items[0]).center());
                    },
                    {"[Foreground]"});
                row(QStringLiteral("gradient"), 1, [](frmSettings &d) { press(d.chkGradient); },
                    {"[Gradient]"});
                row(QStringLiteral("dark"), 1, [](frmSettings &d) { press(d.chkDark); },
                    {"[GradientDark]"});
                row(QStringLiteral("wallpaper"), 1,
                    [](frmSettings &d) {
                        // The folder is read from the program state because this runs after the
                        // data function has returned, with the workspace of its own row.
                        state().seams.openFileAnswers
                            << state().DataFolder + QStringLiteral("/Skin/Wallpaper/sea.png");
                        QTest::mouseClick(d.picWallpaper, Qt::LeftButton);
                    },
                    {"[Wallpaper]"});
            } else {
                // The rows of this branch act on a wallpaper in use, which only the Elsewhere
                // start has.
                row(QStringLiteral("default style"), 1,
                    [](frmSettings &d) { press(d.OptionBackground(0)); }, {"[Wallpaper]"});
                row(QStringLiteral("stretch"), 1, [](frmSettings &d) { press(d.chkStretch); },
                    {"[Stretch]"});
                row(QStringLiteral("relative path"), 1,
                    [](frmSettings &d) { press(d.chkRelative); }, {"[Wallpaper]"});
            }
        }
    }
    void oneChangeChangesOnlyItsValues() {
        QFETCH(Start, start);
        QFETCH(int, page);
        QFETCH(Change, change);
        QFETCH(QStringList, changed);
        Workspace ws;
        setUp(ws, start);
        const QMap<QString, QString> before = savedSettings(ws);
        // An empty snapshot would have nothing to compare, so a tag known to be saved must be
        // there before the dialog opens.
        QVERIFY(before.contains(QStringLiteral("[VisibleBorderCollapsed]")));
        bool opened = false, closed = false;
        // Has to be registered first: ShowSettingsDialog does not return until the dialog is
        // closed, so everything done to it happens in this callback. The locals it refers to
        // outlive that call.
        onNextModal([&](QWidget *w) {
            opened = true;
            auto &d = *static_cast<frmSettings *>(w);
            QTest::keyClick(d.lblTab(page), Qt::Key_Return);
            QCOMPARE(d.ShownPage(), int16_t(page));
            // A failed check inside a change returns from that function only, so OK is still
            // clicked and the dialog does not stay open.
            change(d);
            d.cmdOK->click();
            closed = !d.isVisible();
        });
        ws.main().ShowSettingsDialog(0, false);
        // Without this, a dialog that never appeared would pass the cancelled colour row, where no
        // change is just what is expected.
        QVERIFY(opened);
        QVERIFY(closed);
        // Joined into one string, a mismatch prints all the tags of both sides, not just the first
        // that differs.
        QCOMPARE(changedTags(before, savedSettings(ws)).join(QLatin1Char(' ')),
                 changed.join(QLatin1Char(' ')));
    }
};

TAVENDREL_TEST_MAIN(TestSettingsUntouched)
#include "test_settings_untouched.moc"
