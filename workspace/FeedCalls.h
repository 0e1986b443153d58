#pragma once
// The feed view of a feed container, reached as the workspace reaches it: through its members
// called by name, so that a view without a member simply does nothing.
#include <QVariant>
#include <cstdint>

class frmMain;
class UserControl1;

namespace FeedCalls {

// The feed view of container `Index` when that is a live feed container, else nullptr.
UserControl1 *FeedViewOf(frmMain &main, int16_t Index);
// Calls a member of the view without arguments; false when the view has none of that name.
bool Call(UserControl1 *view, const char *member);
// The same with arguments, as the member declares them (int32_t, int16_t, bool).
bool Call(UserControl1 *view, const char *member, QVariant first, QVariant second = QVariant());
// A value the view gives by name; invalid when it has none.
QVariant Read(const UserControl1 *view, const char *name);

} // namespace FeedCalls
