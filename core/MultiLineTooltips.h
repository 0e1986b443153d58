#pragma once
// The standard tooltips of the program's controls, made multi-line: one handler of the tooltip
// events draws each tip itself in the system's status font, word-wrapped to a maximum width and
// centred horizontally on the cursor. A tip text that starts with "<c>" is centred, one that
// starts with "<r>" right-aligned (the prefix is not shown).
#include <QString>
#include <cstdint>

class QWidget;

namespace MultiLineTooltips {

// False when the handler is installed already.
bool EnableMultiLineTooltips();
void DisableMultiLineTooltips();
void SetMaxTipWidth(int32_t width); // pixels
// The standard tip shown now, or nullptr.
QWidget *ShownTip();
// What the shown tip reads, without its prefix, and its alignment (Qt::AlignLeft, ...).
QString ShownText();
int ShownAlignment();

} // namespace MultiLineTooltips
