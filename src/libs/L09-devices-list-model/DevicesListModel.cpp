#include "L09-devices-list-model/DevicesListModel.h"

#include "L01-base-types/VirtualId.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L08-devices-collection/DevicesList.h"
#include "L05-device-features-base/ChangeForwarder.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

LOG_MODULE("DevicesListModel");

namespace {

// Optional features that can hide a device, and what tells it.
const QString kWirelessPairing = QStringLiteral("IPairing_Wireless");
const QString kHideDevice = QStringLiteral("HideDevice");
const QString kFwUpdate = QStringLiteral("IFwUpdate");

QVariant infoProperty(const std::shared_ptr<IDeviceInfo>& info, const char* name)
{
    return info ? info->property(name) : QVariant();
}

template <typename T>
QVariant typed(const QVariant& value)
{
    return value.isValid() ? QVariant::fromValue(value.value<T>()) : QVariant();
}

// An installed program keeps its udev rules in <prefix>/lib/udev/rules.d beside
// its folder <prefix>/lib/zelmar (the Debian package, the release installer,
// cmake --install); a build in the source tree has none there.
QString udevRulesBeside(const QString& programDir)
{
    if (programDir.isEmpty())
        return {};
    const QFileInfo rules(QDir(programDir).absoluteFilePath(QStringLiteral("../udev/rules.d/70-zelmar-hid.rules")));
    return rules.isFile() ? QDir::cleanPath(rules.absoluteFilePath()) : QString();
}

} // namespace

DevicesListModel::DevicesListModel(DevicesList* devicesList, bool enableVirtualDevice, QObject* parent)
    : QAbstractListModel(parent),
      m_devicesList(devicesList),
      m_enableVirtualDevice(enableVirtualDevice),
      m_udevRulesFile(udevRulesBeside(QCoreApplication::applicationDirPath()))
{
    LOG_DEBUG;
    registerDeviceControllerMetaTypes();
    connect(m_devicesList, &DevicesList::devicePreAdded, this, &DevicesListModel::onDevicePreAdded);
    connect(m_devicesList, &DevicesList::deviceAdded, this, &DevicesListModel::onDeviceAdded);
    connect(m_devicesList, &DevicesList::devicePreRemoved, this, &DevicesListModel::onDevicePreRemoved);
    connect(m_devicesList, &DevicesList::deviceRemoved, this, &DevicesListModel::onDeviceRemoved);
    connect(m_devicesList, &DevicesList::inaccessibleCountChanged, this, &DevicesListModel::deviceAccessDeniedChanged);
    connect(this, &DevicesListModel::selectedDeviceChanged, this,
            [this] { emit selectedDeviceRawChanged(selectedDeviceRaw()); });
    connect(this, &QAbstractItemModel::dataChanged, this, &DevicesListModel::onDataChanged);

    // The devices already listed arrive as if they had just been added.
    for (int i = 0; i < m_devicesList->devicesCount(); ++i) {
        const DeviceControllerPtr dev = m_devicesList->deviceAt(i);
        onDevicePreAdded(dev, i);
        onDeviceAdded(dev, i);
    }
}

DevicesListModel::~DevicesListModel()
{
    LOG_DEBUG;
    qDeleteAll(m_connections);
}

bool DevicesListModel::deviceAccessDenied() const
{
    return m_devicesList->inaccessibleCount() > 0;
}

int DevicesListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_devicesList->devicesCount();
}

QVariant DevicesListModel::data(const QModelIndex& index, int role) const
{
    LOG_VERBOSE << "role " << role;
    if (!index.isValid())
        return {};
    const int row = index.row();
    if (row < 0 || row >= m_devicesList->devicesCount()) {
        LOG_ERROR << "Invalid index passed!";
        return {};
    }
    const DeviceControllerPtr dev = m_devicesList->deviceAt(row);
    switch (role) {
    case ModelNameRole: return typed<QString>(infoProperty(dev->getFeature<IDeviceInfo>(), "modelName"));
    case ModelIconRole: return typed<QUrl>(infoProperty(dev->getFeature<IDeviceInfo>(), "modelIcon"));
    case ModelPictureRole: return typed<QUrl>(infoProperty(dev->getFeature<IDeviceInfo>(), "modelPicture"));
    case SideModelPictureRole: return typed<QUrl>(infoProperty(dev->getFeature<IDeviceInfo>(), "sideModelPicture"));
    case ModelPictureScaleRole:
        return typed<double>(infoProperty(dev->getFeature<IDeviceInfo>(), "modelPictureScale"));
    case LightingsModelPictureRole:
        return typed<QUrl>(infoProperty(dev->getFeature<IDeviceInfo>(), "lightingsPicture"));
    case ControllerRole: return QVariant::fromValue(DeviceControllerWPtr(dev));
    case IsSelectedRole: return row == m_selectedRow;
    case IsHiddenRole: return isHidden(row);
    default: break;
    }
    LOG_WARNING << "Should not get here! (Missing switch-case?)";
    return {};
}

bool DevicesListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const int row = index.row();
    if (row < 0 || row >= m_devicesList->devicesCount()) {
        LOG_ERROR << "Invalid index passed!";
        return false;
    }
    if (role < ModelNameRole || (role > ModelNameRole && role < ModelIconRole) || role > IsHiddenRole) {
        LOG_WARNING << "Should not get here! (Missing switch-case?)";
        return false;
    }
    if (role != IsSelectedRole || !value.toBool())
        return false;
    setSelectedDevice(row, false);
    return true;
}

QHash<int, QByteArray> DevicesListModel::roleNames() const
{
    return {
        {ModelNameRole, "modelName"},
        {ModelIconRole, "modelIcon"},
        {ModelPictureRole, "modelPicture"},
        {SideModelPictureRole, "sideModelPicture"},
        {ModelPictureScaleRole, "modelPictureScale"},
        {LightingsModelPictureRole, "lightingsModelPicture"},
        {ControllerRole, "controller"},
        {IsSelectedRole, "isSelected"},
        {IsHiddenRole, "isHidden"},
    };
}

DeviceControllerWPtr DevicesListModel::selectedDevice() const
{
    LOG_VERBOSE;
    if (m_selectedRow < 0 || m_selectedRow >= m_devicesList->devicesCount())
        return {};
    return m_devicesList->deviceAt(m_selectedRow);
}

DeviceController* DevicesListModel::selectedDeviceRaw() const { return selectedDevice().lock().get(); }

void DevicesListModel::setEnableAutoSelect(bool enable)
{
    LOG_DEBUG << enable;
    if (enable == m_enableAutoSelect)
        return;
    m_enableAutoSelect = enable;
    emit enableAutoSelectChanged(enable);
    m_devicesList->enablePolling(enable);
}

void DevicesListModel::injectVirtualDevice(const QString& subModel, const QString& uid)
{
    LOG_DEBUG << subModel << " " << uid;
    m_devicesList->injectVirtualDevice(VirtualId{subModel, uid, 0});
}

void DevicesListModel::removeVirtualDevice(const QString& subModel, const QString& uid)
{
    LOG_DEBUG << subModel << " " << uid;
    m_devicesList->removeVirtualDevice(VirtualId{subModel, uid, 0});
}

void DevicesListModel::onDevicePreAdded(const DeviceControllerPtr&, int index)
{
    LOG_DEBUG << index;
    beginInsertRows(QModelIndex(), index, index);
}

void DevicesListModel::onDeviceAdded(const DeviceControllerPtr& dev, int index)
{
    LOG_DEBUG << index;
    if (const auto info = dev->getFeature<IDeviceInfo>()) {
        forwardChanges(dev, info.get(), "modelNameChanged", ModelNameRole);
        forwardChanges(dev, info.get(), "modelIconChanged", ModelIconRole);
        forwardChanges(dev, info.get(), "modelPictureChanged", ModelPictureRole);
        forwardChanges(dev, info.get(), "modelPictureChanged", SideModelPictureRole);
        forwardChanges(dev, info.get(), "modelPictureChanged", LightingsModelPictureRole);
    }
    if (const IDeviceFeaturePtr pairing = dev->getFeature(kWirelessPairing))
        forwardChanges(dev, pairing.get(), "isConnectedChanged", IsHiddenRole);
    if (const IDeviceFeaturePtr hide = dev->getFeature(kHideDevice))
        forwardChanges(dev, hide.get(), "isHiddenChanged", IsHiddenRole);
    if (const IDeviceFeaturePtr fwUpdate = dev->getFeature(kFwUpdate))
        follow(dev, fwUpdate.get(), "updateInProgressChanged", [this] { updateFwUpdateInProgress(); });
    // The row exists for every view before anything is said about it: a proxy
    // told of a change in a row it has not been given would index past its map.
    endInsertRows();
    updateFwUpdateInProgress();

    if (m_enableAutoSelect) {
        if (!isHidden(index))
            setSelectedDevice(index, false);
        else if (m_selectedRow != -1 && index <= m_selectedRow)
            ++m_selectedRow;
    }
}

void DevicesListModel::onDevicePreRemoved(const DeviceControllerPtr& dev, int index)
{
    LOG_DEBUG << index;
    const auto forwarders = m_connections.values(dev.get());
    m_connections.remove(dev.get());
    qDeleteAll(forwarders);
    beginRemoveRows(QModelIndex(), index, index);
}

void DevicesListModel::onDeviceRemoved(const DeviceControllerPtr&, int index)
{
    LOG_DEBUG << index;
    endRemoveRows();
    updateFwUpdateInProgress();
    if (index == m_selectedRow)
        setSelectedDevice(nearestVisibleRow(index), true);
    else if (index < m_selectedRow)
        --m_selectedRow;
}

void DevicesListModel::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                     const QVector<int>& roles)
{
    if (!roles.isEmpty() && !roles.contains(IsHiddenRole))
        return;
    if (m_selectedRow == -1) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            if (!isHidden(row)) {
                setSelectedDevice(row, false);
                return;
            }
        }
        return;
    }
    if (isHidden(m_selectedRow))
        setSelectedDevice(nearestVisibleRow(m_selectedRow), false);
}

void DevicesListModel::setSelectedDevice(int row, bool force)
{
    LOG_DEBUG << row << (force ? " force" : "");
    if (row == m_selectedRow && !force)
        return;
    const int oldRow = m_selectedRow;
    m_selectedRow = row;
    if (oldRow != -1 && !force)
        emit dataChanged(index(oldRow), index(oldRow), {IsSelectedRole});
    if (row != -1)
        emit dataChanged(index(row), index(row), {IsSelectedRole});
    emit selectedDeviceChanged(selectedDevice());
}

bool DevicesListModel::isHidden(int row) const
{
    if (row < 0 || row >= m_devicesList->devicesCount())
        return false;
    const DeviceControllerPtr dev = m_devicesList->deviceAt(row);
    if (const IDeviceFeaturePtr pairing = dev->getFeature(kWirelessPairing)) {
        if (pairing->property("isConnected").toBool())
            return true;
    }
    if (const IDeviceFeaturePtr hide = dev->getFeature(kHideDevice)) {
        if (hide->property("isHidden").toBool())
            return true;
    }
    return false;
}

int DevicesListModel::nearestVisibleRow(int row) const
{
    const int count = m_devicesList->devicesCount();
    for (int r = qMax(row, 0); r < count; ++r) {
        if (!isHidden(r))
            return r;
    }
    for (int r = qMin(row, count) - 1; r >= 0; --r) {
        if (!isHidden(r))
            return r;
    }
    return -1;
}

void DevicesListModel::forwardChanges(const DeviceControllerPtr& dev, QObject* feature, const char* signalName,
                                      Role role)
{
    follow(dev, feature, signalName, [this, weak = DeviceControllerWPtr(dev), role] {
        const DeviceControllerPtr controller = weak.lock();
        if (!controller)
            return;
        const int row = m_devicesList->indexOf(controller);
        if (row < 0)
            return;
        emit dataChanged(index(row), index(row), {role});
    });
}

void DevicesListModel::follow(const DeviceControllerPtr& dev, QObject* feature, const char* signalName,
                              std::function<void()> onSignal)
{
    auto* forwarder = new ChangeForwarder(feature, signalName, std::move(onSignal));
    if (!forwarder->isConnected()) {
        delete forwarder;
        return;
    }
    m_connections.insert(dev.get(), forwarder);
}

void DevicesListModel::updateFwUpdateInProgress()
{
    bool running = false;
    for (int i = 0; i < m_devicesList->devicesCount() && !running; ++i) {
        if (const IDeviceFeaturePtr fwUpdate = m_devicesList->deviceAt(i)->getFeature(kFwUpdate))
            running = fwUpdate->property("updateInProgress").toBool();
    }
    if (running == m_fwUpdateInProgress)
        return;
    LOG_INFO << (running ? "A firmware update runs" : "No firmware update runs any more");
    m_fwUpdateInProgress = running;
    emit fwUpdateInProgressChanged(running);
}
