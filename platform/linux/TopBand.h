#pragma once
// The top-most band of one of the program's windows, asked of the window manager itself.
//
// The toolkit's flag for the band is left as the window was made: the toolkit replaces the
// native window of a shown window whose flag changed at its next show, and a window manager may
// go on naming the replaced window as the active one. Instead the band is asked of the manager
// while the window is shown, and written into the window's _NET_WM_STATE before each show, as
// the manager forgets the state of a window that is withdrawn.
#include <QObject>

class QWidget;

class TopBand : public QObject {
public:
    // The window's band, made on the first call.
    static TopBand &of(QWidget *w);
    // The band set for the window, or nullptr when none ever was.
    static const TopBand *find(const QWidget *w);

    void set(bool onTop);
    bool isSet() const { return above; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TopBand(QWidget *w);
    // Into the window's _NET_WM_STATE, for a window no manager holds now.
    void writeState() const;
    // Of the manager that holds the shown window, when its state differs.
    void askManager() const;

    QWidget *window;
    bool above = false;
};
