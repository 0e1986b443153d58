/*
 * Shows a list of either the shortcuts' tags or the recent search terms and deletes the selected
 * entry from the program state behind it. The owner fills the list through LoadTags or
 * LoadRecentSearchTerms, and the window title decides which kind cmdDelete_Click works on. Tags
 * are removed by their text from every live shortcut, search terms by their row in the list. Both
 * deletions change the shared state at once, so closing the window has nothing left to apply.
 */
#include "launcher/frmEditTags.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "launcher/TagText.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmEditTags::frmEditTags(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    Windowing::setKind(this, Windowing::WindowKind::Dialog);
    setObjectName(QStringLiteral("frmEditTags"));
    setWindowTitle(QStringLiteral("Edit Tags"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    Twips::resize(this, 3615, 3495);
    setFixedSize(size());
    lstTags = new QListWidget(this);
    lstTags->setObjectName(QStringLiteral("lstTags"));
    Twips::setGeometry(lstTags, 120, 120, 3375, 2400);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    // Without this, Delete would become the default button on taking the focus, and Enter would
    // delete instead of close.
    cmdDelete->setAutoDefault(false);
    Twips::setGeometry(cmdDelete, 1440, 2640, 975, 375);
    cmdOK = new QPushButton(QStringLiteral("Close"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    Twips::setGeometry(cmdOK, 2520, 2640, 975, 375);
    lblYouCan = new QLabel(QStringLiteral("Flip through workspace tags using Ctrl+Tab"), this);
    lblYouCan->setObjectName(QStringLiteral("lblYouCan"));
    lblYouCan->setAlignment(Qt::AlignCenter);
    QFont small(QStringLiteral("Verdana"));
    small.setPointSizeF(6.75);
    lblYouCan->setFont(small);
    Twips::setGeometry(lblYouCan, 120, 3240, 3270, 195);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditTags::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEditTags::cmdOK_Click);
}

QStringList frmEditTags::DistinctTags() {
    QStringList tags;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj)
            continue;
        for (const QString &tag : TagText::Tags(entry.Obj->Tags))
            if (!tags.contains(tag, Qt::CaseSensitive))
                tags.append(tag);
    }
    return tags;
}

// Removing "work" from "work, home,work" keeps " home," and returns "home,". The comparison is
// exact apart from outer blanks, so "Work" stays, unlike with TagText::Key. Text without the tag
// comes back untouched, with no comma added.
QString frmEditTags::WithoutTag(const QString &tagText, const QString &tag) {
    QString text = tagText.trimmed();
    if (!text.endsWith(QLatin1Char(',')))
        text += QLatin1Char(',');
    const QStringList elements = text.split(QLatin1Char(','));
    QString kept;
    bool removed = false;
    // The last piece is the empty one behind the final comma.
    for (qsizetype i = 0; i + 1 < elements.size(); ++i) {
        if (elements[i].trimmed() == tag) {
            removed = true;
            continue;
        }
        kept += elements[i] + QLatin1Char(',');
    }
    return removed ? kept.trimmed() : tagText;
}

void frmEditTags::LoadTags() {
    lstTags->addItems(DistinctTags());
}

void frmEditTags::LoadRecentSearchTerms() {
    const auto &items = state().RecentSearches.Items;
    // The placeholder in the first slot stands for an empty history and must not become a row that
    // can be deleted.
    if (items[0] == RecentSearchMenu::NoRecentSearch)
        return;
    for (const std::optional<QString> &term : items)
        if (term)
            lstTags->addItem(*term);
}

// The constructor's title selects tags; a caller that loads search terms has to set this exact
// title, or Delete would treat them as tags.
bool frmEditTags::editsSearchTerms() const {
    return windowTitle() == QLatin1String("Recent Search Terms");
}

void frmEditTags::cmdDelete_Click() {
    const int row = lstTags->currentRow();
    // A list can have a current row that is not selected, so both are checked.
    if (row < 0 || !lstTags->currentItem() || !lstTags->currentItem()->isSelected())
        return;
    if (editsSearchTerms()) {
        deleteSearchTerm(row);
        return;
    }
    if (msgboxmodule::MsgBoxOnTop(QStringLiteral("Delete the selected tag?"), 52,
                                  QStringLiteral("Tavendrel")) != msgboxmodule::Answer::Yes)
        return;
    const QString tag = lstTags->item(row)->text();
    // takeItem hands the item over to the caller, hence the delete; its text was copied before
    // that.
    delete lstTags->takeItem(row);
    deleteTag(tag);
}

void frmEditTags::deleteTag(const QString &tag) {
    for (const ShortcutEntry &entry : state().ShortcutSlots)
        if (entry.Index != -1 && entry.Obj)
            entry.Obj->Tags = WithoutTag(entry.Obj->Tags, tag);
}

// `row` counts filled slots only, as the list skips empty ones: with "a", empty, "b" in the slots,
// row 1 is "b". The remaining terms move up to close the gaps, and the placeholder returns when
// none is left.
void frmEditTags::deleteSearchTerm(int row) {
    auto &items = state().RecentSearches.Items;
    std::vector<QString> terms;
    int listed = 0;
    for (const std::optional<QString> &term : items) {
        if (!term)
            continue;
        if (listed++ != row)
            terms.push_back(*term);
    }
    items = {};
    if (terms.empty())
        items[0] = RecentSearchMenu::NoRecentSearch;
    for (size_t i = 0; i < terms.size() && i < items.size(); ++i)
        items[i] = terms[i];
    // Loading appends, so the old rows have to go first.
    lstTags->clear();
    LoadRecentSearchTerms();
}

void frmEditTags::cmdOK_Click() {
    close();
}

void frmEditTags::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    MainModule::SetTopMost(this, true, 3);
}

// Escape takes the same path as the Close button instead of QDialog's reject.
void frmEditTags::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        cmdOK_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
