#pragma once

// One capability of one device (lighting, key actions, battery, pairing ...),
// implemented for one vendor, brand or product.
//
// Every feature has a name path: its interface names from the most general down,
// then its class name ("IPairing", "IPairing_Dongle", "Pairing_Dongle_Evision").
// Any element finds the feature on its controller; the last one is the name the
// catalogue lists and the registry creates.
//
// Two context objects bound the feature's asynchronous work:
// - initContext(): one attempt at initialisation. Renewed whenever the feature
//   becomes unavailable, so a lost dependency drops the attempt's continuations,
//   timers and connections.
// - lifetimeContext(): the feature's whole life; only invalidation deletes it.
// Both are gone (null) after invalidation.
//
// A failed attempt ends with awaitInitialization(), concludeInitialization() or
// retryInitialization():
// "Going to retry..." and initialize() again after retryDelay() (1000 ms), bound
// to the init context; a cancelled attempt stops.
//
// A device that keeps failing is not written again without pause: each failure
// in a row (an attempt, or a write resyncOnFailure saw fail) doubles the wait
// before the next attempt, up to kMaxBackoff retry delays, and from the
// kTroubleAfter-th the controller holds that the device takes no changes,
// until an attempt succeeds. What the device owes stays owed: it is written
// again all the same. Read-backs of changes made on the device back off alike,
// and kMaxReadBacks of them in a row that never settle end the chain: the
// controller holds that the program cannot follow the device, until a
// read-back settles or a later chain starts.

#include "L04-protocol/Common/OperationResult.h"
#include "Settings/Settings.h"
#include "common/IInvalidatable.h"
#include "kits/log/Log.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QJsonValue>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DeviceController;
class IFeatureSettings;

class IDeviceFeature : public IInvalidatable
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool initInProgress READ initInProgress NOTIFY initInProgressChanged)

public:
    static constexpr std::chrono::milliseconds kDefaultRetryDelay{1000};
    // The longest wait between two attempts, in retry delays.
    static constexpr int kMaxBackoff = 30;
    // Failures in a row after which the device is said to take no changes.
    static constexpr int kTroubleAfter = 3;
    // Read-backs in a row that did not settle, after which the feature stops following the device.
    static constexpr int kMaxReadBacks = 6;
    // A read-back this long after the one before begins a chain of its own.
    static constexpr std::chrono::milliseconds kReadBackQuiet{60 * 1000};

    IDeviceFeature(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IDeviceFeature() override;

    // Interface names from the most general down, then the class name.
    virtual QStringList names() const = 0;
    virtual Settings::Category settingsCategory() const;
    // The feature's stored settings, or null when it stores nothing.
    virtual IFeatureSettings* settings();
    // Called once by the devices factory after the controller is complete, in
    // the controller's feature order.
    virtual void setup(const std::shared_ptr<DeviceController>& controller);
    // Starts, or starts again, the initialisation against the device; ends with
    // setAvailable(true) when it succeeds.
    virtual void initialize();

    bool available() const { return m_available; }
    bool initInProgress() const { return m_initInProgress; }

    // The last element of the name path, for log records.
    QString featureName() const;

    // Null after invalidation.
    QObject* initContext() const { return m_initContext.get(); }
    QObject* lifetimeContext() const { return m_lifetimeContext.get(); }

    // A write again, an attempt again or a read-back is due later: the
    // feature is not done with its device. A feature that writes again on its own adds its own wait.
    virtual bool followUpPending() const
    {
        return m_resyncScheduled || m_resyncWhenAvailable || m_retryScheduled || m_readBacksPending > 0;
    }

    std::chrono::milliseconds retryDelay() const { return m_retryDelay; }
    // Tests shorten the wait between attempts; the program keeps the default.
    void setRetryDelay(std::chrono::milliseconds delay) { m_retryDelay = delay; }

signals:
    void availableChanged(bool available);
    void initInProgressChanged(bool initInProgress);

protected:
    const std::weak_ptr<DeviceController>& controller() const { return m_controller; }
    const QJsonValue& config() const { return m_config; }

    // false renews the init context (dropping the current attempt) and clears
    // initInProgress even when the feature already was unavailable.
    void setAvailable(bool value);
    void setInitInProgress(bool value);

    // The end of an attempt that did not succeed, logged under the feature's own
    // module: a cancelled attempt logs "Seems it's canceled. Don't retry anymore"
    // and stops; any other logs "Going to retry..." and calls initialize() again
    // after retryDelay(), bound to the init context.
    void retryInitialization(bool canceled, const Log::ModuleLogger& logger);

    // The usual end of an attempt. Ok returns true and leaves the success steps to
    // the caller. Otherwise logs failurePrefix followed by the outcome's text (for
    // example "Failed to initialize HwProfiles_Evision: "), then retries as
    // retryInitialization() does, and returns false.
    template <typename Code>
    bool concludeInitialization(const OperationResult<Code>& outcome, const Log::ModuleLogger& logger,
                                const char* failurePrefix)
    {
        if (outcome.isOk())
            return true;
        LOG_ERROR_TO(logger) << failurePrefix << outcome;
        retryInitialization(outcome.isCanceled(), logger);
        return false;
    }
    // The same for a success flag: empty means cancelled, false failed.
    bool concludeInitialization(const std::optional<bool>& success, const Log::ModuleLogger& logger,
                                const char* failurePrefix);

    // A write the device did not take leaves the feature out of step with it:
    // while available, initialize() runs again retryDelay() after the failure
    // (once for failures that come together), and writes the values again.
    // Where an attempt runs then, it began before the failure and may not
    // carry what the write owes: one more follows once the feature is available.
    // Gives the write's future back.
    QFuture<bool> resyncOnFailure(const QFuture<bool>& write);
    // Runs read after retryDelay() while the feature is available: a read-back
    // of a change made on the device that failed, so that the change is not
    // lost. The waits of a chain grow, and the chain ends after kMaxReadBacks.
    void readBackAgain(std::function<void()> read);
    // A read-back settled: the chain ends, and the device can be followed. A
    // feature calls it where it takes what a read-back brought, so that reads
    // failing now and then, each followed, never add up to the bound.
    void readBackSettled();
    // Read-backs in the chain so far.
    int readBacksInARow() const { return m_readBacksInARow; }
    // A read-back of the chain waits for its time: one more read can go with it.
    bool readBackDue() const { return m_readBacksPending > 0; }

    // For a feature that writes again by itself what the device did not take
    // (as resyncOnFailure does for the others): another failure in a row, and
    // the wait before the next attempt, which grows with each; from the
    // kTroubleAfter-th the controller holds that the device takes no changes.
    std::chrono::milliseconds failedAgain(const Log::ModuleLogger& logger);
    // The device took a write: its failures in a row end (setAvailable(true) says it too).
    void clearFailures();

    // The whole sequence for an attempt that yields a success flag: waits for it
    // in the init context (a lost dependency drops the wait), concludes it, and on
    // success runs onSuccess, by default setAvailable(true).
    void awaitInitialization(const QFuture<bool>& attempt, const Log::ModuleLogger& logger, const char* failurePrefix,
                             std::function<void()> onSuccess = {});

    void onInvalidation() override;

    // Invalidation calls it last: a feature drops here its strong references to
    // other features and to anything else that could hold it back, so that a
    // removed device is freed even where two features refer to each other.
    virtual void releaseReferences();

private:
    void renewInitContext();
    // The wait after failures in a row: retryDelay() doubled for each after the first, up to kMaxBackoff of them.
    std::chrono::milliseconds backoff(int inARow) const;
    void noteTrouble(bool takesNoChanges, bool holds);

    bool m_available = false;
    bool m_initInProgress = false;
    std::weak_ptr<DeviceController> m_controller;
    QJsonValue m_config;
    std::unique_ptr<QObject> m_lifetimeContext;
    std::unique_ptr<QObject> m_initContext;
    std::chrono::milliseconds m_retryDelay = kDefaultRetryDelay;
    bool m_resyncScheduled = false;
    // An attempt that failed is to be made again (retryInitialization), after its wait.
    bool m_retryScheduled = false;
    bool m_resyncWhenAvailable = false;
    int m_failuresInARow = 0;
    int m_readBacksInARow = 0;
    int m_readBacksPending = 0;
    QElapsedTimer m_lastReadBack;
};

using IDeviceFeaturePtr = std::shared_ptr<IDeviceFeature>;
