// The launcher box's live matching: the typed text against the shortcuts' captions (equal,
// else the first in sorted order starting with it, else the shortest containing it) and the
// feed containers' titles, and otherwise the mode the text asks for.
#include "containers/ContainerObjects.h"
#include "core/CoreState.h"
#include "core/ProgramState.h"
#include "launcher/LauncherBox.h"
#include "workspace/frmMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>

namespace {

constexpr int LongestCaption = 255;

// The caption as the match label shows it: "&" doubled, "Tag: " before a Tag Start shortcut.
QString matchText(const clsShortcut &obj) {
    QString text = obj.FullCaption;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    return obj.TagStart ? QStringLiteral("Tag: ") + text : text;
}

// The feed container titled exactly `find`: it is shown and the box closes.
bool jumpedToFeed(frmMain &m, const QString &find) {
    ProgramState &s = state();
    if (s.ContainerSlots.size() <= 1)
        return false;
    for (const ContainerEntry &container : s.ContainerSlots) {
        if (container.Index == -1 || !container.Obj || !container.Obj->RSS)
            continue;
        const QLabel *title = m.ContainerLabel(container.Index);
        if (!title || title->text().toLower() != find)
            continue;
        s.CurrentContainer = container.Index;
        m.UnselectShortcuts(true, -1, -1);
        m.HideLauncherBox();
        m.ExpandAndShowContainer(container.Index);
        return true;
    }
    return false;
}

void showShortcutMatch(frmMain &m, int16_t slot) {
    ProgramState &s = state();
    const ShortcutEntry &entry = s.ShortcutSlots[size_t(slot)];
    m.SetSelection(m.lblShortcut(s.CurrentShortcut), false);
    s.CurrentShortcut = entry.Index;
    m.ClickShortcut = slot;
    m.SetSelection(m.lblShortcut(entry.Index), true);
    m.ShowLauncherMatchText(matchText(*entry.Obj));
    m.LauncherShownShortcut = entry.Index;
    m.DrawFileIcon(m.ShortcutIconSource(entry, true), m.PicJumpToIcon, true);
    m.lblJumpToTip->setText(LauncherBox::OpenHint);
}

void showMode(frmMain &m, const QString &label, const QString &iconFile, const QString &hint) {
    m.lblJumpToLink->setText(label);
    m.DrawFileIcon(iconFile, m.PicJumpToIcon, true);
    m.lblJumpToTip->setText(hint);
}

// No shortcut matched: the text itself says what Enter will do with it.
void showTextMode(frmMain &m) {
    const QString text = m.cboSearch->currentText();
    const QString head = text.left(4).toLower();
    const QString program = QCoreApplication::applicationFilePath();
    if (LauncherBox::IsFolderText(text)) {
        m.ShowLauncherMatchText(text);
        m.DrawFileIcon(QDir::rootPath(), m.PicJumpToIcon, true);
        m.lblJumpToTip->setText(LauncherBox::NavigateHint);
    } else if (head.startsWith(QLatin1String("t:")) || head == QLatin1String("tag:")) {
        showMode(m, text.toUpper(), program, LauncherBox::TagHint);
    } else if (text.startsWith(QLatin1Char('='))) {
        showMode(m, QStringLiteral("Calculator"), program, LauncherBox::CalculatorHint);
    } else if (!text.contains(QLatin1Char(' ')) && text.contains(QLatin1Char('.'))) {
        showMode(m, QStringLiteral("Open URL"),
                 state().AppPath + QStringLiteral("/Tavendrel Home Page.html"),
                 LauncherBox::BrowserHint);
    }
}

// The captions as compared: kept while the box is open, read afresh otherwise.
const LauncherIndex &captions(frmMain &m) {
    if (!m.LauncherOpen() || m.LauncherCaptions.Empty()) {
        m.LauncherCaptions.Clear();
        const auto &shortcuts = state().ShortcutSlots;
        for (size_t slot = 0; slot < shortcuts.size(); ++slot)
            if (shortcuts[slot].Index != -1 && shortcuts[slot].Obj)
                m.LauncherCaptions.Add(int16_t(slot), shortcuts[slot].Obj->FullCaption);
        m.LauncherCaptions.Sort();
    }
    return m.LauncherCaptions;
}

bool liveSlot(int16_t slot) {
    const auto &shortcuts = state().ShortcutSlots;
    return slot >= 0 && size_t(slot) < shortcuts.size() && shortcuts[size_t(slot)].Index != -1 &&
           shortcuts[size_t(slot)].Obj;
}

} // namespace

int16_t frmMain::FindShortcutByCaption(const QString &text) {
    return captions(*this).FindByCaption(text);
}

void frmMain::FindLauncherMatch(QString &find, int16_t &index) {
    if (find.trimmed().isEmpty()) {
        UnselectShortcuts(true, -1, -1);
        LauncherShownShortcut = -1;
        return;
    }
    if (index == -1) {
        find = find.toLower();
        index = FindShortcutByCaption(find);
    }
    if (index == -1) {
        // Jumping to a feed closes the box: nothing is matched behind it.
        if (jumpedToFeed(*this, find))
            return;
        index = captions(*this).ShortestContaining(find, LongestCaption);
    }
    if (liveSlot(index))
        showShortcutMatch(*this, index);
    else if (index < 0)
        showTextMode(*this);
}
