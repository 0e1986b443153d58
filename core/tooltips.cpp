// The texts of the program's own tooltip: wrapped to lines the tip window can show, and the
// window shown for them.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmTip.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr double WrapWidth = 3600;  // twips: a line is wrapped before it grows wider
constexpr double BreakWidth = 3650; // twips: a word is cut once a piece grows wider
constexpr double ShownWidth = 8000; // twips: twice the widest tip; nothing beyond is ever seen
const QString LineEnd = QStringLiteral("\r\n");

// Widths in twips of the workspace's font, summed character by character, so that a long
// text costs time in proportion to its length (every character is measured once).
class TipMeasure {
public:
    TipMeasure() : metrics(font()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double height = screen ? screen->virtualGeometry().height() : 1080;
        maxLines = static_cast<int>(std::ceil(height / std::max(1.0, metrics.lineSpacing()))) + 1;
    }

    double of(QStringView text) {
        double twips = 0;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype n = codePointLength(text, i);
            twips += ofCharacter(text.mid(i, n));
            i += n;
        }
        return twips;
    }
    double ofCharacter(QStringView c) {
        const QString key = c.toString();
        auto it = widths.constFind(key);
        if (it == widths.cend())
            it = widths.insert(key, metrics.horizontalAdvance(key) * Twips::PerPixel);
        return *it;
    }
    static qsizetype codePointLength(QStringView text, qsizetype i) {
        return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                                : 1;
    }

    int maxLines = 0; // lines the screen can show: no more are made
    int lines = 0;    // lines made so far
    bool full() const { return lines >= maxLines; }

private:
    static QFont font() {
        const QWidget *workspace = workspaceLink().window();
        return workspace ? workspace->font() : QApplication::font();
    }
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

// A line break inside the text: what follows is measured as a line of its own.
bool startsLine(QStringView c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The width of the line that a word continues: up to its first line break.
double widthToBreak(const QString &word, TipMeasure &measure) {
    qsizetype end = 0;
    while (end < word.size() && !startsLine(QStringView(word).mid(end, 1)))
        ++end;
    return measure.of(QStringView(word).left(end));
}

// The width of the line after the word is appended to a line `width` wide: a word that holds
// a line break starts a new one.
double widthAfter(const QString &word, double width, TipMeasure &measure) {
    const qsizetype lastBreak =
        std::max(word.lastIndexOf(QLatin1Char('\n')), word.lastIndexOf(QLatin1Char('\r')));
    if (lastBreak >= 0)
        return measure.of(QStringView(word).mid(lastBreak + 1));
    return width + measure.of(QStringLiteral(" ")) + measure.of(word);
}

// BreakTipLine on a measure that counts the lines made.
QString breakLine(const QString &text, TipMeasure &measure) {
    QString result;
    QString piece;
    double width = 0;
    for (qsizetype i = 0; i < text.size() && !measure.full();) {
        const qsizetype n = TipMeasure::codePointLength(text, i);
        const QStringView c = QStringView(text).mid(i, n);
        piece += c;
        width = startsLine(c) ? 0 : width + measure.ofCharacter(c);
        i += n;
        if (width > BreakWidth) {
            result += MainModule::TrimWhitespace(piece) + LineEnd;
            ++measure.lines;
            piece.clear();
            width = 0;
        }
    }
    if (!measure.full()) {
        result += MainModule::TrimWhitespace(piece) + LineEnd;
        ++measure.lines;
    }
    return result;
}

// The text up to the character that passes ShownWidth: the last word of a tip is not cut into
// lines, and what lies beyond the tip window's edge need not be laid out.
QString clipped(const QString &text, TipMeasure &measure) {
    double width = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = TipMeasure::codePointLength(text, i);
        const QStringView c = QStringView(text).mid(i, n);
        width = startsLine(c) ? 0 : width + measure.ofCharacter(c);
        i += n;
        if (width > ShownWidth)
            return text.left(i);
    }
    return text;
}

} // namespace

namespace MainModule {

QString WrapTipText(const QString &text) {
    const QStringList words = text.split(QLatin1Char(' '));
    const qsizetype last = words.size() - 1;
    TipMeasure measure;
    QString result;
    QString line;
    double lineWidth = 0;
    for (qsizetype i = 0; i < last; ++i) {
        line += QLatin1Char(' ') + words[i];
        lineWidth = widthAfter(words[i], lineWidth, measure);
        if (lineWidth + widthToBreak(words[i + 1], measure) > WrapWidth) {
            result += breakLine(line, measure);
            line.clear();
            lineWidth = 0;
        }
        if (measure.full())
            return TrimWhitespace(result);
    }
    return TrimWhitespace(result + clipped(line + QLatin1Char(' ') + words[last], measure));
}

QString BreakTipLine(const QString &text) {
    TipMeasure measure;
    return breakLine(text, measure);
}

QString TipCaption(const QString &text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == QLatin1Char('&') && i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            ++i;
    }
    return shown;
}

void ShowTipWindow(QWidget *wheelTarget) {
    CoreState &s = state();
    s.TipShown = true;
    frmTip *tip = frmTip::Load();
    if (s.TipColor != -1) {
        tip->fFrmContainer = wheelTarget;
        tip->setBackColor(s.TipColor);
        QFont f = tip->font();
        f.setPointSizeF(9);
        tip->setFont(f);
        tip->lblTip->setFont(f);
    }
    tip->SetTip();
    tip->show();
}

} // namespace MainModule
