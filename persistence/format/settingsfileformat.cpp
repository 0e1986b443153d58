// The settings file's tags, their value forms and read rules, as plain reading and writing.
#include "persistence/format/SettingsFile.h"

#include <algorithm>
#include <variant>

namespace TL = TaggedLines;
using SV = SettingsValues;

namespace {

// The forms a tag is written in and the rule it is read by, by the kind of its setting.
struct FlagRow {
    // A pointer to member, so the one table entry serves both directions: SettingsReader stores
    // through it and SettingsWriter reads through it.
    bool SV::*field;
    bool inverted = false; // written "0" for true and read back the same way
    bool asWord = false;   // written "True" / "False"
};
struct NonZeroRow { // written as a flag, read as a 16-bit number that is true when not 0
    // The two directions differ on purpose here: value() writes "1" or "0", while apply() goes
    // through toInt16, so a stored "2" also reads as true.
    bool SV::*field;
};
struct Int16Row {
    int16_t SV::*field;
    // With it 5 is written " 5 " by printed(), without it "5" by digits(). Reading takes either
    // form, because the conversion trims blanks first.
    bool printedForm; // else plain digits
};
struct Int32Row {
    int32_t SV::*field;
    bool printedForm;
    // Affects reading only: a number outside -32768 to 32767 is then refused although the field
    // could hold it. Writing ignores this member.
    bool readAs16 = false; // a 16-bit value widened
};
// Read as 0 to 255 after rounding and written as plain digits.
struct ByteRow {
    uint8_t SV::*field;
};
// Blanks at both ends are dropped on reading, and line breaks become blanks on writing, so the
// text stays on its one value line.
struct TextRow {
    QString SV::*field;
};
// Values that go to the workspace window, a menu, or need more than a conversion.
enum class Special {
    Hidden,
    WindowState,
    Maximized,
    X,
    Y,
    W,
    H,
    Suspend,
    Locked,
    Wallpaper,
    Align,
    HotkeyChar,
    Effect,
    FontName,
    Background,
    Foreground,
    Highlight,
    WebServer,
    WebSearch,
};
using Row = std::variant<FlagRow, NonZeroRow, Int16Row, Int32Row, ByteRow, TextRow, Special>;

// Ties a tag to the way its value line is treated. The alternative held by `row` selects the
// apply() overload on reading and the value() overload on writing, so a new kind of row needs one
// of each.
struct TagRow {
    QLatin1String tag;
    Row row;
};

// The one list of settings for both directions. Its order is the order SettingsWriter writes the
// tags in, while reading accepts them in whatever order they come. The vector is built on first
// use and must not change afterwards, since findTag() keeps pointers to its elements.
const std::vector<TagRow> &tagTable() {
    static const std::vector<TagRow> table = {
        {QLatin1String("[Hidden]"), Special::Hidden},
        {QLatin1String("[WindowState]"), Special::WindowState},
        {QLatin1String("[Maximized]"), Special::Maximized},
        {QLatin1String("[X]"), Special::X},
        {QLatin1String("[Y]"), Special::Y},
        {QLatin1String("[W]"), Special::W},
        {QLatin1String("[H]"), Special::H},
        {QLatin1String("[SUSPEND_AUTO_COLLAPSE]"), Special::Suspend},
        {QLatin1String("[LOCKED]"), Special::Locked},
        {QLatin1String("[ShowTrayIcon]"), FlagRow{&SV::TrayIconEnabled}},
        {QLatin1String("[CheckForUpdatesOnStartup]"), FlagRow{&SV::CheckForUpdatesOnStartup}},
        {QLatin1String("[CheckForBetaVersions]"), FlagRow{&SV::CheckForBetaVersions}},
        {QLatin1String("[WebServer]"), Special::WebServer},
        {QLatin1String("[WebSearch]"), Special::WebSearch},
        {QLatin1String("[ShowBugReport]"), FlagRow{&SV::ShowBugReport}},
        {QLatin1String("[ShowInTaskbar]"), FlagRow{&SV::ShowInTaskbar}},
        {QLatin1String("[MaxContainers]"), Int16Row{&SV::MaxContainers, false}},
        {QLatin1String("[Wallpaper]"), Special::Wallpaper},
        {QLatin1String("[Stretch]"), FlagRow{&SV::StretchWallpaper}},
        {QLatin1String("[Gradient]"), FlagRow{&SV::GradientFill}},
        {QLatin1String("[GradientDark]"), FlagRow{&SV::GradientDark}},
        {QLatin1String("[ShowTime]"), FlagRow{&SV::ShowTime}},
        {QLatin1String("[Align]"), Special::Align},
        {QLatin1String("[ConfirmDelete]"), FlagRow{&SV::ConfirmDelete}},
        {QLatin1String("[GlobalHotkey]"), FlagRow{&SV::GlobalHotkey}},
        {QLatin1String("[GlobalHotkeyChar]"), Special::HotkeyChar},
        {QLatin1String("[GlobalHotkeyMod]"), Int32Row{&SV::GlobalHotkeyMod, false}},
        {QLatin1String("[GlobalHotkeyDetached]"), FlagRow{&SV::GlobalHotkeyDetached}},
        {QLatin1String("[ShowKBLauncher]"), FlagRow{&SV::ShowKBLauncher}},
        {QLatin1String("[FloatingToolbar]"), FlagRow{&SV::FloatingToolbar}},
        {QLatin1String("[ExtractURLs]"), FlagRow{&SV::ExtractURLs}},
        {QLatin1String("[PreviewPictures]"), FlagRow{&SV::PreviewPictures}},
        {QLatin1String("[Translucent]"), FlagRow{&SV::Translucent}},
        {QLatin1String("[Opacity]"), Int16Row{&SV::Opacity, false}},
        {QLatin1String("[Animate]"), FlagRow{&SV::Animate}},
        {QLatin1String("[VisibleBorderCollapsed]"), FlagRow{&SV::VisibleBorderCollapsed}},
        {QLatin1String("[Undock Immediately]"), FlagRow{&SV::UndockImmediately}},
        {QLatin1String("[Center Mouse]"), FlagRow{&SV::CenterMouse}},
        {QLatin1String("[Undock On Click]"), FlagRow{&SV::UndockOnClick}},
        {QLatin1String("[AutoSlideShow]"), FlagRow{&SV::AutoSlideShow}},
        {QLatin1String("[GrabFocus]"), FlagRow{&SV::GrabFocus}},
        {QLatin1String("[OnTop]"), FlagRow{&SV::OnTop}},
        {QLatin1String("[AboveTaskbar]"), FlagRow{&SV::AboveTaskbar}},
        {QLatin1String("[ConfirmOpenWith]"), FlagRow{&SV::ConfirmOpenWith}},
        {QLatin1String("[AutoExpand]"), FlagRow{&SV::AutoExpand}},
        {QLatin1String("[AutoExpandDelay]"), Int16Row{&SV::AutoExpandDelay, true}},
        {QLatin1String("[Effect]"), Special::Effect},
        {QLatin1String("[EffectMode]"), ByteRow{&SV::ExplodeEffectMode}},
        {QLatin1String("[FoldUnfoldEffect]"), FlagRow{&SV::FoldUnfoldEffect, false, true}},
        {QLatin1String("[Draw]"), FlagRow{&SV::DrawToCreate}},
        {QLatin1String("[FoldOnClick]"), FlagRow{&SV::FoldOnClick}},
        {QLatin1String("[FocusOnExpand]"), FlagRow{&SV::FocusOnExpand}},
        {QLatin1String("[Buttons]"), TextRow{&SV::ButtonSet}},
        {QLatin1String("[Font Size]"), Int16Row{&SV::WorkspaceFontSize, true}},
        {QLatin1String("[Font Name]"), Special::FontName},
        {QLatin1String("[Large Icon Size]"), Int16Row{&SV::LargeIconSize, true}},
        {QLatin1String("[Background]"), Special::Background},
        {QLatin1String("[ContainerFor]"), Int32Row{&SV::ContainerForColor, true}},
        {QLatin1String("[ContainerLabel]"), Int32Row{&SV::ContainerLabelColor, true}},
        {QLatin1String("[DockingColor]"), Int32Row{&SV::DockingColor, true}},
        {QLatin1String("[ContainerTextBack]"), Int32Row{&SV::ContainerTextBackColor, true}},
        {QLatin1String("[ContainerTextFor]"), Int32Row{&SV::ContainerTextForColor, true}},
        {QLatin1String("[Foreground]"), Special::Foreground},
        {QLatin1String("[DragToDetach]"), FlagRow{&SV::DragToDetach}},
        {QLatin1String("[DetachNotes]"), FlagRow{&SV::DetachNotes}},
        {QLatin1String("[Dbl-Click]"), FlagRow{&SV::DblClickToStart}},
        {QLatin1String("[LineSpacing]"), Int16Row{&SV::LineSpacing, false}},
        {QLatin1String("[DeleteDesktopShortcuts]"), NonZeroRow{&SV::DeleteDesktopShortcuts}},
        {QLatin1String("[ConfirmStartAllShortcuts]"), FlagRow{&SV::ConfirmStartAllShortcuts}},
        {QLatin1String("[DblClickToStartAll]"), FlagRow{&SV::DblClickToStartAll}},
        {QLatin1String("[SpacebarFlip]"), Int16Row{&SV::SpacebarFlipMode, true}},
        {QLatin1String("[ConShrinkW]"), Int32Row{&SV::ConShrinkW, true, true}},
        {QLatin1String("[ConShrinkH]"), Int32Row{&SV::ConShrinkH, true, true}},
        {QLatin1String("[RSSOpenDirectlyOnSite]"), FlagRow{&SV::RSSBuiltInViewer, true}},
        {QLatin1String("[RSSArticleTooltip]"), FlagRow{&SV::RSSArticleTooltip, true}},
        {QLatin1String("[RSSLoadOnStartup]"), FlagRow{&SV::RSSLoadOnStartup}},
        {QLatin1String("[RSSHighlight]"), Special::Highlight},
        {QLatin1String("[RSSchkFullValue]"), FlagRow{&SV::RSSchkFullValue}},
        {QLatin1String("[RSSchkHeadlineValue]"), FlagRow{&SV::RSSchkHeadlineValue}},
        {QLatin1String("[RSSViewerOnTop]"), Int16Row{&SV::RSSViewerOnTop, true}},
        {QLatin1String("[RSSViewerX]"), Int32Row{&SV::RSSViewerX, true}},
        {QLatin1String("[RSSViewerY]"), Int32Row{&SV::RSSViewerY, true}},
        {QLatin1String("[RSSViewerW]"), Int32Row{&SV::RSSViewerW, true}},
        {QLatin1String("[RSSViewerH]"), Int32Row{&SV::RSSViewerH, true}},
    };
    return table;
}

// The table's rows sorted by tag, so that a line is matched by a binary search: a file has a
// line for nearly every tag, and comparing each with every tag was most of a read's time.
const TagRow *findTag(QStringView line) {
    // Holds pointers instead of copies and leaves tagTable() in its own order, which the writer
    // needs. Sorted once, on the first lookup.
    static const std::vector<const TagRow *> sorted = [] {
        std::vector<const TagRow *> rows;
        for (const TagRow &r : tagTable())
            rows.push_back(&r);
        // compare() rather than <: g++ 12 at -O3 takes the inlined memcmp of < for an
        // unbounded read and fails the optimised build.
        std::sort(rows.begin(), rows.end(),
                  [](const TagRow *a, const TagRow *b) { return a->tag.compare(b->tag) < 0; });
        return rows;
    }();
    // Finds the first row whose tag does not sort before the line. The comparison has to order the
    // texts exactly as the sort above does, or the search would miss tags that are there.
    const auto at =
        std::lower_bound(sorted.begin(), sorted.end(), line, [](const TagRow *r, QStringView text) {
            return text.compare(r->tag) > 0;
        });
    // lower_bound only gives the place where the tag would stand, so equality is checked as well.
    // The match is exact and case-sensitive: "[LOCKED]" is found, "[Locked]" is not.
    return at != sorted.end() && line == (*at)->tag ? *at : nullptr;
}

// ---- Reading ----

class SettingsReader {
public:
    // The settings begin as a copy of `start`, so one whose tag does not occur in the file keeps
    // its starting value. `file` is held by reference and has to outlive the reader.
    SettingsReader(const QByteArray &file, const SettingsValues &start) : bytes(file), in(file) {
        c.Values = start;
    }

    // Good for one call per reader: the input is used up and the content is moved out at the end.
    SettingsFileContent run() {
        // The version must be known before the first entry, because the layout of link and picture
        // records is chosen by it. In an empty file it is left as it was and the loop below does
        // not run.
        if (const std::optional<QStringView> first = in.readLine())
            c.Version = TL::trimmed(*first).toString();
        // atEnd() is tested first, so the optional always holds a line here, and a normal finish
        // is not recorded as reading past the end.
        while (!in.atEnd())
            entry(*in.readLine());
        // Has to follow the loop: part of the answer is whether some entry asked for a line after
        // the last one.
        c.Cut = TL::cutShort(bytes, in);
        // `c` is a member, so without the move the whole content would be copied.
        return std::move(c);
    }

private:
    // Sends a tag line to the code that knows it, which then takes the lines belonging to it from
    // `in`. recentShortcut() and recentSearch() return true once the tag is theirs, so setting()
    // sees only the lines both have refused.
    void entry(QStringView line) {
        if (!line.startsWith(QLatin1Char('[')))
            return; // every tag is in square brackets
        // `false` says that the link is not inside a container, so the "[LinkY]" of the positional
        // layout is taken without the 300 subtracted for links that are.
        if (line == QLatin1String("[Link]"))
            item(ItemRecords::readLink(in, c.Version, false));
        else if (line == QLatin1String("[Picture]"))
            item(ItemRecords::readPicture(in, c.Version));
        else if (line == QLatin1String("[Capture]"))
            capture();
        else if (!recentShortcut(line) && !recentSearch(line))
            setting(line);
    }

    // A record that could not be read is left out, and reading goes on from where its reader
    // stopped. For a version without a layout that is right after the "[Link]" or "[Picture]"
    // line, so the record's own lines then pass through entry() one by one.
    template <class R> void item(std::optional<R> &&record) {
        if (record)
            c.Items.emplace_back(std::move(*record));
    }

    // Can only switch the notice on. A value other than "1", or the end of the file, leaves it as
    // it was.
    void capture() {
        if (const std::optional<QStringView> v = in.readLine();
            v && TL::trimmed(*v) == QLatin1String("1"))
            c.CaptureNotice = true;
    }

    // "[Recent <i>]", i from 0 to 10: caption, Top, Left, parent name.
    bool recentShortcut(QStringView line) {
        // "[Recent 3]" gives 3. For "[Recent 11]" the result is -1, the function returns false
        // without reading a line, and the tag is offered to the next candidate.
        const int i = indexAfter(line, QLatin1String("[Recent "), 10);
        if (i < 0)
            return false;
        // The index is used without another check, so the limit given to indexAfter() above must
        // stay within the size of c.Recent.
        RecentShortcutRecord &r = c.Recent[static_cast<size_t>(i)];
        // The four lines have no tags of their own and are told apart by position alone, so each
        // is taken even if its text does not convert. Skipping one would shift the values after
        // it.
        if (const std::optional<QStringView> caption = in.readLine())
            r.Caption = caption->toString();
        if (const std::optional<QStringView> top = in.readLine())
            TL::store(r.Top, TL::toInt16(*top));
        if (const std::optional<QStringView> left = in.readLine())
            TL::store(r.Left, TL::toInt16(*left));
        if (const std::optional<QStringView> parent = in.readLine())
            r.ParentName = parent->toString();
        // Follows the entry read last, not the highest index: "[Recent 4]" sets 5, and a "[Recent
        // 1]" after it sets 2.
        c.RecentCount = static_cast<int16_t>(i + 1);
        // True even if the file ended among the four lines, since the tag itself was recognised
        // and must not be tried as a setting.
        return true;
    }

    // "[RSS Search<i>]", i from 0 to 9. Item 0 always exists; a later item can be loaded
    // only once, so the first value of a repeated entry stays.
    bool recentSearch(QStringView line) {
        const int i = indexAfter(line, QLatin1String("[RSS Search"), RecentSearchMenu::Size - 1);
        if (i < 0)
            return false;
        // Without a value line the item stays as it was, but the tag still counts as handled.
        const std::optional<QStringView> text = in.readLine();
        if (!text)
            return true;
        std::optional<QString> &item = c.Values.RecentSearches.Items[static_cast<size_t>(i)];
        // c.Values began as a copy of the caller's settings, so a later item already present there
        // is kept too, not just one read earlier from this file. Item 0 is replaced each time.
        if (i == 0 || !item)
            item = TL::trimmed(*text).toString();
        return true;
    }

    // The index of a tag "<prefix><digits>]" with no more than `highest`, else -1. The
    // digits are one or two, without a leading zero.
    static int indexAfter(QStringView line, QLatin1String prefix, int highest) {
        // The prefixes in use do not end in "]", so a line that passes both tests is longer than
        // its prefix and the length computed below cannot be negative.
        if (!line.startsWith(prefix) || !line.endsWith(QLatin1Char(']')))
            return -1;
        // For "[Recent 10]" the prefix has 8 of the 11 characters, so 11 - 8 - 1 = 2 characters
        // are cut out, "10".
        const QStringView number = line.sliced(prefix.size(), line.size() - prefix.size() - 1);
        // Two digits at most also keep the sum below from overflowing, however long the line is.
        if (number.isEmpty() || number.size() > 2)
            return -1;
        int i = 0;
        for (const QChar ch : number) {
            // Compared with '0' and '9' directly, because the subtraction below is right for these
            // ten characters only.
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return -1;
            i = i * 10 + (ch.unicode() - u'0');
        }
        // "0" alone is a valid index, while "07" is refused and so cannot stand for the same item
        // as "7".
        const bool leadingZero = number.size() > 1 && number[0] == QLatin1Char('0');
        return !leadingZero && i <= highest ? i : -1;
    }

    void setting(QStringView line) {
        // For an unknown tag only the tag line is used up. Its value line comes to entry() next
        // and is normally dropped there for not starting with "[".
        const TagRow *r = findTag(line);
        if (!r)
            return;
        // The line after a known tag is its value whatever it looks like, so a text that itself
        // starts with "[" is not mistaken for a tag.
        if (const std::optional<QStringView> value = in.readLine())
            std::visit([&](const auto &row) { apply(row, *value); }, r->row);
    }

    // A value that is neither a word nor a number leaves the setting unchanged. For an inverted
    // row such as "[RSSArticleTooltip]" the value "0" reads as false and is stored as true. asWord
    // plays no part, since toBool() takes words and numbers alike.
    void apply(const FlagRow &r, QStringView v) {
        if (const std::optional<bool> b = TL::toBool(v))
            c.Values.*r.field = r.inverted ? !*b : *b;
    }
    // Stricter than a flag: "True" is not a number and changes nothing. "0.4" is rounded to 0
    // first and gives false, where toBool() would give true.
    void apply(const NonZeroRow &r, QStringView v) {
        if (const std::optional<int16_t> n = TL::toInt16(v))
            c.Values.*r.field = *n != 0;
    }
    void apply(const Int16Row &r, QStringView v) { TL::store(c.Values.*r.field, TL::toInt16(v)); }
    void apply(const Int32Row &r, QStringView v) {
        // With readAs16, "40000" does not fit into 16 bits and the field keeps its value.
        if (!r.readAs16)
            TL::store(c.Values.*r.field, TL::toInt32(v));
        else if (const std::optional<int16_t> n = TL::toInt16(v))
            c.Values.*r.field = *n;
    }
    void apply(const ByteRow &r, QStringView v) { TL::store(c.Values.*r.field, TL::toByte(v)); }
    void apply(const TextRow &r, QStringView v) { c.Values.*r.field = TL::trimmed(v).toString(); }
    // The values that belong to the window are held as text and not converted here. The others go
    // into c.Values or into members of `c` beside it.
    void apply(Special s, QStringView v) {
        HeldWindowTexts &h = c.Held;
        const QString text = TL::trimmed(v).toString();
        switch (s) {
        case Special::Hidden:
            h.Hidden = text;
            break;
        case Special::WindowState:
            h.WindowState = text;
            break;
        case Special::Maximized:
            h.Maximized = text;
            break;
        case Special::X:
            h.X = text;
            break;
        case Special::Y:
            h.Y = text;
            break;
        case Special::W:
            h.W = text;
            break;
        case Special::H:
            h.H = text;
            break;
        case Special::Suspend:
            h.SuspendAutoCollapse = text;
            break;
        case Special::Locked:
            h.Locked = text;
            break;
        case Special::Effect:
            // Kept with its blanks, unlike the other held texts.
            h.Effect = v.toString();
            break;
        case Special::Wallpaper:
            // The test is on the untrimmed line: an empty line leaves c.Wallpaper alone, while a
            // line of blanks sets it to an empty text.
            if (!v.isEmpty())
                c.Wallpaper = text;
            break;
        case Special::Align:
            TL::store(c.Values.AlignChecked, TL::toBool(v));
            break;
        case Special::Highlight:
            TL::store(c.Values.HighlightRSSChecked, TL::toBool(v));
            break;
        case Special::HotkeyChar:
            c.Values.GlobalHotkeyChar = text;
            break;
        case Special::FontName:
            // The font name and the two colours below are stored beside c.Values, not in it.
            // Whoever uses the content has to take them from there, as the copy in c.Values still
            // holds what `start` had.
            c.FontName = text;
            break;
        case Special::Background:
            TL::store(c.Background, TL::toInt32(v));
            break;
        case Special::Foreground:
            TL::store(c.Foreground, TL::toInt32(v));
            break;
        case Special::WebServer:
            c.Values.WebServer = text;
            break;
        case Special::WebSearch:
            c.Values.WebSearch = text;
            break;
        }
    }

    // Needed to the end of run(), where cutShort() looks at the last byte.
    const QByteArray &bytes;
    // Works on its own decoded text. The lines it hands out are views into that text, so whatever
    // goes into `c` is converted or copied with toString().
    TL::LineReader in;
    SettingsFileContent c;
};

// ---- Writing ----

class SettingsWriter {
public:
    // Only refers to the output values, which must live until run() has returned.
    explicit SettingsWriter(const SettingsFileOutput &out) : o(out) {}

    // Writes the version, the settings in table order, the recent searches, the recent shortcuts
    // and last the items. The version comes first because the reader takes the first line for it.
    // The lines are moved out, so a writer serves for one run.
    TL::LineWriter run() {
        lines << TL::FormatVersion;
        for (const TagRow &r : tagTable()) {
            const Special *special = std::get_if<Special>(&r.row);
            // A server equal to the default is left out, tag and value together, since a tag
            // without its value would make the reader take the next tag for the value. On reading,
            // the missing entry leaves the starting value in place. "[WebSearch]" is treated the
            // same way.
            if (special && *special == Special::WebServer &&
                o.Values.WebServer == SettingsValues::DefaultWebServer)
                continue;
            if (special && *special == Special::WebSearch &&
                o.Values.WebSearch == SettingsValues::DefaultWebSearch)
                continue;
            lines << r.tag;
            lines << std::visit([&](const auto &row) { return value(row); }, r.row);
        }
        recentSearches();
        // The order of caption, Top, Left and parent name has to match recentShortcut(), which
        // goes by position. Top and Left carry blanks, as in " 120 ", which toInt16() trims off
        // again.
        for (const RecentShortcutEntry &e : o.Recent)
            lines << QStringLiteral("[Recent %1]").arg(e.Index) << TL::oneLine(e.Caption)
                  << TL::printedSingle(e.Top) << TL::printedSingle(e.Left)
                  << TL::oneLine(e.ParentName);
        // Each item brings its own opening and end lines, so nothing is written between them.
        for (const ItemRecord &item : o.Items)
            ItemRecords::write(lines, item);
        return std::move(lines);
    }

private:
    void recentSearches() {
        const auto &items = o.Values.RecentSearches.Items;
        // This text in item 0 marks an empty list, so none of the items is written.
        if (items[0] == QStringLiteral("[No Recent Search]"))
            return;
        // Unset items are passed over and the rest keep their numbers: with only items 0 and 2
        // set, the file gets "[RSS Search0]" and "[RSS Search2]", and reading puts them back in
        // the same places.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i])
                lines << QStringLiteral("[RSS Search%1]").arg(i) << TL::oneLine(*items[i]);
    }

    QString value(const FlagRow &r) const {
        // The reverse of apply() for flags. The word form does not look at `inverted` although
        // reading does, so a row must not set both; a word row would come back negated.
        const bool b = o.Values.*r.field;
        return r.asWord ? TL::word(b) : TL::flag(r.inverted ? !b : b);
    }
    QString value(const NonZeroRow &r) const { return TL::flag(o.Values.*r.field); }
    QString value(const Int16Row &r) const {
        return r.printedForm ? TL::printed(o.Values.*r.field) : TL::digits(o.Values.*r.field);
    }
    QString value(const Int32Row &r) const {
        return r.printedForm ? TL::printed(o.Values.*r.field) : TL::digits(o.Values.*r.field);
    }
    QString value(const ByteRow &r) const { return TL::digits(o.Values.*r.field); }
    QString value(const TextRow &r) const { return TL::oneLine(o.Values.*r.field); }
    // The counterpart of apply() for the same kinds. The window's state and its two colours come
    // from o.Window, everything else from o.Values.
    QString value(Special s) const {
        const SettingsWindow &w = o.Window;
        switch (s) {
        case Special::Hidden:
            return TL::flag(w.Hidden);
        case Special::WindowState:
            return TL::printed(w.WindowState);
        case Special::Maximized:
            return TL::flag(w.Maximized);
        case Special::X:
            return TL::printedSingle(w.X);
        case Special::Y:
            return TL::printedSingle(w.Y);
        case Special::W:
            return TL::printedSingle(w.W);
        case Special::H:
            return TL::printedSingle(w.H);
        case Special::Suspend:
            return TL::flag(w.Suspended);
        case Special::Locked:
            return TL::flag(w.Locked);
        case Special::Effect:
            return TL::flag(o.Values.ExplodeEffect);
        case Special::Wallpaper:
            return TL::oneLine(o.Values.Wallpaper);
        case Special::Align:
            return TL::flag(o.Values.AlignChecked);
        case Special::Highlight:
            return TL::flag(o.Values.HighlightRSSChecked);
        case Special::HotkeyChar: {
            // A character that is empty or all blanks is written as "S", so the value line of this
            // tag is not left blank.
            const QString ch = TL::oneLine(TL::trimmed(o.Values.GlobalHotkeyChar));
            return ch.isEmpty() ? QStringLiteral("S") : ch;
        }
        case Special::FontName:
            return TL::oneLine(o.Values.WorkspaceFontName);
        case Special::Background:
            return TL::printed(w.Background);
        case Special::Foreground:
            return TL::printed(w.Foreground);
        case Special::WebServer:
            return TL::oneLine(o.Values.WebServer);
        case Special::WebSearch:
            return TL::oneLine(o.Values.WebSearch);
        }
        // Reached only if `s` is none of the enumerators. The switch has no default, which lets a
        // compiler warn when a new Special is not handled.
        return QString();
    }

    // A reference, not a copy, so the writer must not be kept longer than the output it was made
    // from.
    const SettingsFileOutput &o;
    TL::LineWriter lines{3072}; // a little more than a file without items takes
};

} // namespace

namespace SettingsFile {

SettingsFileContent read(const QByteArray &bytes, const SettingsValues &start) {
    return SettingsReader(bytes, start).run();
}

// Gives the lines that write() would put into the file, as separate texts without their line ends.
QStringList lines(const SettingsFileOutput &out) {
    return SettingsWriter(out).run().lines();
}

QByteArray write(const SettingsFileOutput &out) {
    return SettingsWriter(out).run().bytes();
}

} // namespace SettingsFile
