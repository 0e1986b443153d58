#pragma once
// How a container frame stands on the workspace: folded to its title strip or shrunk to its
// icon, and the measures that folding, shrinking and resizing share.
#include <QString>
#include <cstdint>

class frmMain;

namespace ContainerLook {

constexpr double FoldedHeight = 320;       // twips: the title strip alone
constexpr double StripOnTopShrinkTop = 80; // the shrink button's Top while the strip is on top
constexpr double EdgeMargin = 100;         // twips kept free at the workspace's far edges
inline const QString Folded = QStringLiteral("+");
inline const QString Unfolded = QStringLiteral("-");

// Its fold button shows the folded sign.
bool folded(frmMain &main, int16_t Index);
// It stands as its icon.
bool shrunk(frmMain &main, int16_t Index);

} // namespace ContainerLook
