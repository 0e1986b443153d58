#pragma once
// What resting on a container's title or shrunk icon shows: the mouse hints and, for a shrunk
// or folded container, a preview of what it holds.
#include <QString>
#include <QStringList>
#include <cstdint>

class frmMain;

namespace ContainerHints {

// The feed's first headlines, "&" doubled (the tip shows it once), until the preview reaches
// 201 characters; "" without headlines.
QString FeedPreview(const QStringList &headlines);
// The captions of the container's first ten shortcuts, numbered; "" without shortcuts.
QString ShortcutPreview(frmMain &main, int16_t Index);
// The pointer without a button over the title or the shrunk icon: the tip is armed.
void Hover(frmMain &main, int16_t Index);

} // namespace ContainerHints
