#include "kits/qmlutils/ListModelTools.h"

ListModelTools::ListModelTools(QObject* parent) : QObject(parent) {}

void ListModelTools::setModel(QAbstractItemModel* model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &ListModelTools::recount);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ListModelTools::recount);
        connect(m_model, &QAbstractItemModel::modelReset, this, &ListModelTools::recount);
        connect(m_model, &QAbstractItemModel::layoutChanged, this, &ListModelTools::recount);
        connect(m_model, &QObject::destroyed, this, &ListModelTools::recount);
    }
    emit modelChanged();
    recount();
}

void ListModelTools::recount()
{
    const int count = m_model ? m_model->rowCount() : 0;
    if (count == m_itemsCount)
        return;
    m_itemsCount = count;
    emit itemsCountChanged();
}
