// The settings file, the container files and the item records as plain reading and writing:
// byte-exact output against hand-written files, and the read rules on edge cases.
#include "persistence/format/ContainerFile.h"
#include "persistence/format/SettingsFile.h"
#include "support/TestMain.h"

#include <cmath>

namespace TL = TaggedLines;

namespace {

// Opened without QIODevice::Text, so line ends arrive exactly as stored and the result can be
// compared byte for byte. A file that cannot be opened ends the whole run through qFatal;
// otherwise it would look like empty content, which cutFiles treats as a valid case of its own.
QByteArray dataFile(const QString &name) {
    QFile f(QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/persistence/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", qPrintable(name));
    return f.readAll();
}

// Lets the test bodies be written with plain "\n". The text must not hold "\r\n" already, because
// each "\n" is replaced and an existing pair would turn into "\r\r\n", which decodeLines reads as
// one line more.
QByteArray crlf(const QString &text) {
    QByteArray out = text.toUtf8();
    out.replace("\n", "\r\n");
    return out;
}

// The defaults of a first start: the window's load step, then the second layer.
SettingsValues defaults() {
    // Only the fields that differ from a fresh SettingsValues are set here; the others keep what
    // the type gives them. Several tests lean on these numbers: ConShrinkW 700 is what the
    // read-back test expects from the file, and Verdana is the font name it looks for.
    SettingsValues v;
    v.Animate = v.VisibleBorderCollapsed = v.OnTop = v.TrayIconEnabled = v.GlobalHotkey = true;
    v.FloatingToolbar = v.GradientFill = v.CheckForUpdatesOnStartup = v.ConfirmDelete = true;
    v.AutoExpand = v.ExplodeEffect = v.FoldUnfoldEffect = v.FoldOnClick = v.FocusOnExpand = true;
    v.DragToDetach = v.AutoSlideShow = v.ShowBugReport = v.ExtractURLs = true;
    v.PreviewPictures = v.ConfirmOpenWith = v.DeleteDesktopShortcuts = true;
    v.ConfirmStartAllShortcuts = v.RSSBuiltInViewer = v.RSSArticleTooltip = true;
    v.RSSchkHeadlineValue = true;
    v.Opacity = 210;
    v.GlobalHotkeyChar = QStringLiteral("S");
    v.GlobalHotkeyMod = 8;
    v.MaxContainers = 50;
    v.AutoExpandDelay = 1;
    v.SpacebarFlipMode = 1;
    v.ConShrinkW = 700;
    v.ConShrinkH = 950;
    v.LineSpacing = 65;
    v.ButtonSet = QStringLiteral("Vista");
    v.WorkspaceFontName = QStringLiteral("Verdana");
    v.WorkspaceFontSize = 10;
    v.LargeIconSize = 32;
    v.ContainerForColor = 2688768;
    v.ContainerLabelColor = 16777215;
    v.ContainerTextBackColor = 14810623;
    v.DockingColor = 4194304;
    v.RSSViewerX = v.RSSViewerY = 1000;
    v.RSSViewerW = 8295;
    v.RSSViewerH = 4665;
    return v;
}

// Serves twice: as an item in sampleSettings and as the expected record after reading that file
// back. Each field therefore has to be in the form the reader returns, including the blanks that
// the printed forms put around a number, such as " 10 " for Size.
LinkRecord editorLink() {
    LinkRecord r;
    r.Size = TL::printedSingle(10);
    r.LinkX = TL::printedSingle(500);
    // Held as a float while LinkX is text. 612.25 has an exact binary form, so writing and reading
    // it cannot shift it and the equality check on the whole record holds.
    r.LinkY = 612.25f;
    r.LinkLabel = QStringLiteral("Text editor");
    r.LinkType = TL::printed(2);
    r.LinkPath = QStringLiteral("/usr/bin/gedit");
    r.LinkParam = QStringLiteral("--new-window");
    r.Color = QStringLiteral("-1");
    r.Bold = r.Command = r.Admin = r.TagStart = QStringLiteral("0");
    r.Confirm = QStringLiteral("1");
    r.Tags = QStringLiteral("edit,text");
    r.RunIn = TL::printed(1);
    r.StartIn = QStringLiteral("@/home");
    r.SpeedLaunch = QStringLiteral("3");
    r.Tip = QStringLiteral("Opens the editor");
    return r;
}

// The input for settings-expected.ini. A change to any value here that reaches the file needs the
// same change in that file, and the read-back test repeats several of these values in its checks.
SettingsFileOutput sampleSettings() {
    SettingsFileOutput o;
    o.Values = defaults();
    o.Values.StretchWallpaper = true;
    o.Values.Wallpaper = QStringLiteral("@/pictures/wall one.png");
    // Slots 0 and 2 are filled and slot 1 is left unset, so the gap has to survive the round trip:
    // the read-back test compares the whole list, unset slots included.
    o.Values.RecentSearches.Items[0] = QStringLiteral("linux kernel");
    o.Values.RecentSearches.Items[2] = QStringLiteral("qt 6");
    o.Window.X = 1234.5f;
    o.Window.Y = -100;
    o.Window.W = 10065;
    o.Window.H = 5265;
    o.Window.Locked = true;
    o.Window.Background = 2697513;
    // The first member is the slot number. Slots 0 and 2 are used, and reading gives a RecentCount
    // of 3, the last slot plus one rather than the number of entries. The 45.5 comes back as 46,
    // since the record holds whole numbers and a tie goes to the even one.
    o.Recent.push_back({0, QStringLiteral("Editor"), 120, 45.5f, QStringLiteral("picBack")});
    o.Recent.push_back({2, QStringLiteral("Notes"), 0, 0, QString()});
    PictureRecord p;
    p.PicX = TL::printedSingle(300);
    p.PicY = TL::printedSingle(400);
    p.PicW = TL::printedSingle(2000);
    p.PicH = TL::printedSingle(1500);
    p.PicPath = QStringLiteral("@/pictures/cat.jpg");
    // A value takes one line in the file, so the line break inside the comment cannot be kept: the
    // carriage return and the line feed each become a blank, and the text reads back as "Our cat
    // on the sofa" with two blanks.
    p.Comment = QStringLiteral("Our cat\r\non the sofa");
    p.SlideShow = QStringLiteral("-1");
    o.Items.emplace_back(p);
    o.Items.emplace_back(editorLink());
    return o;
}

// The input for container-expected.con. Reading tests and cutFiles use that file too, and cutFiles
// searches it for tags such as "[LinkPath]" and "[Reminder]", so those must stay in it.
ContainerFileOutput plainContainer() {
    ContainerFileOutput o;
    o.Title = QStringLiteral("Work\r\ntools");
    o.CreationDate = QStringLiteral("12/05/2024 09:15:00");
    o.ModifyDate = QStringLiteral("13/05/2024 18:00:30");
    o.Backcolor = 2688768;
    o.Forecolor = 16777215;
    o.TextBack = 14810623;
    o.ShrinkPath = QStringLiteral("@/icons/work.ico");
    o.NoteShown = true;
    o.NoteFontSize = 9.75f;
    // Holds a bare line feed, a line equal to the note's own end mark, and a leading tab. The end
    // mark inside the text must not end the note early, and the tab must not be trimmed away.
    o.Note = QStringLiteral("First line\n[END Note]\r\n\tindented third line");
    o.ShrinkW = 700;
    o.ShrinkH = 950;
    o.Folded = true;
    // These options are set while Detached itself is not. The reader must take them without
    // marking the container as detached, which containerFileReadsBack checks.
    o.DetachedUseTab = o.DetachedCollapseOnClick = o.DetachedFadeOut = true;
    o.DetachedW = -15;
    o.HideToolbar = o.SpacebarFlip = true;
    o.X = 600;
    o.Y = 210.5;
    o.W = 3000;
    o.H = 2800;
    o.SizeFromStored = true;
    o.ShowingTag = QStringLiteral("dev");
    LinkRecord r;
    r.Size = TL::printedSingle(8);
    r.LinkX = TL::printedSingle(100);
    r.LinkY = 50;
    r.LinkLabel = QStringLiteral("Terminal");
    r.LinkType = TL::printed(2);
    r.LinkPath = QStringLiteral("/usr/bin/xterm");
    r.Color = TL::printed(255);
    r.Bold = QStringLiteral("1");
    r.Confirm = r.Command = r.TagStart = r.Admin = QStringLiteral("0");
    r.Tags = QStringLiteral("dev");
    r.RunIn = TL::printed(1);
    r.SpeedLaunch = TL::printed(0);
    o.Items.emplace_back(r);
    return o;
}

// The input for feed-expected.con. With RSS set, the title and CopyPath come back as FeedTitle and
// FeedAddress, and the container's Kind is Feed instead of Plain. No note is set, yet one empty
// line is read back as the note.
ContainerFileOutput feedContainer() {
    ContainerFileOutput o;
    o.RSS = true;
    o.Title = QStringLiteral("Example News");
    o.CopyPath = QStringLiteral("http://news.example/feed.xml");
    o.Backcolor = 4210752;
    o.Forecolor = 65535;
    o.TextBack = 16777215;
    o.TextFor = 8421504;
    o.ShrinkPath = QStringLiteral("/opt/tavendrel/rss.ico");
    o.AutoRefresh = 10;
    o.RSSFontSize = 9;
    o.BuiltInViewer = true;
    o.ShrinkW = 700;
    o.ShrinkH = 950;
    o.ReminderActive = true;
    o.ReminderTime = QStringLiteral("7:30 PM");
    o.ReminderDate = QStringLiteral("5/14/2024");
    o.ReminderReadable = QStringLiteral("Tuesday, 7:30 PM");
    o.Flipped = o.Detached = o.DetachedUndockOnClick = o.DetachedTransparent = true;
    o.DetachedOnTop = true;
    o.TabX = 100;
    o.TabY = 200;
    o.TabH = 300;
    o.TabW = 400;
    o.TabDocked = 3;
    o.DetachedX = 1500;
    o.DetachedY = 2500;
    o.DetachedH = 4000;
    o.DetachedW = 3500;
    o.Shrunk = true;
    o.Y = 750;
    o.YFromStored = true;
    o.W = o.H = 3000;
    o.SizeFromStored = true;
    return o;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the rows for
// the slot of the same name, which then runs once per row. The class has no fields, so the tests
// share nothing and do not depend on their order. Column names in QFETCH must match those in
// addColumn, and the types too, or the run aborts.
class TestPersistenceFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printForms_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("printed");
        QTest::newRow("whole") << 2697513.0 << " 2697513 ";
        // The minus sign takes the place of the leading blank that zero and positive numbers get;
        // the trailing blank is there in both cases.
        QTest::newRow("negative") << -100.0 << "-100 ";
        QTest::newRow("zero") << 0.0 << " 0 ";
        QTest::newRow("fraction") << 45.5 << " 45.5 ";
        QTest::newRow("below one") << 0.25 << " 0.25 ";
        // Seven significant digits are kept: 1234.5678 rounds to 1234.568.
        QTest::newRow("seven digits") << 1234.5678 << " 1234.568 ";
        // With more than seven digits before the point the number goes to exponent form, again
        // with seven digits: 1.23456789 rounds to 1.234568, and the exponent has two digits.
        QTest::newRow("large") << 123456789.0 << " 1.234568E+08 ";
    }
    void printForms() {
        QFETCH(double, value);
        QFETCH(QString, printed);
        QCOMPARE(TL::printedSingle(value), printed);
    }

    // One text is read in two ways, as a 16-bit number and as a boolean, because the two accept
    // different things: "True" is a boolean but no number, and 40000 is a boolean but too large
    // for the number.
    void readRules_data() {
        QTest::addColumn<QString>("text");
        // The marker lies outside the 16-bit range of -32768 to 32767, so it cannot be mistaken
        // for a value that was read.
        QTest::addColumn<int>("int16");   // -99999: fails
        QTest::addColumn<int>("boolean"); // -1 fails, 0, 1
        QTest::newRow("blanks") << " 1 " << 1 << 1;
        QTest::newRow("minus one") << "-1" << -1 << 1;
        QTest::newRow("seven") << "7" << 7 << 1;
        QTest::newRow("True") << "True" << -99999 << 1;
        QTest::newRow("false word") << "false" << -99999 << 0;
        QTest::newRow("zero") << "0" << 0 << 0;
        QTest::newRow("yes") << "yes" << -99999 << -1;
        QTest::newRow("empty") << "" << -99999 << -1;
        // A tie goes to the even neighbour, so 2.5 gives 2. The row with the comma shows the other
        // direction: "3,5" is read as 3.5 and gives 4.
        QTest::newRow("half to even") << "2.5" << 2 << 1;
        QTest::newRow("comma") << "3,5" << 4 << 1;
        // 40000 is above 32767 and gives no number at all rather than a wrapped or clamped one,
        // but as a boolean it is simply not zero, hence true.
        QTest::newRow("out of range") << "40000" << -99999 << 1;
        QTest::newRow("letters after") << "12ab" << -99999 << -1;
    }
    // Whether there is a result is checked before the result itself, so the failure markers are
    // only compared with the presence of a value and never with a value.
    void readRules() {
        QFETCH(QString, text);
        QFETCH(int, int16);
        QFETCH(int, boolean);
        const std::optional<int16_t> n = TL::toInt16(text);
        QCOMPARE(n.has_value(), int16 != -99999);
        if (n)
            QCOMPARE(int(*n), int16);
        const std::optional<bool> b = TL::toBool(text);
        QCOMPARE(b.has_value(), boolean != -1);
        if (b)
            QCOMPARE(int(*b), boolean);
    }

    // Whole numbers take a quicker way than others: the value is the one a full reading of the
    // text gives, to the last bit and the sign of zero.
    void wholeNumbersReadExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "2697513";
        QTest::newRow("blanks") << " 42 ";
        QTest::newRow("plus") << "+5";
        QTest::newRow("minus") << "-100";
        // An integer has no negative zero, so a quick path that goes through one would lose the
        // sign here.
        QTest::newRow("minus zero") << "-0";
        QTest::newRow("leading zeros") << "007";
        // Below 2^53, so the double holds it exactly.
        QTest::newRow("fifteen digits") << "999999999999999";
        // This is 2^53 + 1, which has no double of its own. A full reading rounds it to
        // 9007199254740992.
        QTest::newRow("sixteen digits") << "9007199254740993";
        // Too large in size for a signed 64-bit integer, so collecting the digits in one would
        // overflow.
        QTest::newRow("twenty digits") << "-12345678901234567890";
    }
    void wholeNumbersReadExactly() {
        QFETCH(QString, text);
        bool ok = false;
        // The reference comes from Qt's own conversion. It is applied to the trimmed text, and the
        // check on ok makes sure that a row with a typing error cannot pass by comparing two
        // failures.
        const double expected = text.trimmed().toDouble(&ok);
        QVERIFY(ok);
        const std::optional<double> n = TL::toNumber(text);
        QVERIFY(n.has_value());
        QCOMPARE(*n, expected);
        // Zero and minus zero compare as equal, so the sign needs a check of its own.
        QCOMPARE(std::signbit(*n), std::signbit(expected));
    }

    // The encoding is chosen from the bytes, since the text carries no mark for it: valid UTF-8 is
    // read as such, and other text as Windows-1252.
    void decodesWindowsAndUtf8Text() {
        QCOMPARE(TL::decodeLines("108\r\nCaf\xc3\xa9\r\n"), QStringList({"108", "Caf\u00e9"}));
        // A lone 0xE9 followed by a blank is not valid UTF-8, so the text is read as Windows-1252,
        // where 0xE9 is é and 0x80 is the euro sign.
        QCOMPARE(TL::decodeLines("108\r\nCaf\xe9 \x80\r\n"),
                 QStringList({"108", "Caf\u00e9 \u20ac"}));
        // LF, CR and CRLF each end one line, and may be mixed. An empty line in the middle is
        // kept, and a last line without an end still counts.
        QCOMPARE(TL::decodeLines("a\nb\rc\r\n\r\nd"), QStringList({"a", "b", "c", "", "d"}));
        // Every line gets a CRLF, the last one too, so a trailing empty string becomes one more
        // line end instead of vanishing.
        QCOMPARE(TL::encodeLines({"Caf\u00e9", ""}), QByteArray("Caf\xc3\xa9\r\n\r\n"));
    }

    // Any change in the order of entries, the blanks around numbers or the line ends shows up
    // here. If the output is meant to change, the expected file has to change with it.
    void settingsFileIsWrittenByteExact() {
        QCOMPARE(SettingsFile::write(sampleSettings()), dataFile("settings-expected.ini"));
    }

    void settingsFileReadsBackWhatWasWritten() {
        const SettingsFileOutput o = sampleSettings();
        // The starting values differ from the written ones in two places. If the reader skipped
        // these entries, StretchWallpaper would stay false and ConShrinkW would stay 1, so the
        // checks below prove that both came from the file.
        SettingsValues start = defaults();
        start.StretchWallpaper = false;
        start.ConShrinkW = 1;
        const SettingsFileContent c = SettingsFile::read(SettingsFile::write(o), start);
        QCOMPARE(c.Version, QString("108"));
        QVERIFY(c.Values.StretchWallpaper);
        QCOMPARE(c.Values.ConShrinkW, 700);
        QCOMPARE(c.Values.RecentSearches, o.Values.RecentSearches);
        QVERIFY(c.Values.RSSBuiltInViewer);
        QCOMPARE(c.Wallpaper, std::optional<QString>("@/pictures/wall one.png"));
        QCOMPARE(c.FontName, std::optional<QString>("Verdana"));
        QCOMPARE(c.Background, std::optional<int32_t>(2697513));
        QCOMPARE(c.Foreground, std::optional<int32_t>(16777215));
        QCOMPARE(c.Held.X, QString("1234.5"));
        QCOMPARE(c.Held.Y, QString("-100"));
        QCOMPARE(c.Held.Locked, QString("1"));
        QCOMPARE(c.Held.Effect, std::optional<QString>("1"));
        QCOMPARE(c.RecentCount, int16_t(3));
        // The position is stored as 45.5 and read as 46, the even one of its two neighbours.
        QCOMPARE(c.Recent[0], (RecentShortcutRecord{120, 46, "Editor", "picBack"}));
        QCOMPARE(c.Recent[2].Caption, QString("Notes"));
        // Must come before the items are indexed: a failed QCOMPARE leaves the test, so the lines
        // below never reach past the end. The order of the items is kept, picture first, and
        // std::get would throw on the wrong kind.
        QCOMPARE(c.Items.size(), size_t(2));
        QCOMPARE(std::get<LinkRecord>(c.Items[1]), editorLink());
        QCOMPARE(std::get<PictureRecord>(c.Items[0]).Comment, QString("Our cat  on the sofa"));
    }

    // The body is placed after a version line. The expectation is "key=value", where "start" means
    // that the starting value was kept and "none" that there is no value; settingsReadRules picks
    // the field to look at by the key.
    void settingsReadRules_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expect");
        QTest::newRow("flag blanks") << "[OnTop]\n 1 "
                                     << "OnTop=1";
        QTest::newRow("flag seven") << "[OnTop]\n7"
                                    << "OnTop=1";
        QTest::newRow("flag word") << "[OnTop]\nTrue"
                                   << "OnTop=1";
        QTest::newRow("flag false") << "[OnTop]\nFalse"
                                    << "OnTop=0";
        // "yes" is no boolean, so the entry is passed over and the starting value stays.
        QTest::newRow("flag yes keeps") << "[OnTop]\nyes"
                                        << "OnTop=start";
        // Tags are matched by case. An unknown line is skipped alone, without the line after it;
        // otherwise the real "[OnTop]" would be swallowed and the 1 would have no tag.
        QTest::newRow("lower case tag") << "[ontop]\n[OnTop]\n1"
                                        << "OnTop=1";
        QTest::newRow("blank before tag") << " [OnTop]\n[OnTop]\n1"
                                          << "OnTop=1";
        QTest::newRow("file ends after tag") << "[OnTop]"
                                             << "OnTop=start";
        // This flag is read as a number, not as a boolean, so the word True fails here although it
        // works for OnTop.
        QTest::newRow("nonzero word fails") << "[DeleteDesktopShortcuts]\nTrue"
                                            << "DeleteDesktopShortcuts=start";
        QTest::newRow("nonzero two") << "[DeleteDesktopShortcuts]\n2"
                                     << "DeleteDesktopShortcuts=1";
        // Sizes of this kind are 16-bit, so 40000 cannot be read and is not clamped to 32767.
        QTest::newRow("shrink 16 bits") << "[ConShrinkW]\n40000"
                                        << "ConShrinkW=start";
        QTest::newRow("shrink read") << "[ConShrinkW]\n 800 "
                                     << "ConShrinkW=800";
        // The file holds the opposite of the field: 1 for opening on the site means that the
        // built-in viewer is off.
        QTest::newRow("inverted") << "[RSSOpenDirectlyOnSite]\n1"
                                  << "RSSBuiltInViewer=0";
        QTest::newRow("later wins") << "[Opacity]\n100\n[Opacity]\n120"
                                    << "Opacity=120";
        // A later value that cannot be read leaves the earlier 100 in place; it does not bring
        // back the starting value of 210.
        QTest::newRow("bad later keeps") << "[Opacity]\n100\n[Opacity]\nx"
                                         << "Opacity=100";
        // Read as 99.5, a tie between 99 and 100, and 100 is even.
        QTest::newRow("comma fraction") << "[Opacity]\n99,5"
                                        << "Opacity=100";
        // 300 does not fit a byte, whose highest value is 255, so the starting value stays.
        QTest::newRow("byte range") << "[EffectMode]\n300"
                                    << "ExplodeEffectMode=start";
        QTest::newRow("lf endings") << "[Buttons]\n Aqua \n"
                                    << "ButtonSet=Aqua";
        // Slot 1 keeps the first value it gets, while slot 0 in the next row takes the later one.
        // The two slots follow different rules, so one loop treating them alike would fail one of
        // the rows.
        QTest::newRow("first search stays") << "[RSS Search1]\na\n[RSS Search1]\nb"
                                            << "Search1=a";
        QTest::newRow("search 0 later wins") << "[RSS Search0]\na\n[RSS Search0]\n b "
                                             << "Search0=b";
        // There is no slot 10, so only this line is skipped. If it counted as a tag, it would take
        // "[Opacity]" as its value and the 5 would never reach Opacity. The three rows after this
        // work the same way.
        QTest::newRow("search 10 unknown") << "[RSS Search10]\n[Opacity]\n5"
                                           << "Opacity=5";
        QTest::newRow("recent 11 unknown") << "[Recent 11]\n[Opacity]\n5"
                                           << "Opacity=5";
        QTest::newRow("recent leading zero unknown") << "[Recent 01]\n[Opacity]\n5"
                                                     << "Opacity=5";
        QTest::newRow("search leading zero unknown") << "[RSS Search01]\n[Opacity]\n5"
                                                     << "Opacity=5";
        QTest::newRow("capture") << "[Capture]\n 1 "
                                 << "Capture=1";
        QTest::newRow("capture off") << "[Capture]\n0"
                                     << "Capture=0";
        QTest::newRow("no effect") << "[Opacity]\n5"
                                   << "Effect=none";
        // The text is kept as it stands, blanks included, unlike Wallpaper and GlobalHotkeyChar
        // below, which are trimmed.
        QTest::newRow("effect raw") << "[Effect]\n 0 "
                                    << "Effect= 0 ";
        // The lines are caption, top, left and parent. 1234.5 is a tie and gives the even 1234;
        // 40000 is beyond 16 bits and leaves 0 without dropping the entry. Slot 1 alone gives a
        // count of 2.
        QTest::newRow("recent top fraction") << "[Recent 1]\nA\n1234.5\n40000\nContainerFrame"
                                             << "Recent1=A,1234,0,ContainerFrame,2";
        // The text ends with the tag's own line end, so no value line follows and there is no
        // value.
        QTest::newRow("empty wallpaper") << "[Wallpaper]\n"
                                         << "Wallpaper=none";
        QTest::newRow("wallpaper") << "[Wallpaper]\n  /a b.png "
                                   << "Wallpaper=/a b.png";
        QTest::newRow("hotkey char") << "[GlobalHotkeyChar]\n K "
                                     << "GlobalHotkeyChar=K";
    }
    void settingsReadRules() {
        QFETCH(QString, body);
        QFETCH(QString, expect);
        SettingsValues start = defaults();
        // Both flags are on in defaults(). They are turned off here so that a row expecting 1 can
        // only pass if the file switched the flag on.
        start.OnTop = false;
        start.DeleteDesktopShortcuts = false;
        const SettingsFileContent c = SettingsFile::read(crlf("108\n" + body), start);
        const SettingsValues &v = c.Values;
        const QString key = expect.section('=', 0, 0);
        // Everything after the first "=" is taken unchanged, so the blanks expected by the "effect
        // raw" row survive.
        const QString want = expect.section('=', 1);
        QString got;
        // For a flag the word "start" is only produced when the row expects it; otherwise the
        // number is shown. A row with a new key needs a branch in this chain, because without one
        // the result stays empty and the comparison fails.
        if (key == "OnTop")
            got = want == "start" && v.OnTop == start.OnTop ? "start" : QString::number(v.OnTop);
        else if (key == "DeleteDesktopShortcuts")
            got = v.DeleteDesktopShortcuts == start.DeleteDesktopShortcuts && want == "start"
                      ? "start"
                      : QString::number(v.DeleteDesktopShortcuts);
        else if (key == "ConShrinkW")
            got = v.ConShrinkW == start.ConShrinkW && want == "start"
                      ? "start"
                      : QString::number(v.ConShrinkW);
        else if (key == "ExplodeEffectMode")
            got = v.ExplodeEffectMode == start.ExplodeEffectMode ? "start" : "changed";
        else if (key == "RSSBuiltInViewer")
            got = QString::number(v.RSSBuiltInViewer);
        else if (key == "Opacity")
            got = QString::number(v.Opacity);
        else if (key == "ButtonSet")
            got = v.ButtonSet;
        else if (key == "Search1")
            got = v.RecentSearches.Items[1].value_or("none");
        else if (key == "Search0")
            got = v.RecentSearches.Items[0].value_or("none");
        else if (key == "Capture")
            got = QString::number(c.CaptureNotice);
        else if (key == "Effect")
            got = c.Held.Effect.value_or("none");
        else if (key == "Recent1")
            got = QStringList{c.Recent[1].Caption, QString::number(c.Recent[1].Top),
                              QString::number(c.Recent[1].Left), c.Recent[1].ParentName,
                              QString::number(c.RecentCount)}
                      .join(',');
        else if (key == "Wallpaper")
            got = c.Wallpaper.value_or("none");
        else if (key == "GlobalHotkeyChar")
            got = v.GlobalHotkeyChar;
        QCOMPARE(got, want);
    }

    void settingsOnlyVersionKeepsEverything() {
        const SettingsValues start = defaults();
        const SettingsFileContent c = SettingsFile::read("108\r\n", start);
        // Both sets of values are turned into lines by the writer and compared as a whole, so a
        // setting added to the writer is covered here without being named. The other three parts
        // are left empty because only the values are of interest.
        QCOMPARE(SettingsFile::lines({c.Values, {}, {}, {}}),
                 SettingsFile::lines({start, {}, {}, {}}));
        QVERIFY(c.Items.empty());
        QCOMPARE(c.RecentCount, int16_t(0));
    }

    void containerFilesAreWrittenByteExact() {
        QCOMPARE(ContainerFile::write(plainContainer()), dataFile("container-expected.con"));
        QCOMPARE(ContainerFile::write(feedContainer()), dataFile("feed-expected.con"));
    }

    void containerFileReadsBack() {
        // Reads the stored file rather than fresh output from the writer, so a fault in writing
        // cannot hide one in reading.
        const ContainerFileContent c = ContainerFile::read(dataFile("container-expected.con"));
        QCOMPARE(c.MadeAs, ContainerFileContent::Kind::Plain);
        // As with a picture's comment, the two characters of the line break became two blanks.
        QCOMPARE(c.Name, std::optional<QString>("Work  tools"));
        // The reader ends each line of the note with CRLF, the last one too, so the bare line feed
        // of the input comes back as CRLF and one more is added at the end.
        QCOMPARE(c.Note, std::optional<QString>("First line\r\n[END Note]\r\n\tindented third "
                                                "line\r\n"));
        QCOMPARE(c.NoteFontSize, QString("9.75"));
        QCOMPARE(c.NoteOn, QString("1"));
        // Kept as text with the blanks of the printed form, not turned into a number.
        QCOMPARE(c.NoteBack, std::optional<QString>(" 14810623 "));
        QCOMPARE(c.Folded, QString("1"));
        QCOMPARE(c.ShowTag, QString("dev"));
        QCOMPARE(c.HideToolbar, std::optional<bool>(true));
        QCOMPARE(c.DetachedW, std::optional<int32_t>(-15));
        QCOMPARE(c.Y, std::optional<QString>("210.5"));
        QCOMPARE(c.Reminder->Flag, QString("0"));
        // The detached options and the width were read, but only a "[Detached]" entry marks the
        // container, and this file has none.
        QVERIFY(!c.Detached);
        QCOMPARE(c.Items.size(), size_t(1));
        QCOMPARE(std::get<LinkRecord>(c.Items[0]).LinkPath, QString("/usr/bin/xterm"));

        const ContainerFileContent f = ContainerFile::read(dataFile("feed-expected.con"));
        QCOMPARE(f.MadeAs, ContainerFileContent::Kind::Feed);
        QVERIFY(f.FeedMark);
        QCOMPARE(f.FeedAddress, QString("http://news.example/feed.xml"));
        QCOMPARE(f.FeedTitle, QString("Example News"));
        QVERIFY(!f.CopyPath); // a feed's address comes from its first entry
        QCOMPARE(f.Reminder->Readable, QString("Tuesday, 7:30 PM"));
        QCOMPARE(f.BuiltInViewer, std::optional<bool>(true));
        QCOMPARE(f.DetachedTabDocked, std::optional<int32_t>(3));
        QVERIFY(f.Detached);
        QCOMPARE(f.Note, std::optional<QString>("\r\n"));
    }

    // Text outside ASCII is written in UTF-8, one line per value, and reads back unchanged.
    void containerTextBeyondAsciiRoundTrips() {
        // The title mixes characters of two, three and four bytes in UTF-8. The last one lies
        // outside the 16-bit range and takes two units in a QString, so handling units one by one
        // would break it.
        ContainerFileOutput o = plainContainer();
        o.Title = QStringLiteral("Caf\u00e9 \u20ac \U0001F600");
        o.Note = QStringLiteral("na\u00efve\r\n\u65e5\u672c");
        const QByteArray bytes = ContainerFile::write(o);
        QVERIFY(bytes.contains("[Name]\r\nCaf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\r\n"));
        QVERIFY(bytes.contains("[START Note]\r\nna\xc3\xafve\r\n\xe6\x97\xa5\xe6\x9c\xac\r\n"
                               "[END Note]\r\n"));
        // The bytes must decode to exactly the lines the writer made: no value may spread over two
        // lines, and the text must not be taken for Windows-1252.
        QCOMPARE(TL::decodeLines(bytes), ContainerFile::lines(o));
        const ContainerFileContent c = ContainerFile::read(bytes);
        QCOMPARE(c.Name, std::optional<QString>(o.Title));
        QCOMPARE(c.Note, std::optional<QString>(o.Note + "\r\n"));
        QVERIFY(!c.Cut);
    }

    void containerReadEdgeCases() {
        // Several rules in one text: a repeated "[Container]" does no harm, a negative X becomes 0
        // while a negative Y stays, and "[Name] " with a trailing blank is no tag, so the name
        // comes from the entry after it.
        const ContainerFileContent a = ContainerFile::read(crlf(
            "108\n[Container]\n-1\n[Container]\n-1\n[X]\n-50\n[Y]\n-20\n[Detached]\n0\n[Name] \n"
            "[Name]\nReal\n[START Note]\nline\n[Link]\n[End Link]"));
        QCOMPARE(a.MadeAs, ContainerFileContent::Kind::Plain);
        QCOMPARE(a.X, std::optional<QString>("0"));
        QCOMPARE(a.Y, std::optional<QString>("-20"));
        QVERIFY(a.Detached); // the entry marks it, whatever its value
        QCOMPARE(a.Name, std::optional<QString>("Real"));
        // A note without its end line takes the rest of the file.
        QCOMPARE(a.Note, std::optional<QString>("line\r\n[Link]\r\n[End Link]\r\n"));
        // The shortcut's lines went into the note, so they must not turn up a second time as an
        // item.
        QVERIFY(a.Items.empty());

        // Without a "[Container]" entry the kind is None, but the other entries are still read. An
        // X that is no number gives 0, and an address of blanks counts as absent.
        const ContainerFileContent b = ContainerFile::read(crlf("108\n[X]\nabc\n[CopyPath]\n  \n"));
        QCOMPARE(b.MadeAs, ContainerFileContent::Kind::None);
        QCOMPARE(b.X, std::optional<QString>("0"));
        QVERIFY(!b.CopyPath);
    }

    // "[Detached]" marks the container detached whatever its value line says: a value that
    // says false, written by hand, marks it all the same.
    void detachedEntry_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("1, as written") << QByteArray("1");
        QTest::newRow("0") << QByteArray(" 0 ");
        QTest::newRow("False") << QByteArray("False");
        QTest::newRow("True") << QByteArray("True");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("no number") << QByteArray("yes");
    }
    void detachedEntry() {
        QFETCH(QByteArray, value);
        // The entry after "[Detached]" checks that exactly one value line was used up, even an
        // empty one. Taking too few or too many lines would upset the reading of "[DetachedTab]".
        const ContainerFileContent c =
            ContainerFile::read(crlf("108\n[Container]\n-1\n[Detached]\n" +
                                     QString::fromLatin1(value) + "\n[DetachedTab]\n1\n"));
        QVERIFY(c.Detached);
        QCOMPARE(c.DetachedUseTab, std::optional<bool>(true));
    }

    // A file that a crash cut off while it was written in place: it ends in the middle of a
    // line, or inside an entry or record. What the writers write is always whole.
    void cutFiles_data() {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cut");
        const QByteArray con = dataFile("container-expected.con");
        const QByteArray ini = dataFile("settings-expected.ini");
        // Keeps the file up to and including the first place where the given text occurs, plus a
        // number of further bytes. A text that is not found stops the run, since the row would
        // otherwise test a file cut at the wrong place.
        const auto upTo = [](const QByteArray &file, const char *after, int more = 0) {
            const qsizetype at = file.indexOf(after);
            if (at < 0)
                qFatal("%s not in the file", after);
            return file.left(at + qsizetype(qstrlen(after)) + more);
        };
        QTest::newRow("container written whole") << false << con << false;
        QTest::newRow("feed written whole") << false << dataFile("feed-expected.con") << false;
        // Six bytes into the value leaves "/usr/b" as the last line, without a line end.
        QTest::newRow("inside a shortcut's value, no line end")
            << false << upTo(con, "[LinkPath]\r\n", 6) << true;
        // Ends cleanly at a line end and is still cut, because the tag has no value and the
        // shortcut has no end line. A missing line end is therefore not the only sign.
        QTest::newRow("after a shortcut's tag line")
            << false << upTo(con, "[LinkPath]\r\n") << true;
        QTest::newRow("inside the note") << false << upTo(con, "[START Note]\r\n") << true;
        QTest::newRow("inside the reminder") << false << upTo(con, "[Reminder]\r\n0\r\n") << true;
        // Only the final line feed is gone. The carriage return that remains ends the line by
        // itself, so nothing is lost and the file counts as whole.
        QTest::newRow("in the middle of a line end") << false << con.chopped(1) << false;
        QTest::newRow("empty") << false << QByteArray() << true;
        // The missing line end is enough here: nothing shows whether more digits were to follow.
        QTest::newRow("version line alone, no line end") << false << QByteArray("108") << true;
        QTest::newRow("settings written whole") << true << ini << false;
        QTest::newRow("settings inside a recent entry")
            << true << upTo(ini, "[Recent 2]\r\n") << true;
        QTest::newRow("settings inside a picture") << true << upTo(ini, "[PicX]\r\n") << true;
        // Five bytes take away the final CRLF and the three characters before it, so the last line
        // is incomplete.
        QTest::newRow("settings inside a shortcut's value") << true << ini.chopped(5) << true;
        QTest::newRow("settings after a tag line") << true << upTo(ini, "[Opacity]\r\n") << true;
    }
    void cutFiles() {
        QFETCH(bool, settings);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cut);
        // Only the Cut mark matters, so the settings reader can start from plain values instead of
        // defaults().
        QCOMPARE(settings ? SettingsFile::read(bytes, SettingsValues{}).Cut
                          : ContainerFile::read(bytes).Cut,
                 cut);
    }

    // The bodies begin after the line that opens the item, since readLink starts at the record's
    // first field. The version decides the layout: "[Tag]" lines up to "[End Link]" for 108, fixed
    // pairs of lines for 105 and 106. In rows where reading fails the last three columns are only
    // fillers.
    void itemRecords_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("label");
        QTest::addColumn<float>("y");
        QTest::addColumn<QString>("runIn");
        // Fields may come in any order, an unknown line is skipped, and of two labels the later
        // one stays.
        QTest::newRow("tagged any order") << "108"
                                          << "[LinkY]\n70\n[junk]\n[LinkLabel]\nA\n[LinkLabel]\n"
                                             "B\n[RunIn]\n2\n[End Link]"
                                          << true << "B" << 70.0f << "2";
        // A label was read, but without "[End Link]" the whole record is dropped instead of being
        // returned half filled.
        QTest::newRow("tagged cut off") << "108"
                                        << "[LinkLabel]\nA\n[RunIn]" << false << "" << 0.0f << "";
        // LinkY is a number in the record, so a text that is none fails the record as a whole.
        QTest::newRow("bad y") << "108"
                               << "[LinkY]\nhigh\n[End Link]" << false << "" << 0.0f << "";
        // Here each value follows a name line and its place alone decides the field. Two values do
        // not come back as written: 400 gives a LinkY of 100, and RunIn is "1" although the line
        // after "r" holds 3. The tagged form above returns its 70 and 2 unchanged.
        QTest::newRow("positional")
            << "106"
            << "s\n8\nx\n10\ny\n400\nl\nOld\nt\n2\np\n/bin/ls\npa\n\nc\n-1\n"
               "b\n0\nco\n0\ncm\n0\ni\n\ntg\n\nr\n3\nts\n0"
            << true << "Old" << 100.0f << "1";
        QTest::newRow("positional cut off") << "105"
                                            << "s\n8\nx\n10" << false << "" << 0.0f << "";
        // The body is a complete tagged record, but the version has no known layout, so nothing is
        // read.
        QTest::newRow("unknown version")
            << "107"
            << "[LinkLabel]\nA\n[End Link]" << false << "" << 0.0f << "";
    }
    void itemRecords() {
        QFETCH(QString, version);
        QFETCH(QString, body);
        QFETCH(bool, read);
        TL::LineReader in(TL::decodeLines(crlf(body)));
        const std::optional<LinkRecord> r = ItemRecords::readLink(in, version, true);
        QCOMPARE(r.has_value(), read);
        // Rows that expect no record end here, before their filler columns are looked at.
        if (!r)
            return;
        QFETCH(QString, label);
        QFETCH(float, y);
        QFETCH(QString, runIn);
        QCOMPARE(r->LinkLabel, label);
        QCOMPARE(r->LinkY, y);
        QCOMPARE(r->RunIn, runIn);
        // The reader must stop right behind the record. In a real file the next entry begins
        // there, and lines left over would be taken for entries.
        QVERIFY(in.atEnd());
    }

    void positionalPictures() {
        // In this layout " TEMP " stands for a value that was not set: it gives an empty comment,
        // but "-1" for SlideShow.
        TL::LineReader in(TL::decodeLines(
            crlf("l\n0\nx\n10\ny\n20\nw\n30\nh\n40\np\n/a.png\nc\n TEMP \ns\n TEMP ")));
        const std::optional<PictureRecord> p = ItemRecords::readPicture(in, "100");
        QVERIFY(p);
        QCOMPARE(p->PicY, QString("20"));
        QCOMPARE(p->Comment, QString());
        QCOMPARE(p->SlideShow, QString("-1"));
        // A text without a version counts as the old positional layout. "2" and "11" must give
        // None, so a version is compared as a whole and not by its first characters.
        QCOMPARE(ItemRecords::layoutOf(""), ItemRecords::Layout::Positional);
        QCOMPARE(ItemRecords::layoutOf("2"), ItemRecords::Layout::None);
        QCOMPARE(ItemRecords::layoutOf("11"), ItemRecords::Layout::None);
    }
};

TAVENDREL_TEST_MAIN(TestPersistenceFormats)
#include "test_persistence_formats.moc"
