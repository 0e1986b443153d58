#pragma once
// How many files one drop or one paste turns into shortcuts: the rest of a larger list is left
// out after the message, which shows once the list reached the limit, also when it held no more.
#include <QtGlobal>

namespace DropLimits {

constexpr int Workspace = 350;
constexpr int Body = 250; // a container body

// How many of `count` files are handled.
constexpr qsizetype Handled(qsizetype count, bool onWorkspace) {
    return qMin<qsizetype>(count, onWorkspace ? Workspace : Body);
}
// Whether a list of `count` files reaches the limit (the message is due).
constexpr bool Reached(qsizetype count, bool onWorkspace) {
    return count >= (onWorkspace ? Workspace : Body);
}

// The message that the list was cut at the limit.
void ReportLimit(bool onWorkspace);

} // namespace DropLimits
