#include "L05-device-features-base/HwProfileSwitchWait.h"

#include "L05-device-features-base/IHwProfiles.h"
#include "Settings/IFeatureSettings.h"

#include <utility>

LOG_MODULE("HwProfileSwitchWait");

void HwProfileSwitchWait::follow(const std::shared_ptr<IHwProfiles>& profiles, QObject* context,
                                 std::function<void()> initialize)
{
    if (!profiles || !context)
        return;
    QObject::connect(
        profiles.get(), &IHwProfiles::indexUpdateInProgressChanged, context,
        [this, initialize = std::move(initialize)](bool inProgress) {
            if (!inProgress && std::exchange(m_pending, false))
                initialize();
        },
        Qt::QueuedConnection);
}

bool HwProfileSwitchWait::holdBack(const IHwProfiles* profiles, const IFeatureSettings* settings,
                                   const QString& featureName)
{
    if (!profiles || !settings || !settings->isArray() || !profiles->indexUpdateInProgress()) {
        m_pending = false;
        return false;
    }
    LOG_DEBUG << featureName << ": a hardware profile switch is on its way; initialised once it ends";
    m_pending = true;
    return true;
}
