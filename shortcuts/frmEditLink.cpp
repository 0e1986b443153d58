#include "shortcuts/frmEditLink.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmEditLink::frmEditLink(QWidget *owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Shortcut Properties"));
    auto *layout = new QVBoxLayout(this);
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setTextFormat(Qt::PlainText);
    lblError->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    lblError->hide();
    layout->addWidget(lblError);
    auto *fields = new QFormLayout;
    txtLabel = new QLineEdit(this);
    txtPath = new QLineEdit(this);
    txtParam = new QLineEdit(this);
    txtStartIn = new QLineEdit(this);
    for (QLineEdit *field : {txtLabel, txtPath, txtParam, txtStartIn})
        field->setReadOnly(true);
    fields->addRow(QStringLiteral("Label:"), txtLabel);
    fields->addRow(QStringLiteral("Target:"), txtPath);
    fields->addRow(QStringLiteral("Parameters:"), txtParam);
    fields->addRow(QStringLiteral("Start in:"), txtStartIn);
    layout->addLayout(fields);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    layout->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        CancelDialog = false;
        hide();
    });
    cmdEditCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    layout->addWidget(cmdEditCancel);
    connect(cmdEditCancel, &QPushButton::clicked, this, &frmEditLink::reject);
}

void frmEditLink::reject() {
    CancelDialog = true;
    hide();
}

void frmEditLink::Display(const clsShortcut &shortcut, const QString &errorText) {
    txtLabel->setText(shortcut.FullCaption);
    txtPath->setText(shortcut.Path);
    txtParam->setText(shortcut.Parameters);
    txtStartIn->setText(shortcut.StartIn);
    lblError->setText(QStringLiteral("Error: ") + errorText);
    lblError->setVisible(!errorText.isEmpty());
}
