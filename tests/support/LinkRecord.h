#pragma once
// A shortcut as the workspace's and a container's files hold it.
#include <QByteArray>
#include <QPoint>
#include <QString>

namespace testfiles {

// The record of a shortcut labelled `label` that starts `path`, at `at` (in pixels) on its
// surface, with every other field at its default.
QByteArray linkRecord(const QString &label, const QString &path, QPoint at);

} // namespace testfiles
