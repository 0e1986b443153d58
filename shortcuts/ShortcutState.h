#pragma once
// Program-wide state of the shortcuts: the desktop's file icons, looked up once per kind of
// file rather than extracted for every shortcut; where the web address dialog puts its next
// shortcut; which slot the newest shortcut took and where a free one may be.
#include <QHash>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <memory>

class QFileIconProvider;

struct ShortcutState {
    std::shared_ptr<QFileIconProvider> IconProvider; // made by the first icon drawn
    QHash<QString, QPixmap> IconCache; // see icons.cpp: by kind of file or icon file, and size
    // Twips added to the placement point by the web address dialog; they grow with every
    // address it adds and last as long as the program runs.
    int32_t UrlCascadeX = 0;
    int32_t UrlCascadeY = 0;
    // The slot of the shortcut made last; -1 when none was made since the workspace was
    // cleared. Deleted shortcuts free their slots for new ones, so the newest shortcut need
    // not stand in the last slot.
    int16_t NewestShortcut = -1;
    // No slot below this one is free: the search for a free slot starts here.
    int16_t FirstFreeShortcut = 0;
    // Records of the workspace files that found no slot while the workspace loaded.
    int32_t ShortcutsNotLoaded = 0;
};
