#pragma once

// The device-information feature: the static description of a device model
// (code name, kind, flags, pictures) and its key layouts, one of which the user
// selects. Every FeatureBase feature holds it; the framework neither watches
// nor links it.
//
// modelName, modelPictureScale and keysInfo follow the selected layout.
// keyInfoByIndex and keyIndexOf translate between the device's key indexes and
// keys, looking at the selected layout only.

#include "DeviceKeys/Info.h"
#include "L05-device-features-base/DeviceInfoParameters.h"
#include "L05-device-features-base/IDeviceFeature.h"

#include <QList>
#include <QUrl>

#include <optional>

class IDeviceInfo : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(QString codeName READ codeName CONSTANT)
    Q_PROPERTY(QString modelName READ modelName NOTIFY modelNameChanged)
    Q_PROPERTY(DeviceInfoParameters::DeviceType deviceType READ deviceType CONSTANT)
    Q_PROPERTY(bool isWireless READ isWireless CONSTANT)
    Q_PROPERTY(bool forceModelIcon READ forceModelIcon CONSTANT)
    Q_PROPERTY(bool forceWarningIcon READ forceWarningIcon CONSTANT)
    Q_PROPERTY(QUrl modelIcon READ modelIcon NOTIFY modelIconChanged)
    Q_PROPERTY(QUrl modelPicture READ modelPicture NOTIFY modelPictureChanged)
    Q_PROPERTY(QUrl lightingsPicture READ lightingsPicture NOTIFY modelPictureChanged)
    Q_PROPERTY(QUrl sideModelPicture READ sideModelPicture NOTIFY modelPictureChanged)
    // Follows the selected layout; the layouts of one model carry the same scale.
    Q_PROPERTY(double modelPictureScale READ modelPictureScale CONSTANT)
    Q_PROPERTY(QList<DeviceKeys::Info> keysInfo READ keysInfo NOTIFY keysInfoChanged)
    Q_PROPERTY(bool layoutsAvailable READ layoutsAvailable CONSTANT)
    Q_PROPERTY(int layoutsCount READ layoutsCount CONSTANT)
    Q_PROPERTY(int selectedLayout READ selectedLayout WRITE setSelectedLayout NOTIFY selectedLayoutChanged)

public:
    IDeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IDeviceInfo() override;

    QStringList names() const override;

    Q_INVOKABLE virtual QString getLayoutName(int index) const = 0;
    Q_INVOKABLE virtual QString getLayoutDisplayName(int index) const = 0;
    // The layout in which key names are shown.
    Q_INVOKABLE virtual DeviceKeys::Layout getKeysLayout(int index) const = 0;

    virtual QString modelName() const = 0;
    virtual QString codeName() const = 0;
    virtual DeviceInfoParameters::DeviceType deviceType() const = 0;
    virtual bool isWireless() const = 0;
    virtual bool forceModelIcon() const = 0;
    virtual bool forceWarningIcon() const = 0;
    // Empty URLs for optional pictures the model does not have.
    virtual QUrl modelIcon() const = 0;
    virtual QUrl modelPicture() const = 0;
    virtual QUrl sideModelPicture() const = 0;
    virtual QUrl lightingsPicture() const = 0;
    virtual double modelPictureScale() const = 0;
    virtual const QList<DeviceKeys::Info>& keysInfo() const = 0;
    // The key of the first entry with that index; nothing when no entry has it.
    virtual std::optional<DeviceKeys::Key> keyInfoByIndex(int keyIndex) const = 0;
    // The index of the first entry with that key; -1 when none has it.
    virtual int keyIndexOf(DeviceKeys::Key key) const = 0;
    virtual bool layoutsAvailable() const { return layoutsCount() > 1; }
    virtual int layoutsCount() const = 0;
    virtual int selectedLayout() const = 0;
    virtual void setSelectedLayout(int layout) = 0;

    // Whether two key lists differ, for a view deciding to rebuild its keys.
    // Geometry is compared with a relative tolerance of 1e-12; the additional
    // LED indexes take no part.
    Q_INVOKABLE bool neKeyInfoLists(const QList<DeviceKeys::Info>& a, const QList<DeviceKeys::Info>& b) const;

signals:
    void modelNameChanged();
    // Declared for the interface's bindings; nothing emits it.
    void modelIconChanged();
    void modelPictureChanged();
    // Declared for the interface's bindings; nothing emits it.
    void iconPictureChanged();
    void keysInfoChanged();
    void selectedLayoutChanged();
};
