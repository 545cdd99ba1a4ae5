#include "L09-haptics-model/HapticsModel.h"

#include "L06-device-features/DeviceFeatures/Haptics/IHaptics.h"

#include <QMetaEnum>

LOG_MODULE("HapticsModel");

namespace {

const char* tickModeKey(int mode)
{
    const char* key = QMetaEnum::fromType<HapticsProperties::TickMode>().valueToKey(mode);
    return key ? key : "";
}

} // namespace

HapticsModel::HapticsModel(QObject* parent)
    : QAbstractListModel(parent)
{
    LOG_DEBUG << "HapticsModel";
    connect(this, &HapticsModel::currentDeviceChanged, this, &HapticsModel::onDeviceChanged);
}

HapticsModel::~HapticsModel()
{
    LOG_DEBUG << "~HapticsModel";
}

void HapticsModel::setCurrentDevice(const DeviceControllerWPtr& device)
{
    LOG_DEBUG << "setCurrentDevice";
    DeviceControllerPtr held = device.lock();
    if (held == m_device)
        return;
    m_device = std::move(held);
    emit currentDeviceChanged(m_device);
}

void HapticsModel::onDeviceChanged(const DeviceControllerPtr& device)
{
    if (m_feature) {
        m_feature->disconnect(this);
        m_feature.reset();
    }
    setCurrentDevice(device);
    if (m_device)
        m_feature = std::dynamic_pointer_cast<IHaptics>(m_device->findFeature(QStringLiteral("IHaptics")));
    if (m_feature) {
        connect(m_feature.get(), &IDeviceFeature::availableChanged, this, [this] {
            beginResetModel();
            endResetModel();
        });
        connect(m_feature.get(), &IHaptics::presetChanged, this, [this](int row) {
            if (isRow(row))
                emit dataChanged(index(row), index(row));
        });
    }
    beginResetModel();
    endResetModel();
}

bool HapticsModel::resetPreset(int idx)
{
    if (!m_feature || !m_feature->resetPreset(idx))
        return false;
    LOG_VERBOSE << "Updated preset: " << Log::raw(m_feature->at(idx).name);
    emit dataChanged(index(idx), index(idx), {});
    return true;
}

int HapticsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_feature || !m_feature->available())
        return 0;
    return m_feature->properties().presetsCount;
}

QVariant HapticsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isRow(index.row()))
        return {};
    const HapticsPreset& preset = m_feature->at(index.row());
    switch (role) {
    case Name: return preset.name;
    case TickMode: return QVariant::fromValue(HapticsProperties::TickMode(preset.tickMode));
    case TickDistance: return preset.tickDistance;
    case TickForce: return preset.tickForce;
    case TickLength: return preset.tickLength;
    case SpeedCompensation: return preset.speedCompensation;
    case FreeWheelingEnabled: return preset.freeWheelingEnabled;
    case FreeWheelingThreshold: return preset.freeWheelingThreshold;
    }
    LOG_ERROR << "Unknown role: " << role;
    return {};
}

bool HapticsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !isRow(index.row()))
        return false;
    HapticsPreset preset = m_feature->at(index.row());
    switch (role) {
    case Name:
        preset.name = value.toString();
        LOG_VERBOSE << "Set name: " << Log::raw(preset.name);
        break;
    case TickMode:
        preset.tickMode = value.toInt();
        LOG_VERBOSE << "Set tickMode: " << tickModeKey(preset.tickMode);
        break;
    case TickDistance:
        preset.tickDistance = value.toInt();
        LOG_VERBOSE << "Set tickDistance: " << preset.tickDistance;
        break;
    case TickForce:
        preset.tickForce = value.toInt();
        LOG_VERBOSE << "Set tickForce: " << preset.tickForce;
        break;
    case TickLength:
        preset.tickLength = value.toInt();
        LOG_VERBOSE << "Set tickLength: " << preset.tickLength;
        break;
    case SpeedCompensation:
        preset.speedCompensation = value.toInt();
        LOG_VERBOSE << "Set speedCompensation: " << preset.speedCompensation;
        break;
    case FreeWheelingEnabled:
        preset.freeWheelingEnabled = value.toBool();
        LOG_VERBOSE << "Set freeWheelingEnabled: " << (preset.freeWheelingEnabled ? "true" : "false");
        break;
    case FreeWheelingThreshold:
        preset.freeWheelingThreshold = value.toInt();
        LOG_VERBOSE << "Set freeWheelingThreshold: " << preset.freeWheelingThreshold;
        break;
    default:
        LOG_CRITICAL << "Should not get here! (Missing switch-case?)";
        return false;
    }
    if (!m_feature->editPreset(index.row(), preset)) {
        LOG_ERROR << "Should not get here!";
        return false;
    }
    LOG_VERBOSE << "Updated preset: " << Log::raw(preset.name);
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags HapticsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

QHash<int, QByteArray> HapticsModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {Name, "name"},
        {TickMode, "tickMode"},
        {TickDistance, "tickDistance"},
        {TickForce, "tickForce"},
        {TickLength, "tickLength"},
        {SpeedCompensation, "speedCompensation"},
        {FreeWheelingEnabled, "freeWheelingEnabled"},
        {FreeWheelingThreshold, "freeWheelingThreshold"},
    };
    return names;
}
