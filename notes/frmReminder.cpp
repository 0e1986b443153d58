#include "notes/frmReminder.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

frmReminder::frmReminder(QWidget *owner) : QDialog(owner) {
    // The date, the time and the setting of the reminder are not built yet.
    setWindowTitle(QStringLiteral("Reminder"));
    auto *layout = new QVBoxLayout(this);
    txtReminder = new QPlainTextEdit(this);
    txtReminder->setObjectName(QStringLiteral("txtReminder"));
    layout->addWidget(txtReminder);
}
