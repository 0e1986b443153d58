#pragma once
// Whether the workspace slid out of its strip since it last collapsed: the docking marks it on
// the window, the tips read it.
class QWidget;

namespace SlidOut {

void mark(QWidget *workspace, bool slidOut);
bool marked(const QWidget *workspace);

} // namespace SlidOut
