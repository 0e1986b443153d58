/*
 * Calls methods and reads properties of a feed view by name through Qt's meta-object system. A
 * call finds the member by name and argument count, converts the arguments to its parameter types
 * and invokes it directly, so it has finished when Call returns.
 */
#include "workspace/FeedCalls.h"

#include "containers/ContainerObjects.h"
#include "workspace/frmMain.h"

#include <QMetaMethod>

namespace {

// The view's invokable member of that name taking `count` arguments.
QMetaMethod memberOf(const UserControl1 *view, const char *member, int count) {
    const QMetaObject *meta = view->metaObject();
    // Starting at methodOffset() leaves out inherited methods, so a slot of a base class with the
    // same name is not taken.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() == member && m.parameterCount() == count)
            return m;
    }
    return QMetaMethod();
}

// The argument converted to the type the member takes.
bool convert(QVariant &value, const QMetaMethod &m, int i) {
    return value.convert(m.parameterMetaType(i));
}

// The result only points into `value`, which must already hold the parameter's type and outlive
// the invoke.
QGenericArgument argument(const QVariant &value, const QMetaMethod &m, int i) {
    return QGenericArgument(m.parameterMetaType(i).name(), value.constData());
}

} // namespace

namespace FeedCalls {

UserControl1 *FeedViewOf(frmMain &main, int16_t Index) {
    const clsContainer *obj = LiveContainer(Index) ? ContainerObj(Index) : nullptr;
    return obj && obj->RSS ? main.LstRSS(obj->RSSListIndex) : nullptr;
}

bool Call(UserControl1 *view, const char *member) {
    if (!view)
        return false;
    const QMetaMethod m = memberOf(view, member, 0);
    return m.isValid() && m.invoke(view, Qt::DirectConnection);
}

bool Call(UserControl1 *view, const char *member, QVariant first, QVariant second) {
    if (!view)
        return false;
    // An invalid second argument means that the member takes one.
    const int count = second.isValid() ? 2 : 1;
    const QMetaMethod m = memberOf(view, member, count);
    if (!m.isValid() || !convert(first, m, 0) || (count == 2 && !convert(second, m, 1)))
        return false;
    return m.invoke(view, Qt::DirectConnection, argument(first, m, 0),
                    count == 2 ? argument(second, m, 1) : QGenericArgument());
}

QVariant Read(const UserControl1 *view, const char *name) {
    return view ? view->property(name) : QVariant();
}

} // namespace FeedCalls
