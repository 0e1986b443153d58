// How keys reach the workspace's key handler: the key codes, the one preview on the
// application that takes the keys of the workspace windows before their controls, and which
// text box holds the keyboard.
#include "workspace/Keys.h"

#include "platform/keyboard.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"
#include "workspace/frmToolbar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// The code of a key that types a Latin-1 character without modifiers.
int16_t codeOfCharacter(quint32 c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<int16_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
        return static_cast<int16_t>(c);
    switch (c) {
    case ';':
        return 186;
    case '=':
        return VirtualKey::Equal;
    case ',':
        return 188;
    case '-':
        return 189;
    case '.':
        return 190;
    case '/':
        return VirtualKey::Slash;
    case '`':
        return 192;
    case '[':
        return 219;
    case '\\':
        return 220;
    case ']':
        return 221;
    case '\'':
        return 222;
    default:
        return 0;
    }
}

// The keys a shift makes of the keys of a common keyboard, when the system does not say.
int16_t codeOfShiftedCharacter(int qtKey) {
    static constexpr struct {
        int shifted;
        char base;
    } Shifted[] = {{Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},         {Qt::Key_NumberSign, '3'},
                   {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},    {Qt::Key_AsciiCircum, '6'},
                   {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},   {Qt::Key_ParenLeft, '9'},
                   {Qt::Key_ParenRight, '0'}, {Qt::Key_Plus, '='},       {Qt::Key_Underscore, '-'},
                   {Qt::Key_Question, '/'},   {Qt::Key_Colon, ';'},      {Qt::Key_QuoteDbl, '\''},
                   {Qt::Key_Less, ','},       {Qt::Key_Greater, '.'},    {Qt::Key_AsciiTilde, '`'},
                   {Qt::Key_BraceLeft, '['},  {Qt::Key_BraceRight, ']'}, {Qt::Key_Bar, '\\'}};
    for (const auto &s : Shifted)
        if (s.shifted == qtKey)
            return codeOfCharacter(static_cast<quint32>(s.base));
    return 0;
}

int16_t codeOfKeypadKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<int16_t>(VirtualKey::Numpad0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

int16_t codeOfNamedKey(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<int16_t>(VirtualKey::F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VirtualKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Return;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Up:
        return VirtualKey::Up;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Down:
        return VirtualKey::Down;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return VirtualKey::Delete;
    case Qt::Key_Meta:
        return 91;
    case Qt::Key_Menu:
        return VirtualKey::Apps;
    default:
        return 0;
    }
}

// A text box of the workspace: the launcher's field, a note, the rename box.
bool isTextBox(const QWidget *w) {
    if (!w)
        return false;
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The character code a key types, as far as the handler looks at it (Ctrl+letter, Tab).
int16_t characterOf(const QKeyEvent *e) {
    const int key = e->key();
    if ((e->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<int16_t>(key - Qt::Key_A + 1);
    if (key == Qt::Key_Tab)
        return 9;
    const QString text = e->text();
    return text.isEmpty() ? 0 : static_cast<int16_t>(text.at(0).unicode());
}

// "/" begins a path at the root, "~" in the home folder: typed on the bare workspace they open
// the launcher as a letter does, with whatever keys and shift the layout types them (Shift+"/"
// types "?" on some layouts, Shift+":" types "/" on others), but never with Ctrl or Alt.
bool beginsAPath(const QKeyEvent *e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = e->text();
    return text == QLatin1String("/") || text == QLatin1String("~");
}

class KeyPreview : public QObject {
public:
    explicit KeyPreview(frmMain *form) : QObject(form), main(form) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !main)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !firstReceiver(w))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (auto *toolbar = qobject_cast<frmToolbar *>(w->window())) {
            toolbar->Form_KeyDown(MainModule::VirtualKeyOf(key),
                                  MainModule::ShiftOf(key->modifiers()));
            return true;
        }
        if (w->window() != main)
            return false;
        const bool taken = handle(key);
        // The floating toolbar never holds the keyboard; a key typed while it shows ends it.
        if (frmToolbar *toolbar = frmToolbar::Loaded())
            toolbar->Unload();
        return taken;
    }

private:
    // A key goes to the focused control and then to its parents: it is taken once, where it
    // first arrives.
    static bool firstReceiver(const QWidget *w) {
        const QWidget *focused = w->window()->focusWidget();
        return focused ? w == focused : w->isWindow();
    }

    bool handle(const QKeyEvent *key) {
        const int16_t code = MainModule::VirtualKeyOf(key);
        const int16_t shift = MainModule::ShiftOf(key->modifiers());
        // The toolkit tells of no focus change while the workspace is not the active window (a
        // box that closed has not yet handed it the keyboard), and the window hands the keys
        // typed meanwhile to the control that holds its focus: the launcher's field, once a
        // letter has opened it.
        if (!main->isActiveWindow())
            main->TextHasFocus = isTextBox(main->focusWidget());
        const bool inTextBox = main->TextHasFocus;
        if (!inTextBox && beginsAPath(key)) {
            MainModule::TypeIntoLauncher(*main, key->text());
            return true;
        }
        const bool textBoxKey = inTextBox && main->IsTextBoxKey(code, shift);
        main->Form_KeyDown(code, shift);
        const int16_t typed = characterOf(key);
        int16_t character = typed;
        if (main)
            main->Form_KeyPress(character);
        // A text box keeps every key that is not one of its commands, and every character
        // that is not dropped; on the workspace the handler has taken the key.
        return !inTextBox || textBoxKey || (typed != 0 && character == 0);
    }

    QPointer<frmMain> main;
};

} // namespace

namespace MainModule {

int16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    if (modifiers & Qt::KeypadModifier) {
        if (const int16_t code = codeOfKeypadKey(qtKey))
            return code;
    } else if (qtKey == Qt::Key_Question) {
        // The key that types "?" is the "/?" key, wherever the layout puts it.
        return VirtualKey::Slash;
    } else if (const int16_t code = codeOfCharacter(Keyboard::baseCharacter(nativeScanCode))) {
        return code;
    }
    if (qtKey >= 0x20 && qtKey <= 0x7e)
        if (const int16_t code = codeOfCharacter(static_cast<quint32>(qtKey)))
            return code;
    if (const int16_t code = codeOfShiftedCharacter(qtKey))
        return code;
    return codeOfNamedKey(qtKey);
}

int16_t VirtualKeyOf(const QKeyEvent *e) {
    return VirtualKeyOf(e->key(), e->modifiers(), e->nativeScanCode());
}

int16_t ShiftOf(Qt::KeyboardModifiers modifiers) {
    return static_cast<int16_t>((modifiers & Qt::ShiftModifier ? ShiftBits::Shift : 0) |
                                (modifiers & Qt::ControlModifier ? ShiftBits::Ctrl : 0) |
                                (modifiers & Qt::AltModifier ? ShiftBits::Alt : 0));
}

void InstallKeyPreview(frmMain *main) {
    Keyboard::followLayouts();
    // The window itself is the home of the workspace's keys, where its key handler takes them.
    Windowing::keepKeys(main, main);
    auto *preview = new KeyPreview(main);
    preview->setObjectName(QStringLiteral("KeyPreview"));
    qApp->installEventFilter(preview);
    QObject::connect(qApp, &QApplication::focusChanged, main, [main](QWidget *, QWidget *now) {
        main->TextHasFocus = isTextBox(now) && now->window() == main;
    });
}

void RemoveKeyPreview(frmMain *main) {
    // Qt hands focus changes on while a window's base is being destroyed.
    QObject::disconnect(qApp, &QApplication::focusChanged, main, nullptr);
    delete main->findChild<QObject *>(QStringLiteral("KeyPreview"), Qt::FindDirectChildrenOnly);
}

} // namespace MainModule

void frmMain::ReleaseKeyboardFrom(QWidget *control) {
    Windowing::sendKeysHome(control);
    // The workspace may be in the background: the toolkit tells of no focus change then.
    TextHasFocus = isTextBox(focusWidget());
}

void frmMain::Form_KeyPress(int16_t &KeyAscii) {
    if (KeyAscii == 1 || (KeyAscii == VirtualKey::Tab && LauncherOpen()))
        KeyAscii = 0;
}
