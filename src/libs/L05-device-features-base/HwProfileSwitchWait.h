#pragma once

// Holds back the initialisation of settings kept per hardware profile while a
// hardware profile switch is on its way, and runs it once the switch has ended.
// Until the device confirms the switch, the index the program holds is not
// known to be the profile the device runs (the keyboards hold the one asked
// for, the gaming-brand mice the one left, while the device may already run
// the other), and a switch the device refuses is not announced: a record
// chosen then may be shown for the wrong profile, or written into the block
// of another.
//
//   m_switchWait.follow(hwProfiles, lifetimeContext(), [this] { initialize(); });
//   void MyFeature::initialize()
//   {
//       if (m_switchWait.holdBack(hwProfiles.get(), &m_settings, featureName()))
//           return;
//       ...
//   }

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>

class IFeatureSettings;
class IHwProfiles;
class QObject;

class HwProfileSwitchWait
{
public:
    // For context's life, runs initialize (queued) once a switch that held an
    // initialisation back has ended.
    void follow(const std::shared_ptr<IHwProfiles>& profiles, QObject* context, std::function<void()> initialize);
    // True while a switch is on its way and the settings are kept per hardware
    // profile: the initialisation waits. False otherwise, and an initialisation
    // that was waiting is superseded by this one, which takes the index the
    // device holds.
    bool holdBack(const IHwProfiles* profiles, const IFeatureSettings* settings, const QString& featureName);

    // A change of the record of hardware profile `record`, for a device that
    // writes into the profile it runs (its requests name no profile): while a
    // switch is on its way, the device may already run the other profile, so
    // the write waits for the switch to end and goes out only if the device
    // then runs `record`. Otherwise the record keeps the change, owed to its
    // profile's block and written when the device runs that profile again
    // (the initialisation writes the whole record), and the future gives
    // false: the device has not taken it. With no switch on its way, write().
    static QFuture<bool> writeIntoProfile(const std::shared_ptr<IHwProfiles>& profiles, int record, QObject* context,
                                          const QString& featureName, std::function<QFuture<bool>()> write);

private:
    bool m_pending = false;
};
