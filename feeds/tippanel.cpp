// The headline tip panel on the workspace: a docked feed view shows the number, the text and
// the first words of the description of the headline under the mouse or the keyboard in it.
#include "core/EventHook.h"
#include "core/Label_UNL.h"
#include "core/Surface.h"
#include "core/Twips.h"
#include "feeds/FeedContainers.h"
#include "workspace/frmMain.h"

#include <QLabel>

namespace {

constexpr int32_t PanelColour = 0x00E1FDFF;

Label_UNL *tipLine(Surface *panel, const char *name, bool bold, double top, double height) {
    auto *label = new Label_UNL(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setFontName(QStringLiteral("Verdana"));
    label->setFontSize(8);
    label->setFontBold(bold);
    label->setWordWrap(true);
    label->setAutoSize(false);
    label->setTransparent(true);
    label->setForeColor(0);
    Twips::setGeometry(label, 90, top, 4320, height);
    return label;
}

// The pointer that reaches the panel, its headline or its description puts the panel away at
// once; the hint line leaves the pointer to the panel under it.
void hideOnPointer(Surface *panel, Label_UNL *headline, Label_UNL *description, QLabel *hint) {
    const auto hide = [panel] {
        if (panel->isVisible())
            panel->hide();
    };
    panel->setMouseTracking(true);
    EventHook::install(panel, [hide](QEvent *e) {
        if (e->type() == QEvent::MouseMove)
            hide();
        return false;
    });
    QObject::connect(headline, &Label_UNL::MouseMove, panel, hide);
    QObject::connect(description, &Label_UNL::MouseMove, panel, hide);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

void MainModule::CreateFeedTipPanel(frmMain &main) {
    Surface *&PicFeedTip = main.PicFeedTip;
    PicFeedTip = new Surface(main.picBack);
    PicFeedTip->setObjectName(QStringLiteral("PicFeedTip"));
    PicFeedTip->setBackColor(PanelColour);
    Twips::resize(PicFeedTip, 4500, 1500);
    main.txtHeadline = tipLine(PicFeedTip, "txtHeadline", true, 60, 480);
    main.txtDescription = tipLine(PicFeedTip, "txtDescription", false, 560, 660);
    QLabel *lblTipShiftOpen = new QLabel(QStringLiteral("Ctrl+Click to open on site"), PicFeedTip);
    lblTipShiftOpen->setObjectName(QStringLiteral("lblTipShiftOpen"));
    lblTipShiftOpen->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(6.75);
    lblTipShiftOpen->setFont(f);
    QPalette p = lblTipShiftOpen->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    lblTipShiftOpen->setPalette(p);
    Twips::setGeometry(lblTipShiftOpen, 90, 1260, 4320, 210);
    main.lblTipShiftOpen = lblTipShiftOpen;
    hideOnPointer(PicFeedTip, main.txtHeadline, main.txtDescription, lblTipShiftOpen);
    PicFeedTip->hide();
}
