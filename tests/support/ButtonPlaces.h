#pragma once
// Where a dialog's buttons stand, measured from the bottom right corner of its window: the
// program's own forms place their controls in twips, the same everywhere, while the toolkit's
// dialogs are laid out by the fonts of the display and are measured there, by the test
// executable itself started on the display with the function named `buttonPlaces`.
#include <QDialogButtonBox>
#include <QMap>
#include <QPoint>
#include <QString>

class QComboBox;
class QWidget;
class XServer;

namespace buttonplaces {

using Offsets = QMap<QString, QPoint>;

// A point of the control, measured from the bottom right corner of its dialog's window.
QPoint fromBottomRight(const QWidget *dialog, const QWidget *control, QPoint in);
QPoint centreFromBottomRight(const QWidget *dialog, const QWidget *control);
// The text of an editable combo box, left of its arrow.
QPoint textFromBottomRight(const QWidget *dialog, const QComboBox *box);
// The centre of the dialog's standard button; null when it has none.
QPoint standardButton(const QWidget *dialog, QDialogButtonBox::StandardButton which);

// Run by `buttonPlaces` on the display: prints one measured place.
void print(const char *name, QPoint offset);
// Starts the test executable's `buttonPlaces` on the display and reads what it printed.
Offsets measureOnDisplay(const XServer &x);
// Whether this run is the one started to measure (`buttonPlaces` skips otherwise).
bool measuring();

} // namespace buttonplaces
