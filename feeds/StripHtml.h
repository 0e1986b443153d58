#pragma once
// The one cleaner of feed texts for display.
#include <QString>

namespace MainModule {

// Removes the markup, decodes a few entities and trims the text, in place; returns the result.
//  1. Tags: while the text's first "<" stands before its first ">", the piece from that "<"
//     to that ">" is removed wherever it occurs; a ">" before the first "<" ends this step.
//  2. Then, each everywhere and in this order: "&nbsp;" to " ", "&amp;" to "&", "&quot;" to
//     "'", "&#" to "#", "&lt;" to "<", "&gt;" to ">", "%20" to " ".
//  3. Blanks off both ends, then carriage returns and line feeds off the start.
// It takes time in proportion to the text's length, however the tags are laid out.
QString StripHtml(QString &text);

} // namespace MainModule
