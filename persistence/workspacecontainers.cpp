// The container files and the running workspace: each file read back into a container
// (made through NewGroup), and every written container collected into the bytes of its file.
#include "containers/ContainerObjects.h"
#include "containers/frmSelection.h"
#include "core/ControlProps.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "feeds/FeedContainers.h"
#include "notes/frmShowReminder.h"
#include "persistence/ParentItems.h"
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "persistence/format/ContainerFile.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace TL = TaggedLines;
using Content = ContainerFileContent;

namespace {

int32_t textBoxBack(const QWidget *box) {
    return fromQColor(box->palette().color(QPalette::Base));
}

int32_t textBoxFore(const QWidget *box) {
    return fromQColor(box->palette().color(QPalette::Text));
}

// Qt takes only point sizes above zero, so a stored 0 or a negative size becomes 1.
void setNoteFontSize(QWidget *note, int16_t points) {
    QFont f = note->font();
    f.setPointSize(std::max<int>(1, points));
    note->setFont(f);
}

// The rectangle entries: the control takes the Single, the object the whole number.
void placeFromFile(frmMain &m, int16_t k, clsContainer &obj, const Content &c) {
    Surface *box = m.Container(k);
    // An entry that is missing or is no number gives nothing, and that side then stays as it is on
    // both the control and the object.
    const auto take = [](const std::optional<QString> &text) -> std::optional<float> {
        return text ? TL::toSingle(*text) : std::nullopt;
    };
    // Rounds to the nearest whole number, with halves going to the even one in the default
    // rounding mode: 1200.5 becomes 1200 and 1201.5 becomes 1202.
    const auto whole = [](float v) {
        return static_cast<int32_t>(std::nearbyint(v));
    };
    if (const std::optional<float> x = take(c.X)) {
        Twips::setLeft(box, *x);
        obj.SetSize(whole(*x), -1, -1, -1);
    }
    if (const std::optional<float> y = take(c.Y)) {
        Twips::setTop(box, *y);
        obj.SetSize(-1, whole(*y), -1, -1);
    }
    if (const std::optional<float> w = take(c.W)) {
        Twips::setWidth(box, *w);
        // SetSize takes X, Y, height, width in that order, so the width goes last; -1 fills the
        // places of the sides not meant here.
        obj.SetSize(-1, -1, -1, whole(*w));
    }
    if (const std::optional<float> h = take(c.H)) {
        Twips::setHeight(box, *h);
        obj.SetSize(-1, -1, whole(*h), -1);
    }
}

// Only entries present in the file replace the switches, so a missing one leaves what the
// container was made with.
void detachedValues(clsContainer &obj, const Content &c) {
    const auto set = [](bool &target, const std::optional<bool> &v) {
        if (v)
            target = *v;
    };
    // The file can turn this on but not off.
    obj.Detached = obj.Detached || c.Detached;
    set(obj.DetachedUndockOnClick, c.DetachedUndockOnClick);
    set(obj.DetachedUseTab, c.DetachedUseTab);
    set(obj.DetachedCollapseOnClick, c.DetachedCollapseOnClick);
    set(obj.DetachedTransparent, c.DetachedTransparent);
    set(obj.DetachedOnTop, c.DetachedOnTop);
    set(obj.DetachedFadeOut, c.DetachedFadeOut);
    set(obj.HideToolbar, c.HideToolbar);
    set(obj.SpacebarFlip, c.SpacebarFlip);
    const auto v = [](const std::optional<int32_t> &n) {
        return n.value_or(-1);
    };
    // Both calls take height before width, and a missing number goes in as -1.
    obj.SetDetachedLabelPos(v(c.DetachedTabX), v(c.DetachedTabY), v(c.DetachedTabH),
                            v(c.DetachedTabW));
    obj.SetDetachedSize(v(c.DetachedX), v(c.DetachedY), v(c.DetachedH), v(c.DetachedW));
    // Checked before it is narrowed: 40000 would otherwise come out as -25536. A number outside
    // the range leaves the member as it was.
    if (c.DetachedTabDocked && *c.DetachedTabDocked >= INT16_MIN &&
        *c.DetachedTabDocked <= INT16_MAX)
        obj.DetachedTabDockedWhere = static_cast<int16_t>(*c.DetachedTabDocked);
}

} // namespace

// Reads the files numbered from 0 upwards and stops at the first number that has no file. Each
// file ends up as a container, as kept bytes, or as the reason why saving is refused.
void frmMain::readContainerFiles() {
    ProgramState &s = state();
    DataFolderFiles disk = Persistence::dataFolderFiles();
    if (QDir(disk.containersFolder()).isEmpty(QDir::Files))
        return;
    for (int k = 0;; ++k) {
        const QString path = disk.containerFile(k);
        if (!QFileInfo(path).isFile())
            return;
        const std::optional<QByteArray> bytes = DataFolderFiles::readWhole(path);
        if (!bytes) {
            // The remaining files are still loaded. The refusal matters because the bytes of this
            // file are held nowhere, and a later save would be made without them. If several files
            // fail, the last one is named.
            s.SavingRefusedBy = QStringLiteral("Cannot read: ") + QDir::toNativeSeparators(path);
            continue;
        }
        const Content content = ContainerFile::read(*bytes);
        if (content.MadeAs != Content::Kind::None && readContainer(content))
            continue;
        if (s.ExitWithoutSaving)
            return; // the container limit: the program ends without saving
        // A file that makes no container (none named, or a feed address refused) is kept as it
        // was read and written back; with a line break at its end, so that a snapshot holding
        // it never looks cut off.
        s.KeptContainerFiles.push_back(*bytes);
        if (!bytes->endsWith('\n') && !bytes->endsWith('\r'))
            s.KeptContainerFiles.back() += "\r\n";
    }
}

// Returns false only while no container has been made yet, which is why the caller may then keep
// the raw bytes: the same file cannot end up both as a container and as a kept file. Once the
// container exists, missing entries fall back to other values and the result is true.
bool frmMain::readContainer(const ContainerFileContent &c) {
    ProgramState &s = state();
    const bool feed = c.MadeAs == Content::Kind::Feed;
    if (feed && !s.RSSLoadOnStartup)
        ShowSplashStatus(TL::trimmed(c.FeedTitle) + QStringLiteral("..."));
    QString address = c.FeedAddress;
    if (feed ? !MainModule::AddRSSContainer(address) : !NewGroup(false))
        return false;
    // The container just made is the newest, so it has the highest number: with a ContainerCount
    // of 5 it is 4.
    const auto k = static_cast<int16_t>(s.ContainerCount - 1);
    s.ContainersInFiles.insert(k);
    clsContainer &obj = *ContainerObj(k);
    // The entries that concern a feed view act on the newest one, which "[RSS]" made.
    UserControl1 *view = feed ? LstRSS(obj.RSSListIndex) : nullptr;
    if (c.Name) {
        ContainerLabel(k)->setText(*c.Name);
        if (!feed)
            ShowSplashStatus(QStringLiteral("Loading ") + *c.Name + QStringLiteral("..."));
    }
    // Here and in the entries below, value_or with the member itself keeps what the new container
    // already has when the file says nothing.
    obj.CreationDate = c.Date.value_or(obj.CreationDate);
    obj.ModifyDate = c.Modified.value_or(obj.ModifyDate);
    if (c.Backcolor) {
        ContainerFrame(k)->setBackColor(*c.Backcolor);
        SetColors(k, *c.Backcolor);
        if (view) {
            // The colour is read back from the frame, so the frame has to be painted first.
            view->setUCBackBackColor(ContainerFrame(k)->BackColor());
            setLabelForeColor(lblRSSLastUpdate(obj.RSSListIndex),
                              MainModule::ContrastShade(ContainerFrame(k)->BackColor()));
        }
    }
    if (c.Forecolor) {
        SetLabelColors(k, *c.Forecolor);
        ContainerFrame(k)->setForeColor(*c.Forecolor);
    }
    obj.ShrinkPath = c.Icon.value_or(obj.ShrinkPath);
    // Has to come after the Backcolor entry, because the label's contrast shade is worked out from
    // the colour the frame has by now.
    if (c.CopyPath && !feed) {
        obj.CopyPath = *c.CopyPath;
        setLabelOpaque(ContainerLabel(k), true);
        setLabelBackColor(ContainerLabel(k),
                          MainModule::ContrastShade(ContainerFrame(k)->BackColor()));
    }
    obj.AutoRefresh = c.AutoRefresh.value_or(obj.AutoRefresh);
    if (view) {
        // A stored 9 is treated like a missing entry and leaves the view's font alone.
        if (c.RSSFontSize && *c.RSSFontSize != 9)
            view->ChangeFontSize(*c.RSSFontSize);
        // Without an entry of its own, the feed takes the program-wide setting.
        view->setBuiltInViewer(c.BuiltInViewer.value_or(s.RSSBuiltInViewer));
        view->setArticleTooltip(c.ArticleTooltip.value_or(s.RSSArticleTooltip));
    }
    // Only one break is taken off: "a\r\nb\r\n" becomes "a\r\nb", and an empty last line that
    // belongs to the note survives.
    if (c.Note) // each stored line came back with a line break; the last one was not there
        ContainerNote(k)->setPlainText(c.Note->endsWith(QStringLiteral("\r\n")) ? c.Note->chopped(2)
                                                                                : *c.Note);
    obj.SetShrinkSize(c.ConShrinkW.value_or(0), c.ConShrinkH.value_or(0));
    // A reminder whose flag is not 1 is passed over together with its date and time.
    // finishContainer() asks the object for the reminder, so it has to be set before that call.
    if (c.Reminder && TL::trimmed(c.Reminder->Flag) == QLatin1String("1")) {
        HasReminders = true;
        obj.SetReminder(true, TL::trimmed(c.Reminder->Date), TL::trimmed(c.Reminder->Time),
                        TL::trimmed(c.Reminder->Readable));
        lblPinNote(k)->hide();
        shapeTags(k)->hide();
    }
    detachedValues(obj, c);
    placeFromFile(*this, k, obj, c);
    // An item is either a link or a picture record; std::get would throw on a third kind.
    for (const ItemRecord &item : c.Items) {
        if (const auto *link = std::get_if<LinkRecord>(&item))
            ReadLinkRecord(*link, ContainerFrame(k));
        else
            ReadPictureRecord(std::get<PictureRecord>(item), k);
    }
    // Comes last because it reads what was set above: the reminder, the icon path, HideToolbar and
    // the place of the box.
    finishContainer(k, c);
    return true;
}

// Applies the states that build on the rest of the container: the look of the note, the icon, then
// shrunk, folded or flipped, and at the end the tag view.
void frmMain::finishContainer(int16_t k, const ContainerFileContent &c) {
    ProgramState &s = state();
    clsContainer &obj = *ContainerObj(k);
    UserControl1 *view = obj.RSS ? LstRSS(obj.RSSListIndex) : nullptr;
    QPlainTextEdit *note = ContainerNote(k);
    const bool reminder = obj.GetReminder().IsReminder;
    // A reminder shows its note in the colours of the container, so the note's own font size,
    // colours and visibility entries are not looked at.
    if (reminder) {
        setTextBoxColors(note, ContainerFrame(k)->BackColor(), labelForeColor(ContainerLabel(k)));
        note->show();
    } else {
        if (const std::optional<int16_t> size = TL::toInt16(c.NoteFontSize))
            setNoteFontSize(note, *size);
        // Anything but "1" hides the note, and a feed hides it whatever the entry says.
        if (c.NoteOn != QLatin1String("1") || c.FeedMark) {
            UpdateNoteIndicator(k);
            note->hide();
        } else {
            note->show();
            note->raise();
            SelectLabel(true, lblPinNote(k));
            lblPinNote(k)->setToolTip(QStringLiteral("Hide Note"));
            // containerOutput() reads this flag back to decide whether the note is stored as
            // shown.
            obj.Detached_Note_Visible = true;
        }
        const bool oldLayout = c.Version == QLatin1String("106");
        // An entry that is present decides. If it is missing, a file of version 106 takes the
        // program's text colours, while other versions give nothing and the colours already on the
        // control stay.
        const auto colour = [&](const std::optional<QString> &held, int32_t old) {
            return held ? TL::toInt32(*held)
                        : (oldLayout ? std::optional<int32_t>(old) : std::nullopt);
        };
        const std::optional<int32_t> back = colour(c.NoteBack, s.ContainerTextBackColor);
        const std::optional<int32_t> fore = colour(c.NoteFore, s.ContainerTextForColor);
        if (c.FeedMark && view) {
            // The feed view and the note box each fall back to their own present colour, so one
            // missing entry does not carry the colour of one over to the other.
            view->setFeedBackColor(back.value_or(view->FeedBackColor()));
            view->setFeedForeColor(fore.value_or(view->FeedForeColor()));
        }
        setTextBoxColors(note, back.value_or(textBoxBack(note)), fore.value_or(textBoxFore(note)));
    }
    // Without a stored icon one is chosen by kind, and the feed mark comes first: a feed whose
    // note is on still gets the feed icon.
    if (obj.ShrinkPath.isEmpty()) {
        QString icon =
            state().AppPath + (c.FeedMark                       ? QStringLiteral("/rss.ico")
                               : c.NoteOn == QLatin1String("1") ? QStringLiteral("/note.ico")
                                                                : QStringLiteral("/emptyicon.ico"));
        AddShrinkIcon(icon, k);
    } else {
        QString icon = obj.ShrinkPath;
        AddShrinkIcon(icon, k);
    }
    const bool shrunk = c.Shrink == QLatin1String("1");
    const bool folded = c.Folded == QLatin1String("1");
    if (!shrunk) {
        SetObjectRelativeSize(k);
        DoRoundGradResizeSym(k, true);
    }
    if (!folded && !reminder)
        ShowContainerToolbar(!obj.HideToolbar, k);
    // Shrunk goes before folded: with both set to "1" the container is only shrunk.
    if (shrunk) {
        ShrinkExpandContainer(k, true);
        if (view)
            lblRSSLastUpdate(obj.RSSListIndex)->hide();
    } else if (folded)
        FoldUnfoldContainer(k, true);
    // The flipped state is restored only when the file says outright that the container is neither
    // shrunk nor folded. A missing or empty Folded entry is not "0" and skips the block.
    const std::optional<double> shrinkNumber = TL::toNumber(c.Shrink);
    if (shrinkNumber && *shrinkNumber == 0 && TL::trimmed(c.Flipped) == QLatin1String("1") &&
        c.Folded == QLatin1String("0")) {
        PlaceContainerToolbar(true, k);
        const QRectF g = Twips::geometry(Container(k));
        // The object's Y becomes the bottom edge of the box less 350, while the box itself stays
        // put: a top of 1000 and a height of 3000 store 3650. X, height and width are passed as
        // -1.
        obj.SetSize(-1, static_cast<int32_t>(std::nearbyint(g.y() + g.height() - 350)), -1, -1);
        obj.CloseToEdgeY = true;
        Gradient::PaintGradient(ContainerFrame(k));
    }
    // The items have been read by now, so the tag view is opened on a filled container.
    if (!c.ShowTag.isEmpty()) {
        obj.ShowingTag = c.ShowTag;
        SetTagMarkColor(true, k);
        ShowTagView(c.ShowTag, k);
    }
}

// ---- Writing ----

namespace {

// The reminder alarms open now. Found once for the whole save: each look walks every widget
// of the program, and a workspace holds thousands.
std::vector<const frmShowReminder *> openAlarms() {
    // Plain pointers to windows owned elsewhere: the list must not be kept beyond the save it was
    // made for.
    std::vector<const frmShowReminder *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (const auto *alarm = qobject_cast<const frmShowReminder *>(w))
            out.push_back(alarm);
    return out;
}

} // namespace

// Gathers the header of one container from its object and its controls. The items stay empty, so
// that SerialisedFiles::container() can compare this header with the one it kept.
ContainerFileOutput frmMain::containerOutput(int16_t c) {
    const clsContainer &obj = *ContainerObj(c);
    const UserControl1 *view = obj.RSS ? LstRSS(obj.RSSListIndex) : nullptr;
    const Surface *box = Container(c);
    const QPlainTextEdit *note = ContainerNote(c);
    ContainerFileOutput o;
    o.RSS = obj.RSS;
    o.Title = ContainerLabel(c)->text();
    o.CreationDate = obj.CreationDate;
    o.ModifyDate = obj.ModifyDate;
    o.Backcolor = ContainerFrame(c)->BackColor();
    o.Forecolor = ContainerFrame(c)->ForeColor();
    // A feed stores the colours of its view in the same two entries that hold the note's colours
    // for other containers; finishContainer() takes them apart again by the feed mark.
    o.TextBack = view ? view->FeedBackColor() : textBoxBack(note);
    o.TextFor = view ? view->FeedForeColor() : textBoxFore(note);
    o.ShrinkPath = obj.ShrinkPath;
    o.CopyPath = obj.CopyPath;
    o.AutoRefresh = obj.AutoRefresh;
    o.NoteShown = obj.Detached_Note_Visible || FontBold(lblPinNote(c));
    if (view) {
        o.RSSFontSize = view->FontSize();
        o.BuiltInViewer = view->BuiltInViewer();
        o.ArticleTooltip = view->ArticleTooltip();
    }
    o.NoteFontSize = static_cast<float>(note->font().pointSizeF());
    o.Note = MainModule::TrimWhitespace(note->toPlainText());
    const ShrinkIconSize shrink = obj.GetShrinkSize();
    o.ShrinkW = shrink.X;
    o.ShrinkH = shrink.Y;
    const ReminderRecord r = obj.GetReminder();
    o.ReminderActive = r.IsReminder; // or its alarm is open (containerFileBytes)
    o.ReminderTime = r.TimeStr;
    o.ReminderDate = r.DateStr;
    o.ReminderReadable = r.ReadbleTimeString;
    // The fold label is the record of the folded state on the workspace; a detached container has
    // a flag of its own, and either one counts.
    const bool foldedNow = lblFoldUnfold(c)->text() == QLatin1String("+");
    o.Folded = foldedNow || (obj.Detached && obj.DetachedFolded);
    o.Flipped = obj.CloseToEdgeY;
    o.Detached = obj.Detached;
    o.DetachedUndockOnClick = obj.DetachedUndockOnClick;
    o.DetachedUseTab = obj.DetachedUseTab;
    o.DetachedCollapseOnClick = obj.DetachedCollapseOnClick;
    o.DetachedTransparent = obj.DetachedTransparent;
    o.DetachedOnTop = obj.DetachedOnTop;
    o.DetachedFadeOut = obj.DetachedFadeOut;
    const ContainerRect tab = obj.GetDetachedLabelPos();
    o.TabX = tab.X, o.TabY = tab.Y, o.TabH = tab.H, o.TabW = tab.W;
    o.TabDocked = obj.DetachedTabDockedWhere;
    const ContainerRect win = obj.GetDetachedSize();
    o.DetachedX = win.X, o.DetachedY = win.Y, o.DetachedH = win.H, o.DetachedW = win.W;
    o.HideToolbar = obj.HideToolbar;
    o.SpacebarFlip = obj.SpacebarFlip;
    const QRectF g = Twips::geometry(box);
    // Both sides have to match here, but one is enough for SizeFromStored below. With a shrink
    // size of 600 by 600, a box of 600 by 2000 is not stored as shrunk, yet its size comes from
    // the object.
    const bool shrunkNow = g.width() == shrink.X && g.height() == shrink.Y;
    o.Shrunk = shrunkNow;
    const ContainerRect stored = obj.GetSize();
    o.X = g.x();
    // A flipped container that is folded while detached takes its Y from the object, not from the
    // box.
    o.YFromStored = obj.CloseToEdgeY && obj.Detached && obj.DetachedFolded;
    o.Y = o.YFromStored ? stored.Y : g.y();
    // While folded or shrunk, the box does not have its full size. Storing the live numbers would
    // lose the size it should open to, so the object's width and height are written.
    o.SizeFromStored = foldedNow || g.width() == shrink.X || g.height() == shrink.Y;
    o.W = o.SizeFromStored ? stored.W : g.width();
    o.H = o.SizeFromStored ? stored.H : g.height();
    o.ShowingTag = obj.ShowingTag;
    return o; // the items come from ParentItems
}

// Returns the files kept as they were read, followed by the containers in the order of ZOrderList.
// `written` names only the containers: with two kept files, out[2] belongs to written[0].
std::vector<QByteArray> frmMain::containerFileBytes() {
    const ProgramState &s = state();
    SerialisedFiles &serialised = Persistence::savedFiles().serialised;
    const ParentItems items;
    const std::vector<const frmShowReminder *> alarms = openAlarms();
    std::vector<QByteArray> out = s.KeptContainerFiles;
    std::vector<int16_t> written;
    // A container being moved or resized is hidden under its outline, and stands where it was
    // until the drop.
    const frmSelection *outline = frmSelection::Loaded();
    // -1 matches no container, so an outline around a picture, or none at all, exempts nothing
    // below.
    const int16_t underOutline = outline && !outline->IsPicture ? outline->RestoreMe : -1;
    for (const ZOrderEntry &e : s.ZOrderList) {
        if (e.Kind != ZOrderEntry::KindContainer || !LiveContainer(e.Index))
            continue;
        const int16_t c = s.ContainerSlots[static_cast<size_t>(e.Index)].Index;
        const clsContainer &obj = *ContainerObj(e.Index);
        const bool alarm = std::any_of(alarms.begin(), alarms.end(), [c](const frmShowReminder *a) {
            return a->HoldsContainer(c);
        });
        // A hidden container is otherwise left out of the save. Each state that hides one still in
        // use has to be listed here, or the container would drop out of the saved set while that
        // state lasts.
        if (c == s.AnimatedContainer || c == underOutline || obj.Detached || obj.tag ||
            Visible(Container(c)) || alarm) {
            ContainerFileOutput header = containerOutput(c);
            // A reminder whose alarm is still open has not been answered yet: stored as
            // active, it fires again at the next start rather than being lost with an exit or
            // a crash.
            header.ReminderActive = header.ReminderActive || alarm;
            // The alarm has to be in the header before this call: kept bytes are reused when
            // header and items are unchanged, and this way an alarm that opens can change the
            // header.
            out.push_back(serialised.container(c, header, items.of(c)));
            written.push_back(c);
        }
    }
    // Has to run before the next line, which moves `written` away; with an empty list it would
    // drop everything kept.
    serialised.keepOnly(written);
    Persistence::savedFiles().containersWritten = std::move(written);
    return out;
}
