#pragma once
// Program-wide state of the shortcuts: the desktop's file icons, looked up once per kind of
// file rather than extracted for every shortcut; where the web address dialog puts its next
// shortcut.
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
};
