#pragma once
// The folder "Skin" of the data folder and what lies in it: themes, colour themes, button
// sets and wallpapers. Names given by files or typed by the user are found whatever their
// case, the exact case first, and a name that would lead out of its folder finds nothing.
#include <QImage>
#include <QString>

namespace SkinFolders {

QString Skin();       // the data folder's "Skin"
QString Colors();     // "Skin/Colors"
QString Buttons();    // "Skin/Buttons"
QString Wallpapers(); // "Skin/Wallpaper"

// One name of a folder's entry: not empty, no separator, not "." or "..".
bool IsEntryName(const QString &name);
// The path of the folder's entry called `name`, the exact case first, then ignoring case;
// "" when there is none or the name is not one entry's name.
QString FindIgnoringCase(const QString &folder, const QString &name);
// The folder of button set `name`, as FindIgnoringCase finds it in Buttons().
QString ButtonSet(const QString &name);

// The picture of a wallpaper file (a leading "@" is the program's drive): read only from a
// regular file and only as a picture, under the image reader's allocation limit; a null
// picture when it does not load.
QImage WallpaperPicture(const QString &path);

// The shipped button sets, wallpapers, themes and colour themes (beside the program in "Skin")
// copied into a data folder that has no "Skin" yet, whole or not at all; links are passed
// over, and a "Skin" already there is never touched.
void InstallShippedSkin(const QString &programFolder, const QString &dataFolder);

} // namespace SkinFolders
