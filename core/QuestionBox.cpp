/*
 * Answers a message box the moment a button's access key is pressed, by two routes. A plain key
 * comes to keyPressEvent and is looked up by buttonOfKey; with Alt it reaches the button as a
 * shortcut event, which the filter installed in showEvent takes before the button does. Both end
 * in click().
 */
#include "core/QuestionBox.h"

#include "core/LateKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcutEvent>

QuestionBox::QuestionBox(Icon icon, const QString &caption, const QString &text, QWidget *owner)
    : QMessageBox(icon, caption, text, QMessageBox::NoButton, owner) {
    // Told before the box hides for the button.
    connect(this, &QMessageBox::buttonClicked, this, [this] { LateKeys::answering(this); });
}

void QuestionBox::showEvent(QShowEvent *event) {
    // The box is constructed without buttons, so the filter waits until it is shown; showing it
    // again is harmless, as Qt keeps one entry per filter.
    for (QAbstractButton *button : buttons())
        button->installEventFilter(this);
    QMessageBox::showEvent(event);
}

QAbstractButton *QuestionBox::buttonOfKey(int key) const {
    for (QAbstractButton *button : buttons()) {
        const QKeySequence access = button->shortcut();
        // key() drops the modifier: a button with shortcut Alt+Y matches a plain Y.
        if (!access.isEmpty() && access[0].key() == key && button->isEnabled() &&
            button->isVisible())
            return button;
    }
    return nullptr;
}

void QuestionBox::keyPressEvent(QKeyEvent *event) {
    const auto held = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (!(event->modifiers() & held)) {
        if (QAbstractButton *button = buttonOfKey(event->key())) {
            button->click();
            return;
        }
    }
    QMessageBox::keyPressEvent(event);
}

bool QuestionBox::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Shortcut) {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (button && !shortcut->isAmbiguous() && shortcut->key() == button->shortcut() &&
            button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return QMessageBox::eventFilter(watched, event);
}
