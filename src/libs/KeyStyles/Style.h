#pragma once

// The colours of one state of a key on the keyboard view: a fill running from
// `color` to `color2` and a border. Until `color2` is written it follows
// `color`, so a style that never sets it paints a flat fill.

#include <QColor>
#include <QObject>

class Style : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor color2 READ color2 WRITE setColor2 NOTIFY color2Changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)

public:
    explicit Style(QObject* parent = nullptr);

    QColor color() const;
    void setColor(const QColor& value);
    QColor color2() const;
    // Ends the following of `color` for good, even when the value is the one read now.
    void setColor2(const QColor& value);
    QColor borderColor() const;
    void setBorderColor(const QColor& value);
    int borderWidth() const;
    void setBorderWidth(int value);

signals:
    void colorChanged();
    void color2Changed();
    void borderColorChanged();
    void borderWidthChanged();

private:
    QColor m_color{0, 128, 0};
    QColor m_color2;
    QColor m_borderColor;
    int m_borderWidth = 0;
    bool m_color2FollowsColor = true;
};
