/*
 * Finds the desktop's panel windows and works out which part of a monitor they leave free. shown()
 * gathers candidate windows, sends the requests about all of them before it reads the first of
 * those replies, and keeps the windows panelOf() recognises. freeArea() starts from the whole
 * monitor, cuts it down to the manager's work area, then takes off each strut rectangle in turn.
 * Windowing::panelFreeArea() supplies the connection and root window, and gives the monitor back
 * unchanged when there is no connection. No result is kept between calls.
 */
#include "platform/linux/Panels.h"

#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <algorithm>
#include <cstddef>

namespace {

using XcbQueries::ReplyPtr;

// Sends every query before waiting for a reply, so many parents cost about one round trip rather
// than one each. A parent destroyed in the meantime gives no reply and is skipped.
std::vector<xcb_window_t> childrenOf(xcb_connection_t *c,
                                     const std::vector<xcb_window_t> &parents) {
    std::vector<xcb_query_tree_cookie_t> asked;
    asked.reserve(parents.size());
    for (const xcb_window_t parent : parents)
        asked.push_back(xcb_query_tree(c, parent));
    std::vector<xcb_window_t> children;
    for (const xcb_query_tree_cookie_t cookie : asked) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookie, nullptr));
        if (!tree)
            continue;
        const xcb_window_t *first = xcb_query_tree_children(tree.get());
        children.insert(children.end(), first, first + xcb_query_tree_children_length(tree.get()));
    }
    return children;
}

std::vector<uint32_t> valuesOf(xcb_get_property_reply_t *reply) {
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply));
    // The length is in bytes: a full partial strut of 48 bytes gives 12 values. A property the
    // window lacks has format 0 and has already returned empty.
    return {values, values + xcb_get_property_value_length(reply) / 4};
}

// A strut of four values reserves whole edges.
std::vector<uint32_t> partialStrut(std::vector<uint32_t> strut) {
    if (strut.size() < 4)
        return {};
    if (strut.size() >= 12)
        return {strut.begin(), strut.begin() + 12};
    // Stands for "to the end of the edge": reservedBy() clamps it to the last pixel of the screen,
    // so the size need not be known here.
    const uint32_t whole = 0xFFFFFFFF;
    return {strut[0], strut[1], strut[2], strut[3], 0, whole, 0, whole, 0, whole, 0, whole};
}

struct Asked {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t type;
    xcb_get_property_cookie_t partial;
    xcb_get_property_cookie_t strut;
};

struct PanelAtoms {
    xcb_atom_t type;
    xcb_atom_t dock;
    xcb_atom_t partial;
    xcb_atom_t strut;
};

PanelAtoms panelAtoms(xcb_connection_t *c) {
    using XcbQueries::existingAtom;
    return {existingAtom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE")),
            existingAtom(c, QByteArrayLiteral("_NET_WM_WINDOW_TYPE_DOCK")),
            existingAtom(c, QByteArrayLiteral("_NET_WM_STRUT_PARTIAL")),
            existingAtom(c, QByteArrayLiteral("_NET_WM_STRUT"))};
}

Panels::Panel panelOf(xcb_connection_t *c, xcb_window_t window, const Asked &asked,
                      xcb_atom_t dock) {
    // The window stays XCB_NONE unless this is a shown panel, which is how shown() knows to leave
    // it out. All four replies are fetched before the first return, since xcb holds on to a reply
    // nobody collects.
    Panels::Panel panel;
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, asked.attributes, nullptr));
    const ReplyPtr<xcb_get_property_reply_t> type(xcb_get_property_reply(c, asked.type, nullptr));
    const ReplyPtr<xcb_get_property_reply_t> partial(
        xcb_get_property_reply(c, asked.partial, nullptr));
    const ReplyPtr<xcb_get_property_reply_t> strut(xcb_get_property_reply(c, asked.strut, nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return panel;
    const std::vector<uint32_t> types = valuesOf(type.get());
    // Without the check for XCB_NONE, a zero among the types would match a dock atom that doesn't
    // exist.
    panel.dock = dock != XCB_NONE && std::find(types.begin(), types.end(), dock) != types.end();
    panel.strut = partialStrut(valuesOf(partial.get()));
    if (panel.strut.empty())
        panel.strut = partialStrut(valuesOf(strut.get()));
    if (panel.dock || !panel.strut.empty())
        panel.window = window;
    return panel;
}

// The room a strut reserves at each edge of a root window of that size, as rectangles.
std::vector<QRect> reservedBy(const std::vector<uint32_t> &s, const QSize &screen) {
    // Turns an inclusive start and end into a start and length within the screen. With a limit of
    // 1080, 0 to 0xFFFFFFFF becomes 0 and 1080; a start of 2000 becomes 1080 with length 0, an
    // empty rectangle the caller skips. Clamping comes before the cast, so huge values can't turn
    // negative. The limit must be at least 1, which freeArea() ensures by its check of the root
    // size.
    const auto span = [](uint32_t start, uint32_t end, int limit) {
        const int from = static_cast<int>(std::min<uint32_t>(start, static_cast<uint32_t>(limit)));
        const int to = static_cast<int>(std::min<uint32_t>(end, static_cast<uint32_t>(limit - 1)));
        return std::pair{from, to - from + 1};
    };
    const auto [leftY, leftH] = span(s[4], s[5], screen.height());
    const auto [rightY, rightH] = span(s[6], s[7], screen.height());
    const auto [topX, topW] = span(s[8], s[9], screen.width());
    const auto [bottomX, bottomW] = span(s[10], s[11], screen.width());
    const auto size = [](uint32_t v) {
        return static_cast<int>(std::min<uint32_t>(v, 1u << 16));
    };
    // A strut of 40 at the bottom of a 1920x1080 screen gives QRect(0, 1040, 1920, 40). Edges with
    // nothing reserved give rectangles of no thickness.
    return {QRect(0, leftY, size(s[0]), leftH),
            QRect(screen.width() - size(s[1]), rightY, size(s[1]), rightH),
            QRect(topX, 0, topW, size(s[2])),
            QRect(bottomX, screen.height() - size(s[3]), bottomW, size(s[3]))};
}

QSize rootSize(xcb_connection_t *c, xcb_window_t root) {
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

// The manager's work area of the current desktop; empty when it tells none.
QRect workArea(xcb_connection_t *c, xcb_window_t root) {
    using XcbQueries::existingAtom;
    using XcbQueries::propertyValues;
    const xcb_atom_t areaName = existingAtom(c, QByteArrayLiteral("_NET_WORKAREA"));
    const xcb_atom_t desktopName = existingAtom(c, QByteArrayLiteral("_NET_CURRENT_DESKTOP"));
    if (areaName == XCB_NONE)
        return {};
    const std::vector<uint32_t> areas = propertyValues(c, root, areaName, XCB_ATOM_CARDINAL);
    const std::vector<uint32_t> desktop =
        desktopName == XCB_NONE ? std::vector<uint32_t>{}
                                : propertyValues(c, root, desktopName, XCB_ATOM_CARDINAL);
    // Each desktop has four values: desktop 2 starts at index 8 and needs at least 12 values. A
    // shorter list falls back to its first area.
    size_t at = desktop.empty() ? 0 : size_t{desktop[0]} * 4;
    if (at + 4 > areas.size())
        at = 0;
    if (areas.size() < 4)
        return {};
    return QRect(static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]),
                 static_cast<int>(areas[at + 2]), static_cast<int>(areas[at + 3]));
}

// The monitor less a reserved rectangle that stands on one of its sides.
QRect without(const QRect &free, const QRect &monitor, const QRect &reserved) {
    const QRect taken = reserved.intersected(monitor);
    if (taken.isEmpty())
        return free;
    // The longer side of the overlap tells a horizontal bar from a vertical one, and only a bar
    // touching the matching side of the monitor cuts anything. For a monitor of 1920x1080 at the
    // origin and a bar from y 1040 to 1079, the bottom moves to 1039. Taking the max or min
    // against the present edge means two bars on one side count by the deeper one, not by their
    // sum.
    QRect left = free;
    if (taken.width() >= taken.height()) {
        if (taken.top() == monitor.top())
            left.setTop(std::max(left.top(), taken.bottom() + 1));
        else if (taken.bottom() == monitor.bottom())
            left.setBottom(std::min(left.bottom(), taken.top() - 1));
    } else {
        if (taken.left() == monitor.left())
            left.setLeft(std::max(left.left(), taken.right() + 1));
        else if (taken.right() == monitor.right())
            left.setRight(std::min(left.right(), taken.left() - 1));
    }
    return left;
}

} // namespace

namespace Panels {

std::vector<Panel> shown(xcb_connection_t *c, xcb_window_t root) {
    const PanelAtoms atoms = panelAtoms(c);
    std::vector<xcb_window_t> windows = childrenOf(c, {root});
    const std::vector<xcb_window_t> inFrames = childrenOf(c, windows);
    windows.insert(windows.end(), inFrames.begin(), inFrames.end());
    // The managed windows the manager lists, for frames that hold them deeper.
    const xcb_atom_t clientList =
        XcbQueries::existingAtom(c, QByteArrayLiteral("_NET_CLIENT_LIST"));
    if (clientList != XCB_NONE)
        for (const uint32_t client :
             XcbQueries::propertyValues(c, root, clientList, XCB_ATOM_WINDOW))
            if (std::find(windows.begin(), windows.end(), client) == windows.end())
                windows.push_back(client);
    const auto property = [&](xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
        // Reads at most 16 words, enough for the 12 of a partial strut. A name whose atom is
        // XCB_NONE makes the server answer with an error, which valuesOf() sees as a null reply
        // and takes as empty.
        return xcb_get_property(c, 0, w, name, type, 0, 16);
    };
    std::vector<Asked> asked;
    asked.reserve(windows.size());
    for (const xcb_window_t w : windows)
        asked.push_back({xcb_get_window_attributes(c, w), property(w, atoms.type, XCB_ATOM_ATOM),
                         property(w, atoms.partial, XCB_ATOM_CARDINAL),
                         property(w, atoms.strut, XCB_ATOM_CARDINAL)});
    std::vector<Panel> panels;
    // Index i pairs each window with its own cookies, so windows must not change once the requests
    // are sent.
    for (size_t i = 0; i < windows.size(); ++i) {
        Panel panel = panelOf(c, windows[i], asked[i], atoms.dock);
        if (panel.window != XCB_NONE)
            panels.push_back(std::move(panel));
    }
    return panels;
}

QRect freeArea(xcb_connection_t *c, xcb_window_t root, const QRect &monitor) {
    QRect free = monitor;
    // A work area that lies wholly off this monitor is ignored, as intersecting with it would
    // leave nothing free.
    const QRect work = workArea(c, root);
    if (work.intersects(monitor))
        free = free.intersected(work);
    const QSize screen = rootSize(c, root);
    if (screen.isEmpty())
        return free;
    for (const Panel &panel : shown(c, root)) {
        if (panel.strut.empty())
            continue;
        // The struts are measured from the root window's edges, while the cut is judged against
        // the full monitor, not the area already reduced; otherwise a second bar on the same side
        // would no longer touch the edge.
        for (const QRect &reserved : reservedBy(panel.strut, screen))
            if (!reserved.isEmpty())
                free = without(free, monitor, reserved);
    }
    return free;
}

} // namespace Panels

namespace Windowing {

QRect panelFreeArea(const QRect &monitor) {
    xcb_connection_t *c = XcbQueries::connection();
    if (!c)
        return monitor;
    return Panels::freeArea(c, XcbQueries::rootWindow(c), monitor);
}

} // namespace Windowing
