// The stacking order of containers and pictures: the controls' order among their siblings
// and ZOrderList, which also numbers the container files, change together.
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "workspace/frmMain.h"

namespace {

ZOrderEntry entryOf(const QWidget *ctrl) {
    ZOrderEntry e;
    e.Kind = ctrl->objectName() == QLatin1String("Container") ? ZOrderEntry::KindContainer
                                                              : ZOrderEntry::KindPicture;
    e.Index = static_cast<int16_t>(tagOf(ctrl).toInt());
    return e;
}

void removeEntry(std::vector<ZOrderEntry> &list, const ZOrderEntry &entry) {
    for (size_t k = 0; k < list.size(); ++k) {
        if (list[k] == entry) {
            frmMain::RemoveArrayItem(list, static_cast<int>(k));
            return;
        }
    }
}

} // namespace

void frmMain::AddToZorderCollection(QWidget *Ctrl, bool SendToBack) {
    auto &list = state().ZOrderList;
    const ZOrderEntry entry = entryOf(Ctrl);
    if (SendToBack) {
        Ctrl->lower();
        // The control's own entry goes to the bottom, wherever it stood: every other entry
        // stays, so nothing drops out of the saved files.
        removeEntry(list, entry);
        list.insert(list.begin(), entry);
        return;
    }
    Ctrl->raise();
    if (!state().LoadingWorkspace)
        removeEntry(list, entry);
    list.push_back(entry);
}

bool frmMain::IsControlArrayMember(const QWidget *control) {
    return control && control->property("ArrayMember").toBool();
}
