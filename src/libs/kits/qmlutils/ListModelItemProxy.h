#pragma once

// One row of a list model as a QML property map: each role name is a key
// holding the row's value, kept current as the model changes. A write to a
// key goes through the model's setData; the key then holds whatever the model
// kept (the model may refuse or transform the value).
//
// With keepIndexTrack the proxy follows its row when rows are inserted,
// removed or moved above it (and loses it when the row is removed); without,
// it stays at the same index and shows whatever row stands there.
//
// Keys hold an invalid value while the index names no row. valueChanged is
// emitted for every change of a key, from QML or from the model.

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QQmlPropertyMap>

class ListModelItemProxy : public QQmlPropertyMap
{
    Q_OBJECT
    // A QObject for QML, which cannot assign a model to a property of the model's own type here.
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(bool keepIndexTrack READ keepIndexTrack WRITE setKeepIndexTrack NOTIFY keepIndexTrackChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    explicit ListModelItemProxy(QObject* parent = nullptr);

    QAbstractItemModel* model() const { return m_model; }
    void setModel(QAbstractItemModel* model);
    QObject* modelObject() const { return m_model; }
    void setModelObject(QObject* model);
    int index() const { return m_index; }
    void setIndex(int index);
    bool keepIndexTrack() const { return m_keepIndexTrack; }
    void setKeepIndexTrack(bool keep);
    bool valid() const { return m_valid; }

    // What a write from QML does: the model's setData, then the key holds what
    // the model kept. Announced through valueChanged when the key changes.
    // Invokable for keys that appeared after QML first met the map, which QML
    // cannot assign to.
    Q_INVOKABLE void write(const QString& key, const QVariant& input);
    // The key's value, for the same keys.
    Q_INVOKABLE QVariant read(const QString& key) const { return value(key); }

signals:
    void modelChanged();
    void indexChanged();
    void keepIndexTrackChanged();
    void validChanged();

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;

private:
    void connectModel();
    void readRoles();
    void readAll();
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onRowsMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination, int row);
    void setValid(bool valid);
    bool rowExists() const;

    QPointer<QAbstractItemModel> m_model;
    int m_index = -1;
    bool m_keepIndexTrack = true;
    bool m_valid = false;
    bool m_writing = false;
    QHash<int, QString> m_roles;
    QList<QMetaObject::Connection> m_connections;
};
