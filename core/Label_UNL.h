#pragma once
// A label that draws text in any script into an off-screen picture and shows that picture,
// with an optional border of nested one-pixel frames and an optional transparent background.
// "&" underlines the character after it and "&&" shows one "&" (feed texts come with their
// ampersands doubled). Colours are 0x00BBGGRR values or system-colour references
// (0x80000000 + the colour's number).
#include <QFont>
#include <QImage>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

class Label_UNL : public QWidget {
    Q_OBJECT
public:
    explicit Label_UNL(QWidget *parent = nullptr);

    static constexpr int32_t ButtonFace = static_cast<int32_t>(0x8000000F);
    static constexpr int32_t WindowText = static_cast<int32_t>(0x80000008);

    QString Caption() const { return text; }
    void setCaption(const QString &value) { setText(value); }
    QString Text() const { return text; }
    void setText(const QString &value);
    bool AutoSize() const { return autoSize; }
    void setAutoSize(bool value);
    int32_t BackColor() const { return backColor; }
    void setBackColor(int32_t value);
    int32_t ForeColor() const { return foreColor; }
    void setForeColor(int32_t value);
    int32_t BorderColor() const { return borderColor; }
    void setBorderColor(int32_t value);
    int32_t BorderSize() const { return borderSize; }
    void setBorderSize(int32_t value);
    bool FontItalic() const { return fontItalic; }
    void setFontItalic(bool value);
    bool FontStrikethru() const { return fontStrikethru; }
    void setFontStrikethru(bool value);
    bool FontBold() const { return fontBold; }
    void setFontBold(bool value);
    QString FontName() const { return fontName; }
    void setFontName(const QString &value);
    int16_t FontSize() const { return fontSize; }
    void setFontSize(int16_t value);
    QFont Font() const { return font(); }
    void setFontObject(const QFont &value); // the Font property: replaced as a whole
    bool WordWrap() const { return wordWrap; }
    void setWordWrap(bool value);
    int32_t BorderStyle() const { return borderStyle; }
    void setBorderStyle(int32_t value);
    bool Transparent() const { return transparent; }
    void setTransparent(bool value);
    int32_t EdgeSpace() const { return edgeSpace; }
    void setEdgeSpace(int32_t value);
    int32_t LineCount() const { return lineCount; }

    // The stored settings: read when an instance is loaded, written when its host is saved.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;
    // The names of the stored settings changed since the last writing.
    QSet<QString> ChangedProperties() const { return changed; }

    void Redraw();
    // The picture shown now (empty once a blank text was set).
    const QImage &Picture() const { return picture; }
    // A colour value as drawn: a system-colour reference becomes the system's colour.
    static QColor ColorOf(int32_t value);

Q_SIGNALS:
    void Click();
    void DblClick();
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void MouseLeave(int16_t Button, int16_t Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Render();
    int DrawUnicodeText(QPainter &p, const QRect &r);
    int textFlags() const;
    void mark(const char *name) { changed.insert(QLatin1String(name)); }

    QString text = QStringLiteral("Unicode Label");
    bool autoSize = false;
    bool wordWrap = false;
    bool transparent = false;
    int32_t backColor = ButtonFace;
    int32_t foreColor = 0;
    int32_t borderColor = 0;
    int32_t borderSize = 1;
    int32_t borderStyle = 0;
    int32_t edgeSpace = 1;
    int32_t alignment = 0; // 0 left, 1 right, any other centred
    bool fontBold = false;
    bool fontItalic = false;
    bool fontStrikethru = false;
    QString fontName;
    int16_t fontSize = 0;
    int32_t lineCount = 0;
    bool pressedInside = false;
    bool inside = false;
    QImage picture; // what the off-screen surface held at the last drawing
    QSet<QString> changed;
};
