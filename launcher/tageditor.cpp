// The tag editor on the workspace and the list of existing tags the properties dialog offers.
#include "core/Modal.h"
#include "launcher/frmEditTags.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QComboBox>

void frmMain::mnuEditTags_Click() {
    MainModule::EnableAutoCollapse(false);
    {
        frmEditTags editor(this);
        editor.LoadTags();
        showModal(&editor);
    }
    SaveWorkspace(true, false);
    MainModule::EnableAutoCollapse(true);
}

void frmMain::AddExistingTagsToList(QComboBox *cboTags) {
    if (!cboTags)
        return;
    cboTags->addItem(QStringLiteral("Existing Tags"));
    cboTags->addItems(frmEditTags::DistinctTags());
    cboTags->setCurrentIndex(0);
}
