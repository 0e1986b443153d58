// The container side of the window effects.
#include "workspace/frmMain.h"

void frmMain::RevealContainer(int16_t Index) {
    if (QWidget *container = Container(Index))
        container->setVisible(true);
}
