#pragma once
// Program-wide state of the application core: the object model, the current objects,
// start-up facts and the shared helpers' memory.
#include "core/Slots.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// A rectangle of the window effects, in twips on the screen.
struct ExplodeRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

class frmTip;

// A rectangle on the screen in pixels; Right and Bottom lie just outside it.
struct ScreenRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool contains(int32_t x, int32_t y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    bool operator==(const ScreenRect &) const = default;
};

// The Windows version record the start-up fills; here it holds the running system's version.
struct OsVersionRecord {
    int32_t dwOSVersionInfoSize = 0;
    int32_t dwMajorVersion = 0;
    int32_t dwMinorVersion = 0;
    int32_t dwBuildNumber = 0;
    int32_t dwPlatformId = 0;
    QString szCSDVersion;
};

struct CoreState {
    // Start-up
    QString AppPath;     // the program's own folder, without a trailing separator
    QString CommandLine; // the argument text after the program's path
    // The startup notification id its launcher gave the program (DESKTOP_STARTUP_ID), if any.
    QByteArray StartupId;
    bool PortableMode = false;
    OsVersionRecord OsVersionInfo;
    bool ExitingProgram = false;
    bool ProcessEnded = false; // the workspace's unload ended the program

    // Object slots; the count is also the slot of the next new object
    std::vector<ContainerEntry> ContainerSlots;
    std::vector<ShortcutEntry> ShortcutSlots;
    std::vector<PictureEntry> PictureSlots;
    int16_t ContainerCount = 0;
    int16_t ShortcutCount = 0;
    int16_t PictureCount = 0;
    std::vector<ZOrderEntry> ZOrderList;
    QList<int16_t> SelectedShortcuts; // newest first

    // The objects that menus, keys and dialogs act on
    int16_t CurrentContainer = 0;
    int16_t CurrentShortcut = 0;
    int16_t CurrentPicture = 0;
    bool ContainerFocused = false;

    // Shared helpers
    QString LastFolder; // folder of the last file chosen in an open-file dialog
    bool DblClickDelay = false;
    // Gradients painted so far, one pixel wide, by height, colour and look: surfaces that
    // look alike share one
    QHash<QString, QImage> GradientColumns;

    // The program's own tooltip: the text and look of the pending or shown tip, the control's
    // rectangle that it fades out on leaving, and the tip window while it is loaded
    QString TipText;
    int32_t TipColor = -1; // -1 the plain look
    ScreenRect TipRect;
    bool TipShown = false;
    QPointer<frmTip> TipWindow;
    // The standard tooltips of the controls, multi-line: their handler while it is installed
    // and their widest line in pixels
    std::unique_ptr<QObject> StandardTips;
    // The times of the input events as they are handled (InputTime)
    std::unique_ptr<QObject> InputTimes;
    int32_t MaxTipWidth = std::numeric_limits<int32_t>::max();

    // Window effects: where the effect window starts and where it is to end
    ExplodeRect ExplodeFrom;
    ExplodeRect ExplodeTo;
};
