// A container file's entries as plain reading and writing.
#include "persistence/format/ContainerFile.h"

#include <functional>
#include <map>

namespace TL = TaggedLines;
using Content = ContainerFileContent;

namespace {

// Turns the bytes of one container file into plain values and plain values back into lines, with
// one class for each direction. The reader takes the version line, then looks up each bracketed
// line in a table whose entry consumes the value lines that belong to it; a line that matches no
// entry is passed over. The writer runs a fixed series of steps that append to one line buffer,
// with the container or feed tag before the others and the items last. Both directions depend on
// the same number of value lines after a tag, so a change to an entry's shape has to be made on
// both sides.
const QString NoteEnd = QStringLiteral("[END Note]");

// True for the end line itself and for the end line followed by nothing but blanks. Writer and
// reader both ask this question, so the lines that gain a blank are the very ones that lose one. A
// tab or any other character after the mark makes it an ordinary note line.
bool isNoteEndWithBlanks(QStringView line) {
    if (!line.startsWith(NoteEnd))
        return false;
    for (qsizetype i = NoteEnd.size(); i < line.size(); ++i)
        if (line[i] != QLatin1Char(' '))
            return false;
    return true;
}

// The bare end line is returned as it is, since it carries no added blank. With one blank behind
// it, 11 characters become 10 and the text is the end mark again, now as note text.
QStringView unescapedNoteLine(QStringView line) {
    return isNoteEndWithBlanks(line) && line.size() > NoteEnd.size() ? line.chopped(1) : line;
}

// Reads one file in a single pass and is used once, because run moves the result out. It keeps a
// reference to the bytes for the final cut check, so they must outlive the reader.
class ContainerReader {
public:
    explicit ContainerReader(const QByteArray &file) : bytes(file), in(file) {}

    Content run() {
        // The version has to be known before the loop, since link and picture records are read by
        // the layout it selects. An empty file leaves it empty.
        if (const std::optional<QStringView> first = in.readLine())
            c.Version = TL::trimmed(*first).toString();
        while (!in.atEnd()) {
            const QStringView line = *in.readLine();
            if (!line.startsWith(QLatin1Char('[')))
                continue; // every entry's tag is in square brackets
            // The match is exact, so a tag with a trailing blank or different case is not found.
            // The line after an unknown tag is then examined like any other line.
            const auto entry = entries().find(line);
            if (entry != entries().end())
                entry->second(*this);
        }
        // Asked after the loop, because the line reader only then knows whether an entry wanted a
        // line beyond the last one.
        c.Cut = TL::cutShort(bytes, in);
        // The content is a member, which a plain return would copy along with its items.
        return std::move(c);
    }

private:
    using Entry = std::function<void(ContainerReader &)>;

    // Entries call this even when they ignore the text, because the line must be consumed for the
    // next tag to be found in its place.
    std::optional<QStringView> value() { return in.readLine(); }
    // The next line as a text to keep.
    std::optional<QString> kept() {
        const std::optional<QStringView> v = value();
        return v ? std::optional<QString>(v->toString()) : std::nullopt;
    }

    // Entries with one value line, by read rule.
    static Entry raw(std::optional<QString> Content::*f) {
        // The table is shared by all readers, so an entry captures only the field and receives the
        // reader when it is called. A repeated tag overwrites the earlier value; a tag on the last
        // line changes nothing.
        return [f](ContainerReader &r) {
            TL::store(r.c.*f, r.kept());
        };
    }
    static Entry text(std::optional<QString> Content::*f) {
        return [f](ContainerReader &r) {
            if (const std::optional<QStringView> v = r.value())
                r.c.*f = TL::trimmed(*v).toString();
        };
    }
    // For fields that have a start value instead of being optional: when the value line is missing
    // the start value stays, such as "10" for the note's font size.
    static Entry held(QString Content::*f, bool trim) {
        return [f, trim](ContainerReader &r) {
            if (const std::optional<QStringView> v = r.value())
                r.c.*f = (trim ? TL::trimmed(*v) : *v).toString();
        };
    }
    // A line that does not convert is consumed but leaves the field as it was, be it empty or set
    // by an earlier entry of the same tag.
    static Entry int32(std::optional<int32_t> Content::*f) {
        return [f](ContainerReader &r) {
            if (const std::optional<QStringView> v = r.value())
                TL::store(r.c.*f, TL::toInt32(*v));
        };
    }
    static Entry int16(std::optional<int16_t> Content::*f) {
        return [f](ContainerReader &r) {
            if (const std::optional<QStringView> v = r.value())
                TL::store(r.c.*f, TL::toInt16(*v));
        };
    }
    static Entry boolean(std::optional<bool> Content::*f) {
        return [f](ContainerReader &r) {
            if (const std::optional<QStringView> v = r.value())
                TL::store(r.c.*f, TL::toBool(*v));
        };
    }

    void container() {
        value();
        // The mark follows the latest kind tag while MadeAs keeps the first, so the two can differ
        // in a file that holds both tags.
        c.FeedMark = false;
        if (c.MadeAs == Content::Kind::None)
            c.MadeAs = Content::Kind::Plain;
    }

    void feed() {
        c.FeedMark = true;
        // A later feed tag only sets the mark. Its value lines are not consumed here and go
        // through run's loop like other lines.
        if (c.MadeAs != Content::Kind::None)
            return;
        // Address, title and one ignored line, in the order head writes them. Lines missing at the
        // end of the file become empty texts, and the container still counts as a feed.
        c.FeedAddress = kept().value_or(QString());
        c.FeedTitle = kept().value_or(QString());
        value();
        c.MadeAs = Content::Kind::Feed;
    }

    void copyPath() {
        const std::optional<QStringView> v = value();
        // The writer gives feeds this tag too, but their address was already taken from the feed
        // entry, so it is ignored here. This works only when the kind tag comes before this one.
        // The path is kept untrimmed; a blank one leaves the field empty.
        if (v && !TL::trimmed(*v).isEmpty() && !c.FeedMark)
            c.CopyPath = v->toString();
    }

    void note() {
        // Starts from the text already held, so a second note block is appended to the first.
        QString text = c.Note.value_or(QString());
        // Consumes lines up to the end mark, so a note line such as "[Name]" is never looked up as
        // a tag. Without an end mark the rest of the file becomes the note, and the failed read
        // marks the file as cut.
        while (const std::optional<QStringView> line = in.readLine()) {
            if (*line == NoteEnd)
                break;
            text += unescapedNoteLine(*line);
            // Each line gets a break, the last one too: the lines "a" and "b" give "a", CR LF,
            // "b", CR LF.
            text += QLatin1String("\r\n");
        }
        c.Note = std::move(text);
    }

    void reminder() {
        ReminderLines r;
        // Read by position: the flag, then three pairs of tag and value. The inner tag lines are
        // skipped unchecked and are not in the table, so the four values must stay together in
        // this order.
        r.Flag = kept().value_or(QString());
        value();
        r.Time = kept().value_or(QString());
        value();
        r.Date = kept().value_or(QString());
        value();
        r.Readable = kept().value_or(QString());
        c.Reminder = r;
    }

    // The entry itself marks the container detached, whatever its value line says.
    void detached() {
        value();
        c.Detached = true;
    }

    void left() {
        const std::optional<QStringView> v = value();
        if (!v)
            return;
        const std::optional<double> n = TL::toNumber(*v);
        // "-15" and "abc" both give "0", while " 120 " gives "120". The text is kept, not the
        // number.
        c.X = (!n || *n < 0) ? QStringLiteral("0") : TL::trimmed(*v).toString();
    }

    void link() {
        // A record that could not be read whole is dropped, and run goes on from the line where
        // reading stopped. The last argument asks for the shift that positional records inside a
        // container need.
        if (std::optional<LinkRecord> r = ItemRecords::readLink(in, c.Version, true))
            c.Items.emplace_back(std::move(*r));
    }

    void picture() {
        if (std::optional<PictureRecord> r = ItemRecords::readPicture(in, c.Version))
            c.Items.emplace_back(std::move(*r));
    }

    // Keyed for lookups by a line's view, without a copy of the line.
    using EntryTable = std::map<QString, Entry, std::less<>>;
    // Built on the first call and then shared by every reader. Member functions and lambdas fit
    // the same entry type because both are called with the reader.
    static const EntryTable &entries() {
        static const EntryTable table = {
            {"[Container]", &ContainerReader::container},
            {"[RSS]", &ContainerReader::feed},
            {"[Name]", raw(&Content::Name)},
            {"[Date]", raw(&Content::Date)},
            {"[Modified]", raw(&Content::Modified)},
            {"[Backcolor]", int32(&Content::Backcolor)},
            {"[Forecolor]", int32(&Content::Forecolor)},
            {"[ContainerTextBack]", raw(&Content::NoteBack)},
            {"[ContainerTextFor]", raw(&Content::NoteFore)},
            {"[Icon]", text(&Content::Icon)},
            {"[CopyPath]", &ContainerReader::copyPath},
            {"[AutoRefresh]", int16(&Content::AutoRefresh)},
            {"[NOTE ON]", held(&Content::NoteOn, true)},
            {"[NoteFontSize]", held(&Content::NoteFontSize, false)},
            {"[RSSFontSize]", int16(&Content::RSSFontSize)},
            {"[BuiltInViewer]", boolean(&Content::BuiltInViewer)},
            {"[ArticleTooltip]", boolean(&Content::ArticleTooltip)},
            {"[START Note]", &ContainerReader::note},
            {"[ConShrinkW]", int32(&Content::ConShrinkW)},
            {"[ConShrinkH]", int32(&Content::ConShrinkH)},
            {"[Reminder]", &ContainerReader::reminder},
            {"[Folded]", held(&Content::Folded, false)},
            {"[Flipped]", held(&Content::Flipped, false)},
            {"[Detached]", &ContainerReader::detached},
            {"[DetachedUndockOnClick]", boolean(&Content::DetachedUndockOnClick)},
            {"[DetachedTab]", boolean(&Content::DetachedUseTab)},
            {"[DetachedCollapseOnClick]", boolean(&Content::DetachedCollapseOnClick)},
            {"[DetachedTransparent]", boolean(&Content::DetachedTransparent)},
            {"[DetachedOnTop]", boolean(&Content::DetachedOnTop)},
            {"[DetachedFadeOut]", boolean(&Content::DetachedFadeOut)},
            {"[DetachedTabX]", int32(&Content::DetachedTabX)},
            {"[DetachedTabY]", int32(&Content::DetachedTabY)},
            {"[DetachedTabH]", int32(&Content::DetachedTabH)},
            {"[DetachedTabW]", int32(&Content::DetachedTabW)},
            {"[DetachedTabDocked]", int32(&Content::DetachedTabDocked)},
            {"[DetachedX]", int32(&Content::DetachedX)},
            {"[DetachedY]", int32(&Content::DetachedY)},
            {"[DetachedH]", int32(&Content::DetachedH)},
            {"[DetachedW]", int32(&Content::DetachedW)},
            {"[HideToolbar]", boolean(&Content::HideToolbar)},
            {"[Spacebar Flip]", boolean(&Content::SpacebarFlip)},
            {"[Shrink]", held(&Content::Shrink, false)},
            {"[X]", &ContainerReader::left},
            {"[Y]", text(&Content::Y)},
            {"[W]", text(&Content::W)},
            {"[H]", text(&Content::H)},
            {"[ShowTag]", held(&Content::ShowTag, true)},
            {"[Picture]", &ContainerReader::picture},
            {"[Link]", &ContainerReader::link},
        };
        return table;
    }

    const QByteArray &bytes;
    TL::LineReader in;
    Content c;
};

// Keeps a value line from being blank for a reminder text that is not set.
QString zeroWhenEmpty(const QString &text) {
    return text.isEmpty() ? QStringLiteral("0") : TL::oneLine(text);
}

// Builds the lines of one file and is used once, since run moves the buffer out. The output values
// are held by reference and must outlive the writer.
class ContainerWriter {
public:
    explicit ContainerWriter(const ContainerFileOutput &out) : o(out) {}

    TL::LineWriter run() {
        lines << TL::FormatVersion;
        // Comes before the other entries because the reader needs the kind tag first to decide
        // what the copy path means.
        head();
        colours();
        feedAndNote();
        reminder();
        detachedWindow();
        geometry();
        for (const ItemRecord &item : o.Items)
            ItemRecords::write(lines, item);
        return std::move(lines);
    }

private:
    void entry(const char *tag, const QString &value) { lines << QLatin1String(tag) << value; }

    void head() {
        // A feed's tag takes three value lines and a plain container's takes one, matching what
        // feed and container consume.
        if (o.RSS)
            lines << QStringLiteral("[RSS]") << TL::oneLine(o.CopyPath) << TL::oneLine(o.Title)
                  << QStringLiteral("-1");
        else
            entry("[Container]", QStringLiteral("-1"));
        entry("[Name]", TL::oneLine(o.Title));
        entry("[Date]", TL::oneLine(o.CreationDate));
        entry("[Modified]", TL::oneLine(o.ModifyDate));
    }

    void colours() {
        // The printed form puts blanks around the number, 255 becoming " 255 "; the reader's
        // conversion trims them.
        entry("[Backcolor]", TL::printed(o.Backcolor));
        entry("[Forecolor]", TL::printed(o.Forecolor));
        entry("[ContainerTextBack]", TL::printed(o.TextBack));
        entry("[ContainerTextFor]", TL::printed(o.TextFor));
        entry("[Icon]", TL::oneLine(o.ShrinkPath));
        entry("[CopyPath]", TL::oneLine(o.CopyPath));
        entry("[AutoRefresh]", TL::digits(o.AutoRefresh));
    }

    void feedAndNote() {
        entry("[NOTE ON]", TL::flag(o.NoteShown));
        if (o.RSS) {
            entry("[RSSFontSize]", TL::printed(o.RSSFontSize));
            entry("[BuiltInViewer]", TL::flag(o.BuiltInViewer));
            entry("[ArticleTooltip]", TL::flag(o.ArticleTooltip));
        } else {
            entry("[NoteFontSize]", TL::singleDigits(o.NoteFontSize));
        }
        lines << QLatin1String("[START Note]");
        noteLines();
        lines << NoteEnd;
        entry("[ConShrinkW]", TL::printed(o.ShrinkW));
        entry("[ConShrinkH]", TL::printed(o.ShrinkH));
    }

    // The note's lines, split at CR LF, LF or a lone CR; a line break at the end leaves an
    // empty last line.
    void noteLines() {
        // For "a", CR LF, "b", LF the loop writes "a", steps over the LF of the pair, then writes
        // "b"; the call after the loop writes the empty rest. An empty note therefore still writes
        // one empty line.
        const QStringView note(o.Note);
        qsizetype from = 0;
        for (qsizetype i = 0; i < note.size(); ++i) {
            if (note[i] != QLatin1Char('\r') && note[i] != QLatin1Char('\n'))
                continue;
            noteLine(note.sliced(from, i - from));
            // Without this step the LF of a CR LF pair would count as a second break and add an
            // empty line.
            if (note[i] == QLatin1Char('\r') && i + 1 < note.size() &&
                note[i + 1] == QLatin1Char('\n'))
                ++i;
            from = i + 1;
        }
        noteLine(note.sliced(from));
    }

    void noteLine(QStringView line) {
        // A line that already ends in blanks gains one more as well, otherwise the reader would
        // take away a blank that belongs to the note.
        if (isNoteEndWithBlanks(line))
            lines << line.toString() + QLatin1Char(' ');
        else
            lines << line;
    }

    void reminder() {
        // The four pairs are written for an inactive reminder too, because the reader counts lines
        // here.
        lines << QStringLiteral("[Reminder]") << TL::flag(o.ReminderActive)
              << QStringLiteral("[ReminderTime]") << zeroWhenEmpty(o.ReminderTime)
              << QStringLiteral("[ReminderDate]") << zeroWhenEmpty(o.ReminderDate)
              << QStringLiteral("[Readable]") << zeroWhenEmpty(o.ReminderReadable);
        entry("[Folded]", TL::flag(o.Folded));
        entry("[Flipped]", TL::flag(o.Flipped));
    }

    void detachedWindow() {
        // Written only when detached, since the reader goes by the tag's presence and would take
        // even a "0" as detached.
        if (o.Detached)
            entry("[Detached]", QStringLiteral("1"));
        entry("[DetachedUndockOnClick]", TL::flag(o.DetachedUndockOnClick));
        entry("[DetachedTab]", TL::flag(o.DetachedUseTab));
        entry("[DetachedCollapseOnClick]", TL::flag(o.DetachedCollapseOnClick));
        entry("[DetachedTransparent]", TL::flag(o.DetachedTransparent));
        entry("[DetachedOnTop]", TL::flag(o.DetachedOnTop));
        entry("[DetachedFadeOut]", TL::flag(o.DetachedFadeOut));
        entry("[DetachedTabX]", TL::printed(o.TabX));
        entry("[DetachedTabY]", TL::printed(o.TabY));
        entry("[DetachedTabH]", TL::printed(o.TabH));
        entry("[DetachedTabW]", TL::printed(o.TabW));
        entry("[DetachedTabDocked]", TL::printed(o.TabDocked));
        entry("[DetachedX]", TL::printed(o.DetachedX));
        entry("[DetachedY]", TL::printed(o.DetachedY));
        entry("[DetachedH]", TL::printed(o.DetachedH));
        entry("[DetachedW]", TL::printed(o.DetachedW));
        if (o.HideToolbar)
            entry("[HideToolbar]", QStringLiteral("1"));
        entry("[Spacebar Flip]", TL::flag(o.SpacebarFlip));
    }

    // The whole form drops any fraction: 300 gives " 300 " from either branch, but 300.5 keeps its
    // half only as a Single.
    static QString number(double value, bool whole) {
        return whole ? TL::printed(static_cast<int64_t>(value)) : TL::printedSingle(value);
    }

    void geometry() {
        entry("[Shrink]", TL::flag(o.Shrunk));
        entry("[X]", TL::printedSingle(o.X));
        entry("[Y]", number(o.Y, o.YFromStored));
        entry("[W]", number(o.W, o.SizeFromStored));
        entry("[H]", number(o.H, o.SizeFromStored));
        // Left out when no tag is shown; the reader's field then stays empty.
        if (!o.ShowingTag.isEmpty())
            entry("[ShowTag]", TL::oneLine(o.ShowingTag));
    }

    const ContainerFileOutput &o;
    TL::LineWriter lines{1536}; // a little more than a container without items takes
};

} // namespace

namespace ContainerFile {

ContainerFileContent read(const QByteArray &bytes) {
    return ContainerReader(bytes).run();
}

// Goes through the same writer as write, so the lines are those of the file without their line
// ends.
QStringList lines(const ContainerFileOutput &out) {
    return ContainerWriter(out).run().lines();
}

// The bytes are copied into the return value before the temporary writer they belong to is gone.
QByteArray write(const ContainerFileOutput &out) {
    return ContainerWriter(out).run().bytes();
}

// The same rule as noteLine applies, for a single line: "[END Note]" gains one blank, and a line
// with other text after the mark comes back unchanged.
QString escapeNoteLine(const QString &line) {
    return isNoteEndWithBlanks(line) ? line + QLatin1Char(' ') : line;
}

QString unescapeNoteLine(const QString &line) {
    const QStringView kept = unescapedNoteLine(line);
    // Equal length means that no blank was removed, so the given string is returned without
    // building a new one.
    return kept.size() == line.size() ? line : kept.toString();
}

} // namespace ContainerFile
