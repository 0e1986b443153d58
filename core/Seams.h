#pragma once
// The places where tests answer for the user: message boxes, modal windows (the input box
// among them) and the file, folder and colour dialogs. While `active` is false (the real
// program) nothing here is used; while it is true no window ever blocks.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

struct AskedBox {
    QString text;
    int style = 0;
    QString title;
};

struct TestSeams {
    bool active = false;

    QList<int> boxAnswers; // taken one per box; when empty, the box's first button
    QList<AskedBox> askedBoxes;
    std::function<void(const AskedBox &)> boxObserver; // sees each box while it is "open"

    // Each handler is given the next modal window shown, and acts on it as the user would.
    QList<std::function<void(QWidget *)>> modalHandlers;
    QStringList modalsShown; // class names, in order

    QList<QString> openFileAnswers; // "" cancels
    QList<QString> folderAnswers;   // "" cancels
    QList<std::optional<int32_t>> colorAnswers;
    QStringList dialogTitles; // the titles of the file and folder dialogs asked
};
