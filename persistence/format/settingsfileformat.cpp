// The settings file's tags, their value forms and read rules, as plain reading and writing.
#include "persistence/format/SettingsFile.h"

#include <variant>

namespace TL = TaggedLines;
using SV = SettingsValues;

namespace {

// The forms a tag is written in and the rule it is read by, by the kind of its setting.
struct FlagRow {
    bool SV::*field;
    bool inverted = false; // written "0" for true and read back the same way
    bool asWord = false;   // written "True" / "False"
};
struct NonZeroRow { // written as a flag, read as a 16-bit number that is true when not 0
    bool SV::*field;
};
struct Int16Row {
    int16_t SV::*field;
    bool printedForm; // else plain digits
};
struct Int32Row {
    int32_t SV::*field;
    bool printedForm;
    bool readAs16 = false; // a 16-bit value widened
};
struct ByteRow {
    uint8_t SV::*field;
};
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
};
using Row = std::variant<FlagRow, NonZeroRow, Int16Row, Int32Row, ByteRow, TextRow, Special>;

struct TagRow {
    const char *tag;
    Row row;
};

const std::vector<TagRow> &tagTable() {
    static const std::vector<TagRow> table = {
        {"[Hidden]", Special::Hidden},
        {"[WindowState]", Special::WindowState},
        {"[Maximized]", Special::Maximized},
        {"[X]", Special::X},
        {"[Y]", Special::Y},
        {"[W]", Special::W},
        {"[H]", Special::H},
        {"[SUSPEND_AUTO_COLLAPSE]", Special::Suspend},
        {"[LOCKED]", Special::Locked},
        {"[ShowTrayIcon]", FlagRow{&SV::TrayIconEnabled}},
        {"[CheckForUpdatesOnStartup]", FlagRow{&SV::CheckForUpdatesOnStartup}},
        {"[CheckForBetaVersions]", FlagRow{&SV::CheckForBetaVersions}},
        {"[ShowBugReport]", FlagRow{&SV::ShowBugReport}},
        {"[ShowInTaskbar]", FlagRow{&SV::ShowInTaskbar}},
        {"[MaxContainers]", Int16Row{&SV::MaxContainers, false}},
        {"[Wallpaper]", Special::Wallpaper},
        {"[Stretch]", FlagRow{&SV::StretchWallpaper}},
        {"[Gradient]", FlagRow{&SV::GradientFill}},
        {"[GradientDark]", FlagRow{&SV::GradientDark}},
        {"[ShowTime]", FlagRow{&SV::ShowTime}},
        {"[Align]", Special::Align},
        {"[ConfirmDelete]", FlagRow{&SV::ConfirmDelete}},
        {"[GlobalHotkey]", FlagRow{&SV::GlobalHotkey}},
        {"[GlobalHotkeyChar]", Special::HotkeyChar},
        {"[GlobalHotkeyMod]", Int32Row{&SV::GlobalHotkeyMod, false}},
        {"[GlobalHotkeyDetached]", FlagRow{&SV::GlobalHotkeyDetached}},
        {"[ShowKBLauncher]", FlagRow{&SV::ShowKBLauncher}},
        {"[FloatingToolbar]", FlagRow{&SV::FloatingToolbar}},
        {"[ExtractURLs]", FlagRow{&SV::ExtractURLs}},
        {"[PreviewPictures]", FlagRow{&SV::PreviewPictures}},
        {"[Translucent]", FlagRow{&SV::Translucent}},
        {"[Opacity]", Int16Row{&SV::Opacity, false}},
        {"[Animate]", FlagRow{&SV::Animate}},
        {"[VisibleBorderCollapsed]", FlagRow{&SV::VisibleBorderCollapsed}},
        {"[Undock Immediately]", FlagRow{&SV::UndockImmediately}},
        {"[Center Mouse]", FlagRow{&SV::CenterMouse}},
        {"[Undock On Click]", FlagRow{&SV::UndockOnClick}},
        {"[AutoSlideShow]", FlagRow{&SV::AutoSlideShow}},
        {"[GrabFocus]", FlagRow{&SV::GrabFocus}},
        {"[OnTop]", FlagRow{&SV::OnTop}},
        {"[AboveTaskbar]", FlagRow{&SV::AboveTaskbar}},
        {"[ConfirmOpenWith]", FlagRow{&SV::ConfirmOpenWith}},
        {"[AutoExpand]", FlagRow{&SV::AutoExpand}},
        {"[AutoExpandDelay]", Int16Row{&SV::AutoExpandDelay, true}},
        {"[Effect]", Special::Effect},
        {"[EffectMode]", ByteRow{&SV::ExplodeEffectMode}},
        {"[FoldUnfoldEffect]", FlagRow{&SV::FoldUnfoldEffect, false, true}},
        {"[Draw]", FlagRow{&SV::DrawToCreate}},
        {"[FoldOnClick]", FlagRow{&SV::FoldOnClick}},
        {"[FocusOnExpand]", FlagRow{&SV::FocusOnExpand}},
        {"[Buttons]", TextRow{&SV::ButtonSet}},
        {"[Font Size]", Int16Row{&SV::WorkspaceFontSize, true}},
        {"[Font Name]", Special::FontName},
        {"[Large Icon Size]", Int16Row{&SV::LargeIconSize, true}},
        {"[Background]", Special::Background},
        {"[ContainerFor]", Int32Row{&SV::ContainerForColor, true}},
        {"[ContainerLabel]", Int32Row{&SV::ContainerLabelColor, true}},
        {"[DockingColor]", Int32Row{&SV::DockingColor, true}},
        {"[ContainerTextBack]", Int32Row{&SV::ContainerTextBackColor, true}},
        {"[ContainerTextFor]", Int32Row{&SV::ContainerTextForColor, true}},
        {"[Foreground]", Special::Foreground},
        {"[DragToDetach]", FlagRow{&SV::DragToDetach}},
        {"[DetachNotes]", FlagRow{&SV::DetachNotes}},
        {"[Dbl-Click]", FlagRow{&SV::DblClickToStart}},
        {"[LineSpacing]", Int16Row{&SV::LineSpacing, false}},
        {"[DeleteDesktopShortcuts]", NonZeroRow{&SV::DeleteDesktopShortcuts}},
        {"[ConfirmStartAllShortcuts]", FlagRow{&SV::ConfirmStartAllShortcuts}},
        {"[DblClickToStartAll]", FlagRow{&SV::DblClickToStartAll}},
        {"[SpacebarFlip]", Int16Row{&SV::SpacebarFlipMode, true}},
        {"[ConShrinkW]", Int32Row{&SV::ConShrinkW, true, true}},
        {"[ConShrinkH]", Int32Row{&SV::ConShrinkH, true, true}},
        {"[RSSOpenDirectlyOnSite]", FlagRow{&SV::RSSBuiltInViewer, true}},
        {"[RSSArticleTooltip]", FlagRow{&SV::RSSArticleTooltip, true}},
        {"[RSSLoadOnStartup]", FlagRow{&SV::RSSLoadOnStartup}},
        {"[RSSHighlight]", Special::Highlight},
        {"[RSSchkFullValue]", FlagRow{&SV::RSSchkFullValue}},
        {"[RSSchkHeadlineValue]", FlagRow{&SV::RSSchkHeadlineValue}},
        {"[RSSViewerOnTop]", Int16Row{&SV::RSSViewerOnTop, true}},
        {"[RSSViewerX]", Int32Row{&SV::RSSViewerX, true}},
        {"[RSSViewerY]", Int32Row{&SV::RSSViewerY, true}},
        {"[RSSViewerW]", Int32Row{&SV::RSSViewerW, true}},
        {"[RSSViewerH]", Int32Row{&SV::RSSViewerH, true}},
    };
    return table;
}

template <class T> void store(T &target, const std::optional<T> &value) {
    if (value)
        target = *value;
}
template <class T> void store(std::optional<T> &target, const std::optional<T> &value) {
    if (value)
        target = value;
}

// ---- Reading ----

class Reader {
public:
    Reader(const QByteArray &file, const SettingsValues &start)
        : bytes(file), in(TL::decodeLines(file)) {
        c.Values = start;
    }

    SettingsFileContent run() {
        if (const std::optional<QString> first = in.readLine())
            c.Version = TL::trimmed(*first);
        while (!in.atEnd())
            entry(*in.readLine());
        c.Cut = TL::cutShort(bytes, in);
        return std::move(c);
    }

private:
    void entry(const QString &line) {
        if (line == QLatin1String("[Link]"))
            item(ItemRecords::readLink(in, c.Version, false));
        else if (line == QLatin1String("[Picture]"))
            item(ItemRecords::readPicture(in, c.Version));
        else if (line == QLatin1String("[Capture]"))
            capture();
        else if (!recentShortcut(line) && !recentSearch(line))
            setting(line);
    }

    template <class R> void item(const std::optional<R> &record) {
        if (record)
            c.Items.emplace_back(*record);
    }

    void capture() {
        if (const std::optional<QString> v = in.readLine(); v && TL::trimmed(*v) == "1")
            c.CaptureNotice = true;
    }

    // "[Recent <i>]", i from 0 to 10: caption, Top, Left, parent name.
    bool recentShortcut(const QString &line) {
        const int i = indexAfter(line, QStringLiteral("[Recent "), 10);
        if (i < 0)
            return false;
        RecentShortcutRecord &r = c.Recent[static_cast<size_t>(i)];
        if (const std::optional<QString> caption = in.readLine())
            r.Caption = *caption;
        if (const std::optional<QString> top = in.readLine())
            store(r.Top, TL::toInt16(*top));
        if (const std::optional<QString> left = in.readLine())
            store(r.Left, TL::toInt16(*left));
        if (const std::optional<QString> parent = in.readLine())
            r.ParentName = *parent;
        c.RecentCount = static_cast<int16_t>(i + 1);
        return true;
    }

    // "[RSS Search<i>]", i from 0 to 9. Item 0 always exists; a later item can be loaded
    // only once, so the first value of a repeated entry stays.
    bool recentSearch(const QString &line) {
        const int i = indexAfter(line, QStringLiteral("[RSS Search"), RecentSearchMenu::Size - 1);
        if (i < 0)
            return false;
        const std::optional<QString> text = in.readLine();
        if (!text)
            return true;
        std::optional<QString> &item = c.Values.RecentSearches.Items[static_cast<size_t>(i)];
        if (i == 0 || !item)
            item = TL::trimmed(*text);
        return true;
    }

    // The index of a tag "<prefix><digits>]" with no more than `highest`, else -1.
    static int indexAfter(const QString &line, const QString &prefix, int highest) {
        if (!line.startsWith(prefix) || !line.endsWith(QLatin1Char(']')))
            return -1;
        const QString number = line.mid(prefix.size(), line.size() - prefix.size() - 1);
        if (number.isEmpty() || number.size() > 2)
            return -1;
        for (const QChar ch : number)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return -1;
        const int i = number.toInt();
        return QString::number(i) == number && i <= highest ? i : -1;
    }

    void setting(const QString &line) {
        for (const TagRow &r : tagTable()) {
            if (line != QLatin1String(r.tag))
                continue;
            if (const std::optional<QString> value = in.readLine())
                std::visit([&](const auto &row) { apply(row, *value); }, r.row);
            return;
        }
    }

    void apply(const FlagRow &r, const QString &v) {
        if (const std::optional<bool> b = TL::toBool(v))
            c.Values.*r.field = r.inverted ? !*b : *b;
    }
    void apply(const NonZeroRow &r, const QString &v) {
        if (const std::optional<int16_t> n = TL::toInt16(v))
            c.Values.*r.field = *n != 0;
    }
    void apply(const Int16Row &r, const QString &v) { store(c.Values.*r.field, TL::toInt16(v)); }
    void apply(const Int32Row &r, const QString &v) {
        if (!r.readAs16)
            store(c.Values.*r.field, TL::toInt32(v));
        else if (const std::optional<int16_t> n = TL::toInt16(v))
            c.Values.*r.field = *n;
    }
    void apply(const ByteRow &r, const QString &v) { store(c.Values.*r.field, TL::toByte(v)); }
    void apply(const TextRow &r, const QString &v) { c.Values.*r.field = TL::trimmed(v); }
    void apply(Special s, const QString &v) {
        HeldWindowTexts &h = c.Held;
        const QString text = TL::trimmed(v);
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
            h.Effect = v;
            break;
        case Special::Wallpaper:
            if (!v.isEmpty())
                c.Wallpaper = text;
            break;
        case Special::Align:
            store(c.Values.AlignChecked, TL::toBool(v));
            break;
        case Special::Highlight:
            store(c.Values.HighlightRSSChecked, TL::toBool(v));
            break;
        case Special::HotkeyChar:
            c.Values.GlobalHotkeyChar = text;
            break;
        case Special::FontName:
            c.FontName = text;
            break;
        case Special::Background:
            store(c.Background, TL::toInt32(v));
            break;
        case Special::Foreground:
            store(c.Foreground, TL::toInt32(v));
            break;
        }
    }

    const QByteArray &bytes;
    TL::LineReader in;
    SettingsFileContent c;
};

// ---- Writing ----

class Writer {
public:
    explicit Writer(const SettingsFileOutput &out) : o(out) {}

    QStringList run() {
        lines << TL::FormatVersion;
        for (const TagRow &r : tagTable()) {
            lines << QLatin1String(r.tag);
            lines << std::visit([&](const auto &row) { return value(row); }, r.row);
        }
        recentSearches();
        for (const RecentShortcutEntry &e : o.Recent)
            lines << QStringLiteral("[Recent %1]").arg(e.Index) << TL::oneLine(e.Caption)
                  << TL::printedSingle(e.Top) << TL::printedSingle(e.Left)
                  << TL::oneLine(e.ParentName);
        for (const ItemRecord &item : o.Items)
            ItemRecords::write(lines, item);
        return lines;
    }

private:
    void recentSearches() {
        const auto &items = o.Values.RecentSearches.Items;
        if (items[0] == QStringLiteral("[No Recent Search]"))
            return;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i])
                lines << QStringLiteral("[RSS Search%1]").arg(i) << TL::oneLine(*items[i]);
    }

    QString value(const FlagRow &r) const {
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
            const QString ch = TL::oneLine(TL::trimmed(o.Values.GlobalHotkeyChar));
            return ch.isEmpty() ? QStringLiteral("S") : ch;
        }
        case Special::FontName:
            return TL::oneLine(o.Values.WorkspaceFontName);
        case Special::Background:
            return TL::printed(w.Background);
        case Special::Foreground:
            return TL::printed(w.Foreground);
        }
        return QString();
    }

    const SettingsFileOutput &o;
    QStringList lines;
};

} // namespace

namespace SettingsFile {

SettingsFileContent read(const QByteArray &bytes, const SettingsValues &start) {
    return Reader(bytes, start).run();
}

QStringList lines(const SettingsFileOutput &out) {
    return Writer(out).run();
}

QByteArray write(const SettingsFileOutput &out) {
    return TL::encodeLines(lines(out));
}

} // namespace SettingsFile
