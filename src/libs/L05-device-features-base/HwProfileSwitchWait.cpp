#include "L05-device-features-base/HwProfileSwitchWait.h"

#include "L05-device-features-base/IHwProfiles.h"
#include "Settings/IFeatureSettings.h"
#include "kits/futures/Futures.h"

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

QFuture<bool> HwProfileSwitchWait::writeIntoProfile(const std::shared_ptr<IHwProfiles>& profiles, int record,
                                                    QObject* context, const QString& featureName,
                                                    std::function<QFuture<bool>()> write)
{
    if (!profiles || !context || !profiles->indexUpdateInProgress())
        return write();
    LOG_DEBUG << featureName << ": a change of hardware profile " << record << " waits for the switch on its way";
    UtilsQt::Promise<bool> promise;
    const QFuture<bool> result = promise.future();
    const std::weak_ptr<IHwProfiles> watched = profiles;
    const auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        profiles.get(), &IHwProfiles::indexUpdateInProgressChanged, context,
        [watched, record, context, featureName, write = std::move(write), promise, connection](bool inProgress) mutable {
            // Queued: a later switch may have begun by now, and this one's end was posted before the disconnect.
            const auto profiles = watched.lock();
            if (inProgress || !profiles || profiles->indexUpdateInProgress() || promise.isFinished() ||
                promise.isCanceled())
                return;
            QObject::disconnect(*connection);
            if (profiles->currentIndex() != record) {
                LOG_INFO << featureName << ": the device left hardware profile " << record
                         << " meanwhile; the change is written when it runs that profile again";
                promise.finish(false);
                return;
            }
            UtilsQt::onFinished(write(), context, [promise](const QFuture<bool>& written) mutable {
                if (const std::optional<bool> taken = UtilsQt::resultOf(written))
                    promise.finish(*taken);
                else
                    promise.cancel();
            });
        },
        Qt::QueuedConnection);
    return result;
}
