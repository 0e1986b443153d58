// The shortcut selection.
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::ShowSelectionCount() {
    lblCaption->setText(QString::number(state().SelectedShortcuts.size()) +
                        QStringLiteral(" Shortcuts Selected"));
}
