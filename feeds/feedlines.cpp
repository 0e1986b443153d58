// The feed view's lines: adding, changing and clearing them. Only AddHeadLine places a line;
// later changes of text, size, bold or italic fit the line to its text where it stands.
#include "feeds/UserControl1.h"

#include "core/MainModule.h"
#include "core/Twips.h"

namespace {

void setTextColours(HeadlineLabel *l, int32_t text, int32_t back) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, toQColor(text));
    p.setColor(QPalette::Window, toQColor(back));
    l->setPalette(p);
}

} // namespace

// Counts down from the array's size past unloaded elements at its end, so the result is the last
// loaded index plus one. Gaps further down still count, which is why loops over it test each line
// for null.
int UserControl1::lineCount() const {
    int n = LblHeadline.size();
    while (n > 0 && !LblHeadline.isLoaded(n - 1))
        --n;
    return n;
}

// The line whose text has the most characters; of equal lengths the first.
int16_t UserControl1::LongestHeadline() const {
    int16_t longest = 0;
    // Starting at -1 lets a line with an empty text qualify; with no lines at all the result is 0,
    // the same as for the first line.
    qsizetype most = -1;
    for (int16_t i = 0; i < lineCount(); ++i)
        if (const HeadlineLabel *l = line(i); l && l->text().size() > most) {
            most = l->text().size();
            longest = i;
        }
    return longest;
}

void UserControl1::FitHeadline(int16_t Index) {
    if (HeadlineLabel *l = line(Index))
        l->fitToText();
}

int16_t UserControl1::AddHeadLine(const QString &strHeadLine, int16_t Index) {
    if (Index > 0) {
        HeadlineLabel *l = LblHeadline.load(Index);
        Shape *b = Bullet.load(Index);
        if (const HeadlineLabel *above = line(static_cast<int16_t>(Index - 1)); l && above) {
            Twips::move(l, 400, Twips::top(above) + Twips::height(l) + 150);
            if (b)
                Twips::setTop(b, Twips::top(l) + 100);
        }
    }
    QString text = strHeadLine;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (HeadlineLabel *l = line(Index)) {
        QFont f = l->font();
        if (fontSize > 0)
            f.setPointSize(fontSize);
        f.setStrikeOut(false);
        f.setBold(false);
        f.setItalic(false);
        l->setAutoFillBackground(true);
        setTextColours(l, feedFore, feedBack);
        if (!fontName.isEmpty())
            f.setFamily(fontName);
        l->setFont(f);
        l->setText(text);
        l->show();
    }
    if (Shape *b = Bullet(Index)) {
        b->setFillColor(MainModule::ContrastShade(feedBack));
        b->show();
    }
    iSelectedLabel = -1;
    ++iListCount;
    // The fit depends on both font and text, so it follows them.
    FitHeadline(Index);
    return 0;
}

int16_t UserControl1::ChangeHeadLine(const QString &strNewHeadLine, int16_t Index) {
    if (HeadlineLabel *l = line(Index)) {
        l->setText(strNewHeadLine);
        FitHeadline(Index);
    }
    return 0;
}

void UserControl1::HighlightHeadline(int16_t Index) {
    if (HeadlineLabel *l = line(Index)) {
        QFont f = l->font();
        f.setBold(true);
        f.setItalic(true);
        l->setFont(f);
        FitHeadline(Index);
    }
}

void UserControl1::ChangeFontSize(int16_t size) {
    if (size > 0)
        for (int16_t i = 0; i < lineCount(); ++i)
            if (HeadlineLabel *l = line(i)) {
                QFont f = l->font();
                f.setPointSize(size);
                l->setFont(f);
                FitHeadline(i);
            }
    // A size of zero or less changes no line but is still remembered; AddHeadLine then leaves a
    // new line's size as it came.
    fontSize = size;
}

void UserControl1::ChangeHeadlinesFontName(const QString &strName) {
    for (int16_t i = 0; i < lineCount(); ++i)
        if (HeadlineLabel *l = line(i)) {
            QFont f = l->font();
            f.setFamily(strName);
            l->setFont(f);
            FitHeadline(i);
        }
}

void UserControl1::Clear() {
    // Ends the hold that ShowLinesAsMessage put on the text colour.
    messageColor.reset();
    // Element 0 is the pattern the factories copy for further lines and bullets, so it is hidden
    // and stays loaded.
    if (HeadlineLabel *l = line(0))
        l->hide();
    if (Shape *b = Bullet(0))
        b->hide();
    const int count = lineCount();
    for (int i = 1; i < count; ++i) {
        LblHeadline.unload(i);
        Bullet.unload(i);
    }
}
