#include "L05-device-features-base/FeatureBase.h"

#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "Profiles/ProfilesController.h"
#include "Settings/IFeatureSettings.h"

#include <utility>

LOG_MODULE("FeatureBase");

namespace {

const QString kAvailable = QStringLiteral("available");

} // namespace

FeatureBase::FeatureBase(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
}

FeatureBase::~FeatureBase() = default;

void FeatureBase::setup(const std::shared_ptr<DeviceController>& controller)
{
    if (!controller || !isValid()) {
        LOG_DEBUG << "Nothing to set up: the feature or its device has ended";
        return;
    }
    m_watcher.propagateInvalidationTo(this);

    m_deviceInfo = controller->getFeature<IDeviceInfo>();

    m_deviceUid = controller->getFeature<IDeviceUid>();
    if (m_deviceUid)
        m_deviceUid->propagateInvalidationTo(this);
    m_watcher.addPropertyToWatch(controller, QStringLiteral("IDeviceUid"), kAvailable, {true}, false);

    if (m_flags.usesHwProfiles && controller->hasFeature(QStringLiteral("IHwProfiles"))) {
        m_hwProfiles = controller->getFeature<IHwProfiles>();
        if (m_hwProfiles)
            m_hwProfiles->propagateInvalidationTo(this);
        m_watcher.addPropertyToWatch(controller, QStringLiteral("IHwProfiles"), kAvailable, {true}, false);
        if (m_hwProfiles) {
            if (IFeatureSettings* stored = settings())
                stored->setProfilesCount(m_hwProfiles->profilesCount());
        }
    }

    if (m_flags.usesPairing)
        watchPairing(controller);

    if (m_flags.usesEventsMonitor) {
        m_eventsMonitor = controller->getFeature<IEventsMonitor>();
        if (m_eventsMonitor)
            m_eventsMonitor->propagateInvalidationTo(this);
        m_watcher.addPropertyToWatch(controller, QStringLiteral("IEventsMonitor"), kAvailable, {true}, false);
    }

    onDependenciesSetup(controller);

    m_watcher.onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_watcher.isSatisfied())
        initialize();

    connectProfileSwitches();
}

void FeatureBase::onDependenciesSetup(const std::shared_ptr<DeviceController>&) {}

void FeatureBase::followDeviceSettingsChanges(std::function<void()> handler)
{
    if (m_eventsMonitor && lifetimeContext())
        connect(m_eventsMonitor.get(), &IEventsMonitor::settingsChanged, lifetimeContext(), std::move(handler));
}

bool FeatureBase::waitForHardwareProfileSwitch()
{
    return m_switchWait.holdBack(m_hwProfiles.get(), settings(), featureName());
}

void FeatureBase::watchPairing(const std::shared_ptr<DeviceController>& controller)
{
    watchPairingLink(m_watcher, controller);
}

void FeatureBase::connectProfileSwitches()
{
    QObject* context = lifetimeContext();
    if (!context)
        return;

    connect(this, &IDeviceFeature::availableChanged, context, [this](bool available) {
        if (available && std::exchange(m_reinitializePending, false))
            initialize();
    });

    if (m_flags.reinitOnProfileChange) {
        if (ProfilesController* profiles = ProfilesController::instance()) {
            QObject::connect(profiles, &ProfilesController::selectedProfileChanged, context,
                             [this] { reinitializeIfAvailable(); });
        } else {
            LOG_WARNING << "No profiles controller: profile switches will not reach " << featureName();
        }
    }

    if (m_hwProfiles) {
        IFeatureSettings* stored = settings();
        if (m_flags.reinitOnHwProfileChange && stored && stored->isArray())
            QObject::connect(m_hwProfiles.get(), &IHwProfiles::currentIndexChanged, context,
                             [this] { reinitializeIfAvailable(); });
        m_switchWait.follow(m_hwProfiles, context, [this] { initialize(); });
    }
}

void FeatureBase::reinitializeIfAvailable()
{
    if (available())
        initialize();
    else if (m_watcher.isSatisfied())
        m_reinitializePending = true; // the attempt running loaded what was selected before
}

void FeatureBase::releaseReferences()
{
    // No report of the watcher may start an attempt on an ended feature.
    m_watcher.invalidate();
    m_hwProfiles.reset();
    m_deviceInfo.reset();
    m_deviceUid.reset();
    m_eventsMonitor.reset();
}
