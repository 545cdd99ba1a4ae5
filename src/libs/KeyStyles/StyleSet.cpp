#include "KeyStyles/StyleSet.h"

StyleSet::StyleSet(QObject* parent) : QObject(parent)
{
    for (QPointer<Style>& style : m_styles)
        style = new Style(this);
}

void StyleSet::assign(State state, Style* value, void (StyleSet::*changed)())
{
    QPointer<Style>& held = m_styles[state];
    if (held.data() == value)
        return;
    held = value;
    emit(this->*changed)();
}
