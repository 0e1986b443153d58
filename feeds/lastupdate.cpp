// The last-update label under a feed view: the age of the feed's last fill, and the mouse
// handed on to the container's body, whose resize grip it covers.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "feeds/FeedContainers.h"
#include "feeds/clsReader.h"
#include "platform/clock.h"
#include "workspace/frmMain.h"

namespace {

// The control index of the body that holds the label, -1 when it lies in none.
int16_t bodyOf(const frmMain &main, int16_t Index) {
    const QLabel *label = main.lblRSSLastUpdate(Index);
    const QWidget *body = label ? label->parentWidget() : nullptr;
    if (!body || !frmMain::IsControlArrayMember(body) ||
        body != main.ContainerFrame(body->property("ArrayIndex").toInt()))
        return -1;
    return static_cast<int16_t>(body->property("ArrayIndex").toInt());
}

} // namespace

// Minutes are counted as changes of the clock's minute: a second across a minute's end is one.
QString frmMain::FeedLastUpdateText(const QString &text) const {
    const QDateTime then = MainModule::FeedTimeOfText(text.trimmed());
    if (text.trimmed().isEmpty() || !then.isValid())
        return QStringLiteral("Last Update: [not available]");
    const auto minuteOf = [](const QDateTime &t) {
        const qint64 seconds = t.toSecsSinceEpoch();
        return seconds >= 0 ? seconds / 60 : (seconds - 59) / 60;
    };
    const qint64 minutes = minuteOf(programClock().now()) - minuteOf(then);
    return QStringLiteral("Last Update ") + QString::number(minutes) +
           QStringLiteral(" minutes ago");
}

void frmMain::lblRSSLastUpdate_DblClick(int16_t Index) {
    if (const int16_t n = bodyOf(*this, Index); n != -1)
        ContainerFrame_DblClick(n);
}

void frmMain::lblRSSLastUpdate_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X,
                                         float Y) {
    Q_UNUSED(Shift);
    const int16_t n = bodyOf(*this, Index);
    if (n == -1)
        return;
    HoldShrinkBack();
    if (Button == 1)
        BeginContainerResize(n, X, static_cast<float>(Twips::height(Container(n))) + Y);
}

void frmMain::lblRSSLastUpdate_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X,
                                         float Y) {
    Q_UNUSED(Shift);
    const int16_t n = bodyOf(*this, Index);
    if (n == -1)
        return;
    DragContainerResize(n, Button, X, static_cast<float>(Twips::height(Container(n))) + Y);
    if (const clsReader *reader = MainModule::Reader(Index))
        lblRSSLastUpdate(Index)->setToolTip(FeedLastUpdateText(reader->LastUpdate));
}

void frmMain::lblRSSLastUpdate_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X,
                                       float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (const int16_t n = bodyOf(*this, Index); n != -1)
        EndContainerResize(n);
}
