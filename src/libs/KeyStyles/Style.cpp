#include "KeyStyles/Style.h"

Style::Style(QObject* parent) : QObject(parent) {}

QColor Style::color() const
{
    return m_color;
}

void Style::setColor(const QColor& value)
{
    if (value == m_color)
        return;
    m_color = value;
    emit colorChanged();
    if (m_color2FollowsColor)
        emit color2Changed();
}

QColor Style::color2() const
{
    return m_color2FollowsColor ? m_color : m_color2;
}

void Style::setColor2(const QColor& value)
{
    // Compared with the stored colour, not the one read while following.
    if (value == m_color2)
        return;
    m_color2FollowsColor = false;
    m_color2 = value;
    emit color2Changed();
}

QColor Style::borderColor() const
{
    return m_borderColor;
}

void Style::setBorderColor(const QColor& value)
{
    if (value == m_borderColor)
        return;
    m_borderColor = value;
    emit borderColorChanged();
}

int Style::borderWidth() const
{
    return m_borderWidth;
}

void Style::setBorderWidth(int value)
{
    if (value == m_borderWidth)
        return;
    m_borderWidth = value;
    emit borderWidthChanged();
}
