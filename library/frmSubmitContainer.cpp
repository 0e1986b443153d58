/*
 * Collects a name, description and tags for the current container, gathers its contents and posts
 * them to the online library. The constructor settles which container is meant, guesses a first
 * tag from its kind and may ask a question whose "No" sets Declined, which the caller has to check
 * before showing the dialog. The submit button validates the fields and then runs SubmitContainer,
 * which builds the request, waits for the reply and, on success, shows the delete string before
 * closing. The container is unselected once, on closing or on destruction.
 */
#include "library/frmSubmitContainer.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "library/LibraryWait.h"
#include "library/frmContainerLibrary.h"
#include "library/frmDeleteString.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

namespace {

int boxNoCollapse(const QString &text, int style, const QString &title = Version::Title) {
    return msgboxmodule::MsgBoxOnTopNoCollapse(text, style, title);
}

QLabel *label(QWidget *parent, const QString &text, double left, double top, double width,
              double height) {
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    Twips::setGeometry(l, left, top, width, height);
    return l;
}

// The word NONE stands for an empty field in the shortcut list; AddLibraryShortcuts skips
// parameters and tags that hold it.
QString noneOr(const QString &text) {
    return text.isEmpty() ? QStringLiteral("NONE") : LibraryProtocol::escapeText(text);
}

// The first live shortcut slot whose label lies in the body.
const clsShortcut *firstShortcut(int16_t container) {
    frmMain &m = MainForm();
    const auto &slots = state().ShortcutSlots;
    // First means lowest slot number, not the position on screen. A shortcut belongs to the
    // container whose frame is the parent of its label.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].Index < 0 || !slots[i].Obj)
            continue;
        const QWidget *l = m.lblShortcut(static_cast<int>(i));
        if (l && l->parentWidget() == m.ContainerFrame(container))
            return slots[i].Obj.get();
    }
    return nullptr;
}

} // namespace

frmSubmitContainer::frmSubmitContainer(QWidget *owner)
    : QDialog(owner), container(state().CurrentContainer) {
    setObjectName(QStringLiteral("frmSubmitContainer"));
    setWindowTitle(QStringLiteral("Submit to the online Container Library"));
    LibraryWait::setUpDialog(this, 6270, 3930);

    Label[1] = label(this, QStringLiteral("Tags:"), 120, 165, 1080, 255);
    cboTags = new QComboBox(this);
    Twips::setGeometry(cboTags, 1200, 120, 1800, 330);
    txtTags = new QLineEdit(this);
    Twips::setGeometry(txtTags, 3090, 120, 3060, 330);
    Label[2] = label(this, QStringLiteral("Name:"), 120, 585, 1080, 255);
    txtName = new QLineEdit(this);
    Twips::setGeometry(txtName, 1200, 540, 4950, 330);
    Label[0] = label(this, QStringLiteral("Description:"), 120, 1005, 1080, 255);
    txtDes = new QLineEdit(this);
    Twips::setGeometry(txtDes, 1200, 960, 4950, 330);
    Label[3] = label(this,
                     QStringLiteral("- No identifying or personal information is sent, only the "
                                    "container data."),
                     120, 1410, 6030, 480);
    Label[4] = label(this,
                     QStringLiteral("- You will receive a unique identification string that can "
                                    "be used to delete the container from the online library."),
                     120, 1890, 6030, 480);
    Label[6] = label(this,
                     QStringLiteral("- Please use English where possible and make sure the "
                                    "containers you submit are relevant to other Tavendrel users."),
                     120, 2370, 6030, 480);
    Label[5] = label(this,
                     QStringLiteral("- Please note that containers are subject to review and may "
                                    "be deleted from the library."),
                     120, 2850, 6030, 480);
    cmdAddContainers = new QPushButton(QStringLiteral("&Submit"), this);
    QFont bold = cmdAddContainers->font();
    bold.setBold(true);
    cmdAddContainers->setFont(bold);
    cmdAddContainers->setDefault(true);
    Twips::setGeometry(cmdAddContainers, 3480, 3420, 1260, 375);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    Twips::setGeometry(cmdCancel, 4890, 3420, 1260, 375);
    // activated fires only when the user picks an entry, so filling the list or setting its index
    // from code adds no tag.
    connect(cboTags, &QComboBox::activated, this, [this] { cboTags_Click(); });
    connect(cmdAddContainers, &QPushButton::clicked, this, [this] { cmdAddContainers_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Load
    ProgramState &s = state();
    frmMain &m = MainForm();
    if (s.OnTop)
        MainModule::SetTopMost(this, true, 3);
    // The order decides the kind: a feed is recognised before a visible note, and whatever is
    // neither counts as shortcuts. IsRSS and IsNote set here are sent later as they are, even if
    // the user edits the tags.
    const clsContainer *obj = ContainerObj(container);
    if (obj && obj->RSS) {
        txtTags->setText(QStringLiteral("RSS"));
        ContainerURL = obj->CopyPath;
        IsRSS = true;
    } else if (Visible(m.ContainerNote(container))) {
        txtTags->setText(QStringLiteral("Notes"));
        IsNote = true;
    } else {
        // Only the first shortcut is looked at. A container with none gets "Shortcuts", and so
        // also brings up the question below.
        const clsShortcut *first = firstShortcut(container);
        txtTags->setText(first && first->ShortcutType == 1 ? QStringLiteral("Bookmarks")
                                                           : QStringLiteral("Shortcuts"));
    }
    // The caption is copied whole; one of 25 characters or more is refused only when the user
    // submits.
    txtName->setText(m.ContainerLabel(container)->text());
    frmContainerLibrary::FillLibraryTagList(cboTags);
    txtTags->setPlaceholderText(QStringLiteral("Separate tags with space"));
    txtDes->setPlaceholderText(QStringLiteral("Enter the container description here"));
    if (!m.ContainerLabel(container)->font().bold())
        m.SelectContainer(container);
    if (txtTags->text() == QLatin1String("Shortcuts")) {
        const QString question =
            QStringLiteral("Please help keeping the library clean by not sending shortcuts that "
                           "point") +
            QStringLiteral(" to files/folders in custom directories that are only accessible from "
                           "your") +
            QStringLiteral(" own personal computer. Only send shortcuts that point to programs "
                           "default") +
            QStringLiteral(" locations that will probably be the same under all systems. Thank "
                           "you.") +
            QStringLiteral("\r\n\r\nWould you like to continue?");
        // A constructor cannot call off the dialog, so the answer is left in Declined for the
        // caller.
        if (boxNoCollapse(question, 52, QStringLiteral("Important Note")) ==
            msgboxmodule::Answer::No)
            Declined = true;
    }
}

frmSubmitContainer::~frmSubmitContainer() {
    // Covers a dialog that is destroyed without having been closed, such as a declined one that
    // was not shown; done() never ran for it.
    if (!unloaded)
        MainForm().UnselectContainer(container);
}

void frmSubmitContainer::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    txtDes->setFocus();
}

void frmSubmitContainer::done(int result) {
    // The flag keeps the container from being unselected a second time by the destructor or by
    // another call of done().
    if (!unloaded) {
        unloaded = true;
        MainForm().UnselectContainer(container);
    }
    QDialog::done(result);
}

void frmSubmitContainer::cboTags_Click() {
    const int i = cboTags->currentIndex();
    const QString entry = cboTags->currentText();
    // Entry 0 is the "Select tags" heading, not a tag. With "RSS" in the field, picking "Notes"
    // gives "RSS Notes", and picking "RSS" again changes nothing.
    if (i == 0 || txtTags->text().contains(entry))
        return;
    QString text = txtTags->text().trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')))
        text += QLatin1Char(' ');
    txtTags->setText(text + entry);
}

void frmSubmitContainer::cmdAddContainers_Click() {
    // Returns nothing, so that each check below can show its box, focus the field and leave in one
    // statement. Only the first failed check is reported.
    const auto refuse = [](const QString &text, QLineEdit *field) {
        boxNoCollapse(text, 48);
        field->setFocus();
    };
    // Lengths are taken before trimming, so outer spaces count: 49 characters pass and 50 are
    // refused.
    if (txtDes->text().size() >= 50)
        return refuse(QStringLiteral("The Description field must be less than 50 characters "
                                     "long."),
                      txtDes);
    if (txtName->text().size() >= 25)
        return refuse(QStringLiteral("The Name field must be less than 25 characters long."),
                      txtName);
    if (txtDes->text().trimmed().isEmpty())
        return refuse(QStringLiteral("You must enter a description for the container before "
                                     "adding it to the online library"),
                      txtDes);
    if (txtName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("You must enter a name for the container before adding it "
                                     "to the online library."),
                      txtName);
    const QString tags = txtTags->text();
    // This limit includes its number: 55 characters pass and 56 are refused. Blank tags are
    // allowed, but need the confirmation below.
    if (!tags.trimmed().isEmpty() && tags.size() > 55)
        return refuse(QStringLiteral("Maximum length for all tags is 55 characters."), txtTags);
    if (tags.trimmed().isEmpty() &&
        boxNoCollapse(
            QStringLiteral("Are you sure you don't want to add any tags so that people will be "
                           "able to easily find your container?"),
            65) == msgboxmodule::Answer::Cancel) {
        txtTags->setFocus();
        return;
    }
    if (boxNoCollapse(QStringLiteral("Add the container to the online library?"), 68) ==
        msgboxmodule::Answer::No)
        return;
    // Blocks a second submission while the first is under way. SubmitContainer has to enable the
    // button again on every path that leaves it.
    cmdAddContainers->setEnabled(false);
    SubmitContainer();
}

void frmSubmitContainer::cmdCancel_Click() {
    reject();
}

// Slot i must hold a shortcut, since Obj is dereferenced unchecked; ShortcutList skips empty slots
// before calling. The result is not escaped yet, which is left to the caller.
QString frmSubmitContainer::LibraryPath(int16_t i) {
    const clsShortcut &obj = *state().ShortcutSlots[static_cast<size_t>(i)].Obj;
    if (obj.Path.isEmpty() || obj.Command)
        return QStringLiteral("NONE");
    const QString drive = MainModule::AppDriveLetter();
    // The test for an empty drive matters because every string starts with an empty one; without
    // it, all paths would take the relative branch.
    if (!drive.isEmpty() && obj.Path.startsWith(drive, Qt::CaseSensitive))
        return MainModule::ShortcutRelativePath(i);
    return obj.Path;
}

QString frmSubmitContainer::ShortcutList(int16_t container) {
    frmMain &m = MainForm();
    const auto &slots = state().ShortcutSlots;
    QString list;
    // Entries follow slot order and are joined with nothing added between them, so whatever
    // separates them has to come from shortcutEntry.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].Index < 0 || !slots[i].Obj)
            continue;
        const QWidget *l = m.lblShortcut(static_cast<int>(i));
        if (!l || l->parentWidget() != m.ContainerFrame(container))
            continue;
        const clsShortcut &obj = *slots[i].Obj;
        LibraryShortcut e;
        e.Caption = LibraryProtocol::escapeText(obj.FullCaption);
        // The label is a child of the container's frame, so its position is relative to that
        // frame. On import the position is clamped to the new container's body.
        e.Left = static_cast<float>(Twips::left(l));
        e.Top = static_cast<float>(Twips::top(l));
        e.Color = obj.Color;
        e.Command = obj.Command;
        e.Confirm = obj.Confirm;
        e.Bold = obj.FontBold;
        e.FontSize = obj.FontSize;
        e.Type = obj.ShortcutType;
        e.Path = LibraryProtocol::escapeText(LibraryPath(static_cast<int16_t>(i)));
        e.Parameters = noneOr(obj.Parameters);
        e.Tags = noneOr(obj.Tags);
        list += LibraryProtocol::shortcutEntry(e);
    }
    return list;
}

void frmSubmitContainer::SubmitContainer() {
    frmMain &m = MainForm();
    // Cleans the field itself before the tags are copied from it, so the user sees the text that
    // was sent if the dialog stays open.
    txtTags->setText(MainModule::RemoveCommas(txtTags->text()));
    LibrarySubmission sub;
    sub.IsRSS = IsRSS;
    sub.IsNote = IsNote;
    sub.Tags = txtTags->text();
    sub.Name = txtName->text();
    sub.Description = txtDes->text();
    sub.URL = ContainerURL;
    sub.BackColor = m.ContainerFrame(container)->BackColor();
    sub.ForeColor = m.ContainerFrame(container)->ForeColor();
    sub.Note = m.ContainerNote(container)->toPlainText();
    // Without a container object, H and W keep the defaults of LibrarySubmission.
    if (const clsContainer *obj = ContainerObj(container)) {
        sub.H = obj->GetSize().H;
        sub.W = obj->GetSize().W;
    }
    // A feed is rebuilt from its URL on import, so its list stays empty and passes the length
    // check below.
    if (!IsRSS)
        sub.Shortcuts = ShortcutList(container);
    // Measures the characters of the finished list, not the number of shortcuts, so long paths or
    // captions use up the limit sooner. Nothing has been posted yet, and the dialog closes.
    if (sub.Shortcuts.size() > LibraryProtocol::MaxShortcutList) {
        boxNoCollapse(
            QStringLiteral("Too many shortcuts. Please limit the number of shortcuts in containers "
                           "you want to send to the library"),
            48);
        cmdAddContainers->setEnabled(true);
        reject();
        return;
    }
    const HttpReply reply =
        LibraryWait::post(LibraryWait::address(QStringLiteral("addcontainer.php")),
                          LibraryProtocol::addBody(sub), LibraryProtocol::ReplyCap);
    cmdAddContainers->setEnabled(true);
    // A lost connection, like a refusal further down, leaves the dialog open with its fields
    // intact and the button enabled, so the user can try again.
    if (LibraryWait::lost(reply)) {
        m.ShowConnectionFailed();
        return;
    }
    // The error text is preferred; without one the number is used, so status 500 becomes "500".
    const QString statusText = reply.error.isEmpty() ? QString::number(reply.status) : reply.error;
    const LibraryProtocol::AddReply added =
        LibraryProtocol::readAddReply(reply.status, statusText, LibraryWait::text(reply));
    if (!added.success) {
        boxNoCollapse(added.box.text, added.box.style, added.box.title);
        return;
    }
    frmDeleteString success(this);
    success.ContainerName = txtName->text();
    success.txtDeleteString->setText(added.deleteString);
    // The user sees the delete string before this dialog closes. The window is its child and lives
    // on the stack, so it is gone before its owner can be destroyed.
    showModal(&success);
    accept();
}
