#include "core/msgboxmodule.h"

#include "core/DialogPlace.h"
#include "core/LateKeys.h"
#include "core/ProgramState.h"
#include "core/QuestionBox.h"
#include "platform/windowing.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <vector>

namespace msgboxmodule {

namespace {

struct Button {
    QMessageBox::StandardButton qt;
    int answer;
};

std::vector<Button> buttonsOf(int style) {
    using QMB = QMessageBox;
    switch (style & 0xF) {
    case 1:
        return {{QMB::Ok, Answer::OK}, {QMB::Cancel, Answer::Cancel}};
    case 2:
        return {{QMB::Abort, Answer::Abort},
                {QMB::Retry, Answer::Retry},
                {QMB::Ignore, Answer::Ignore}};
    case 3:
        return {{QMB::Yes, Answer::Yes}, {QMB::No, Answer::No}, {QMB::Cancel, Answer::Cancel}};
    case 4:
        return {{QMB::Yes, Answer::Yes}, {QMB::No, Answer::No}};
    case 5:
        return {{QMB::Retry, Answer::Retry}, {QMB::Cancel, Answer::Cancel}};
    default:
        return {{QMB::Ok, Answer::OK}};
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0xF0) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int recordedAnswer(const QString &text, int style, const QString &caption) {
    TestSeams &seams = state().seams;
    seams.askedBoxes.append({text, style, caption});
    if (seams.boxObserver)
        seams.boxObserver(seams.askedBoxes.last());
    if (!seams.boxAnswers.isEmpty())
        return seams.boxAnswers.takeFirst();
    return buttonsOf(style).front().answer;
}

} // namespace

int MsgBoxOnTop(const QString &text, int style, const QString &caption) {
    if (state().seams.active)
        return recordedAnswer(text, style, caption);
    const std::vector<Button> buttons = buttonsOf(style);
    // Kept past the answer, for the keys typed right after it (see LateKeys.h).
    auto *box = new QuestionBox(iconOf(style), caption, text, workspaceLink().window());
    box->setTextFormat(Qt::PlainText);
    Windowing::setKind(box, Windowing::WindowKind::MessageBox);
    // A window manager leaves a box with a close-only frame where it is put, even across the
    // screen's edge when the box is centred on the collapsed workspace.
    DialogPlace::keepOnWorkspaceScreen(box);
    if (style & 4096)
        box->setWindowModality(Qt::ApplicationModal);
    QMessageBox::StandardButtons all;
    for (const Button &b : buttons)
        all |= b.qt;
    box->setStandardButtons(all);
    const size_t defaultIndex = (style & 0x200) ? 2 : (style & 0x100) ? 1 : 0;
    if (defaultIndex < buttons.size())
        box->setDefaultButton(buttons[defaultIndex].qt);
    // A box the start shows, before the program's event loop runs, hands on no keys: the code
    // that asked returns to no loop of its own until the start is over.
    const QPointer<LateKeys> lateKeys =
        QThread::currentThread()->loopLevel() > 0 ? new LateKeys(box) : nullptr;
    const int clicked = box->exec();
    if (lateKeys)
        lateKeys->boxClosed();
    else
        delete box;
    for (const Button &b : buttons)
        if (b.qt == clicked)
            return b.answer;
    // Closed without a button: the box's cancel answer, if it has one.
    return (style & 0xF) == 0 ? Answer::OK : (style & 0xF) == 4 ? Answer::No : Answer::Cancel;
}

int MsgBoxOnTopNoCollapse(const QString &text, int style, const QString &caption) {
    workspaceLink().enableAutoCollapse(false);
    const int answer = MsgBoxOnTop(text, style, caption);
    workspaceLink().enableAutoCollapse(true);
    return answer;
}

} // namespace msgboxmodule
