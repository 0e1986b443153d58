/*
 * Shows the string that deletes a submitted container and can append it, with the container's
 * name, to a text file. The caller fills ContainerName and the text of txtDeleteString after
 * construction, before showing the window; saving reads both at the moment of the click. A
 * successful save closes the window just as OK does, while a failed one leaves it open so that the
 * string can still be copied.
 */
#include "library/frmDeleteString.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "library/LibraryWait.h"
#include "workspace/ScreenEdges.h"

#include <QFile>

namespace {

// One line per string: a name or string that held a line break would split it in two.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

frmDeleteString::frmDeleteString(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmDeleteString"));
    setWindowTitle(QStringLiteral("Success!"));
    LibraryWait::setUpDialog(this, 5940, 2220);

    Label0 = new QLabel(QStringLiteral("Your container has been added to the library and is now "
                                       "available to other Tavendrel users."),
                        this);
    Label0->setWordWrap(true);
    Twips::setGeometry(Label0, 120, 120, 5700, 390);
    Label1 = new QLabel(QStringLiteral("If you wish to delete the container in the future, please "
                                       "keep the unique string below in a safe location. You can "
                                       "delete containers from the online library via the "
                                       "Containers Library dialog."),
                        this);
    Label1->setWordWrap(true);
    Twips::setGeometry(Label1, 120, 540, 5700, 780);
    txtDeleteString = new QLineEdit(this);
    txtDeleteString->setReadOnly(true);
    QPalette pale = txtDeleteString->palette();
    pale.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    txtDeleteString->setPalette(pale);
    Twips::setGeometry(txtDeleteString, 120, 1380, 5700, 300);
    cmdSave = new QPushButton(QStringLiteral("&Save to File"), this);
    Twips::setGeometry(cmdSave, 3000, 1770, 1500, 345);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    Twips::setGeometry(OKButton, 4620, 1770, 1200, 345);
    OKButton->setDefault(true);
    // Must come after all widgets are placed and the label texts set, because it measures the
    // labels and shifts everything from where it stands.
    fitLabels();
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });

    if (state().OnTop)
        MainModule::SetTopMost(this, true, 3);
}

void frmDeleteString::fitLabels() {
    // The labels wrap in the font of the screen, which may need more lines than the design
    // gives them: each grows to the height its text takes, and what lies below moves down.
    int below = 0;
    // Goes from top to bottom, since each label first moves by the growth of those above. If
    // Label0 needs 10 pixels more and Label1 needs 5, Label1 moves down 10, and the box and
    // buttons move down 15.
    for (QLabel *label : {Label0, Label1}) {
        label->move(label->x(), label->y() + below);
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height()) {
            below += needed - label->height();
            label->resize(label->width(), needed);
        }
    }
    for (QWidget *w : {static_cast<QWidget *>(txtDeleteString), static_cast<QWidget *>(cmdSave),
                       static_cast<QWidget *>(OKButton)})
        w->move(w->x(), w->y() + below);
    setFixedSize(width(), height() + below);
}

QString frmDeleteString::FilePath() {
    return state().DataFolder + QStringLiteral("/OnlineContainer.txt");
}

void frmDeleteString::cmdSave_Click() {
    const QString path = FilePath();
    // The line reads name:string. The file is not opened in text mode, so the \r\n is written
    // exactly as given.
    const QByteArray line = (oneLine(ContainerName) + QLatin1Char(':') +
                             oneLine(txtDeleteString->text()) + QStringLiteral("\r\n"))
                                .toLocal8Bit();
    QFile file(path);
    // Append keeps the strings saved earlier. flush belongs to the test because write may only
    // have filled Qt's buffer, so a full disk might not show until then.
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Append) &&
                       file.write(line) == line.size() && file.flush();
    file.close();
    if (!saved) {
        msgboxmodule::MsgBoxOnTop(QStringLiteral("The container delete string could not be "
                                                 "saved to ") +
                                      path +
                                      QStringLiteral("\r\n\r\nPlease copy it from the "
                                                     "window and keep it elsewhere."),
                                  48, Version::Title);
        return;
    }
    msgboxmodule::MsgBoxOnTop(QStringLiteral("The container delete string was saved to ") + path,
                              64, Version::Title);
    accept();
}

void frmDeleteString::OKButton_Click() {
    accept();
}
