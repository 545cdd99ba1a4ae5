#pragma once

#include "DeviceKeys/Info.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Stands in for the device-information feature in QML tests and screenshots:
// the properties and invokables the interface reads, with the same names and
// types, filled from a layout file or from a layout text given by the test.
class FakeDeviceInfoQml : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString codeName MEMBER m_codeName NOTIFY modelNameChanged)
    Q_PROPERTY(QString modelName MEMBER m_modelName NOTIFY modelNameChanged)
    Q_PROPERTY(int deviceType MEMBER m_deviceType NOTIFY modelNameChanged)
    Q_PROPERTY(bool isWireless MEMBER m_isWireless NOTIFY modelNameChanged)
    Q_PROPERTY(bool forceModelIcon MEMBER m_forceModelIcon NOTIFY modelIconChanged)
    Q_PROPERTY(bool forceWarningIcon MEMBER m_forceWarningIcon NOTIFY modelIconChanged)
    Q_PROPERTY(QUrl modelIcon MEMBER m_modelIcon NOTIFY modelIconChanged)
    Q_PROPERTY(QUrl modelPicture MEMBER m_modelPicture NOTIFY modelPictureChanged)
    Q_PROPERTY(QUrl lightingsPicture MEMBER m_lightingsPicture NOTIFY modelPictureChanged)
    Q_PROPERTY(QUrl sideModelPicture MEMBER m_sideModelPicture NOTIFY modelPictureChanged)
    Q_PROPERTY(double modelPictureScale MEMBER m_modelPictureScale NOTIFY modelPictureChanged)
    Q_PROPERTY(QList<DeviceKeys::Info> keysInfo READ keysInfo NOTIFY keysInfoChanged)
    Q_PROPERTY(bool layoutsAvailable READ layoutsAvailable CONSTANT)
    Q_PROPERTY(int layoutsCount READ layoutsCount CONSTANT)
    Q_PROPERTY(int selectedLayout MEMBER m_selectedLayout NOTIFY selectedLayoutChanged)
    // Test knob: how many times the view compared key lists.
    Q_PROPERTY(int comparisons MEMBER m_comparisons)

public:
    explicit FakeDeviceInfoQml(QObject* parent = nullptr);

    QList<DeviceKeys::Info> keysInfo() const { return m_keysInfo; }
    bool layoutsAvailable() const { return false; }
    int layoutsCount() const { return 1; }

    Q_INVOKABLE QString getLayoutName(int index) const;
    Q_INVOKABLE QString getLayoutDisplayName(int index) const;
    Q_INVOKABLE int getKeysLayout(int index) const;
    Q_INVOKABLE bool neKeyInfoLists(const QList<DeviceKeys::Info>& a, const QList<DeviceKeys::Info>& b);

    // Reads a layout file (a local-file URL) and takes its name, scale and keys.
    Q_INVOKABLE bool loadLayout(const QUrl& file);
    // Takes the keys of a layout given as JSON text, {"keysInfo": [...]}.
    Q_INVOKABLE bool setLayoutText(const QString& json);

signals:
    void modelNameChanged();
    void modelIconChanged();
    void modelPictureChanged();
    void iconPictureChanged();
    void keysInfoChanged();
    void selectedLayoutChanged();

private:
    bool takeLayout(const QByteArray& json);

    QString m_codeName = QStringLiteral("Demo");
    QString m_modelName = QStringLiteral("Demo keyboard");
    int m_deviceType = 1; // Keyboard
    bool m_isWireless = false;
    bool m_forceModelIcon = false;
    bool m_forceWarningIcon = false;
    QUrl m_modelIcon;
    QUrl m_modelPicture;
    QUrl m_lightingsPicture;
    QUrl m_sideModelPicture;
    double m_modelPictureScale = 1.0;
    QList<DeviceKeys::Info> m_keysInfo;
    int m_selectedLayout = 0;
    int m_comparisons = 0;
};
