#include "kits/qmlutils/Multibinding.h"

#include "kits/log/Log.h"

LOG_MODULE("Multibinding");

Multibinding::Multibinding(QObject* parent) : QObject(parent) {}

QQmlListProperty<MultibindingItem> Multibinding::items()
{
    return {this, this, &Multibinding::appendItem, &Multibinding::itemCount, &Multibinding::itemAt, nullptr};
}

void Multibinding::append(MultibindingItem* item)
{
    if (!item || m_items.contains(item))
        return;
    m_items.append(item);
    connect(item, &MultibindingItem::valueChanged, this, [this, item] {
        if (m_completed && item->readEnabled())
            syncFrom(item);
    });
    connect(item, &MultibindingItem::rebound, this, [this] {
        if (m_completed)
            syncFromFirst();
    });
    connect(item, &QObject::destroyed, this, [this, item] {
        m_items.removeAll(item);
        m_pending.removeAll(item);
    });
}

void Multibinding::componentComplete()
{
    m_completed = true;
    syncFromFirst();
}

void Multibinding::syncFrom(MultibindingItem* source)
{
    if (!m_pending.contains(source))
        m_pending.append(source);
    if (m_busy)
        return; // a change made by one of our own writes: passed on in a later round
    m_busy = true;
    const int limit = kMaxRounds * qMax(1, m_items.size());
    int round = 0;
    for (; !m_pending.isEmpty() && round < limit; ++round)
        propagate(m_pending.takeFirst());
    if (!m_pending.isEmpty()) {
        LOG_WARNING << "Values kept changing after " << round << " rounds; stopped";
        m_pending.clear();
    }
    m_busy = false;
}

void Multibinding::syncFromFirst()
{
    for (MultibindingItem* item : qAsConst(m_items)) {
        if (item->isBound() && item->readEnabled() && item->read().isValid()) {
            syncFrom(item);
            return;
        }
    }
}

void Multibinding::propagate(MultibindingItem* source)
{
    const QVariant value = source->read();
    if (!value.isValid())
        return;
    const QVector<MultibindingItem*> items = m_items;
    for (MultibindingItem* item : items) {
        if (item == source)
            continue;
        if (!item->writesAtOnce()) {
            item->deferWrite(value);
            continue;
        }
        item->write(value);
        // Kept something else (a model that refused or changed the value):
        // that is passed on in turn.
        if (!item->holds(value) && item->readEnabled() && !m_pending.contains(item))
            m_pending.append(item);
    }
}

void Multibinding::appendItem(QQmlListProperty<MultibindingItem>* list, MultibindingItem* item)
{
    static_cast<Multibinding*>(list->data)->append(item);
}

int Multibinding::itemCount(QQmlListProperty<MultibindingItem>* list)
{
    return static_cast<Multibinding*>(list->data)->m_items.size();
}

MultibindingItem* Multibinding::itemAt(QQmlListProperty<MultibindingItem>* list, int index)
{
    return static_cast<Multibinding*>(list->data)->m_items.value(index);
}
