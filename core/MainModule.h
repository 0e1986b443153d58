#pragma once
// The shared procedures of the application core.
#include <QString>
#include <QUuid>
#include <cstdint>

class QWidget;
class QNetworkAccessManager;

namespace MainModule {

// Start-up (the start-up itself, MainModule::Main, makes the workspace: workspace/Startup.h)
int16_t GetWindowsMajorVersion();
QString GetSpecialFolder(int32_t csidl);
void FlushMouseMessages();

// Colour arithmetic: every shade of the program comes from these
int32_t LightenColor(int32_t color);
int32_t DarkenColor(int32_t color);
int32_t ContrastShade(int32_t color);

// Windows
constexpr int32_t WS_CAPTION = 0xC00000;
bool SetWindowStyleBits(int32_t bits, bool set, QWidget *window);
void RefreshWindowFrame(QWidget *window);
void SetDropShadow(QWidget *window, bool suppress);
void CenterOnMainMonitor(QWidget *form);

struct ChooseColorRecord {
    int32_t lStructSize = 0;
    QWidget *hwndOwner = nullptr; // set when a colour was chosen
    int32_t rgbResult = 0;
    int32_t Flags = 0;
};
ChooseColorRecord ShowColorDialog(QWidget *owner, int32_t initialColor);

// Texts and paths
inline const QString CRLF = QStringLiteral("\r\n");
QString TrimBlanks(const QString &text);     // blanks off both ends
QString TrimWhitespace(const QString &text); // blanks, tabs, CR and LF off both ends
QString RemoveCommas(const QString &text);
QString ReplaceChars(const QString &text, const QString &charSet, const QString &replacement);
QString MakeValidFileName(const QString &text);
QString FolderOfPath(const QString &path);
QString FileNameOfPath(const QString &path);
void RememberFolderOfPath(const QString &path);
QString GetSystemFolder();
QString GuidToString(const QUuid &guid);
QString UrlHost(const QString &address);

// The program's own tooltip (frmTip): shows the pending TipText; the wheel target is a
// detached window that takes the wheel turns over a coloured tip, or nullptr
void ShowTipWindow(QWidget *wheelTarget);
// Word-wraps a tip text at about 3600 twips of the workspace's font, cutting over-long words;
// no more lines than the screen can show
QString WrapTipText(const QString &text);
QString BreakTipLine(const QString &text);
// A tip text as the tip shows it: "&&" as one "&", a lone "&" as it stands
QString TipCaption(const QString &text);

// Files and network
bool DownloadFile(const QString &address, const QString &filePath);
void ApplySystemProxy(QNetworkAccessManager &request);

} // namespace MainModule

namespace CommonDialog {
QString ShowOpenDialog(QWidget *owner, const QString &title, const QString &filter,
                       const QString &initialFolder);
// The folder browser: the chosen folder, or "" (frmMain::ShowBrowseForFolder shows it).
QString ShowFolderDialog(QWidget *owner, const QString &title);
} // namespace CommonDialog

namespace MainModule {
// Ends the program (the event loop, or the start-up before it runs).
void EndProgram(int code = 0);
// True when the argument text asks for no splash window.
bool NoSplash();
} // namespace MainModule
