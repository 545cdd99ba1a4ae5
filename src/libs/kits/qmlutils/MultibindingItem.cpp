#include "kits/qmlutils/MultibindingItem.h"

#include "kits/log/Log.h"

#include <QMetaMethod>

#include <utility>

LOG_MODULE("Multibinding");

MultibindingItem::MultibindingItem(QObject* parent) : QObject(parent)
{
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, [this] { writePending(); });
}

void MultibindingItem::setWriteEnabled(bool enabled)
{
    if (m_enableW == enabled)
        return;
    m_enableW = enabled;
    emit enableWChanged();
    if (!enabled) {
        m_delay.stop();
        return;
    }
    if (m_pending.isValid()) {
        if (m_writeDelay > 0)
            m_delay.start(m_writeDelay);
        else
            writePending();
    }
}

void MultibindingItem::setWriteDelay(int milliseconds)
{
    if (m_writeDelay == milliseconds)
        return;
    m_writeDelay = milliseconds;
    emit writeDelayChanged();
}

void MultibindingItem::deferWrite(const QVariant& value)
{
    m_pending = value;
    if (m_enableW)
        m_delay.start(qMax(0, m_writeDelay));
}

void MultibindingItem::writePending()
{
    // The write notifies through the property itself, and the binding passes it on.
    const QVariant value = std::exchange(m_pending, QVariant());
    if (value.isValid())
        write(value);
}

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
    if (!isBound())
        return {};
    return m_map ? m_map->value(m_property) : m_metaProperty.read(m_object);
}

bool MultibindingItem::write(const QVariant& value)
{
    if (!isBound() || holds(value))
        return false;
    if (m_map) {
        if (m_proxy)
            m_proxy->write(m_property, value);
        else
            m_map->insert(m_property, value);
        return true;
    }
    QVariant converted = value;
    const int type = m_metaProperty.userType();
    if (!m_metaProperty.isWritable() || (type != QMetaType::QVariant && !converted.convert(type)))
        return false;
    return m_metaProperty.write(m_object, converted);
}

bool MultibindingItem::holds(const QVariant& value) const
{
    if (!isBound())
        return false;
    if (m_map)
        return m_map->value(m_property) == value;
    QVariant converted = value;
    const int type = m_metaProperty.userType();
    if (type != QMetaType::QVariant && converted.userType() != type && !converted.convert(type))
        return false;
    return m_metaProperty.read(m_object) == converted;
}

void MultibindingItem::bind()
{
    disconnect(m_notify);
    m_metaProperty = QMetaProperty();
    m_map = qobject_cast<QQmlPropertyMap*>(m_object);
    m_proxy = qobject_cast<ListModelItemProxy*>(m_object);
    if (!m_object || m_property.isEmpty())
        return;
    if (m_map) {
        m_notify = connect(m_map, &QQmlPropertyMap::valueChanged, this, [this](const QString& key) {
            if (key == m_property)
                emit valueChanged();
        });
        return;
    }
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
