// OK and Apply, first step: the Settings page into the settings, and what a changed value
// requires of the running workspace.
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "detached/frmContainer.h"
#include "platform/hotkey.h"
#include "platform/windowing.h"
#include "settings/frmSettings.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <cmath>
#include <optional>

int32_t ModifierValueAt(int position); // settingsdialog.cpp

namespace {

constexpr int16_t SmallestIconSize = 16;
constexpr int16_t LargestIconSize = 256;

// A whole number from the text (a fraction rounded, halves to even); nullopt for any other
// text and for a number beyond 16 bits.
std::optional<int32_t> wholeNumber(const QString &text) {
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    const double rounded = std::nearbyint(n);
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

// The system's hotkey would take the key from every program: without Alt, Ctrl or the
// Windows key, or with a key outside the table, the combination is not even tried.
bool hotkeyAllowed(const QString &key, int32_t modifiers) {
    constexpr int32_t Holding = HotkeyModifier::Alt | HotkeyModifier::Control | HotkeyModifier::Win;
    return (modifiers & Holding) != 0 && MdlHook::HotkeyVirtualKey(key) != 0;
}

// The key of the hotkey as the settings hold it, in the form the dialog gives it.
QString storedHotkeyKey(const SettingsValues &s) {
    const QString key = s.GlobalHotkeyChar.toUpper().trimmed();
    return key.isEmpty() ? QStringLiteral("S") : key;
}

QString clockCaptionNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return QLocale::system().toString(now.date(), QLocale::LongFormat) + QStringLiteral(" | ") +
           QLocale(QLocale::English).toString(now.time(), QStringLiteral("hh:mm AP"));
}

} // namespace

bool frmSettings::ApplyGeneralSettings() {
    ProgramState &s = state();
    frmMain &main = MainForm();
    const auto box = [this](int n) {
        return chkSettings(n) && chkSettings(n)->isChecked();
    };

    ShapeGlobalHotkey->hide();
    // A list without a selection keeps what is stored.
    const int32_t modifiers = ComboMods->currentIndex() >= 0
                                  ? ModifierValueAt(ComboMods->currentIndex())
                                  : s.GlobalHotkeyMod;
    QString key = txtHotkey->text().toUpper().trimmed();
    if (key.isEmpty())
        key = QStringLiteral("S");
    txtHotkey->setText(key);

    // A hotkey the person left as it was does not hold up the other settings when another
    // program still holds it: the start has told so already.
    const bool hotkeyUntouched =
        box(3) == s.GlobalHotkey && modifiers == s.GlobalHotkeyMod && key == storedHotkeyKey(s);
    if (box(3)) {
        MdlHook::UnregisterGlobalHotkey();
        if ((!hotkeyAllowed(key, modifiers) || !MdlHook::RegisterGlobalHotkey(key, modifiers)) &&
            !hotkeyUntouched) {
            // The combination that worked until now comes back.
            if (s.GlobalHotkey)
                MdlHook::RegisterGlobalHotkey(s.GlobalHotkeyChar, s.GlobalHotkeyMod);
            ShapeGlobalHotkey->show();
            lblTab_MouseDown(0, 1, 0, 0, 0);
            msgboxmodule::MsgBoxOnTopNoCollapse(
                QStringLiteral("The Global Hotkey could not be registered since it is already in "
                               "use. Please select a different one."),
                48, Version::Title);
            return false;
        }
    } else {
        MdlHook::UnregisterGlobalHotkey();
    }
    s.GlobalHotkey = box(3);
    s.GlobalHotkeyMod = modifiers;
    s.GlobalHotkeyChar = key;
    s.GlobalHotkeyDetached = box(10);
    s.ShowKBLauncher = box(14);

    if (box(15) && !s.CheckForUpdatesOnStartup)
        enableTimer(main.TimerUpdateCheck, true);
    else if (!box(15) && s.CheckForUpdatesOnStartup)
        enableTimer(main.TimerUpdateCheck, false);
    s.CheckForUpdatesOnStartup = box(15);
    s.CheckForBetaVersions = box(28);

    if (const std::optional<int32_t> opacity = wholeNumber(txtOpacity->text());
        opacity && *opacity >= 10 && *opacity <= 250 && *opacity != s.Opacity) {
        s.Opacity = static_cast<int16_t>(*opacity);
        main.ToggleTransparent();
    }
    if (s.Translucent != box(0)) {
        s.Translucent = !box(0);
        main.ToggleTransparent();
    }

    s.ConfirmDelete = box(1);
    s.ConfirmOpenWith = box(9);

    if (s.ShowInTaskbar != box(33)) {
        // Not left hidden until the dialog closes (the change shows the workspace again at
        // once): the window manager would hand the keyboard of the closing dialog to another
        // program meanwhile.
        MainModule::SetTaskbarButton(box(33));
        s.ShowInTaskbar = box(33);
    }

    if (s.ShowTime != box(2)) {
        s.ShowTime = box(2);
        // A refresh's progress keeps the title strip; the caption follows when it is over.
        if (!main.RefreshingFeeds)
            main.lblCaption->setText(
                s.ShowTime ? clockCaptionNow() : Version::Title + QLatin1Char(' ') + Version::Text);
    }

    s.FloatingToolbar = box(4);
    s.ExtractURLs = box(5);
    s.PreviewPictures = box(25);
    s.Animate = box(6);
    s.VisibleBorderCollapsed = OptionBorder(0)->isChecked();
    s.DblClickToStart = box(13);
    s.LineSpacing = box(30) ? 155 : 65;
    s.DeleteDesktopShortcuts = box(34);
    s.UndockImmediately = box(7);
    s.UndockOnClick = box(8);
    s.CenterMouse = box(38);
    s.AutoSlideShow = box(29);
    s.GrabFocus = box(26);
    s.AboveTaskbar = box(32);

    if (s.OnTop != box(35)) {
        const bool onTop = box(35);
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Menus and tips keep their own place above everything.
            if (w == this || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            auto *detached = qobject_cast<frmContainer *>(w);
            if (detached && detached->isUnloaded())
                continue;
            if (onTop) {
                if (detached) {
                    detached->mnuOnTop->setEnabled(true);
                    if (MainModule::ScreenEdgeOfForm(detached) == ScreenEdge::None &&
                        !detached->mnuOnTop->isChecked())
                        continue;
                }
                Windowing::setStaysOnTop(w, true);
            } else {
                if (detached)
                    detached->mnuOnTop->setEnabled(false);
                Windowing::setStaysOnTop(w, false);
            }
        }
        // The dialog last, whichever way the box went.
        Windowing::setStaysOnTop(this, true);
        s.OnTop = onTop;
    }

    s.TrayIconEnabled = box(12);
    s.RSSLoadOnStartup = box(21);
    s.RSSBuiltInViewer = box(22);
    s.RSSArticleTooltip = box(37);
    if (s.TrayIconEnabled)
        main.ShowTrayIcon();
    else
        main.ShellTrayRemove();

    s.DragToDetach = box(11);
    s.DetachNotes = box(17);
    s.AutoExpand = box(20);
    if (cboAutoExpand->currentIndex() >= 0)
        s.AutoExpandDelay = static_cast<int16_t>(cboAutoExpand->currentIndex());
    if (s.AutoExpandDelay == 1)
        main.TimerExpandContainer.setInterval(100);
    else if (s.AutoExpandDelay == 2)
        main.TimerExpandContainer.setInterval(400);

    s.DrawToCreate = box(24);
    s.ExplodeEffect = box(27);
    for (int i = 0; i < 4; ++i)
        if (OptionEffect(i)->isChecked()) {
            s.ExplodeEffectMode = static_cast<uint8_t>(i);
            break;
        }
    s.FoldUnfoldEffect = box(31);
    s.FoldOnClick = box(16);
    s.FocusOnExpand = box(36);
    s.ConfirmStartAllShortcuts = box(18);
    s.DblClickToStartAll = box(19);
    if (cboSpacebar->currentIndex() >= 0)
        s.SpacebarFlipMode = static_cast<int16_t>(cboSpacebar->currentIndex());

    if (!txtIconSize->text().trimmed().isEmpty()) {
        const std::optional<int32_t> size = wholeNumber(txtIconSize->text());
        if (!size || *size < SmallestIconSize || *size > LargestIconSize) {
            // Beyond these an icon would take memory by the gigabyte, or nothing at all.
            lblTab_MouseDown(0, 1, 0, 0, 0);
            msgboxmodule::MsgBoxOnTopNoCollapse(
                QStringLiteral("Large Icon Size: enter a number from 16 to 256."), 48,
                Version::Title);
            return false;
        }
        if (*size != s.LargeIconSize) {
            s.LargeIconSize = static_cast<int16_t>(*size);
            for (const ShortcutEntry &entry : s.ShortcutSlots) {
                if (entry.Index == -1)
                    continue;
                main.SetNewLinkHeight(entry.Index);
                main.MoveLinkIcon(entry.Index, false);
            }
        }
    }

    if (ShrinkSizeChanged) {
        static constexpr int32_t Sizes[3][2] = {{700, 950}, {650, 870}, {410, 650}};
        if (const int at = cboShrinkSize->currentIndex(); at >= 0 && at < 3) {
            s.ConShrinkW = Sizes[at][0];
            s.ConShrinkH = Sizes[at][1];
        }
        const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Change the Shrink Size for existing containers?"), 52, Version::Title);
        if (answer == msgboxmodule::Answer::Yes) {
            for (ContainerEntry &entry : s.ContainerSlots) {
                if (entry.Index == -1 || !entry.Obj)
                    continue;
                const ShrinkIconSize old = entry.Obj->GetShrinkSize();
                entry.Obj->SetShrinkSize(s.ConShrinkW, s.ConShrinkH);
                QWidget *frame = main.Container(entry.Index);
                if (frame && std::lround(Twips::width(frame)) == old.X &&
                    std::lround(Twips::height(frame)) == old.Y)
                    main.SetContainerShrinkSize(entry.Index, s.ConShrinkW, s.ConShrinkH);
            }
        }
    }

    s.AnimatedContainer = -1;
    return true;
}
