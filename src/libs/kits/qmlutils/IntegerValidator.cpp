#include "kits/qmlutils/IntegerValidator.h"

IntegerValidator::IntegerValidator(QObject* parent) : QValidator(parent) {}

void IntegerValidator::setBottom(int bottom)
{
    if (m_bottom == bottom)
        return;
    m_bottom = bottom;
    emit bottomChanged();
    emit changed();
}

void IntegerValidator::setTop(int top)
{
    if (m_top == top)
        return;
    m_top = top;
    emit topChanged();
    emit changed();
}

QValidator::State IntegerValidator::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return Intermediate;
    qint64 value = 0;
    for (const QChar c : qAsConst(input)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
        value = value * 10 + (c.unicode() - '0');
        if (value > m_top)
            return Invalid;
    }
    return value < m_bottom ? Intermediate : Acceptable;
}
