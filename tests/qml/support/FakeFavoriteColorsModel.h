#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QUrl>
#include <QVector>

// Stands in for the favourite colours model in QML tests and screenshots:
// the same role and operations, kept in memory, with knobs for the results
// of import and export.
class FakeFavoriteColorsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool importResult MEMBER m_importResult)
    Q_PROPERTY(bool exportResult MEMBER m_exportResult)
    Q_PROPERTY(QUrl lastImportUrl MEMBER m_lastImportUrl)
    Q_PROPERTY(QUrl lastExportUrl MEMBER m_lastExportUrl)

public:
    enum Role { ColorRole = Qt::UserRole };

    explicit FakeFavoriteColorsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QColor colorAt(int row) const;
    Q_INVOKABLE void setColorAt(int row, const QColor& color);
    Q_INVOKABLE void restoreColor(int row);
    Q_INVOKABLE bool importColors(const QUrl& url);
    Q_INVOKABLE bool exportColors(const QUrl& url);
    Q_INVOKABLE void reset();

    static void registerQmlType();

private:
    QVector<QColor> m_colors;
    bool m_importResult = true;
    bool m_exportResult = true;
    QUrl m_lastImportUrl;
    QUrl m_lastExportUrl;
};
