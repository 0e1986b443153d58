#pragma once
// A window that takes files dropped on it from another program as a file manager's folder
// window would take a move: it answers Move and moves each dropped local file into its folder.
#include <QString>
#include <QStringList>
#include <QWidget>

class FileDropWindow : public QWidget {
public:
    explicit FileDropWindow(const QString &folder);
    // The names of the files moved in, in the order of the drop; empty until a drop.
    QStringList moved() const { return movedNames; }
    bool dropped() const { return drops > 0; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString folder;
    QStringList movedNames;
    int drops = 0;
};
