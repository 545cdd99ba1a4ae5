#pragma once

// The favourite colours of the colour picker: one row per colour, role
// "color". Every instance loads the stored palette when it is created and
// stores the whole palette after each change, so instances share the stored
// value, not their memory. Main thread only.
//
// Stored app-wide under FavoriteColors as a hashed envelope, version 0, whose
// content is {"colors": <envelope of the list of colour envelopes>}; an export
// file is {"FavoriteColors": <the same value>}.
//
// Rows come from QML, and an imported palette may hold any number of colours:
// every row is checked against the current list, and an import file is refused
// when it is larger than kImportSizeLimit or holds no colour or more than
// kMaxColors.

#include <QAbstractListModel>
#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

class FavoriteColorsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { ColorRole = Qt::UserRole };

    static constexpr int kDefaultCount = 50;
    static constexpr int kMaxColors = 1000;
    static constexpr qint64 kImportSizeLimit = 1024 * 1024;

    explicit FavoriteColorsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void restoreColor(int index);
    // fileUrl: a local-file URL, or a plain path.
    Q_INVOKABLE bool exportColors(const QString& fileUrl);
    Q_INVOKABLE bool importColors(const QString& fileUrl);

    static QList<QColor> defaultColors();
    // The stored form of a palette, and its reading; the reader raises the
    // shared JSON errors for a damaged value and refuses a palette of no
    // colour or more than kMaxColors.
    static QJsonValue toStored(const QList<QColor>& colors);
    static QList<QColor> fromStored(const QJsonValue& stored);

private:
    void load();
    void save() const;
    bool isRow(int row) const;

    const QList<QColor> m_defaults;
    QList<QColor> m_colors;
};
