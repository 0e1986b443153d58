#pragma once
// Whether the program can show web pages in a view of its own.
namespace WebView {

// The view runs its pages in a helper program: true when that program is installed and will
// start for this user (the helper refuses the root user unless its sandbox is switched off).
bool Available();

} // namespace WebView
