// The container menu's "&Submit to Library...": which containers can be shared.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "library/frmSubmitContainer.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

namespace {

// Counted in QString units, with 1500 itself still accepted. The refusal text below spells the
// number out, so the two have to change together.
constexpr int LongestNote = 1500;

// Why the container cannot be submitted; empty when it can.
QString refusal(frmMain &m, int16_t c) {
    const clsContainer *obj = ContainerObj(c);
    if (!obj || !m.Container(c))
        return QStringLiteral("You can only submit RSS News Feed Containers, Note Containers and "
                              "Shortcut Containers. Empty containers, blank Note Containers and "
                              "Folder Containers cannot be added to the library.");
    const QString note = m.ContainerNote(c)->toPlainText();
    const bool noteShown = Visible(m.ContainerNote(c));
    const bool blankNote = MainModule::TrimWhitespace(note).isEmpty();
    const bool folder = !obj->CopyPath.isEmpty() && !obj->RSS;
    // A path in CopyPath makes a folder container unless it is also RSS. Any other container needs
    // one of three things: a shortcut, the RSS flag, or a note that is on show and not blank.
    const bool qualifies =
        !folder && (m.CountContainerShortcuts(c) > 0 || obj->RSS || (noteShown && !blankNote));
    if (!qualifies)
        return QStringLiteral("You can only submit RSS News Feed Containers, Note Containers and "
                              "Shortcut Containers. Empty containers, blank Note Containers and "
                              "Folder Containers cannot be added to the library.");
    // The length is checked even when the note is not on show, so a shortcut container with a
    // hidden note of 1501 characters is refused.
    if (note.size() > LongestNote)
        return QStringLiteral("The note is too long.\r\n\r\n1500 characters including spaces is "
                              "the maximum allowed in the online library.");
    // Reached only by a container that qualified through its shortcuts or as RSS; one with nothing
    // but a blank note was turned away above.
    if (noteShown && blankNote)
        return QStringLiteral("The note is empty and cannot be submitted to the library");
    return {};
}

} // namespace

// Auto-collapse is off while a box or the dialog is open, and both branches run on to the call
// that turns it back on. An early return added between them would leave it off.
void frmMain::mnuAddToLibrary_Click() {
    MainModule::EnableAutoCollapse(false);
    const QString why = refusal(*this, state().CurrentContainer);
    if (!why.isEmpty()) {
        msgboxmodule::MsgBoxOnTopNoCollapse(why, 48, Version::Title);
    } else {
        frmSubmitContainer form(this);
        // Declined is read straight after construction, so the form can call itself off before it
        // is ever shown.
        if (!form.Declined)
            showModal(&form);
    }
    MainModule::EnableAutoCollapse(true);
}
