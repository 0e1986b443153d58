// The pointer resting on a shortcut: the underline, the picture preview and the tooltip that
// tells what the shortcut is.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/FileSizeText.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace {

using MainModule::CRLF;
// Dynamic property on the label that keeps its tip text between pointer moves; it is not valid
// until a text has been stored.
const char *const HoverTipProperty = "hoverTip";

// The size of a plain file; "" for a folder, a missing file or one that cannot be read.
QString sizeText(const QString &path) {
    const QFileInfo info(MainModule::ResolveDriveRelative(path));
    if (!info.isFile())
        return QString();
    return formatFileSize(info.size());
}

QString fileLines(const clsShortcut &obj) {
    QString text;
    const QString size = sizeText(obj.Path);
    QString folder = MainModule::FolderOfPath(obj.Path);
    // Drops the closing separator. For a file right under the root nothing is left, and the
    // location then reads "Computer".
    folder.chop(1);
    // An empty file gives "0" and gets no size line, just like a folder or a missing file.
    if (!size.isEmpty() && size != QLatin1String("0"))
        text += QStringLiteral(" Size: ") + size + CRLF;
    // A path starting with "@" is shown as stored, while its size above was read from the resolved
    // path.
    if (obj.Path.startsWith(QLatin1Char('@')))
        text += QStringLiteral(" Relative path: ") + folder + QLatin1Char(' ');
    else
        text += QStringLiteral(" Location: ") +
                (folder.trimmed().isEmpty() ? QStringLiteral("Computer") : folder) +
                QLatin1Char(' ');
    if (!obj.StartIn.isEmpty())
        text += CRLF + QStringLiteral(" Start in: ") + obj.StartIn + QLatin1Char(' ');
    return text;
}

QString tipText(const clsShortcut &obj) {
    QString text = obj.FullCaption + CRLF;
    // Type 1 is tested before Command and shows its whole path without touching the disk; only the
    // last branch asks for a file size.
    if (obj.ShortcutType == 1)
        text += QLatin1Char(' ') + obj.Path;
    else if (obj.Command)
        text += QLatin1Char(' ') + obj.Parameters + QLatin1Char(' ');
    else
        text += fileLines(obj);
    text += CRLF + QStringLiteral(" Tags: ") +
            (obj.Tags.trimmed().isEmpty() ? QStringLiteral("None ") : obj.Tags);
    // The flags share one line, left out when none is set: Command and Admin together give
    // "[Command] [Admin] ".
    if (obj.TagStart || obj.Command || obj.Admin) {
        text += CRLF + QLatin1Char(' ');
        if (obj.Command)
            text += QStringLiteral("[Command] ");
        if (obj.TagStart)
            text += QStringLiteral("[Tag Start] ");
        if (obj.Admin)
            text += QStringLiteral("[Admin] ");
    }
    if (obj.SpeedLaunch != 0)
        text += CRLF + QStringLiteral("Speed Launch: ") + QString::number(obj.SpeedLaunch);
    return text;
}

} // namespace

QString formatFileSize(int64_t Bytes) {
    if (Bytes < 0)
        return QString();
    if (Bytes == 0)
        return QStringLiteral("0");
    int k = 0;
    double v = double(Bytes);
    // Steps up at 1000 but divides by 1024, which keeps the number to about three digits: 999
    // stays "999 Bytes", 1000 becomes 0.98 KB, and 123456 becomes 120.56, shown without decimals
    // as "121 KB".
    while (v >= 1000) {
        v /= 1024;
        ++k;
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const int decimals = v < 10 ? 2 : v < 100 ? 1 : 0;
    const QString number = locale.toString(v, 'f', decimals);
    static const char *const units[] = {" Bytes", " KB", " MB", " GB", " TB"};
    if (k < 5)
        return number + QLatin1String(units[k]);
    // Beyond TB the unit is written as a power of ten: k = 5 gives "x10^15 bytes".
    return number + QStringLiteral(" x10^") + QString::number(3 * k) + QStringLiteral(" bytes");
}

void frmMain::HoverShortcut(int16_t Index, int16_t Shift) {
    ShortcutLabel *label = lblShortcut(Index);
    const clsShortcut *obj = ShortcutParents::shortcutOf(label);
    if (!obj)
        return;
    // A new hover begins where the label is not underlined yet; its text (and the file's
    // size) is read once for it, not on every move of the pointer.
    const bool newHover = !label->FontUnderline();
    if (Shift == 0) {
        SchedulePicturePreview(Index);
        if (!GetSelection(label)) {
            // The second test covers a hover that began with a modifier key held: the label is
            // underlined by then, but no text may have been stored yet.
            if (newHover || !label->property(HoverTipProperty).isValid())
                label->setProperty(HoverTipProperty, tipText(*obj));
            ScheduleTooltip(MainModule::WrapTipText(label->property(HoverTipProperty).toString()),
                            label, -1);
        }
    }
    // The underline doubles as the mark that the hover has begun; it is set even when a modifier
    // key kept the tip away. Once it is cleared, the next move reads the text afresh.
    if (newHover)
        label->setFontUnderline(true);
}
