#include "L09b-actions-model/ActionsModel.h"

#include "DeviceKeys/Tools.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"
#include "Settings/MouseSettings.h"
#include "kits/log/Log.h"
#include "platform/mouse/MouseButtonsSource.h"

#include <QMetaEnum>

LOG_MODULE("ActionsModel");

namespace {

template <typename E>
Log::Raw enumName(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(int(value));
    return Log::raw(key ? QString::fromLatin1(key) : QString::number(int(value)));
}

ActionData toActionData(const QVariant& value)
{
    QVariant copy = value;
    if (copy.userType() != qMetaTypeId<ActionData>() && !copy.convert(qMetaTypeId<ActionData>()))
        return ActionData();
    return copy.value<ActionData>();
}

template <typename E>
E toEnum(const QVariant& value, E fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? E(number) : fallback;
}

} // namespace

ActionsModel::ActionsModel(std::unique_ptr<Platform::MouseButtonsSource> mouseButtons)
    : m_mouseSettings(mouseButtons ? std::make_unique<MouseSettings>(std::move(mouseButtons))
                                   : std::make_unique<MouseSettings>())
{
    LOG_DEBUG << "ActionsModel";
    ActionData::registerMetaTypes();
    registerDeviceControllerMetaTypes();
    connect(m_mouseSettings.get(), &MouseSettings::primaryMouseButtonChanged, this, &ActionsModel::updateLockedKeys);
}

ActionsModel::~ActionsModel()
{
    LOG_DEBUG << "~ActionsModel";
}

bool ActionsModel::featureAvailable() const
{
    return m_lowFeatureAC && m_lowFeatureAC->available();
}

bool ActionsModel::hasRows() const
{
    return featureAvailable() && m_deviceInfo;
}

int ActionsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !hasRows())
        return 0;
    return m_lowFeatureAC->size();
}

DeviceKeys::Layout ActionsModel::keysLayout() const
{
    return m_deviceInfo ? m_deviceInfo->getKeysLayout(m_deviceInfo->selectedLayout()) : DeviceKeys::Layout::US;
}

QVariant ActionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const ActionData action = m_lowFeatureAC->at(index.row());
    switch (role) {
    case TitleRole:
        return action.title;
    case TypeRole:
        return QVariant::fromValue(action.type);
    case BoundKeyRole:
        return QVariant::fromValue(action.boundKey);
    case BoundKeyNameRole:
        return DeviceKeys::Tools::instance() ? DeviceKeys::Tools::instance()->keyToText(action.boundKey, keysLayout())
                                             : QString();
    case ActionDataRole:
        return QVariant::fromValue(action);
    case MacroCommandsAvailableRole:
        return m_lowFeatureAC->macroCommandsAvailable(index.row());
    default:
        return QVariant();
    }
}

Qt::ItemFlags ActionsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

QHash<int, QByteArray> ActionsModel::roleNames() const
{
    return {
        {TitleRole, "title"},
        {TypeRole, "type"},
        {BoundKeyRole, "boundKey"},
        {BoundKeyNameRole, "boundKeyName"},
        {ActionDataRole, "actionData"},
        {MacroCommandsAvailableRole, "macroCommandsAvailable"},
    };
}

QVector<int> ActionsModel::qmlLockedKeys() const
{
    return toIntList(m_lockedKeys);
}

void ActionsModel::setCurrentDevice(const DeviceControllerWPtr& device)
{
    LOG_DEBUG << "setCurrentDevice";
    const DeviceControllerPtr next = device.lock();
    // A device that has left while it was shown still has its features held here.
    const bool holdsFeatures = m_lowFeatureAC || m_deviceInfo;
    if (next == m_currentDevice.lock() && (next || !holdsFeatures))
        return;
    onDeviceChanged(next);
}

void ActionsModel::onDeviceChanged(const DeviceControllerPtr& device)
{
    LOG_DEBUG << "onDeviceChanged";
    beginResetModel();
    for (const QMetaObject::Connection& connection : std::as_const(m_featureConnections))
        disconnect(connection);
    m_featureConnections.clear();

    std::shared_ptr<IDeviceInfo> info;
    std::shared_ptr<IActionConfiguration> actions;
    if (device) {
        info = std::dynamic_pointer_cast<IDeviceInfo>(device->getFeature(QStringLiteral("IDeviceInfo")));
        actions = std::dynamic_pointer_cast<IActionConfiguration>(device->getFeature(QStringLiteral("IActionConfiguration")));
    }
    m_currentDevice = device;
    m_deviceInfo = info;
    m_lowFeatureAC = actions;

    if (m_deviceInfo)
        m_featureConnections << connect(m_deviceInfo.get(), &IDeviceInfo::selectedLayoutChanged, this,
                                        &ActionsModel::refreshKeyNames);
    if (m_lowFeatureAC) {
        m_featureConnections << connect(m_lowFeatureAC.get(), &IDeviceFeature::availableChanged, this,
                                        &ActionsModel::refresh);
        m_featureConnections << connect(m_lowFeatureAC.get(), &IActionConfiguration::actionsSettingsChanged, this,
                                        &ActionsModel::refresh);
    }

    updateMacrosAvailable();
    updateLockedKeys();
    endResetModel();
    emit currentDeviceChanged(device);
}

void ActionsModel::refresh()
{
    beginResetModel();
    updateMacrosAvailable();
    updateLockedKeys();
    endResetModel();
}

void ActionsModel::refreshKeyNames()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0), index(rows - 1), {BoundKeyNameRole});
}

void ActionsModel::updateMacrosAvailable()
{
    const bool available = featureAvailable() && m_lowFeatureAC->macrosAvailable();
    if (available == m_macrosAvailable)
        return;
    m_macrosAvailable = available;
    emit macrosAvailableChanged(m_macrosAvailable);
}

void ActionsModel::updateLockedKeys()
{
    QVector<DeviceKeys::Key> locked;
    if (hasRows()) {
        const bool isMouse = m_deviceInfo->deviceType() == DeviceInfoParameters::Mouse;
        const DeviceKeys::Key primary = m_mouseSettings->primaryMouseButton() == MouseSettings::Right
                                            ? DeviceKeys::Key::MouseRightButton
                                            : DeviceKeys::Key::MouseLeftButton;
        bool primaryProvided = false;
        const int count = m_lowFeatureAC->size();
        for (int row = 0; row < count; ++row) {
            const ActionData action = m_lowFeatureAC->at(row);
            if (action.boundKey == DeviceKeys::Key::Key_Unknown)
                continue;
            locked.append(action.boundKey);
            if (action.type == ActionParameters::Map && action.mappedKey() == primary)
                primaryProvided = true;
        }
        if (isMouse && !primaryProvided) {
            locked.append(primary);
            unbindLeftMouseKeyBinding(primary);
        }
    }
    if (locked == m_lockedKeys)
        return;
    m_lockedKeys = locked;
    emit lockedKeysChanged(m_lockedKeys);
}

void ActionsModel::unbindLeftMouseKeyBinding(DeviceKeys::Key primaryButton)
{
    const int count = m_lowFeatureAC->size();
    for (int row = 0; row < count; ++row) {
        ActionData action = m_lowFeatureAC->at(row);
        if (action.boundKey != primaryButton)
            continue;
        action.boundKey = DeviceKeys::Key::Key_Unknown;
        m_lowFeatureAC->editAction(row, action);
        emit dataChanged(index(row), index(row), {BoundKeyRole, BoundKeyNameRole});
    }
}

bool ActionsModel::canChange(int row, const char* operation) const
{
    if (!featureAvailable()) {
        LOG_WARNING << operation << ": no available action feature";
        return false;
    }
    if (row < 0 || row >= m_lowFeatureAC->size()) {
        LOG_WARNING << operation << ": no row " << row;
        return false;
    }
    return true;
}

QVariant ActionsModel::get(int index) const
{
    LOG_DEBUG << "get";
    if (!hasRows() || index < 0 || index >= m_lowFeatureAC->size())
        return QVariant();
    return QVariant::fromValue(m_lowFeatureAC->at(index));
}

void ActionsModel::append(const QVariant& newActionVar)
{
    LOG_DEBUG << "append";
    if (!featureAvailable()) {
        LOG_WARNING << "append: no available action feature";
        return;
    }
    const ActionData action = toActionData(newActionVar);
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_lowFeatureAC->addAction(action);
    endInsertRows();
    updateLockedKeys();
}

void ActionsModel::remove(int index)
{
    LOG_DEBUG << "remove";
    if (!canChange(index, "remove"))
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_lowFeatureAC->removeAction(index);
    endRemoveRows();
    updateMacrosAvailable();
    updateLockedKeys();
}

bool ActionsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    LOG_DEBUG << "setData";
    if (!index.isValid() || !canChange(index.row(), "setData"))
        return false;
    const int row = index.row();
    ActionData action = m_lowFeatureAC->at(row);
    LOG_VERBOSE << "Going to change action:" << action;

    QVector<int> changedRoles{role};
    bool macroMarker = false;
    bool keyMarker = false;
    bool mappingMarker = false;
    bool macroChanged = false;

    switch (role) {
    case TitleRole:
        LOG_VERBOSE << "Set name: " << value.toString();
        action.title = value.toString();
        break;
    case TypeRole: {
        const auto type = toEnum(value, ActionParameters::Map);
        macroMarker = action.type == ActionParameters::Macro || type == ActionParameters::Macro;
        mappingMarker = action.type == ActionParameters::Map || type == ActionParameters::Map;
        action.type = type;
        LOG_VERBOSE << "Set new type: " << enumName(type);
        break;
    }
    case BoundKeyRole: {
        const auto key = toEnum(value, DeviceKeys::Key::Key_Unknown);
        const bool wasCompleted = action.isCompleted();
        keyMarker = key != action.boundKey;
        action.boundKey = key;
        action.keyIndex = m_deviceInfo ? m_deviceInfo->keyIndexOf(key) : -1;
        macroChanged = action.type == ActionParameters::Macro && !wasCompleted && action.isCompleted();
        changedRoles << BoundKeyNameRole;
        LOG_VERBOSE << "Set bound key: " << enumName(key);
        break;
    }
    case ActionDataRole: {
        const ActionData next = toActionData(value);
        LOG_VERBOSE << "Set new action data";
        const bool sequenceDiffers = action.keySequence() != next.keySequence();
        macroChanged = sequenceDiffers;
        macroMarker = action.type == ActionParameters::Macro && sequenceDiffers;
        mappingMarker = action.type == ActionParameters::Map && action.mappedKey() != next.mappedKey();
        action.setAssignedText(next.assignedText());
        action.setKeySequence(next.keySequence());
        action.setMacroIndex(next.macroIndex());
        action.setDeviceMacroIndex(next.deviceMacroIndex());
        action.setMappedKey(next.mappedKey());
        action.setMediaKey(next.mediaKey());
        break;
    }
    case BoundKeyNameRole:
    case MacroCommandsAvailableRole:
        break;
    default:
        LOG_CRITICAL << "Should not get here! (Missing switch-case?)";
        return false;
    }

    LOG_VERBOSE << "Updated action:" << action;
    if (macroMarker)
        changedRoles << MacroCommandsAvailableRole;
    action.macroChanged = macroChanged;

    if (!m_lowFeatureAC->editAction(row, action)) {
        LOG_ERROR << "Should not get here!";
        return false;
    }
    emit dataChanged(index, index, changedRoles);
    if (macroMarker)
        updateMacrosAvailable();
    if (keyMarker || mappingMarker)
        updateLockedKeys();
    return true;
}
