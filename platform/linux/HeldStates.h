#pragma once
// States of one of the program's windows that it asks of the window manager itself
// (_NET_WM_STATE): asked of the manager while the window is shown, and written into the
// window's _NET_WM_STATE before each show, as the manager forgets the states of a window that
// is withdrawn.
#include <QByteArray>
#include <QObject>

#include <vector>

class QWidget;

class HeldStates : public QObject {
public:
    void set(bool on);
    bool isSet() const { return held; }

protected:
    // At most two states: one request to the manager carries two.
    HeldStates(QWidget *w, const char *name, std::vector<QByteArray> stateNames, bool initially);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Into the window's _NET_WM_STATE, for a window no manager holds now.
    void writeState() const;
    // Of the manager that holds the shown window, when its states differ (or whatever they are).
    void askManager(bool evenIfListed = false) const;
    void keepAsking(int checksLeft);

    QWidget *window;
    std::vector<QByteArray> names;
    bool held;
};
