#pragma once
// One container file ("Containers/<n>.con" and its snapshot "<n>.REC"): the container's kind,
// title, dates, colours, icon, folder or feed address, note, reminder, fold, shrink and flip
// state, detached-window options and rectangles, tag view and geometry, then its items.
// Reading gives plain values and writing takes plain values; rebuilding a container from them
// and collecting them from a container is persistence/workspacecontainers.cpp's business.
#include "persistence/format/ItemRecords.h"

#include <QByteArray>
#include <optional>
#include <vector>

struct ReminderLines {
    QString Flag, Time, Date, Readable; // the seven lines' values, as read
    bool operator==(const ReminderLines &) const = default;
};

// What one file holds, as read. Entries that never occurred, or whose value did not convert,
// stay empty (nullopt); the held texts stay as the file gave them.
struct ContainerFileContent {
    QString Version;
    enum class Kind { None, Plain, Feed };
    Kind MadeAs = Kind::None; // the first "[Container]" or "[RSS]" entry
    bool FeedMark = false;    // set by "[RSS]", cleared by "[Container]"
    QString FeedAddress, FeedTitle;

    std::optional<QString> Name, Date, Modified, Icon, CopyPath, Note;
    std::optional<int32_t> Backcolor, Forecolor, ConShrinkW, ConShrinkH;
    std::optional<int16_t> AutoRefresh, RSSFontSize;
    std::optional<bool> BuiltInViewer, ArticleTooltip;
    std::optional<ReminderLines> Reminder;
    // Held until the file ends.
    std::optional<QString> NoteBack, NoteFore; // none: the colours the container was made with
    QString NoteOn, NoteFontSize = QStringLiteral("10");
    QString Folded, Flipped, Shrink, ShowTag;

    bool Detached = false;
    std::optional<bool> DetachedUndockOnClick, DetachedUseTab, DetachedCollapseOnClick,
        DetachedTransparent, DetachedOnTop, DetachedFadeOut, HideToolbar, SpacebarFlip;
    std::optional<int32_t> DetachedTabX, DetachedTabY, DetachedTabH, DetachedTabW,
        DetachedTabDocked, DetachedX, DetachedY, DetachedH, DetachedW;
    std::optional<QString> X, Y, W, H; // trimmed; a negative or non-numeric X reads "0"

    std::vector<ItemRecord> Items;
    bool Cut = false; // the file ends inside an entry or record, or in the middle of a line
};

// What one file is written from.
struct ContainerFileOutput {
    bool RSS = false;
    QString Title, CreationDate, ModifyDate;
    int32_t Backcolor = 0, Forecolor = 0, TextBack = 0, TextFor = 0;
    QString ShrinkPath, CopyPath;
    int16_t AutoRefresh = 0;
    bool NoteShown = false;
    int16_t RSSFontSize = 9;     // feeds
    bool BuiltInViewer = false;  // feeds
    bool ArticleTooltip = false; // feeds
    float NoteFontSize = 10;     // other containers
    QString Note;                // as the note box holds it
    int32_t ShrinkW = 0, ShrinkH = 0;
    bool ReminderActive = false;
    QString ReminderTime, ReminderDate, ReminderReadable;
    bool Folded = false, Flipped = false, Detached = false;
    bool DetachedUndockOnClick = false, DetachedUseTab = false, DetachedCollapseOnClick = false,
         DetachedTransparent = false, DetachedOnTop = false, DetachedFadeOut = false;
    int32_t TabX = 0, TabY = 0, TabH = 0, TabW = 0;
    int16_t TabDocked = 0;
    int32_t DetachedX = 0, DetachedY = 0, DetachedH = 0, DetachedW = 0;
    bool HideToolbar = false, SpacebarFlip = false, Shrunk = false;
    // Geometry: the Left always as a Single; Y, W and H either as Singles taken from the
    // control or as the whole numbers of the stored rectangle.
    double X = 0, Y = 0, W = 0, H = 0;
    bool YFromStored = false, SizeFromStored = false;
    QString ShowingTag;
    std::vector<ItemRecord> Items; // pictures in stacking order, then shortcuts
    bool operator==(const ContainerFileOutput &) const = default;
};

namespace ContainerFile {

ContainerFileContent read(const QByteArray &bytes);
QStringList lines(const ContainerFileOutput &out);
QByteArray write(const ContainerFileOutput &out);

// A note line that reads as the note's end line is written with one more trailing blank,
// and read back with one blank less, so that no note ends early.
QString escapeNoteLine(const QString &line);
QString unescapeNoteLine(const QString &line);

} // namespace ContainerFile
