// Vertical gradients, painted row by row from a surface's background colour.
#include "core/Gradient.h"

#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/Surface.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The body whose Top decides the direction: the workspace's own body of that index where
// the surface is one of them, else the surface itself.
const QWidget *bodyOf(const QWidget *surface) {
    const QWidget *body = workspaceLink().containerBody(surface);
    return body ? body : surface;
}

constexpr qsizetype MostColumns = 512;

int component(int16_t base, double gain) {
    return std::min(255, static_cast<int>(std::nearbyint(base + gain)));
}

} // namespace

namespace Gradient {

double SafeDivide(double a, double b) {
    return b == 0 ? 0 : a / b;
}

void SplitRGB(const QString &color, int16_t &red, int16_t &green, int16_t &blue) {
    red = green = blue = -1;
    bool ok = false;
    const qlonglong value = color.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<uint32_t>::max())
        return;
    // Only the low three bytes: a system-colour reference loses its top byte.
    const auto bits = static_cast<uint32_t>(value);
    red = static_cast<int16_t>(bits & 0xFF);
    green = static_cast<int16_t>((bits >> 8) & 0xFF);
    blue = static_cast<int16_t>((bits >> 16) & 0xFF);
}

Params ParamsFor(const QWidget *surface) {
    Params p;
    const QString name = surface->objectName();
    if (name == QLatin1String("ContainerFrame")) {
        p.bottomUp = Twips::top(bodyOf(surface)) == 20;
    } else if (name == QLatin1String("picBack")) {
        p.amount = 150;
        if (state().GradientDark) {
            p.offset = 50;
            p.band = 190;
        }
    }
    return p;
}

bool PaintRows(QImage &image, const QRect &client, int32_t baseColor, const Params &params) {
    int16_t red, green, blue;
    SplitRGB(QString::number(baseColor), red, green, blue);
    if (red < 0 || green < 0 || blue < 0)
        return false;
    const int top = client.top();
    const int bottom = client.top() + client.height();
    const int start = params.bottomUp ? bottom : top;
    const int end = params.bottomUp ? top : bottom;
    auto colourOf = [&](int y) {
        const double f = SafeDivide(params.amount, SafeDivide(end - start, y - start));
        return QColor(component(red, f), component(green, f), component(blue, f));
    };
    // Each row of the image shows the last step that covered it: later steps overwrite
    // earlier ones where the band is wider than one row.
    const int band = std::max(1, params.band);
    const int firstRow = std::max(0, top + params.offset);
    const int lastRow = std::min(image.height() - 1, bottom + params.offset + band - 1);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int low = std::max(top, row - params.offset - band + 1);
        const int high = std::min(bottom, row - params.offset);
        if (low > high)
            continue;
        const int y = params.bottomUp ? low : high;
        p.fillRect(QRect(client.left(), row, client.width(), 1), colourOf(y));
    }
    return true;
}

void PaintGradient(Surface *surface) {
    if (!surface)
        return;
    // Every row is one colour: the rows are kept one pixel wide and stretched across, as
    // many as the painting reaches below the top (the surface clips them to its drawing).
    const QRect client = surface->rect();
    const int32_t base = surface->BackColor();
    const Params params = ParamsFor(surface);
    const int height = client.height() + std::max(0, params.offset) + std::max(1, params.band);
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(client.height())
                            .arg(base)
                            .arg(params.amount)
                            .arg(params.offset)
                            .arg(params.band)
                            .arg(params.bottomUp);
    QHash<QString, QImage> &cache = state().GradientColumns;
    auto hit = cache.constFind(key);
    if (hit == cache.constEnd()) {
        QImage column(1, height, QImage::Format_ARGB32_Premultiplied);
        column.fill(Qt::transparent);
        if (!PaintRows(column, QRect(0, 0, 1, client.height()), base, params))
            return;
        // Colours and heights vary little in one workspace; a flood of them is not kept.
        if (cache.size() >= MostColumns)
            cache.clear();
        hit = cache.insert(key, column);
    }
    surface->drawColumn(QRect(0, 0, client.width(), height), *hit);
}

} // namespace Gradient
