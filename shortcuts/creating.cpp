// Creating shortcuts: the object, its slot and its two controls in the parent given.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "shortcuts/CaptionLook.h"
#include "shortcuts/DesktopEntryFile.h"
#include "shortcuts/ShellLinks.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The folder of a folder container (its CopyPath), for a container body; else "".
QString copyPathOf(const QWidget *Container) {
    const int16_t frame = ShortcutParents::frameIndex(Container);
    if (frame < 0)
        return QString();
    // The container that holds the body names its slot in its Tag.
    const QWidget *box = Container->parentWidget();
    bool ok = false;
    const int tagged = tagOf(box).toInt(&ok);
    const int slot = box && box->objectName() == QLatin1String("Container") && ok ? tagged : frame;
    const auto &slots = state().ContainerSlots;
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[size_t(slot)].Obj)
        return QString();
    return slots[size_t(slot)].Obj->CopyPath;
}

// The caption first given, in the workspace font, not bold, in its surface's colour, without a
// border. A label made for it has that look already; element 0 is given it here.
void showCaption(ShortcutLabel *label, clsShortcut &obj, const QString &caption) {
    label->setText(caption);
    obj.FullCaption = caption;
    label->setBorderStyle(0);
    CaptionLook::giveFont(label, CaptionLook::font(label->font()));
    CaptionLook::giveColour(label, CaptionLook::colourOn(label->parentWidget()));
    label->setEnabled(true);
}

// Element 0 of the control arrays outlives the shortcuts of slot 0 (deleting one only hides
// it): a new shortcut there starts with nothing of the one before, as a newly loaded element
// does. The caption's font and colour are given by the creators.
void startClean(ShortcutLabel *label, ShortcutIcon *icon) {
    label->setText(QString());
    label->setBackStyle(0);
    label->setBorderStyle(0);
    label->setBackColor(0);
    for (QWidget *control : {static_cast<QWidget *>(label), static_cast<QWidget *>(icon)}) {
        if (!control->toolTip().isEmpty())
            control->setToolTip(QString());
        // What the program kept on the control for the shortcut (the hover tip's text); the
        // toolkit's own properties stay.
        for (const QByteArray &name : control->dynamicPropertyNames())
            if (!name.startsWith("_q_"))
                control->setProperty(name.constData(), QVariant());
    }
    setTag(icon, QString()); // no icon drawn yet
    icon->Cls();
    icon->setPicture(QImage());
    icon->setSeeThrough(false);
}

// The slots are numbered by 16-bit indexes.
constexpr int16_t MostShortcuts = std::numeric_limits<int16_t>::max();

} // namespace

int16_t frmMain::FreeShortcutSlot() {
    ProgramState &s = state();
    const auto &slots = s.ShortcutSlots;
    const auto end = std::min<size_t>(slots.size(), size_t(std::max<int16_t>(s.ShortcutCount, 0)));
    for (auto k = size_t(std::max<int16_t>(s.FirstFreeShortcut, 0)); k < end; ++k)
        if (slots[k].Index == -1 && !slots[k].Obj)
            return static_cast<int16_t>(k);
    // Every slot below the end holds a shortcut: the next search need not look at them again.
    s.FirstFreeShortcut = static_cast<int16_t>(end);
    return s.ShortcutCount < MostShortcuts ? s.ShortcutCount : int16_t(-1);
}

bool frmMain::RoomForShortcut() {
    ProgramState &s = state();
    if (FreeShortcutSlot() >= 0)
        return true;
    if (s.LoadingWorkspace) {
        ++s.ShortcutsNotLoaded; // one message for the whole load, at its end
        return false;
    }
    // Deleting shortcuts frees their slots, so removing some does make room.
    msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("The workspace holds as many shortcuts as it can (32,767). Remove some "
                       "before adding more."),
        48, QStringLiteral("Tavendrel"));
    return false;
}

void frmMain::ReportShortcutsNotLoaded() {
    ProgramState &s = state();
    const int32_t left = std::exchange(s.ShortcutsNotLoaded, 0);
    if (left == 0)
        return;
    msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("The workspace holds as many shortcuts as it can (32,767): ") +
            QString::number(left) +
            QStringLiteral(" shortcuts of its files were not loaded. They stay in the files; "
                           "remove other shortcuts and start Tavendrel again to see them."),
        48, QStringLiteral("Tavendrel"));
}

int16_t frmMain::newShortcutSlot(QWidget *Parent) {
    ProgramState &s = state();
    const int16_t n = FreeShortcutSlot();
    if (n == s.ShortcutCount) {
        if (s.ShortcutSlots.size() < static_cast<size_t>(n) + 1)
            s.ShortcutSlots.resize(static_cast<size_t>(n) + 1);
        ++s.ShortcutCount;
    } else {
        s.FirstFreeShortcut = static_cast<int16_t>(n + 1);
    }
    s.NewestShortcut = n;
    s.ShortcutSlots[size_t(n)].Obj = std::make_unique<clsShortcut>();
    const bool kept = lblShortcut.isLoaded(n) && picShortcut.isLoaded(n);
    ShortcutLabel *label = lblShortcut.loadWith(n, [&] { return makeShortcutLabel(Parent); });
    ShortcutIcon *icon = picShortcut.loadWith(n, [&] { return makeShortcutIcon(Parent); });
    if (kept)
        startClean(label, icon);
    // Element 0 was made with the form, on the bare workspace.
    if (label->parentWidget() != Parent)
        label->setParent(Parent);
    if (icon->parentWidget() != Parent)
        icon->setParent(Parent);
    s.ShortcutSlots[size_t(n)].Index = n;
    setTag(label, n);
    return n;
}

void frmMain::AddFile(QString &sPath, QWidget *Parent, float Left, float Top) {
    ProgramState &s = state();
    if (!RoomForShortcut())
        return;
    sPath = MainModule::TrimBlanks(sPath);
    if (sPath.size() > 3 && sPath.endsWith(QLatin1Char('/')))
        sPath.chop(1);
    const QString FileName = MainModule::FileNameOfPath(sPath);
    const QString GivenPath = sPath; // file names keep their case here

    bool IsFolder = false;
    QString Target;
    QString Arguments;
    QString Caption;
    QString Icon; // a launcher's own icon: a name of the icon theme or a file
    QString StartIn;
    if (s.ExtractURLs) {
        if (!copyPathOf(Parent).isEmpty()) {
            IsFolder = true;
        } else if (DesktopEntryFile::isDesktopEntryName(sPath)) {
            // A desktop launcher: the program it runs or the address it opens, by its name.
            if (const std::optional<DesktopEntry> entry = DesktopEntryFile::readFile(sPath)) {
                if (entry->type == QLatin1String("Link")) {
                    QString address = entry->url;
                    AddURL(address, entry->name, Parent, Left, Top, QString());
                    return;
                }
                const DesktopEntryFile::LauncherStart start = DesktopEntryFile::startOf(*entry);
                Target = start.program;
                Arguments = start.parameters;
                StartIn = start.folder;
                Caption = entry->name;
                Icon = entry->icon;
            }
        } else {
            // The kind of file is its extension, dot included, so that a program named
            // "curl" or "xlnk" stays a program.
            const QString kind = sPath.right(4).toLower();
            if (kind == QLatin1String(".lnk") || kind == QLatin1String(".url"))
                ShellLinks::ResolveShellLink(sPath, Target, Arguments);
            if (kind == QLatin1String(".url")) {
                AddURL(Target, StripLaunchExtension(FileName), Parent, Left, Top, QString());
                return;
            }
        }
    }

    const int16_t n = newShortcutSlot(Parent);
    clsShortcut &obj = *s.ShortcutSlots[size_t(n)].Obj;
    obj.Color = -1;
    obj.ShortcutType = 2;
    obj.Path = Target.isEmpty() ? GivenPath : Target;
    obj.Parameters = Arguments.trimmed();
    obj.StartIn = StartIn;
    obj.RunIn = 1;
    obj.Icon = Icon;

    ShortcutLabel *label = lblShortcut(n);
    if (Caption.isEmpty())
        Caption = IsFolder || !s.ExtractURLs ? FileName : StripLaunchExtension(FileName);
    showCaption(label, obj, Caption);
    obj.FontSize = s.WorkspaceFontSize;
    label->show();
    label->raise();
    Twips::move(label, Left, Top);
    picShortcut(n)->show();

    if (!s.LoadingWorkspace) {
        MoveLinkIcon(n, false);
        SetNewLinkHeight(n);
        KeepShortcutInside(n);
    }
}

void frmMain::AddURL(QString &sPath, const QString &strCaption, QWidget *Parent, float Left,
                     float Top, const QString &Icon) {
    ProgramState &s = state();
    if (!RoomForShortcut())
        return;
    sPath = MainModule::TrimBlanks(sPath);
    const int16_t n = newShortcutSlot(Parent);
    ShortcutLabel *label = lblShortcut(n);
    clsShortcut &obj = *s.ShortcutSlots[size_t(n)].Obj;
    obj.ShortcutType = 1;
    obj.Color = -1;
    obj.FontBold = false;
    obj.Tags.clear();
    obj.Icon = Icon;

    showCaption(label, obj, strCaption.isEmpty() ? sPath : strCaption);
    SetNewLinkHeight(n);
    obj.Path = sPath;
    Twips::move(label, Left, Top);
    label->raise();
    label->show();
    // While the workspace loads, the refresh at its end draws every icon once.
    MoveLinkIcon(n, s.LoadingWorkspace);
    if (!s.LoadingWorkspace)
        KeepShortcutInside(n);
    picShortcut(n)->show();
}

QString frmMain::StripLaunchExtension(const QString &FileName) {
    const QString kind = FileName.right(3).toLower();
    const bool launchKind = kind == QLatin1String("exe") || kind == QLatin1String("lnk") ||
                            kind == QLatin1String("url");
    // A name that is nothing but the three letters keeps them.
    return launchKind && FileName.size() > 3 ? FileName.left(FileName.size() - 4) : FileName;
}
