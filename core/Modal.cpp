/*
 * Blocks on a dialog until it closes or, under the test seams, only as long as one queued handler
 * takes.
 */
#include "core/Modal.h"

#include "core/DialogPlace.h"
#include "core/ProgramState.h"

#include <QDialog>

void showModal(QDialog *form) {
    DialogPlace::keepOnWorkspaceScreen(form);
    TestSeams &seams = state().seams;
    if (!seams.active) {
        form->exec();
        return;
    }
    seams.modalsShown.append(QString::fromLatin1(form->metaObject()->className()));
    form->show(); // shown, but nothing waits for it
    // Taken off the queue before it runs, so a nested showModal gets the next handler.
    if (!seams.modalHandlers.isEmpty())
        seams.modalHandlers.takeFirst()(form);
    form->hide();
}
