// The shortcut selection, and the highlight of the labels that use the selected look.
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::ShowSelectionCount() {
    lblCaption->setText(QString::number(state().SelectedShortcuts.size()) +
                        QStringLiteral(" Shortcuts Selected"));
}

bool frmMain::UnselectShortcuts(bool IncludeCurrent, int16_t SpareContainer,
                                int16_t OnlyContainer) {
    Q_UNUSED(IncludeCurrent);
    Q_UNUSED(SpareContainer);
    Q_UNUSED(OnlyContainer);
    if (state().LoadingWorkspace)
        return false;
    // No shortcut label takes the selected look yet, so there is nothing to give back.
    ResetCaption();
    return false;
}

void frmMain::SelectLabel(bool SelectLbl, QLabel *label) {
    if (!label)
        return;
    const auto *parent = qobject_cast<const Surface *>(label->parentWidget());
    if (SelectLbl) {
        setLabelBackColor(label, labelForeColor(label));
        if (parent)
            setLabelForeColor(label, parent->BackColor());
    } else if (parent) {
        setLabelForeColor(label, parent->ForeColor());
    }
    setFontBold(label, SelectLbl);
    label->setFrameShape(SelectLbl ? QFrame::Box : QFrame::NoFrame);
    setLabelOpaque(label, SelectLbl);
}
