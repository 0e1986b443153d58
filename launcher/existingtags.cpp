// The properties dialog's list of the workspace's tags.
#include "workspace/frmMain.h"

#include <QComboBox>

void frmMain::AddExistingTagsToList(QComboBox *cboTags) {
    cboTags->clear();
    cboTags->addItem(QStringLiteral("Existing Tags"));
    // Listing the tags the workspace's shortcuts carry is not built yet.
    cboTags->setCurrentIndex(0);
}
