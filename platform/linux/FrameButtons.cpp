// The frame a window manager draws around a dialog of the program that offers to close it and
// nothing else.
#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QWidget>
#include <QWindow>

#include <vector>

namespace Windowing {

void frameWithCloseOnly(QWidget *w) {
    xcb_connection_t *c = XcbQueries::connection();
    if (!c || !w || !w->windowHandle() || !w->windowHandle()->handle())
        return;
    // openbox draws a minimise button on every managed window but a toolbar's, whatever the
    // window asks of its frame; a toolbar keeps its title and close button there, and a manager
    // that knows no toolbars takes the window as the tool window it is.
    const std::vector<xcb_atom_t> types{
        XcbQueries::atom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR")),
        XcbQueries::atom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE_UTILITY"))};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(w->windowHandle()->winId()),
                        XcbQueries::atom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE")),
                        XCB_ATOM_ATOM, 32, static_cast<uint32_t>(types.size()), types.data());
    xcb_flush(c);
}

} // namespace Windowing
