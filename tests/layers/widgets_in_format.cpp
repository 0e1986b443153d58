// The file formats know no widgets.
#include <QWidget>
