#pragma once

// The number of rows of a list model, as a property QML can bind to (a model
// of C++ exposes no count of its own):
//
//   ListModelTools { id: rows; model: SOCDListModel }
//   Text { text: rows.itemsCount }

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>

class ListModelTools : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int itemsCount READ itemsCount NOTIFY itemsCountChanged)

public:
    explicit ListModelTools(QObject* parent = nullptr);

    QAbstractItemModel* model() const { return m_model; }
    void setModel(QAbstractItemModel* model);
    // 0 without a model.
    int itemsCount() const { return m_itemsCount; }

signals:
    void modelChanged();
    void itemsCountChanged();

private:
    void recount();

    QPointer<QAbstractItemModel> m_model;
    int m_itemsCount = 0;
};
