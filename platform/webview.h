#pragma once
// Whether the program can show web pages in a view of its own.
#include <QString>

namespace WebView {

// The helper program that the view runs its pages in, by its path.
QString HelperProgram();
// True when the helper program is installed and will start for this user (the helper refuses
// the root user unless its sandbox is switched off).
bool Available();

} // namespace WebView
