#pragma once
// Feed containers for tests, filled from a local HTTP server and waited for.
#include "HttpServer.h"

#include <QByteArray>
#include <cstdint>

class clsContainer;
class frmMain;
class UserControl1;

namespace testfeeds {

clsContainer &obj(int16_t c);
// The feed view of container c.
UserControl1 &view(frmMain &m, int16_t c);
// Waits until no feed is downloading and container c's last-update line is filled.
bool settled(frmMain &m, int16_t c);
// A feed container of the server's answer at the path, once its first download is over; -1 when
// none was made or it did not settle.
int16_t feedOf(frmMain &m, HttpServer &server, const QByteArray &path, const HttpRoute &answer);
// The value that the containers' snapshot in the data folder holds under the tag for the feed
// at the address; empty when no snapshot holds that feed, "missing" when its holds no such tag.
QByteArray snapshotValue(const QString &dataFolder, const QString &address, const QByteArray &tag);

} // namespace testfeeds
