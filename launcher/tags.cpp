// The tag button of a container: its colour tells whether the container shows a tag of its own.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "workspace/frmMain.h"

void frmMain::SetTagMarkColor(bool ShowingOwnTag, int16_t Index) {
    Shape *mark = shapeTags(Index);
    if (!mark)
        return;
    if (ShowingOwnTag) {
        mark->setFillColor(labelForeColor(ContainerLabel(Index)));
    } else {
        const int32_t shrinkFill = shapeShrink(Index)->FillColor();
        const int32_t body = ContainerFrame(Index)->BackColor();
        int32_t fill = MainModule::ContrastShade(shrinkFill);
        if (fill == body)
            fill = PickDistinctColor(body, shrinkFill);
        mark->setFillColor(fill);
        if (const clsContainer *obj = ContainerObj(Index); obj && obj->RSS)
            mark->setBorderColor(MainModule::ContrastShade(fill));
    }
}
