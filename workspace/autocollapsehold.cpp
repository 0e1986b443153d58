/*
 * Pairs one taken hold with one return, using a flag against repeats and a guarded pointer to the
 * workspace it was taken on.
 */
#include "workspace/AutoCollapseHold.h"

#include "core/ProgramState.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

AutoCollapseHold::~AutoCollapseHold() {
    release();
}

void AutoCollapseHold::take() {
    frmMain *main = state().MainForm.get();
    if (held || !main)
        return;
    MainModule::EnableAutoCollapse(false);
    holder = main;
    held = true;
}

void AutoCollapseHold::release() {
    if (!held)
        return;
    held = false;
    // The pointer turns null when that workspace is destroyed, so a successor's count stays
    // untouched.
    if (holder && holder.data() == static_cast<QObject *>(state().MainForm.get()))
        MainModule::EnableAutoCollapse(true);
    holder = nullptr;
}
