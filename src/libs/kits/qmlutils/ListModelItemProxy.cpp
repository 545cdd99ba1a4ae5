#include "kits/qmlutils/ListModelItemProxy.h"

ListModelItemProxy::ListModelItemProxy(QObject* parent) : QQmlPropertyMap(this, parent) {}

void ListModelItemProxy::setModel(QAbstractItemModel* model)
{
    if (m_model == model)
        return;
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    connectModel();
    readRoles();
    readAll();
    emit modelChanged();
}

void ListModelItemProxy::setModelObject(QObject* model)
{
    auto* itemModel = qobject_cast<QAbstractItemModel*>(model);
    if (model && !itemModel)
        qWarning("ListModelItemProxy: %s is no item model", model->metaObject()->className());
    setModel(itemModel);
}

void ListModelItemProxy::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    readAll();
    emit indexChanged();
}

void ListModelItemProxy::setKeepIndexTrack(bool keep)
{
    if (m_keepIndexTrack == keep)
        return;
    m_keepIndexTrack = keep;
    emit keepIndexTrackChanged();
}

QVariant ListModelItemProxy::updateValue(const QString& key, const QVariant& input)
{
    const int role = m_roles.key(key, -1);
    if (role < 0 || !rowExists())
        return value(key);
    m_writing = true;
    m_model->setData(m_model->index(m_index, 0), input, role);
    m_writing = false;
    // What the model kept, which may differ from what was written.
    return m_model->data(m_model->index(m_index, 0), role);
}

void ListModelItemProxy::write(const QString& key, const QVariant& input)
{
    const QVariant kept = updateValue(key, input);
    if (value(key) != kept) {
        insert(key, kept);
        emit valueChanged(key, kept);
    }
}

void ListModelItemProxy::connectModel()
{
    if (!m_model)
        return;
    QAbstractItemModel* model = m_model;
    m_connections << connect(model, &QAbstractItemModel::dataChanged, this, &ListModelItemProxy::onDataChanged)
                  << connect(model, &QAbstractItemModel::modelReset, this, [this] {
                         readRoles();
                         readAll();
                     })
                  << connect(model, &QAbstractItemModel::layoutChanged, this, &ListModelItemProxy::readAll)
                  << connect(model, &QAbstractItemModel::rowsInserted, this, &ListModelItemProxy::onRowsInserted)
                  << connect(model, &QAbstractItemModel::rowsRemoved, this, &ListModelItemProxy::onRowsRemoved)
                  << connect(model, &QAbstractItemModel::rowsMoved, this, &ListModelItemProxy::onRowsMoved)
                  << connect(model, &QObject::destroyed, this, [this] {
                         m_connections.clear();
                         readAll();
                     });
}

void ListModelItemProxy::readRoles()
{
    m_roles.clear();
    if (!m_model)
        return;
    const QHash<int, QByteArray> names = m_model->roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        m_roles.insert(it.key(), QString::fromUtf8(it.value()));
}

void ListModelItemProxy::readAll()
{
    const bool exists = rowExists();
    for (auto it = m_roles.cbegin(); it != m_roles.cend(); ++it) {
        const QVariant current = exists ? m_model->data(m_model->index(m_index, 0), it.key()) : QVariant();
        if (!contains(it.value()) || value(it.value()) != current) {
            insert(it.value(), current);
            emit valueChanged(it.value(), current);
        }
    }
    setValid(exists);
}

void ListModelItemProxy::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                       const QVector<int>& roles)
{
    if (m_writing || !rowExists() || m_index < topLeft.row() || m_index > bottomRight.row())
        return;
    const QModelIndex row = m_model->index(m_index, 0);
    for (auto it = m_roles.cbegin(); it != m_roles.cend(); ++it) {
        if (!roles.isEmpty() && !roles.contains(it.key()))
            continue;
        const QVariant current = m_model->data(row, it.key());
        if (value(it.value()) != current) {
            insert(it.value(), current);
            emit valueChanged(it.value(), current);
        }
    }
}

void ListModelItemProxy::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (m_keepIndexTrack && m_index >= first && m_index >= 0) {
        m_index += last - first + 1;
        emit indexChanged();
        return;
    }
    readAll();
}

void ListModelItemProxy::onRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (m_keepIndexTrack && m_index >= first) {
        m_index = m_index > last ? m_index - (last - first + 1) : -1;
        emit indexChanged();
    }
    readAll();
}

void ListModelItemProxy::onRowsMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination,
                                     int row)
{
    if (parent.isValid() || destination.isValid())
        return;
    if (m_keepIndexTrack && m_index >= 0) {
        const int count = end - start + 1;
        int index = m_index;
        if (index >= start && index <= end) {
            index = (row > start ? row - count : row) + (index - start);
        } else {
            if (index > end)
                index -= count;
            const int insertAt = row > start ? row - count : row;
            if (index >= insertAt)
                index += count;
        }
        if (index != m_index) {
            m_index = index;
            emit indexChanged();
        }
        return;
    }
    readAll();
}

void ListModelItemProxy::setValid(bool valid)
{
    if (m_valid == valid)
        return;
    m_valid = valid;
    emit validChanged();
}

bool ListModelItemProxy::rowExists() const
{
    return m_model && m_index >= 0 && m_index < m_model->rowCount();
}
