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

} // namespace

void frmMain::AddToZorderCollection(QWidget *Ctrl, bool SendToBack) {
    auto &list = state().ZOrderList;
    const ZOrderEntry entry = entryOf(Ctrl);
    if (SendToBack) {
        Ctrl->lower();
        if (list.size() < 2)
            return;
        // Every entry moves up by one, dropping the top one (the control itself, which
        // the press that opened the picture menu brought to the front).
        for (size_t k = list.size() - 1; k >= 1; --k)
            list[k] = list[k - 1];
        list[0] = entry;
        return;
    }
    Ctrl->raise();
    if (!state().LoadingWorkspace) {
        for (size_t k = 0; k < list.size(); ++k) {
            if (list[k] == entry) {
                RemoveArrayItem(list, static_cast<int>(k));
                break;
            }
        }
    }
    list.push_back(entry);
}

bool frmMain::IsControlArrayMember(const QWidget *control) {
    return control && control->property("ArrayMember").toBool();
}
