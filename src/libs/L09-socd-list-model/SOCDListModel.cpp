#include "L09-socd-list-model/SOCDListModel.h"

#include "DeviceKeys/Tools.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_Vorlan.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QMetaEnum>

LOG_MODULE("SOCDListModel");

namespace {

const QVector<int> kAllRoles{SOCDListModel::ModeRole,      SOCDListModel::ItemModeRole,
                             SOCDListModel::FirstKeyRole,  SOCDListModel::FirstKeyNameRole,
                             SOCDListModel::SecondKeyRole, SOCDListModel::SecondKeyNameRole};

} // namespace

SOCDListModel::SOCDListModel(QObject* parent) : QAbstractListModel(parent)
{
    LOG_DEBUG << "SOCDListModel";
    SOCDPair::registerMetaTypes();
}

SOCDListModel::~SOCDListModel()
{
    LOG_DEBUG << "~SOCDListModel";
    disconnectFeatures();
}

QString SOCDListModel::modeToText(SOCDPair::Mode mode)
{
    switch (mode) {
    case SOCDPair::Last:
        return QCoreApplication::translate("SOCDListModel", "Later input priority");
    case SOCDPair::First:
    case SOCDPair::Second:
        return QCoreApplication::translate("SOCDListModel", "Absolute priority");
    case SOCDPair::Neutral:
        return QCoreApplication::translate("SOCDListModel", "Neutral");
    }
    LOG_ERROR << "Unknown SOCD mode";
    return {};
}

void SOCDListModel::setCurrentDevice(const DeviceControllerWPtr& device)
{
    LOG_DEBUG << "setCurrentDevice";
    const DeviceControllerPtr held = device.lock();
    if (held != m_device)
        onDeviceChanged(held);
}

void SOCDListModel::disconnectFeatures()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void SOCDListModel::onDeviceChanged(const DeviceControllerPtr& device)
{
    LOG_DEBUG << "onDeviceChanged";
    beginResetModel();
    disconnectFeatures();
    m_resetting = false;
    m_device = device;
    m_socd = device ? std::dynamic_pointer_cast<SOCD_Vorlan>(device->findFeature(QStringLiteral("SOCD_Vorlan")))
                    : nullptr;
    m_deviceInfo = device ? std::dynamic_pointer_cast<IDeviceInfo>(device->findFeature(QStringLiteral("IDeviceInfo")))
                          : nullptr;

    if (m_deviceInfo) {
        m_connections << connect(m_deviceInfo.get(), &IDeviceInfo::selectedLayoutChanged, this, [this] {
            if (rowCount() > 0)
                emit dataChanged(index(0), index(rowCount() - 1), {FirstKeyNameRole, SecondKeyNameRole});
        });
    }
    if (m_socd) {
        SOCD_Vorlan* socd = m_socd.get();
        m_connections << connect(socd, &SOCD_Vorlan::pairsAboutToChange, this, [this] {
            if (!m_resetting) {
                m_resetting = true;
                beginResetModel();
            }
        });
        m_connections << connect(socd, &SOCD_Vorlan::pairsChanged, this, [this] {
            if (m_resetting) {
                m_resetting = false;
                endResetModel();
            }
            afterPairsChange();
        });
        m_connections << connect(socd, &IDeviceFeature::availableChanged, this, [this] {
            beginResetModel();
            endResetModel();
            afterPairsChange();
        });
        m_connections << connect(socd, &SOCD_Vorlan::pairChanged, this, [this](int row) {
            if (m_editing)
                return;
            if (row >= 0 && row < rowCount())
                emit dataChanged(index(row), index(row), kAllRoles);
            updateLockedKeys();
            updateCurrentKeys();
        });
    }
    endResetModel();
    afterPairsChange();
    emit currentDeviceChanged(m_device);
}

void SOCDListModel::afterPairsChange()
{
    fixSelectedIndex();
    updateLockedKeys();
    updateCurrentKeys();
}

bool SOCDListModel::isActive() const
{
    return m_socd && m_socd->available() && m_deviceInfo;
}

bool SOCDListModel::editPair(int row, const SOCDPair& pair)
{
    m_editing = true;
    const bool edited = m_socd->editPair(row, pair);
    m_editing = false;
    return edited;
}

bool SOCDListModel::isRow(int row) const
{
    return row >= 0 && row < rowCount();
}

int SOCDListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !isActive())
        return 0;
    return m_socd->pairCount();
}

QString SOCDListModel::keyName(DeviceKeys::Key key) const
{
    if (key == DeviceKeys::Key::Key_Unknown)
        return {};
    const DeviceKeys::Tools* tools = DeviceKeys::Tools::instance();
    const DeviceKeys::Layout layout = m_deviceInfo ? m_deviceInfo->getKeysLayout(m_deviceInfo->selectedLayout())
                                                   : DeviceKeys::Layout{};
    // Without the key vocabulary (a test without it) the enumerator's name stands in.
    const QString text = tools ? tools->keyToText(key, layout)
                               : QString::fromLatin1(QMetaEnum::fromType<DeviceKeys::Key>().valueToKey(int(key)));
    return QCoreApplication::translate("TranslationKeys", text.toUtf8().constData());
}

QVariant SOCDListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isRow(index.row()))
        return {};
    const SOCDPair pair = m_socd->at(index.row());
    switch (role) {
    case ModeRole:
        return QVariant::fromValue(pair.mode);
    case ItemModeRole:
        return modeToText(pair.mode);
    case FirstKeyRole:
        return QVariant::fromValue(pair.firstKey);
    case FirstKeyNameRole:
        return keyName(pair.firstKey);
    case SecondKeyRole:
        return QVariant::fromValue(pair.secondKey);
    case SecondKeyNameRole:
        return keyName(pair.secondKey);
    }
    LOG_ERROR << "Unknown role: " << role;
    return {};
}

bool SOCDListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !isRow(index.row()))
        return false;
    SOCDPair pair = m_socd->at(index.row());
    QVector<int> changed{role};
    switch (role) {
    case ModeRole: {
        bool isInt = false;
        const int number = value.toInt(&isInt);
        if (isInt) {
            pair.mode = SOCDPair::Mode(number);
        } else {
            QVariant converted = value;
            pair.mode = converted.convert(qMetaTypeId<SOCDPair::Mode>()) ? converted.value<SOCDPair::Mode>()
                                                                         : SOCDPair::Last;
        }
        changed << ItemModeRole;
        break;
    }
    case FirstKeyRole:
        pair.firstKey = DeviceKeys::Key(value.toInt());
        changed << FirstKeyNameRole;
        break;
    case SecondKeyRole:
        pair.secondKey = DeviceKeys::Key(value.toInt());
        changed << SecondKeyNameRole;
        break;
    case ItemModeRole:
    case FirstKeyNameRole:
    case SecondKeyNameRole:
        break; // derived: the pair goes on unchanged
    default:
        LOG_CRITICAL << "Should not get here! (Missing switch-case?)";
        return false;
    }
    if (!editPair(index.row(), pair))
        return false;
    emit dataChanged(index, index, changed);
    updateLockedKeys();
    updateCurrentKeys();
    return true;
}

QHash<int, QByteArray> SOCDListModel::roleNames() const
{
    return {{ModeRole, "mode"},         {ItemModeRole, "itemMode"},   {FirstKeyRole, "firstKey"},
            {FirstKeyNameRole, "firstKeyName"}, {SecondKeyRole, "secondKey"}, {SecondKeyNameRole, "secondKeyName"}};
}

Qt::ItemFlags SOCDListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

bool SOCDListModel::append()
{
    LOG_DEBUG << "append";
    if (!isActive()) {
        LOG_ERROR << "SOCD feature is not active";
        return false;
    }
    const int row = rowCount();
    if (row >= m_socd->maxPairCount()) {
        LOG_WARNING << "Maximum SOCD pairs reached";
        return false;
    }
    beginInsertRows(QModelIndex(), row, row);
    const bool added = editPair(row, SOCDPair{});
    endInsertRows();
    if (!added) {
        LOG_ERROR << "Failed to append SOCD pair at index " << row;
        // The row was announced but the feature does not hold it: views start over.
        beginResetModel();
        endResetModel();
        afterPairsChange();
        return false;
    }
    setSelectedIndex(row);
    updateLockedKeys();
    updateCurrentKeys();
    return true;
}

void SOCDListModel::remove(int row)
{
    LOG_DEBUG << "remove";
    if (!isActive()) {
        LOG_ERROR << "SOCD feature is not active";
        return;
    }
    if (!isRow(row)) {
        LOG_ERROR << "Invalid index: " << row;
        return;
    }
    const int selected = m_selectedIndex;
    beginRemoveRows(QModelIndex(), row, row);
    m_socd->removePair(row);
    endRemoveRows();
    const int rows = rowCount();
    if (rows > 0) {
        if (row < selected)
            changeSelectedIndex(selected - 1);
        else if (row == selected)
            changeSelectedIndex(std::min(row, rows - 1));
    } else {
        changeSelectedIndex(-1);
    }
    updateLockedKeys();
    updateCurrentKeys();
}

void SOCDListModel::setSelectedIndex(int index)
{
    changeSelectedIndex(index);
}

void SOCDListModel::changeSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged(index);
    updateCurrentKeys();
}

void SOCDListModel::fixSelectedIndex()
{
    const int rows = rowCount();
    if (rows == 0)
        changeSelectedIndex(-1);
    else if (m_selectedIndex < 0)
        changeSelectedIndex(0);
    else if (m_selectedIndex >= rows)
        changeSelectedIndex(rows - 1);
}

void SOCDListModel::updateCurrentKeys()
{
    SOCDPair pair;
    if (m_selectedIndex >= 0 && isActive() && isRow(m_selectedIndex))
        pair = m_socd->at(m_selectedIndex);
    if (pair.firstKey != m_currentFirstKey) {
        m_currentFirstKey = pair.firstKey;
        emit currentFirstKeyChanged(m_currentFirstKey);
    }
    if (pair.secondKey != m_currentSecondKey) {
        m_currentSecondKey = pair.secondKey;
        emit currentSecondKeyChanged(m_currentSecondKey);
    }
}

void SOCDListModel::updateLockedKeys()
{
    QVector<DeviceKeys::Key> keys;
    if (isActive()) {
        for (int row = 0; row < rowCount(); ++row) {
            const SOCDPair pair = m_socd->at(row);
            for (const DeviceKeys::Key key : {pair.firstKey, pair.secondKey}) {
                if (key != DeviceKeys::Key::Key_Unknown)
                    keys << key;
            }
        }
    }
    if (keys == m_lockedKeys)
        return;
    m_lockedKeys = keys;
    emit lockedKeysChanged(m_lockedKeys);
}
