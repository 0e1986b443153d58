// Adding a library container to the workspace. The row is outside input: its sizes, positions
// and font sizes are kept within what the workspace can show, and nothing a row names is
// deleted, written, read as a link or started while it is added.
#include "containers/ContainerColors.h"
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "feeds/FeedContainers.h"
#include "library/frmContainerLibrary.h"
#include "workspace/frmMain.h"

#include <QUrl>
#include <algorithm>

namespace {

constexpr int MaxImportedShortcuts = 200;
constexpr int32_t SmallestSide = 1500; // twips
constexpr int32_t SmallestFont = 6;
constexpr int32_t LargestFont = 72;

bool isWebAddress(const QString &text) {
    const QString scheme = QUrl(text.trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

int32_t side(int32_t value, double canvas) {
    const auto largest = static_cast<int32_t>(std::max<double>(SmallestSide, canvas));
    return std::clamp(value, SmallestSide, largest);
}

// Keeps a setting the way it was for as long as it lives.
class Keep {
public:
    explicit Keep(bool &v) : value(v), was(v) {}
    ~Keep() { value = was; }
    Keep(const Keep &) = delete;
    Keep &operator=(const Keep &) = delete;

private:
    bool &value;
    bool was;
};

} // namespace

void frmContainerLibrary::AddLibraryContainer(int i) {
    if (i < 0 || i >= static_cast<int>(Rows.size()))
        return;
    const LibraryRow row = Rows[static_cast<size_t>(i)];
    ProgramState &s = state();
    frmMain &m = MainForm();
    const int16_t before = s.ContainerCount;

    if (row.IsRSS) {
        QString url = row.URL;
        if (isWebAddress(url))
            MainModule::AddRSSContainer(url);
        else
            msgboxmodule::MsgBoxOnTop(QStringLiteral("Invalid URL: ") + url.trimmed(), 48,
                                      QStringLiteral("Tavendrel"));
    } else if (m.NewGroup(false)) {
        m.ContainerNote(s.ContainerCount - 1)->setPlainText(row.Note);
    }
    if (s.ContainerCount <= before)
        return;

    const auto n = static_cast<int16_t>(s.ContainerCount - 1);
    Surface *box = m.Container(n);
    Twips::move(box, AddOffset + 1000, AddOffset + 1000);
    AddOffset += 300;
    MainModule::ApplyContainerColors(n, row.BackColor, row.ForeColor, s.ContainerTextBackColor,
                                     s.ContainerTextForColor);
    m.SetObjectRelativeSize(n);
    m.DoRoundGradResizeSym(n, true);
    QString icon = row.IsRSS ? s.AppPath + QStringLiteral("/rss.ico") : QString();
    m.AddDefaultShrinkIcon(icon);
    m.ContainerLabel(n)->setText(row.Name);
    // The row's size is kept for the container, which shows at the size of any new one.
    if (clsContainer *obj = ContainerObj(box->property("Tag").toInt()))
        obj->SetSize(-1, -1, side(row.H, Twips::height(m.picBack)),
                     side(row.W, Twips::width(m.picBack)));
    if (!row.Shortcuts.trimmed().isEmpty())
        AddLibraryShortcuts(n, row.Shortcuts);
    if (row.IsNote) {
        m.ContainerNote(n)->show();
        m.SelectLabel(true, m.lblPinNote(n));
    }
    box->show();
}

void frmContainerLibrary::AddLibraryShortcuts(int16_t n, const QString &list) {
    ProgramState &s = state();
    frmMain &m = MainForm();
    Surface *body = m.ContainerFrame(n);
    const Keep extract(s.ExtractURLs); // a path is never opened to read a link from it
    s.ExtractURLs = false;
    const double right = std::max(0.0, Twips::width(body) - 240);
    const double bottom = std::max(0.0, Twips::height(body) - 240);
    for (const LibraryShortcut &r : LibraryProtocol::readShortcutList(list, MaxImportedShortcuts)) {
        if (r.Type != 1 && r.Type != 2)
            continue;
        if (!m.RoomForShortcut())
            break;
        const auto left = static_cast<float>(std::clamp<double>(r.Left, 0, right));
        const auto top = static_cast<float>(std::clamp<double>(r.Top, 0, bottom));
        QString path = r.Path;
        if (r.Type == 1)
            m.AddURL(path, QString(), body, left, top, QString());
        else
            m.AddFile(path, body, left, top);
        const auto k = s.NewestShortcut;
        clsShortcut &obj = *s.ShortcutSlots[static_cast<size_t>(k)].Obj;
        ShortcutLabel *label = m.lblShortcut(k);
        obj.FullCaption = r.Caption;
        const bool fontFits = r.FontSize >= SmallestFont && r.FontSize <= LargestFont;
        QFont face = label->font();
        face.setPointSize(fontFits ? r.FontSize : s.WorkspaceFontSize);
        face.setBold(r.Bold);
        label->setFont(face);
        obj.FontBold = r.Bold;
        m.SetNewLinkHeight(k);
        if (r.Parameters != QLatin1String("NONE"))
            obj.Parameters = r.Parameters;
        if (r.Tags != QLatin1String("NONE"))
            obj.Tags = r.Tags;
        obj.Command = r.Command;
        if (r.Color == -1) {
            label->setForeColor(body->ForeColor());
            obj.Color = -1;
        } else {
            label->setForeColor(r.Color);
            obj.Color = r.Color;
        }
        // Only a web page opens without asking: whatever else a stranger's container holds
        // asks before it starts.
        obj.Confirm = r.Confirm || !(r.Type == 1 && isWebAddress(obj.Path));
        m.MoveLinkIcon(k, false);
    }
}
