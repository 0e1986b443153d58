// The shortcuts' floating mini toolbar.
#include "workspace/frmMain.h"

#include <QApplication>

void frmMain::CloseMiniToolbar() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("TavendrelMiniToolbar"))
            w->close();
}
