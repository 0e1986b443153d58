// Shortcut icons: the file that stands for a shortcut, its desktop icon painted over the
// parent's background, the no-icon picture when there is none, and the redraw of them all.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/DesktopEntryFile.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDateTime>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace {

constexpr int LargeShellIcon = 32; // pixels: the desktop's large icon, drawn at its own size
constexpr int SmallShellIcon = 16;
constexpr double ShrinkIconMargin = 40; // twips left of a container's shrink icon
constexpr int SplashCountSteps = 100;   // splash statuses while the icons are refreshed

// The folders of the data directories named `sub` ("icons", "pixmaps") that are not listed yet.
QStringList withDataFolders(QStringList paths, const QString &sub) {
    const QStringList found = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, sub,
                                                        QStandardPaths::LocateDirectory);
    for (const QString &folder : found)
        if (!paths.contains(folder))
            paths.append(folder);
    return paths;
}

QFileIconProvider &iconProvider() {
    ProgramState &s = state();
    if (!s.IconProvider) {
        // Launchers name their icons in the icon themes of the data folders, or in the pictures
        // folder beside them, where no desktop has listed them for the toolkit.
        QIcon::setThemeSearchPaths(
            withDataFolders(QIcon::themeSearchPaths(), QStringLiteral("icons")));
        QIcon::setFallbackSearchPaths(
            withDataFolders(QIcon::fallbackSearchPaths(), QStringLiteral("pixmaps")));
        // Without a desktop theme of its own the program uses the installed standard one.
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(QStringLiteral("hicolor"));
        if (QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        s.IconProvider = std::make_shared<QFileIconProvider>();
    }
    return *s.IconProvider;
}

// The icons drawn so far: the desktop's by icon name, icon files by path and time of change,
// each at its size (kept in the shortcuts' program-wide state). Bounded: a workspace pointing at
// ever new icon files starts afresh.
constexpr qsizetype MaxCachedIcons = 1024;

const QPixmap *cachedIcon(const QString &key) {
    const QHash<QString, QPixmap> &cache = state().IconCache;
    const auto hit = cache.constFind(key);
    return hit == cache.constEnd() ? nullptr : &*hit;
}

void keepIcon(const QString &key, const QPixmap &pixmap) {
    QHash<QString, QPixmap> &cache = state().IconCache;
    if (pixmap.isNull())
        return;
    if (cache.size() >= MaxCachedIcons)
        cache.clear();
    cache.insert(key, pixmap);
}

// An icon file's icon is the picture it holds, not the desktop's icon of its file type; a
// picture file (.png, .svg) set as a container's icon counts as one too. Null when the file
// is none of these or holds no picture that can be read.
QPixmap ownPicture(const QFileInfo &info, int size, bool picturesToo) {
    const QString suffix = info.suffix().toLower();
    const bool iconFile = suffix == QLatin1String("ico");
    const bool picture = suffix == QLatin1String("png") || suffix == QLatin1String("svg") ||
                         suffix == QLatin1String("xpm");
    if (!info.isFile() || !(iconFile || (picturesToo && picture)))
        return QPixmap();
    // Decoded once while the file stays as it is (same time of change and length), for every
    // shortcut and container showing it.
    const QString key = QStringLiteral("file:") + info.absoluteFilePath() + QLatin1Char('@') +
                        QString::number(info.lastModified().toMSecsSinceEpoch()) +
                        QLatin1Char('/') + QString::number(info.size()) + QLatin1Char('@') +
                        QString::number(size);
    if (const QPixmap *hit = cachedIcon(key))
        return *hit;
    const QPixmap pixmap = QIcon(info.absoluteFilePath()).pixmap(size, size);
    keepIcon(key, pixmap);
    return pixmap;
}

// What decides the desktop's icon of a file: a folder, a file's extension, and whether it is a
// link. A file without an extension stands for itself (every command shortcut shows its
// interpreter, one file); asking for its type by content would cost more than the icon does.
// Empty for what has no icon of a kind (the root shows a drive). Thousands of shortcuts share a
// few kinds, and asking the desktop once per kind keeps a big workspace's start short.
QString iconKind(const QFileInfo &info) {
    if (info.isRoot())
        return QString();
    const QString link = info.isSymLink() ? QStringLiteral("link ") : QString();
    if (info.isDir())
        return link + QStringLiteral("folder");
    if (!info.isFile())
        return QString();
    const QString extension = info.suffix();
    return link + (extension.isEmpty() ? QStringLiteral("path:") + info.absoluteFilePath()
                                       : QStringLiteral("ext:") + extension);
}

// A launcher names its icon either by a whole path or by its name in the icon theme
// ("accessories-text-editor"); a name holds no folder.
bool isThemeIconName(const QString &icon) {
    return !icon.isEmpty() && !icon.contains(QLatin1Char('/'));
}

// The icon theme's icon of that name; null when the theme has none.
QPixmap themeIcon(const QString &name, int size) {
    iconProvider(); // chooses the theme to look in
    const QString key = QStringLiteral("theme:") + name + QLatin1Char('@') + QString::number(size);
    if (const QPixmap *hit = cachedIcon(key))
        return *hit;
    const QIcon icon = QIcon::fromTheme(name);
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(size, size);
    keepIcon(key, pixmap);
    return pixmap;
}

// A launcher file's own icon: the one its Icon names, by its name in the icon theme or as a
// picture file. Null when it names none that can be shown. Read once while the launcher stays
// as it is (same time of change and length).
QPixmap launcherIcon(const QFileInfo &info, int size) {
    if (!info.isFile() || !DesktopEntryFile::isDesktopEntryName(info.fileName()))
        return QPixmap();
    const QString key = QStringLiteral("launcher:") + info.absoluteFilePath() + QLatin1Char('@') +
                        QString::number(info.lastModified().toMSecsSinceEpoch()) +
                        QLatin1Char('/') + QString::number(info.size()) + QLatin1Char('@') +
                        QString::number(size);
    if (const QPixmap *hit = cachedIcon(key))
        return *hit;
    const std::optional<DesktopEntry> launcher =
        DesktopEntryFile::readFile(info.absoluteFilePath());
    const QString icon = launcher ? launcher->icon : QString();
    const QPixmap pixmap = isThemeIconName(icon) ? themeIcon(icon, size)
                           : icon.isEmpty()      ? QPixmap()
                                                 : ownPicture(QFileInfo(icon), size, true);
    keepIcon(key, pixmap);
    return pixmap;
}

// The desktop's icon of an existing file or folder, or the theme's icon of a name; null when
// there is none. A launcher file shows the icon it names, as the desktop shows it.
QPixmap desktopIcon(const QString &file, bool large, bool picturesToo = false) {
    const int size = large ? LargeShellIcon : SmallShellIcon;
    if (isThemeIconName(file))
        return themeIcon(file, size);
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists())
        return QPixmap();
    if (const QPixmap own = ownPicture(info, size, picturesToo); !own.isNull())
        return own;
    if (const QPixmap named = launcherIcon(info, size); !named.isNull())
        return named;
    const QString kind = iconKind(info);
    const QString key =
        kind.isEmpty() ? QString() : kind + QLatin1Char('@') + QString::number(size);
    if (const QPixmap *hit = key.isEmpty() ? nullptr : cachedIcon(key))
        return *hit;
    const QIcon icon = iconProvider().icon(info);
    if (icon.isNull())
        return QPixmap();
    const QPixmap pixmap = icon.pixmap(size, size);
    if (!key.isEmpty())
        keepIcon(key, pixmap);
    return pixmap;
}

// What the parent shows under the box: its back colour, picture and drawing.
QImage backgroundUnder(const Surface *box) {
    QImage image(box->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    auto *parent = qobject_cast<Surface *>(box->parentWidget());
    image.fill(toQColor(parent ? parent->BackColor() : box->BackColor()));
    if (!parent)
        return image;
    QPainter p(&image);
    const QPoint offset = -box->pos();
    if (!parent->Picture().isNull())
        p.drawImage(offset, parent->Picture());
    parent->paintDrawing(p, offset);
    return image;
}

QImage loadNoIconPicture(int size) {
    const QIcon file(state().AppPath + QStringLiteral("/emptyicon.ico"));
    QImage image = file.pixmap(size, size).toImage();
    if (!image.isNull())
        return image;
    // The picture that ships beside the program is missing: a plain frame says the same.
    image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(1, 1, size - 3, size - 3);
    return image;
}

int shrinkIconMarginPixels() {
    return static_cast<int>(std::nearbyint(ShrinkIconMargin / Twips::PerPixel));
}

// Paints the no-icon picture into a box that has no icon.
void paintNoIcon(Surface *box, const QImage &picture, bool large) {
    const QSize inner = box->size();
    if (box->objectName() == QLatin1String("ContainerIcon")) {
        const QSize scaled = large ? inner / 2 : inner / 4;
        box->drawImage(QRect(QPoint(shrinkIconMarginPixels(), 0), scaled), picture);
        return;
    }
    box->drawImage(QRect(QPoint(0, 0), inner), picture);
}

// A shortcut's box shows its parent's look where the icon leaves it: drawn by the toolkit
// under the box, not copied into it (a workspace holds thousands of them).
void showParentUnder(Surface *box) {
    const bool onSurface = qobject_cast<Surface *>(box->parentWidget()) != nullptr;
    box->setSeeThrough(onSurface);
    box->setPicture(onSurface ? QImage() : backgroundUnder(box));
}

bool containerShrunk(const frmMain &form, int16_t n) {
    const Surface *frame = form.ContainerFrame(n);
    const QWidget *box = frame ? frame->parentWidget() : nullptr;
    const auto &slots = state().ContainerSlots;
    if (!box || box == form.picBack || n < 0 || n >= static_cast<int>(slots.size()) ||
        !slots[size_t(n)].Obj)
        return false;
    return Twips::width(box) == slots[size_t(n)].Obj->GetShrinkSize().X;
}

} // namespace

QString frmMain::ShortcutIconSource(const ShortcutEntry &entry, bool UseCustomIcon) const {
    const clsShortcut &obj = *entry.Obj;
    QString source;
    if (!obj.Icon.isEmpty() && UseCustomIcon)
        source = obj.Icon;
    else if (obj.ShortcutType == 1)
        return state().AppPath + QStringLiteral("/Tavendrel Home Page.html");
    else if (obj.Command)
        // The command interpreter that runs command shortcuts here.
        return MainModule::GetSystemFolder() + QStringLiteral("/sh");
    else
        source = obj.Path;
    return MainModule::ResolveDriveRelative(source);
}

void frmMain::DrawFileIcon(const QString &file, Surface *box, bool large, bool picturesToo) {
    if (!box)
        return;
    const QString kind = box->objectName();
    const bool ownLook =
        kind == QLatin1String("PicJumpToIcon") || kind == QLatin1String("ContainerIcon");
    if (ownLook)
        box->setPicture(backgroundUnder(box));
    else
        showParentUnder(box);
    box->Cls();
    const QPixmap icon =
        desktopIcon(file, large, picturesToo || kind == QLatin1String("ContainerIcon"));
    if (!icon.isNull()) {
        if (kind == QLatin1String("PicJumpToIcon")) {
            QPainter p(&box->layer());
            p.fillRect(QRect(QPoint(0, 0), icon.deviceIndependentSize().toSize()),
                       toQColor(box->BackColor()));
            p.drawPixmap(0, 0, icon);
        } else if (kind == QLatin1String("ContainerIcon")) {
            box->drawPixmap(QPoint(shrinkIconMarginPixels(), 0), icon);
        } else {
            box->drawPixmap(QPoint(0, 0), icon);
        }
        setTag(box, QStringLiteral("0"));
    } else {
        setTag(box, QStringLiteral("-1"));
        paintNoIcon(box, large ? NoIconBig() : NoIconSmall(), large);
    }
    box->update();
}

void frmMain::RedrawShortcutIcon(int16_t index) {
    const ShortcutLabel *label = lblShortcut(index);
    const ShortcutEntry *entry = ShortcutParents::liveEntry(ShortcutParents::slotOf(label));
    if (!entry)
        return;
    DrawFileIcon(ShortcutIconSource(*entry, true), picShortcut(index),
                 label->font().pointSizeF() > 10, !entry->Obj->Icon.isEmpty());
}

void frmMain::DrawShortcutIcon(const ShortcutEntry &entry, Surface *target, int32_t X, int32_t Y) {
    if (!target || !entry.Obj)
        return;
    const bool large = entry.Obj->FontSize > 10;
    const QPixmap icon =
        desktopIcon(ShortcutIconSource(entry, true), large, !entry.Obj->Icon.isEmpty());
    const QPoint at(Twips::toPixels(X), Twips::toPixels(Y));
    if (!icon.isNull()) {
        target->drawPixmap(at, icon);
    } else {
        const int size = large ? LargeShellIcon : SmallShellIcon;
        target->drawImage(QRect(at, QSize(size, size)), large ? NoIconBig() : NoIconSmall());
    }
}

QPixmap frmMain::GetFileIconPicture(const QString &path, int32_t sizeFlag) {
    const QPixmap icon = desktopIcon(path, sizeFlag == 0);
    return icon.isNull() ? QPixmap::fromImage(NoIconBig()) : icon;
}

void frmMain::RefreshLinksAndShrinkIcons() {
    ProgramState &s = state();
    const int last = static_cast<int>(s.ShortcutSlots.size()) - 1;
    // The splash counts in about a hundred steps: each status is painted at once, and one per
    // shortcut would repaint the splash thousands of times in a big workspace.
    const int statusStep = std::max(1, (last + SplashCountSteps - 1) / SplashCountSteps);
    for (int slot = 0; slot <= last; ++slot) {
        const ShortcutEntry &entry = s.ShortcutSlots[size_t(slot)];
        if (entry.Index == -1 || !entry.Obj || entry.Obj->TagHidden)
            continue;
        if (s.LoadingWorkspace && slot > 0 && (slot % statusStep == 0 || slot == last))
            ShowSplashStatus(QString::number(slot) + QLatin1Char('/') + QString::number(last));
        const ShortcutLabel *label = lblShortcut(entry.Index);
        if (!label)
            return; // the first failure ends the refresh
        const int16_t frame = ShortcutParents::frameIndex(label->parentWidget());
        MoveLinkIcon(entry.Index, frame >= 0 && containerShrunk(*this, frame));
    }
    for (int n = 0; n < s.ContainerCount && n < static_cast<int>(s.ContainerSlots.size()); ++n) {
        const ContainerEntry &entry = s.ContainerSlots[size_t(n)];
        if (entry.Index == -1 || !entry.Obj)
            continue;
        QString icon = entry.Obj->ShrinkPath.isEmpty()
                           ? s.AppPath + QStringLiteral("/emptyicon.ico")
                           : entry.Obj->ShrinkPath;
        AddShrinkIcon(icon, entry.Index);
    }
}

void frmMain::ShowAllShortcutIcons() {
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj || entry.Obj->Path.isEmpty() || entry.Obj->TagHidden)
            continue;
        if (ShortcutIcon *icon = picShortcut(entry.Index))
            icon->show();
    }
}

void frmMain::mnuRefreshIcons_Click() {
    RefreshLinksAndShrinkIcons();
}

void frmMain::mnuConRefreshIcons_Click() {
    RefreshLinksAndShrinkIcons();
}

const QImage &frmMain::NoIconBig() {
    if (noIconBig.isNull())
        noIconBig = loadNoIconPicture(LargeShellIcon);
    return noIconBig;
}

const QImage &frmMain::NoIconSmall() {
    if (noIconSmall.isNull())
        noIconSmall = loadNoIconPicture(SmallShellIcon);
    return noIconSmall;
}
