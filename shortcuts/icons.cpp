// Shortcut and shrink icons: the file that stands for a shortcut, and its icon drawn over a
// copy of the parent's background.
#include "shortcuts/ShortcutIcons.h"

#include "containers/ContainerObjects.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "platform/folders.h"
#include "workspace/frmMain.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStorageInfo>
#include <cmath>

namespace {

QString inFolder(QString folder, const QString &file) {
    if (!folder.endsWith(Folders::Separator))
        folder += Folders::Separator;
    return folder + file;
}

// The file's own picture when it is one (an icon file), else the icon the desktop shows.
QPixmap iconOf(const QString &file, int size) {
    if (!QImageReader::imageFormat(file).isEmpty()) {
        const QPixmap own = QIcon(file).pixmap(size, size);
        if (!own.isNull())
            return own;
    }
    return QFileIconProvider().icon(QFileInfo(file)).pixmap(size, size);
}

// Says that there is no icon: an empty page with a cross.
void paintNoIcon(QPainter &p, const QRect &r) {
    p.fillRect(r, Qt::white);
    p.setPen(Qt::darkGray);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::red);
    p.drawLine(r.topLeft() + QPoint(2, 2), r.bottomRight() - QPoint(2, 2));
    p.drawLine(r.topRight() + QPoint(-2, 2), r.bottomLeft() + QPoint(2, -2));
}

void copyParentBackground(Surface *box) {
    box->Cls();
    if (const auto *parent = qobject_cast<const Surface *>(box->parentWidget()))
        box->setPicture(parent->Image().copy(box->geometry()));
    else
        box->setPicture(QImage());
}

} // namespace

namespace MainModule {

void DrawFileIcon(const QString &file, Surface *box, bool large) {
    if (!box)
        return;
    copyParentBackground(box);
    const bool shrinkIcon = box->objectName() == QLatin1String("ContainerIcon");
    const int x = shrinkIcon ? Twips::toPixels(40) : 0;
    const int size = large ? 32 : 16;
    const QPixmap icon = QFileInfo::exists(file) ? iconOf(file, size) : QPixmap();
    QPainter p(&box->layer());
    if (!icon.isNull()) {
        p.drawPixmap(x, 0, icon);
        setTag(box, 0);
    } else {
        setTag(box, -1);
        const QSize inner = box->size();
        const int part = shrinkIcon ? (large ? 2 : 4) : 1;
        paintNoIcon(p, QRect(x, 0, inner.width() / part, inner.height() / part));
    }
    box->update();
}

QString ShortcutIconSource(const ShortcutEntry &entry, bool UseCustomIcon) {
    const clsShortcut *s = entry.Obj.get();
    if (!s)
        return QString();
    if (!s->Icon.isEmpty() && UseCustomIcon)
        return ResolveDriveRelative(s->Icon);
    if (s->ShortcutType == 1)
        return inFolder(state().AppPath, QStringLiteral("Tavendrel Home Page.html"));
    if (s->Command)
        return inFolder(GetSystemFolder(), QStringLiteral("cmd.exe"));
    return ResolveDriveRelative(s->Path);
}

QString ResolveDriveRelative(const QString &path) {
    if (!path.startsWith(QLatin1Char('@')))
        return path;
    QString root = QStorageInfo(state().AppPath).rootPath();
    if (root == QLatin1String("/"))
        root.clear();
    return root + path.mid(1);
}

} // namespace MainModule

void frmMain::MoveLinkIcon(int16_t Index, bool bSkipDraw) {
    QLabel *label = lblShortcut(Index);
    Surface *box = picShortcut(Index);
    if (!label || !box)
        return;
    const QRectF l = Twips::geometry(label);
    Twips::move(box, l.x() - Twips::width(box) - 50,
                l.y() + l.height() / 2 - Twips::height(box) / 2);
    box->lower();
    if (!bSkipDraw)
        RedrawShortcutIcon(Index);
}

void frmMain::RedrawShortcutIcon(int16_t Index) {
    QLabel *label = lblShortcut(Index);
    const int slot = tagOf(label).toInt();
    auto &slots = state().ShortcutSlots;
    if (!label || slot < 0 || static_cast<size_t>(slot) >= slots.size())
        return;
    MainModule::DrawFileIcon(MainModule::ShortcutIconSource(slots[static_cast<size_t>(slot)], true),
                             picShortcut(Index), label->font().pointSizeF() > 10);
}

void frmMain::RefreshLinksAndShrinkIcons() {
    ProgramState &s = state();
    for (const ShortcutEntry &entry : s.ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj || entry.Obj->TagHidden || !lblShortcut(entry.Index))
            continue;
        const int n = BodyIndexOf(lblShortcut(entry.Index));
        const clsContainer *obj = ContainerObj(n);
        const bool inShrunkContainer =
            obj && Container(n) && Twips::width(Container(n)) == obj->GetShrinkSize().X;
        MoveLinkIcon(entry.Index, inShrunkContainer);
    }
    for (size_t n = 0; n < s.ContainerSlots.size(); ++n) {
        if (!LiveContainer(static_cast<int>(n)))
            continue;
        const QString path = s.ContainerSlots[n].Obj->ShrinkPath;
        AddShrinkIcon(path.isEmpty() ? inFolder(s.AppPath, QStringLiteral("emptyicon.ico")) : path,
                      static_cast<int16_t>(n));
    }
}
