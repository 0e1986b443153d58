#pragma once
// Program-wide state of the shortcuts: the desktop's file icons, looked up once per kind of
// file rather than extracted for every shortcut.
#include <QHash>
#include <QPixmap>
#include <QString>
#include <memory>

class QFileIconProvider;

struct ShortcutState {
    std::shared_ptr<QFileIconProvider> IconProvider; // made by the first icon drawn
    QHash<QString, QPixmap> IconCache;               // by icon name and size
};
