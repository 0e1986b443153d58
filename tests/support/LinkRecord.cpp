/*
 * Fills a fixed text template with a shortcut's label, path and position, and returns it as UTF-8.
 */
#include "support/LinkRecord.h"

#include "core/Twips.h"

namespace testfiles {

QByteArray linkRecord(const QString &label, const QString &path, QPoint at) {
    // Label and path go in together in one arg call, so a label containing "%4" is not itself
    // replaced by the path.
    return QStringLiteral("[Link]\r\n[Size]\r\n 8 \r\n[LinkX]\r\n %1 \r\n[LinkY]\r\n %2 \r\n"
                          "[LinkLabel]\r\n%3\r\n[LinkType]\r\n 2 \r\n[LinkPath]\r\n%4\r\n"
                          "[LinkParam]\r\n\r\n[Color]\r\n-1\r\n[Bold]\r\n0\r\n[Confirm]\r\n0\r\n"
                          "[Command]\r\n0\r\n[Icon]\r\n\r\n[Tags]\r\n\r\n[RunIn]\r\n 1 \r\n"
                          "[TagStart]\r\n0\r\n[StartIn]\r\n\r\n[Admin]\r\n0\r\n"
                          "[SpeedLaunch]\r\n 0 \r\n[Tip]\r\n\r\n[End Link]\r\n")
        .arg(Twips::fromPixels(at.x()))
        .arg(Twips::fromPixels(at.y()))
        .arg(label, path)
        .toUtf8();
}

} // namespace testfiles
