#pragma once
// How many files one drop or one paste turns into shortcuts: the rest of a larger list is left
// out after the message.
namespace DropLimits {

constexpr int Workspace = 350;
constexpr int Body = 250; // a container body

// The message that the list was cut at the limit.
void ReportLimit(bool onWorkspace);

} // namespace DropLimits
