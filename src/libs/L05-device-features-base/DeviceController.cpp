#include "L05-device-features-base/DeviceController.h"

#include "kits/log/Log.h"

#include <QQmlEngine>

LOG_MODULE("DeviceController");

DeviceController::DeviceController(Version fwVersion, bool isInoperable)
    : m_fwVersion(fwVersion), m_isInoperable(isInoperable)
{
    LOG_DEBUG;
    m_initFuture.reportStarted();
}

DeviceController::~DeviceController()
{
    LOG_DEBUG;
    if (!m_initFuture.isFinished()) {
        m_initFuture.reportCanceled();
        m_initFuture.reportFinished();
    }
    // A controller released without having been invalidated (at exit, say) still
    // ends its features' work, without being invalidated by them while it dies.
    for (const IDeviceFeaturePtr& feature : qAsConst(m_features))
        disconnect(feature.get(), &IInvalidatable::invalidated, this, nullptr);
    invalidateFeatures();
    m_features.clear();
}

void DeviceController::registerQmlType()
{
    qmlRegisterUncreatableType<DeviceController>("CppTypes", 1, 0, "DeviceController",
                                                 QStringLiteral("DeviceController can be instantiated in C++ only!"));
}

void DeviceController::addFeature(const IDeviceFeaturePtr& feature)
{
    if (!feature)
        return;
    LOG_DEBUG << "Adding feature: " << feature->featureName();
    feature->propagateInvalidationTo(this);
    m_features.append(feature);
    // A device that has already ended takes no live features.
    if (!isValid())
        feature->invalidate();
}

void DeviceController::setTrouble(const QString& feature, Trouble trouble, bool holds)
{
    QSet<QString>& finding = trouble == Trouble::TakesNoChanges ? m_takesNoChanges : m_cannotFollow;
    const bool before = !finding.isEmpty();
    if (holds)
        finding.insert(feature);
    else
        finding.remove(feature);
    if (before != !finding.isEmpty())
        emit troubleChanged();
}

QFuture<void> DeviceController::initFuture() const
{
    return const_cast<QFutureInterface<void>&>(m_initFuture).future();
}

void DeviceController::markComplete()
{
    LOG_DEBUG << "markComplete";
    if (!m_initFuture.isFinished())
        m_initFuture.reportFinished();
}

IDeviceFeaturePtr DeviceController::getFeature(const QString& name) const
{
    LOG_DEBUG << "Looking for feature: " << name;
    for (const IDeviceFeaturePtr& feature : m_features) {
        if (feature->names().contains(name, Qt::CaseSensitive))
            return feature;
    }
    LOG_DEBUG << "Requested feature " << name << " has not been found";
    return {};
}

IDeviceFeaturePtr DeviceController::findFeature(const QString& name) const
{
    return getFeature(name);
}

QList<IDeviceFeaturePtr> DeviceController::getFeatures(const QString& name) const
{
    QList<IDeviceFeaturePtr> found;
    for (const IDeviceFeaturePtr& feature : m_features) {
        if (feature->names().contains(name, Qt::CaseSensitive))
            found.append(feature);
    }
    return found;
}

bool DeviceController::hasFeature(const QString& name) const
{
    return getFeature(name) != nullptr;
}

void DeviceController::loggedAssert(bool) const
{
    LOG_DEBUG;
}

void DeviceController::reportRequiredLookup(const QString& name, bool found) const
{
    loggedAssert(found);
    if (!found) {
        LOG_WARNING << "Required feature " << name << " is missing; the features that need it stay unavailable";
    }
}

void DeviceController::onInvalidation()
{
    LOG_INFO << "DeviceController invalidated";
    invalidateFeatures();
}

void DeviceController::invalidateFeatures()
{
    // A copy: a feature's invalidation may reach code that looks features up.
    const QList<IDeviceFeaturePtr> features = m_features;
    for (const IDeviceFeaturePtr& feature : features)
        feature->invalidate();
}

void registerDeviceControllerMetaTypes()
{
    qRegisterMetaType<DeviceControllerPtr>("DeviceControllerPtr");
    qRegisterMetaType<DeviceControllerWPtr>("DeviceControllerWPtr");
    qRegisterMetaType<DeviceController*>("DeviceController*");
}
