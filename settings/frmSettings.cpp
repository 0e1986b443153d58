// The settings dialog's controls: where each stands, its caption and tooltip, and which of
// the dialog's handlers its events reach.
#include "settings/frmSettings.h"

#include "core/EventHook.h"
#include "core/Twips.h"
#include "platform/windowing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Colours are written with blue in the high byte and red in the low one: 0x00C00000 is a blue of
// 192, 0x000000FF a full red.
constexpr int32_t ToolBlue = 0x00C00000;
constexpr int32_t HotkeyRed = 0x000000FF;

// Also needed on single controls, not just on the dialog: Qt hands a parent's font down to its
// children, so whatever stands in a bold group box would turn bold without a font of its own.
QFont dialogFont(bool bold = false) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// All positions are twips, 1/1440 inch, so at 96 dots per inch 15 of them make a pixel and 240
// comes to 16 pixels. Returning the pointer with its own type lets a control be made, placed and
// stored in one expression.
template <class W> W *place(W *w, double left, double top, double width, double height) {
    Twips::setGeometry(w, left, top, width, height);
    return w;
}

QLabel *caption(QWidget *parent, const QString &text, double left, double top, double width,
                bool bold = false) {
    auto *l = new QLabel(text, parent);
    // Shows the text literally; Qt's default would guess whether it is rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(dialogFont(bold));
    return place(l, left, top, width, 240);
}

// Adding items to an empty combo box selects the first one, so the choice is taken back to -1,
// meaning none. Callers connect their signals after this returns, so filling the list reports no
// change.
QComboBox *fixedList(QWidget *parent, const QStringList &items, double left, double top,
                     double width) {
    auto *c = new QComboBox(parent);
    c->addItems(items);
    c->setEditable(false);
    c->setCurrentIndex(-1);
    return place(c, left, top, width, 315);
}

Surface *swatch(QWidget *parent, const char *name, double left, double top) {
    auto *s = new Surface(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setCursor(Qt::PointingHandCursor);
    return place(s, left, top, 255, 255);
}

// The options are exclusive within their own set only: options that share a page or a frame
// would otherwise uncheck each other as they are loaded, and the page would show no choice.
void groupOptions(QObject *owner, std::initializer_list<QRadioButton *> options) {
    // A button in a QButtonGroup is exclusive within that group instead of among its siblings, and
    // a new group is exclusive by default. The owner only deletes the group; the buttons remain
    // children of their page.
    auto *group = new QButtonGroup(owner);
    for (QRadioButton *option : options)
        group->addButton(option);
}

// Runs `click` at a press of the left button on the control.
void onPress(QWidget *w, std::function<void()> click) {
    // The function is captured by value because the hook lives on after onPress has returned. A
    // handled press returns true; other buttons and events return false and go on to the control.
    EventHook::install(w, [click](QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            click();
            return true;
        }
        return false;
    });
}

} // namespace

// Builds the controls but loads no settings into them. The order matters: the two pages come first
// because the create methods put their controls on them, the table of object names needs those
// controls to exist, and the loop that installs the key filter comes last because findChildren
// finds only what has been made by then.
frmSettings::frmSettings(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Tavendrel Settings"));
    // setWindowFlags replaces the whole set, so the title bar and the close button have to be
    // named again beside the window type.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Windowing::setKind(this, Windowing::WindowKind::Dialog);
    setFont(dialogFont());
    // Wide enough for every caption in the dialog's font (checked by its test).
    Twips::resize(this, 9330, 7440);
    // Fixes the size just worked out in pixels, so the twips above remain the one place to change
    // it.
    setFixedSize(size());
    setMouseTracking(true);

    // Labels serve as tabs. They get a focus policy because a QLabel takes no keyboard focus by
    // default, and a press goes to lblTab_MouseDown with the tab's index; the button argument is a
    // constant 1, since onPress lets only the left button through.
    const auto header = [this](int index, const QString &text, double left) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("lblTab"));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setCursor(Qt::PointingHandCursor);
        l->setFocusPolicy(Qt::StrongFocus);
        l->setToolTip(QStringLiteral("Ctrl+Tab to switch tabs"));
        place(l, left, 160, 1680, 285);
        // The loop at the end of the constructor installs the dialog on these labels again. Qt
        // does not keep the same filter twice on one object: it moves it to the front, so a key is
        // still seen once.
        l->installEventFilter(this);
        onPress(l, [this, index] { lblTab_MouseDown(static_cast<int16_t>(index), 1, 0, 0, 0); });
        return l;
    };
    // Element 0 is handed over ready made, while later elements come out of the factory when load
    // asks for them. This factory ignores its number and makes the Appearance tab whatever it is
    // asked for, so a third tab would need a change here.
    lblTab.setElement0(header(0, QStringLiteral("Settings"), 120));
    lblTab.setFactory([header](int) { return header(1, QStringLiteral("Appearance"), 1800); });
    lblTab.load(1);

    // Both pages share one rectangle, so only one should be shown at a time. The explicit hide
    // keeps them hidden when the dialog is shown, until a tab brings its page forward.
    const auto page = [this](int) {
        auto *f = new QFrame(this);
        f->setObjectName(QStringLiteral("frameSettings"));
        f->setFrameShape(QFrame::NoFrame);
        f->setMouseTracking(true);
        f->installEventFilter(this);
        place(f, 120, 480, 9090, 5900);
        f->hide();
        return f;
    };
    frameSettings.setElement0(page(0));
    frameSettings.setFactory(page);
    frameSettings.load(1);

    // Both page methods fetch their frame from frameSettings, so the frames must be loaded by now.
    createSettingsPage();
    createAppearancePage();
    createTools();
    // The table copies the pointers as they are at this moment, so it must stand after the three
    // create calls. A new control that goes in here must also be created before this point;
    // controls missing from the table get their names where they are made.
    const std::pair<QWidget *, const char *> named[] = {{txtOpacity, "txtOpacity"},
                                                        {cboAutoExpand, "cboAutoExpand"},
                                                        {cboShrinkSize, "cboShrinkSize"},
                                                        {txtIconSize, "txtIconSize"},
                                                        {ComboMods, "ComboMods"},
                                                        {txtHotkey, "txtHotkey"},
                                                        {cboSpacebar, "cboSpacebar"},
                                                        {CboThemes, "CboThemes"},
                                                        {ListColors, "ListColors"},
                                                        {chkGradient, "chkGradient"},
                                                        {chkDark, "chkDark"},
                                                        {chkStretch, "chkStretch"},
                                                        {chkRelative, "chkRelative"},
                                                        {CboButtons, "CboButtons"},
                                                        {CmdFont, "CmdFont"},
                                                        {txtFontNameSize, "txtFontNameSize"}};
    for (const auto &[w, name] : named)
        w->setObjectName(QString::fromLatin1(name));

    txtLabel4 =
        caption(this, QStringLiteral("Go over each setting with the mouse to find out more"), 120,
                7020, 5000);
    cmdOK = place(new QPushButton(QStringLiteral("OK"), this), 5760, 6960, 1095, 375);
    cmdCancel = place(new QPushButton(QStringLiteral("Cancel"), this), 6960, 6960, 1095, 375);
    cmdApply = place(new QPushButton(QStringLiteral("Apply"), this), 8160, 6960, 1095, 375);
    // Enter presses this button unless another push button has the focus, because push buttons in
    // a QDialog are auto-default.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmSettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSettings::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmSettings::cmdApply_Click);

    // Key preview: every control's keys pass the dialog first.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
}

// Makes one box of the settings page and files it in chkSettings under `index`. That number, not
// the place on the page, identifies the setting, so a box can be moved freely but not renumbered
// without changing whatever else uses the number.
QCheckBox *frmSettings::box(int index, QWidget *page, const QString &text, double left, double top,
                            const QString &tip) {
    auto *b = new QCheckBox(page);
    if (index == 0) {
        chkSettings.setElement0(b);
    } else {
        // The box exists already, so the factory is replaced for each one by a function that hands
        // over this very box, and load has to follow at once. Boxes arrive in page order, 15, 28,
        // 12 and so on, so several are loaded before element 0 is set.
        chkSettings.setFactory([b](int) { return b; });
        chkSettings.load(index);
    }
    b->setObjectName(QStringLiteral("chkSettings"));
    b->setText(text);
    b->setToolTip(tip);
    // The common width; callers whose box shares its row with a field, or has a longer caption,
    // resize the returned box afterwards.
    place(b, left, top, 2640, 255);
    // Only a change the user makes (mouse, Space or the mnemonic) counts for Apply.
    connect(b, &QCheckBox::clicked, this, [this] { setApplyEnabled(true); });
    // Unlike clicked, toggled is also emitted when code sets the box, so the dependent controls
    // follow while settings are loaded too.
    connect(b, &QCheckBox::toggled, this, [this, index] { applyDependencies(index); });
    return b;
}

// Lays the page out in three columns starting at L, M and R. Most rows are handed out by next(),
// and y goes back to 330 at the top of each column, so the order of the calls is the order on the
// page and, by Qt's default, the Tab order as well. The keyboard group at the bottom right uses
// fixed offsets instead.
void frmSettings::createSettingsPage() {
    QWidget *p = frameSettings(0);
    const double L = 120, M = 3000, R = 6120;
    const double row = 270;
    caption(p, QStringLiteral("General"), L, 60, 2500, true);
    caption(p, QStringLiteral("Containers"), M, 60, 2500, true);
    caption(p, QStringLiteral("Shortcuts"), R, 60, 2500, true);
    // The lines stand 120 to the left of the second and third columns: 3000 - 120 = 2880 and 6120
    // - 120 = 6000.
    for (double x : {2880.0, 6000.0}) {
        auto *line = new QFrame(p);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        place(line, x, 120, 30, 5640);
    }

    double y = 330;
    // Returns the current row and then moves on, so the first calls of a column give 330, 600 and
    // 870. Because every call uses up a row, controls that share one must share a single result.
    const auto next = [&y, row] {
        const double at = y;
        y += row;
        return at;
    };
    box(15, p, QStringLiteral("Check for &Updates"), L, next(),
        QStringLiteral("Check for newer versions on startup or once every couple of days. The "
                       "program and OS versions are the only details sent."));
    box(28, p, QStringLiteral("Check for &Beta Versions"), L + 240, next(),
        QStringLiteral("Check for new beta releases"));
    box(12, p, QStringLiteral("&Tray Icon"), L, next(),
        QStringLiteral("Uncheck to hide the system tray icon (next to the clock)"));
    box(33, p, QStringLiteral("&Show in Taskbar"), L, next(),
        QStringLiteral("Show the workspace in the Windows Taskbar"));
    box(35, p, QStringLiteral("&Keep On Top"), L, next(),
        QStringLiteral("Keep the workspace and detached containers on top of other windows. You "
                       "can always show the workspace using the global hotkey, and focus on "
                       "detached containers from the system-tray menu."));
    box(32, p, QStringLiteral("Keep &Above Taskbar"), L + 240, next(),
        QStringLiteral("Keep the workspace and detached containers on top when placed in the "
                       "same location as the Windows Taskbar. You can always undock the "
                       "workspace using the keyboard, regardless of its location."));
    // Taken once for the box and its field; a second call to next() would put the field one row
    // lower.
    const double opacityRow = next();
    box(0, p, QStringLiteral("Transparenc&y:"), L, opacityRow,
        QStringLiteral("Toggle workspace transparency (F9)"))
        ->resize(Twips::toPixels(1700), Twips::toPixels(255));
    // The field is 285 tall and the box 255, so starting 15 higher centres the two on each other.
    txtOpacity = place(new QLineEdit(p), L + 1800, opacityRow - 15, 600, 285);
    // Three characters are enough for the largest value, 250. This limits the length alone, not
    // the range.
    txtOpacity->setMaxLength(3);
    txtOpacity->setToolTip(QStringLiteral("Set the opacity level of the workspace and detached "
                                          "containers when using transparency: 10 "
                                          "(transparent) to 250"));
    box(26, p, QStringLiteral("&Grab Focus"), L, next(),
        QStringLiteral("Grab focus immediately when the workspace undocks. This setting is "
                       "useful when you are using the mouse to undock the workspace (as opposed "
                       "to the global hotkey) but launching shortcuts with the keyboard."));
    caption(p, QStringLiteral("Border when collapsed:"), L, next(), 2600);
    const double borderRow = next();
    // Makes either option by its index: called directly for element 0 and kept as the factory for
    // element 1. Neither is placed here, so each caller sets the position.
    const auto border = [p](int index) {
        auto *o = new QRadioButton(
            index == 0 ? QStringLiteral("&Visible") : QStringLiteral("&Invisible"), p);
        o->setObjectName(QStringLiteral("OptionBorder"));
        o->setToolTip(index == 0 ? QStringLiteral("Show a thin border line when the workspace "
                                                  "is collapsed")
                                 : QStringLiteral("Do not show a visible border when the "
                                                  "workspace is collapsed"));
        return o;
    };
    OptionBorder.setElement0(place(border(0), L + 240, borderRow, 1100, 255));
    OptionBorder.setFactory(border);
    // Both options share one row: the first runs from L + 240 to L + 1340, and the second from L +
    // 1400 to L + 2600, short of the dividing line.
    place(OptionBorder.load(1), L + 1400, borderRow, 1200, 255);
    groupOptions(this, {OptionBorder(0), OptionBorder(1)});
    for (int i = 0; i < 2; ++i)
        connect(OptionBorder(i), &QRadioButton::clicked, this, [this] { setApplyEnabled(true); });
    box(8, p, QStringLiteral("Undock on &Click"), L, next(),
        QStringLiteral("Undock the workspace ONLY on mouse click"));
    box(7, p, QStringLiteral("Undock &Immediately"), L, next(),
        QStringLiteral("Undock immediately as soon as the mouse hovers over the docking "
                       "border. By default, you have to keep the mouse at the same place for "
                       "half a second, or click the docking border to immediately undock the "
                       "workspace."));
    box(38, p, QStringLiteral("&Center Mouse"), L, next(),
        QStringLiteral("Move the mouse cursor to the center of the workspace when undocked"));
    box(2, p, QStringLiteral("&Date && Time in Title"), L, next(),
        QStringLiteral("Show the current date and time in the title bar"));
    box(1, p, QStringLiteral("Delete &Confirmation"), L, next(),
        QStringLiteral("Require confirmation before removing different objects"));
    box(29, p, QStringLiteral("Auto &Slideshow"), L, next(),
        QStringLiteral("Picture Slideshow: Advance to the next image every time the workspace "
                       "is undocked"));
    box(4, p, QStringLiteral("&Floating Toolbar"), L, next(),
        QStringLiteral("Click on an empty space to show the floating toolbar. The toolbar "
                       "allows you to quickly add new objects to the workspace and more."));
    box(6, p, QStringLiteral("Special &Effects"), L, next(),
        QStringLiteral("Use special effects such as slide-in and fade-outs"));

    // The second column starts level with the first.
    y = 330;
    box(24, p, QStringLiteral("&Draw to Create"), M, next(),
        QStringLiteral("Create new containers by drawing them in the workspace using the mouse"));
    box(11, p, QStringLiteral("Drag to &Detach"), M, next(),
        QStringLiteral("Detach containers by dragging them out of the workspace"));
    box(17, p, QStringLiteral("Detach &Notes"), M, next(),
        QStringLiteral("Automatically detach notes from the workspace upon creation"));
    box(18, p, QStringLiteral("&Confirm 'Start all shortcuts'"), M, next(),
        QStringLiteral("Require confirmation before starting all shortcuts within a single "
                       "container. You can also start all shortcuts that share the same tags "
                       "even if they are located in different containers or in the workspace "
                       "itself."));
    box(19, p, QStringLiteral("&Dbl-Click to Start All"), M, next(),
        QStringLiteral("Dbl-click container icons to start all shortcuts within. By default, "
                       "clicking the container icon will expand it (same as the Shrink/Expand "
                       "button). Override by holding down the Ctrl key. Shrink back containers "
                       "by dbl-clicking an empty place inside. "));
    box(16, p, QStringLiteral("&Auto-Fold Containers"), M, next(),
        QStringLiteral("This setting affects container unfolded by dbl-clicking the container "
                       "label. Containers will fold back when the workspace is collapsed and "
                       "when dbl-clicking to unfold other containers."));
    box(36, p, QStringLiteral("&Focus on Expand/Unfold"), M, next(),
        QStringLiteral("When undocking with the mouse: Focus on the container on expand/unfold "
                       "so you can use the keyboard to launch shortcuts, view headlines or "
                       "enter text. With this option selected, Grab Focus is redundant after "
                       "expanding/unfolding a container."));
    y += 30; // the list beside the box stands taller than a row
    // The box is narrowed from the common 2640 to 1500 so that it ends before the list, which
    // begins at M + 1530.
    const double expandRow = next();
    box(20, p, QStringLiteral("Auto &Expand:"), M, expandRow,
        QStringLiteral("Auto expand containers when the mouse hovers over the Shrink/Expand "
                       "button at the upper left side of the container. Containers will "
                       "auto-shrink when you move the mouse away or when dbl-clicking an empty "
                       "place inside."))
        ->resize(Twips::toPixels(1500), Twips::toPixels(255));
    cboAutoExpand = fixedList(
        p,
        {QStringLiteral("No Delay"), QStringLiteral("Short Delay"), QStringLiteral("Long Delay")},
        M + 1530, expandRow - 30, 1440);
    cboAutoExpand->setToolTip(QStringLiteral("Select the delay before the container auto-expands"));
    // The extra 60 keeps the two lists apart. A list starts 30 above its row and is 315 tall, so
    // the first ends at expandRow + 285; this row is expandRow + 270 + 60 = expandRow + 330, and
    // its list begins at expandRow + 300.
    const double shrinkRow = next() + 60;
    lblShrinkSize = caption(p, QStringLiteral("Shrink Size:"), M, shrinkRow, 1500);
    cboShrinkSize =
        fixedList(p, {QStringLiteral("Normal"), QStringLiteral("Small"), QStringLiteral("Tiny")},
                  M + 1530, shrinkRow - 30, 1440);
    cboShrinkSize->setToolTip(QStringLiteral(
        "Change the container size when shrunk. You can change the Shrink Size of individual "
        "containers using the container right-click menu: Arrange >> Shrink Size."));
    // currentIndexChanged is emitted for a choice made by code as well, so filling in the stored
    // size also sets this flag. The list has a second connection further down, which enables
    // Apply.
    connect(cboShrinkSize, &QComboBox::currentIndexChanged, this,
            [this] { ShrinkSizeChanged = true; });
    // The second list ends at shrinkRow + 285, while y stands at shrinkRow + 210 after the row was
    // taken. Adding 120 brings the next box to shrinkRow + 330, clear of the list.
    y += 120;
    box(27, p, QStringLiteral("Explode/Implode &Effect"), M, next(),
        QStringLiteral("Animate container expansion and contraction"));
    const QStringList effects = {QStringLiteral("Explode && &Implode"), QStringLiteral("&Explode"),
                                 QStringLiteral("&Implode"), QStringLiteral("&Faint Fadeout")};
    const QStringList effectTips = {QStringLiteral("Default explode/implode effect"),
                                    QStringLiteral("Explode only"), QStringLiteral("Implode only"),
                                    QStringLiteral("A subtle fadeout effect on shrink and expand")};
    // The two lists are captured by value because this function is also kept as the factory of
    // OptionEffect, which outlives the locals of this method.
    const auto effect = [p, effects, effectTips](int index) {
        auto *o = new QRadioButton(effects[index], p);
        o->setObjectName(QStringLiteral("OptionEffect"));
        o->setToolTip(effectTips[index]);
        return o;
    };
    OptionEffect.setElement0(effect(0));
    OptionEffect.setFactory(effect);
    for (int i = 0; i < 4; ++i) {
        place(OptionEffect.load(i), M + 240, next(), 2400, 255);
        // toggled is emitted both for the option that goes off and for the one that comes on, and
        // also when code makes the choice, unlike the clicked signal used for the border options.
        connect(OptionEffect(i), &QRadioButton::toggled, this, [this] { setApplyEnabled(true); });
    }
    groupOptions(this, {OptionEffect(0), OptionEffect(1), OptionEffect(2), OptionEffect(3)});
    box(31, p, QStringLiteral("&Fold/Unfold effect"), M, next(),
        QStringLiteral("Special effect when folding and unfolding containers"));

    y = 330;
    box(13, p, QStringLiteral("&Dbl-Click to Start"), R, next(),
        QStringLiteral("Require dbl-click to start shortcuts from the workspace/containers"));
    box(5, p, QStringLiteral("&Resolve"), R, next(),
        QStringLiteral("Resolve Windows shortcuts (.lnk and .url files) and point to the file "
                       "location and website and not to the shortcut itself"));
    box(25, p, QStringLiteral("&Preview Pictures"), R, next(),
        QStringLiteral("Preview picture file shortcuts when the mouse hovers over an unselected "
                       "shortcut. Hold down the <Ctrl> key to override this behavior. Close the "
                       "preview by moving the mouse away or by clicking it."));
    box(9, p, QStringLiteral("Confirm '&Open with...'"), R, next(),
        QStringLiteral("Require confirmation when dragging shortcut icons on top of other "
                       "shortcut labels"));
    box(30, p, QStringLiteral("Double &Line Spacing"), R, next(),
        QStringLiteral("The spacing between the lines when arranging shortcuts in columns"));
    box(34, p, QStringLiteral("&Delete Desktop Shortcuts"), R, next(),
        QStringLiteral("Move shortcuts dragged to the workspace or containers from the Windows "
                       "Desktop to the recycling bin"));
    // The row is set 30 lower because the field, like the lists in the middle column, starts 30
    // above its caption. The caption is 1500 wide and so ends before the field at R + 1560.
    const double iconRow = next() + 30;
    caption(p, QStringLiteral("Large Icon Size:"), R, iconRow, 1500);
    txtIconSize = place(new QLineEdit(p), R + 1560, iconRow - 30, 600, 285);
    txtIconSize->setToolTip(QStringLiteral("Size for large icons: Usually 32 or 48 (depending on "
                                           "the desktop magnification level)"));
    y += 60;
    caption(p, QStringLiteral("RSS Containers"), R, next(), 2500, true);
    box(21, p, QStringLiteral("&Load on Startup"), R, next(),
        QStringLiteral("Download latest headlines on program startup"));
    box(22, p, QStringLiteral("&Built-in Viewer"), R, next(),
        QStringLiteral("Use the built in RSS viewer or open the news feed directly on site. You "
                       "can always hold down the Ctrl key to open the feed directly on site or "
                       "use the right-click menu to change this setting for each news feed "
                       "individually."));
    box(37, p, QStringLiteral("&Article Tooltip"), R, next(),
        QStringLiteral("Show news article when hovering over a headline with the mouse or using "
                       "the arrow keys to scroll through headlines. Use the right-click menu to "
                       "change this setting for each news feed individually. Hold Shift to "
                       "override."));

    // The keyboard-navigation group, which the red frame surrounds.
    const double K = 3360;
    // K is also where next() has arrived by now: 330 + 11 rows of 270 + the extra 60 = 3360. A row
    // added higher up in this column therefore means moving K as well. The frame is made before
    // the controls it surrounds, so it lies behind them, and it runs from 3300 to 5595, past the
    // last list, which ends at 5445.
    ShapeGlobalHotkey = place(new Shape(p), R - 120, K - 60, 3015, 2295);
    ShapeGlobalHotkey->setObjectName(QStringLiteral("ShapeGlobalHotkey"));
    ShapeGlobalHotkey->setBorderColor(HotkeyRed);
    ShapeGlobalHotkey->setBorderWidth(2);
    // Starts hidden and is not shown by any of the code that builds the page.
    ShapeGlobalHotkey->hide();
    caption(p, QStringLiteral("Keyboard Navigation"), R, K, 2500, true);
    // One text for both the hotkey's box and its field, so the two tooltips cannot drift apart.
    const QString hotkeyHint = QStringLiteral(
        "Enter an underscore to use the spacebar key, / Up Arrow, \\ Down Arrow, < Left Arrow, "
        "> Right Arrow.");
    box(3, p, QStringLiteral("&Global Hotkey:"), R, K + 270,
        QStringLiteral("Dock/Undock the workspace using a key combination. ") + hotkeyHint);
    ComboMods = fixedList(p,
                          {QStringLiteral("Win"), QStringLiteral("Alt"), QStringLiteral("Ctrl"),
                           QStringLiteral("Ctrl+Shift"), QStringLiteral("Win+Ctrl"),
                           QStringLiteral("Win+Alt"), QStringLiteral("Alt+Ctrl")},
                          R + 240, K + 560, 1440);
    caption(p, QStringLiteral("+"), R + 1740, K + 600, 150);
    txtHotkey = place(new QLineEdit(p), R + 1920, K + 560, 420, 300);
    txtHotkey->setMaxLength(1);
    txtHotkey->setToolTip(hotkeyHint);
    // Widened to 2880 for its longer caption; from R that reaches 9000, still within the page's
    // 9090.
    box(10, p, QStringLiteral("&Reveal Detached Containers"), R, K + 900,
        QStringLiteral("Undock detached containers when using the global hotkey"))
        ->resize(Twips::toPixels(2880), Twips::toPixels(255));
    box(14, p, QStringLiteral("Show &Keyboard Launcher"), R, K + 1170,
        QStringLiteral("Show the Keyboard Launcher dialog when undocking the workspace using the "
                       "global hotkey. The dialog is automatically shown when entering letters "
                       "and the workspace is in focus. You can also use the arrow keys to select "
                       "shortcuts."));
    lblSpacebar = caption(p, QStringLiteral("Spacebar Flip:"), R, K + 1500, 2000);
    cboSpacebar = fixedList(p,
                            {QStringLiteral("All Containers"), QStringLiteral("RSS"),
                             QStringLiteral("Notes/Reminders"), QStringLiteral("Selected")},
                            R + 240, K + 1770, 2100);

    // These signals, and textChanged below, are also emitted when code fills the controls, whereas
    // the check boxes report only the user's clicks. Loading values into them therefore enables
    // Apply too.
    for (QComboBox *list : {cboAutoExpand, cboShrinkSize, ComboMods, cboSpacebar})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { setApplyEnabled(true); });
    for (QLineEdit *text : {txtOpacity, txtHotkey, txtIconSize})
        connect(text, &QLineEdit::textChanged, this, [this] { setApplyEnabled(true); });
}

// Builds the second page in four group boxes: theme, colours, preview, and buttons with the font.
// The handlers reach across the groups, as when SetSwatch recolours the preview, so none of them
// may run before the whole page stands. No swatch gets its colour here.
void frmSettings::createAppearancePage() {
    QWidget *p = frameSettings(1);
    // Makes a group box with a bold title. What is placed inside is positioned relative to the
    // group, not to the page.
    const auto group = [p](const QString &title, double left, double top, double width,
                           double height) {
        auto *g = new QGroupBox(title, p);
        g->setFont(dialogFont(true));
        return place(g, left, top, width, height);
    };
    // A font set on a child overrides the bold one it would inherit from its group box. Controls
    // that are not passed through here or through another font call take on the bold font.
    const auto plain = [](QWidget *w) {
        w->setFont(dialogFont());
        return w;
    };

    QGroupBox *themes = group(QString(), 120, 120, 4695, 735);
    plain(caption(themes, QStringLiteral("Theme (Wallpaper, colors and buttons)"), 120, 40, 4400));
    CboThemes = fixedList(themes, {}, 120, 300, 4455);
    plain(CboThemes);
    // activated comes only from a choice by the user, including picking the current entry again,
    // so selecting a theme from code does not run the handler.
    connect(CboThemes, &QComboBox::activated, this, [this] { CboThemes_Click(); });

    QGroupBox *colors = group(QStringLiteral("Colors"), 120, 960, 4695, 4815);
    // The member pointer comes in by reference, so the swatch is created straight into it and is
    // there for the handler when a press comes. The handler's address is captured by value, since
    // the press happens long after this method has ended.
    const auto swatchRow = [&](Surface *&s, const char *name, const QString &text, double top,
                               void (frmSettings::*click)()) {
        s = swatch(colors, name, 120, top);
        plain(caption(colors, text, 480, top + 10, 1900));
        onPress(s, [this, click] { (this->*click)(); });
    };
    // Rows are 360 apart, from 360 to 2520. A caption runs from 480 to 2380 and so stops just
    // short of the colour list at 2400.
    swatchRow(picBackColor, "picBackColor", QStringLiteral("Background"), 360,
              &frmSettings::picBackColor_Click);
    swatchRow(PicLinkColor, "PicLinkColor", QStringLiteral("Foreground"), 720,
              &frmSettings::PicLinkColor_Click);
    swatchRow(picConFor, "picConFor", QStringLiteral("Container Background"), 1080,
              &frmSettings::picConFor_Click);
    swatchRow(picContainerLabelColor, "picContainerLabelColor",
              QStringLiteral("Container Foreground"), 1440,
              &frmSettings::picContainerLabelColor_Click);
    swatchRow(picContainerTextBack, "picContainerTextBack", QStringLiteral("Note/RSS Background"),
              1800, &frmSettings::picContainerTextBack_Click);
    swatchRow(picContainerTextFor, "picContainerTextFor", QStringLiteral("Note/RSS Foreground"),
              2160, &frmSettings::picContainerTextFor_Click);
    swatchRow(picDockBorder, "picDockBorder", QStringLiteral("Border Color"), 2520,
              &frmSettings::picDockBorder_Click);
    picDockBorder->setToolTip(QStringLiteral(
        "Border color when the workspace is tucked away in the corner of the screen. Checkout "
        "the option in the Settings dialog that lets you make the border completely invisible."));
    ListColors = place(new QListWidget(colors), 2400, 240, 2175, 3540);
    plain(ListColors);
    // Items move to their sorted place as they are added, so a row number says nothing about the
    // order of adding.
    ListColors->setSortingEnabled(true);
    connect(ListColors, &QListWidget::itemClicked, this, [this] { ListColors_Click(); });
    cmdSaveColors = place(new QPushButton(QStringLiteral("&Save"), colors), 2760, 3880, 975, 375);
    cmdDeleteColors =
        place(new QPushButton(QStringLiteral("&Delete"), colors), 3840, 3880, 735, 375);
    plain(cmdSaveColors);
    plain(cmdDeleteColors);
    connect(cmdSaveColors, &QPushButton::clicked, this, &frmSettings::cmdSaveColors_Click);
    connect(cmdDeleteColors, &QPushButton::clicked, this, &frmSettings::cmdDeleteColors_Click);

    QGroupBox *preview = group(QStringLiteral("Preview"), 4920, 960, 4095, 2415);
    // Serves as a small model of the workspace: the label, the container and the note are its
    // children. Siblings made later lie on top, so the order below, each shape before its own
    // label and the container before the note, is also the order of drawing.
    picWallpaper = place(new Surface(preview), 120, 300, 2220, 1695);
    picWallpaper->setObjectName(QStringLiteral("picWallpaper"));
    picWallpaper->setToolTip(QStringLiteral("Select Wallpaper"));
    picWallpaper->setCursor(Qt::PointingHandCursor);
    onPress(picWallpaper, [this] { ChooseWallpaper(); });
    lblWallpaper = new QLabel(QStringLiteral("Click to Select Wallpaper"), picWallpaper);
    lblWallpaper->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblWallpaper->setWordWrap(true);
    // Keeps the label's own background from covering the wallpaper behind the text.
    lblWallpaper->setAttribute(Qt::WA_TranslucentBackground);
    place(lblWallpaper, 120, 120, 1935, 495);
    // This label lies over the upper part of the picture and receives the presses there, so it
    // needs the same action as the surface below it.
    onPress(lblWallpaper, [this] { ChooseWallpaper(); });
    ShapeContainer = place(new Shape(picWallpaper), 600, 720, 975, 615);
    ShapeContainer->setFillStyle(Shape::Solid);
    lblContainer = new QLabel(QStringLiteral("Container"), picWallpaper);
    lblContainer->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(lblContainer, 620, 760, 935, 240);
    // The note lies wholly inside the container: 720 to 1455 within 600 to 1575 across, and 1000
    // to 1255 within 720 to 1335 down.
    ShapeNote = place(new Shape(picWallpaper), 720, 1000, 735, 255);
    ShapeNote->setFillStyle(Shape::Solid);
    ShapeNote->setBorderStyle(Shape::NoBorder);
    lblNote = new QLabel(QStringLiteral("Note"), picWallpaper);
    lblNote->setAlignment(Qt::AlignCenter);
    place(lblNote, 720, 1000, 735, 255);
    // Presses on these go through to picWallpaper, so a click on the model container or note opens
    // the wallpaper choice as well.
    for (QWidget *w : {static_cast<QWidget *>(ShapeContainer), static_cast<QWidget *>(lblContainer),
                       static_cast<QWidget *>(ShapeNote), static_cast<QWidget *>(lblNote)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QLabel *l : {lblWallpaper, lblContainer, lblNote})
        plain(l);

    // Places the option itself, so unlike the border options the second one needs no further
    // positioning after load.
    const auto option = [preview](int index) {
        auto *o = new QRadioButton(
            index == 0 ? QStringLiteral("Default Style") : QStringLiteral("Picture"), preview);
        o->setObjectName(QStringLiteral("OptionBackground"));
        o->setFont(dialogFont());
        return place(o, 2400, index == 0 ? 360 : 1320, 1620, 255);
    };
    OptionBackground.setElement0(option(0));
    OptionBackground.setFactory(option);
    OptionBackground.load(1);
    groupOptions(this, {OptionBackground(0), OptionBackground(1)});
    for (int i = 0; i < 2; ++i)
        connect(OptionBackground(i), &QRadioButton::clicked, this,
                [this, i] { OptionBackground_Click(static_cast<int16_t>(i)); });
    const auto check = [&](const QString &text, double top, void (frmSettings::*change)()) {
        auto *c = new QCheckBox(text, preview);
        c->setFont(dialogFont());
        place(c, 2520, top, 1500, 240);
        // Apply is enabled here for all four boxes, which is why their handlers set only
        // AppearanceChanged. clicked leaves out changes made by code, such as ChooseWallpaper
        // unchecking Relative Path.
        connect(c, &QCheckBox::clicked, this, [this, change] {
            setApplyEnabled(true);
            (this->*change)();
        });
        return c;
    };
    // The boxes stand below the option they belong to: Gradient Fill and Dark under Default Style,
    // Stretch and Relative Path under Picture. OptionBackground_Click enables them in the same
    // pairs.
    chkGradient = check(QStringLiteral("Gradient Fill"), 720, &frmSettings::chkGradient_UserChange);
    chkDark = check(QStringLiteral("Dark"), 960, &frmSettings::chkDark_UserChange);
    chkDark->setToolTip(QStringLiteral("Use a darker gradient background"));
    chkStretch = check(QStringLiteral("S&tretch"), 1680, &frmSettings::chkStretch_UserChange);
    chkRelative =
        check(QStringLiteral("&Relative Path"), 1920, &frmSettings::chkRelative_UserChange);
    chkRelative->setToolTip(QStringLiteral(
        "Use this option when Tavendrel is installed to a USB drive and the wallpaper is "
        "located in the same drive. Selecting this option will make sure the wallpaper will be "
        "loaded even if the drive letter has changed."));

    QGroupBox *buttons = group(QStringLiteral("Buttons"), 4920, 3480, 4095, 2295);
    const auto button = [buttons](int index) {
        auto *s = new Surface(buttons);
        s->setObjectName(QStringLiteral("PicButton"));
        // The place does not follow the index: from left to right come 0, 1, 12 and 2, each 240
        // wide and 360 from the start of the one before. Any index not named here would land on
        // the place of button 2.
        const double left = index == 0 ? 120 : index == 1 ? 480 : index == 12 ? 840 : 1200;
        return place(s, left, 360, 240, 240);
    };
    PicButton.setElement0(button(0));
    PicButton.setFactory(button);
    // Together with element 0 these are the indices that ShowButtonSet fills; a picture added
    // there needs its element loaded here and a place of its own above.
    for (int i : {1, 12, 2})
        PicButton.load(i);
    CboButtons = place(new QComboBox(buttons), 120, 840, 2655, 315);
    plain(CboButtons);
    CboButtons->setEditable(true);
    // A name typed into the field is not added to the list when Enter is pressed.
    CboButtons->setInsertPolicy(QComboBox::NoInsert);
    // Typing or choosing changes the edit text and brings on the capitals; activated follows a
    // choice from the list and shows that set's pictures.
    connect(CboButtons, &QComboBox::editTextChanged, this, [this] { CboButtons_Change(); });
    connect(CboButtons, &QComboBox::activated, this, [this] { CboButtons_Click(); });
    plain(caption(buttons, QStringLiteral("Font"), 120, 1335, 1000, true));
    txtFontNameSize = place(new QLineEdit(buttons), 120, 1605, 2655, 375);
    // ShowFontText writes both the text and the font of this field, which makes it a sample of the
    // chosen font as well as its name.
    txtFontNameSize->setReadOnly(true);
    CmdFont = place(new QPushButton(QStringLiteral("C&hange"), buttons), 2880, 1605, 855, 375);
    plain(CmdFont);
    connect(CmdFont, &QPushButton::clicked, this, &frmSettings::CmdFont_Click);
}

// Makes four labels in a row that act as buttons. The index ties together the text, the tooltip,
// the position and the number passed to the handlers, so a tool can only change place if both
// tables and the handlers change with it.
void frmSettings::createTools() {
    // Static because `make` stays behind as the factory of the tool array and uses these tables
    // without capturing them.
    static const QString texts[4] = {
        QStringLiteral("Settings Folder (F3)"), QStringLiteral("Ignore Changes (F4)"),
        QStringLiteral("Clear Workspace (F5)"), QStringLiteral("Defaults (F6) ")};
    static const QString tips[4] = {
        QStringLiteral("Open the settings folder"),
        QStringLiteral("Ignore recent changes and restart Tavendrel"),
        QStringLiteral("Clear the workspace from all objects and start from scratch"),
        QStringLiteral("Reset settings to the default installation values")};
    const auto make = [this](int index) {
        auto *l = new QLabel(texts[index], this);
        l->setObjectName(QStringLiteral("tool"));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        // Starts from the label's own palette so that only the text colour differs from it.
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, toQColor(ToolBlue));
        l->setPalette(pal);
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(tips[index]);
        // Without tracking, Qt reports moves only while a button is held, and the hover handling
        // below would miss them.
        l->setMouseTracking(true);
        // The labels start at 120, 2280, 4440 and 6600; a width of 2040 leaves 120 between them,
        // and the last ends at 8640, within the dialog's 9330.
        place(l, 120 + index * 2160, 6480, 2040, 285);
        l->installEventFilter(this);
        EventHook::install(l, [this, index](QEvent *e) {
            // Unlike onPress, this does not ask which mouse button was pressed; the handler is
            // told 1 in each case.
            if (e->type() == QEvent::MouseButtonPress) {
                tool_MouseDown(static_cast<int16_t>(index), 1, 0, 0, 0);
                return true;
            }
            // Enter covers a pointer that arrives without a further move. These events go on with
            // false, so the label still gets its normal hover and tooltip handling.
            if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove)
                tool_MouseMove(static_cast<int16_t>(index));
            return false;
        });
        return l;
    };
    tool.setElement0(make(0));
    tool.setFactory(make);
    for (int i = 1; i < 4; ++i)
        tool.load(i);
}
