#pragma once
// What the launcher box's files share: its hint lines and how it reads a folder text.
#include <QString>

class frmMain;

namespace LauncherBox {

inline const QString OpenHint = QStringLiteral("Open shortcuts, folders and URLs");
inline const QString NavigateHint = QStringLiteral("Use the arrow keys to navigate");
inline const QString ListFoldersHint = QStringLiteral("Down arrow: List folders");
inline const QString InvalidPathHint = QStringLiteral("Invalid Path");
inline const QString NoSubfoldersHint = QStringLiteral("No Subfolders");
inline const QString TagHint = QStringLiteral("Tag: [tag name]");
inline const QString CalculatorHint = QStringLiteral("= expression: (x+x)*x/(x-x)...");
inline const QString BrowserHint = QStringLiteral("Launch your web browser");

// A folder text begins at the root or in the home folder: "/", or "~" alone or before "/".
bool IsFolderText(const QString &text);
// "~" read as the home folder; anything else as it stands.
QString ExpandHome(const QString &text);
// The folder above; a root ("/", "~" or "~/") stays as it is.
QString ParentFolder(const QString &text);
bool IsRoot(const QString &text);
// The box's own events: its text, its list and the keys it is given.
void HookList(frmMain &m);

} // namespace LauncherBox
