#pragma once
// What the program says to the container library and the update check on the web server, and
// how it reads their replies. Qt Core only: no window, no network; the callers send the bodies
// and hand the replies back here. Every reply is outside input: a reader never trusts a length,
// a number or a count that the reply carries.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

// One container of a list reply.
struct LibraryRow {
    QString ID;
    bool IsRSS = false;
    bool IsNote = false;
    QString Name;
    QString URL;
    int32_t BackColor = 0;
    int32_t ForeColor = 0;
    QString Note;
    int32_t H = 0;
    int32_t W = 0;
    QString Shortcuts;
    QString Description;
};

// One shortcut of a shortcut list.
struct LibraryShortcut {
    QString Caption;
    float Left = 0;
    float Top = 0;
    int32_t Color = 0;
    bool Command = false;
    bool Confirm = false;
    bool Bold = false;
    int32_t FontSize = 0;
    int32_t Type = 0;
    QString Path;       // "NONE" stands for none
    QString Parameters; // "NONE" stands for none
    QString Tags;       // "NONE" stands for none
};

// The values of a submission, as the submit dialog builds them (texts not yet escaped).
struct LibrarySubmission {
    bool IsRSS = false;
    bool IsNote = false;
    QString Tags;
    QString Name;
    QString URL;
    QString Description;
    int32_t BackColor = 0;
    int32_t ForeColor = 0;
    QString Note;
    int32_t H = 0;
    int32_t W = 0;
    QString Shortcuts; // already in the list format, its texts escaped
};

// A message box that a reply asks for.
struct LibraryBox {
    QString text;
    int style = 0;
    QString title;
};

namespace LibraryProtocol {

inline constexpr int PageSize = 7;
inline constexpr int MaxShortcutList = 4800;
inline constexpr qint64 ListReplyCap = 1024 * 1024;
inline constexpr qint64 ReplyCap = 64 * 1024;
inline constexpr int WaitMs = 200000;
inline constexpr int MaxBoxText = 2000;

// A "message:" reply's box: its text without the reply's last character; false for
// "message:" alone.
bool serverMessage(const QString &reply, LibraryBox &box);

// "&" to "@@AND@@", then "%" to "@@PER@@"; nothing else changes.
QString escapeText(const QString &text);

// A form body: every key and value percent-encoded from UTF-8, "version" first.
QByteArray formBody(const QList<QPair<QString, QString>> &fieldsAfterVersion);
QByteArray listBody(const QString &search, int offset);
QByteArray voteBody(const QString &id);
QByteArray deleteBody(const QString &name, const QString &deleteString);
QByteArray addBody(const LibrarySubmission &s);

// One shortcut list entry: "###" and the twelve fields (texts as given; escape before).
QString shortcutEntry(const LibraryShortcut &s);

// A server text as a box shows it: cut at MaxBoxText characters.
QString boxText(const QString &text);

struct ListReply {
    QList<LibraryRow> rows; // in reply order, at most PageSize
    bool hasBox = false;
    LibraryBox box;      // a "message:" or "##%##" reply
    bool failed = false; // a malformed record, an eighth record, or "message:" alone
};
ListReply readListReply(const QString &reply);

// One record (the text between two "[ENDLINE]", the earlier one included); false when it
// has fewer than thirteen pieces or a field does not convert.
bool readRecord(const QString &record, LibraryRow &row);

struct AddReply {
    bool success = false;
    QString deleteString;
    LibraryBox box; // the failure's box
};
AddReply readAddReply(int status, const QString &statusText, const QString &reply);

// A vote or delete reply: the box to show, none for a status other than 200.
bool readVoteReply(int status, const QString &reply, LibraryBox &box);

// The shortcut records of a list, in order, up to the first that is cut short or does not
// convert, and never more than `limit`.
QList<LibraryShortcut> readShortcutList(const QString &list, int limit);

// Conversions of reply fields: strict, with no range or text the reply could slip past.
bool toTruth(QStringView text, bool &value);
bool toLong(QStringView text, int32_t &value);
bool toSingle(QStringView text, float &value); // "." or "," as the decimal mark, finite only

enum class UpdateWord { None, NeedUpdate, Message, Failed, Cancel, Good, Beta };
UpdateWord readUpdateReply(const QString &reply);
// The update address: base + page + "?version=...[&beta=1]&OS=major.minor.patch" (the kernel's
// release numbers).
QString updateAddress(const QString &base, bool beta, int major, int minor, int patch);

} // namespace LibraryProtocol
