#include "kits/qml/MultibindingItem.h"

#include "kits/log/Log.h"

#include <QMetaMethod>

LOG_MODULE("Multibinding");

MultibindingItem::MultibindingItem(QObject* parent) : QObject(parent) {}

void MultibindingItem::setObject(QObject* object)
{
    if (m_object == object)
        return;
    m_object = object;
    bind();
    emit objectChanged();
    emit rebound();
}

void MultibindingItem::setProperty(const QString& property)
{
    if (m_property == property)
        return;
    m_property = property;
    bind();
    emit propertyChanged();
    emit rebound();
}

QVariant MultibindingItem::read() const
{
    return isBound() ? m_metaProperty.read(m_object) : QVariant();
}

bool MultibindingItem::write(const QVariant& value)
{
    if (!isBound() || !m_metaProperty.isWritable())
        return false;
    QVariant converted = value;
    const int type = m_metaProperty.userType();
    if (type != QMetaType::QVariant && converted.userType() != type && !converted.convert(type))
        return false;
    if (m_metaProperty.read(m_object) == converted)
        return false;
    return m_metaProperty.write(m_object, converted);
}

void MultibindingItem::bind()
{
    disconnect(m_notify);
    m_metaProperty = QMetaProperty();
    if (!m_object || m_property.isEmpty())
        return;
    const QMetaObject* meta = m_object->metaObject();
    const int index = meta->indexOfProperty(m_property.toUtf8().constData());
    if (index < 0) {
        LOG_WARNING << "No property " << m_property << " on " << meta->className();
        return;
    }
    m_metaProperty = meta->property(index);
    if (m_metaProperty.hasNotifySignal()) {
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSignal("valueChanged()"));
        m_notify = connect(m_object, m_metaProperty.notifySignal(), this, slot);
    }
}
