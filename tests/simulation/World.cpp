#include "simulation/World.h"

#include "L04-protocol/Common/LateReplies.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Brask.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Brask.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Tessora.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Evision.h"
#include "L06-device-features/Registration/FeatureRegistrations.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "simulation/Models.h"

#include <QDebug>
#include <QFile>
#include <QHash>

#include <algorithm>

namespace Sim {

namespace {

using Creator = DeviceFeaturesFactory::FeatureCreator;

// A feature class whose constructor takes one interval last (a poll's, a pause's).
template <class T>
Creator timed(std::chrono::milliseconds interval)
{
    return [interval](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                      const QList<std::any>& transports) -> std::shared_ptr<IDeviceFeature> {
        return std::make_shared<T>(controller, config, transports, interval);
    };
}

// Every feature class as the program registers it, built with the simulation's timing.
void registerFeatures(DeviceFeaturesFactory& registry, std::chrono::milliseconds poll)
{
    registerDeviceFeatures(registry);
    for (const FeatureRegistration& row : featureRegistrations()) {
        if (!row.isActive())
            continue;
        Creator creator = row.creator;
        const QString name = row.className();
        if (name == QLatin1String("DeviceBattery_Evision"))
            creator = timed<DeviceBattery_Evision>(poll);
        else if (name == QLatin1String("DeviceBattery_Brask"))
            creator = timed<DeviceBattery_Brask>(poll);
        else if (name == QLatin1String("Pairing_Dongle_Evision"))
            creator = timed<Pairing_Dongle_Evision>(Timing::kLinkPoll);
        else if (name == QLatin1String("Lightings_Tessora"))
            creator = timed<Lightings_Tessora>(Timing::kPointerRest);
        // The latest registration of a name is the one created.
        registry.registerFeature(
            row.names,
            [creator, poll](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                      const QList<std::any>& transports) {
                std::shared_ptr<IDeviceFeature> feature = creator(controller, config, transports);
                feature->setRetryDelay(Timing::kRetryDelay);
                if (auto* mode = dynamic_cast<BraskDeviceMode*>(feature.get()))
                    mode->setPollInterval(std::min(poll, Timing::kLongestModePoll));
                if (auto* profiles = dynamic_cast<HwProfiles_Brask*>(feature.get()))
                    profiles->setAttemptDelay(Timing::kRetryDelay);
                return feature;
            },
            row.schemaFactory);
    }
}

DeviceDetectorOptions detectorOptions()
{
    DeviceDetectorOptions options;
    options.scanPause = std::chrono::milliseconds(5);
    options.watchPower = false;
    options.startPolling = false;
    // Devices leave and come back often here: none of that is a device failing.
    options.quickReconnectInterval = std::chrono::milliseconds(1);
    options.longGap = std::chrono::hours(24);
    return options;
}

std::unique_ptr<ProfilesAppMonitor> announcedForeground(const std::shared_ptr<FakeForegroundProgram::Handle>& handle)
{
    handle->announces = true;
    return std::make_unique<ProfilesAppMonitor>(std::make_unique<FakeForegroundProgram>(handle));
}

const char* const kProgramNames[kPrograms + 1] = {"alpha", "bravo", "charlie", "delta"};

} // namespace

World::Program::Program(World& world, std::chrono::milliseconds poll)
    : desktopEvents(world.hooks.backend()),
      profiles(announcedForeground(world.foreground)),
      catalogue(DevicesInfoCollection::kCatalogueRoot)
{
    registerFeatures(registry, poll);
    DevicesFactory::Timing timing;
    timing.replyTimeout = Timing::kReplyTimeout;
    factory = std::make_unique<DevicesFactory>(&catalogue, &registry, timing);
    detector = std::make_unique<DeviceDetector>(detectorOptions());
    list = std::make_unique<DevicesList>(detector.get(), factory.get());
    const bool pairs = std::any_of(world.devices.cbegin(), world.devices.cend(),
                                   [](const std::unique_ptr<SimDevice>& device) { return device->needsPairing(); });
    if (pairs)
        pairing = std::make_unique<PairingModule>(list.get());
    list->enablePolling(true);
}

World::Program::~Program()
{
    pairing.reset();
    list.reset();
    detector.reset();
    factory.reset();
}

World::World(const QStringList& models, std::chrono::milliseconds poll, int owedReplies)
    : m_poll(poll.count() > 0 ? poll : Timing::kIdlePoll)
{
    for (int program = 0; program <= kPrograms; ++program) {
        QFile file(programPath(program));
        if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n") < 0)
            qWarning() << "The simulation could not make the program" << file.fileName();
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    // Faults are keyed to the order of requests, never to the clock, and so is
    // the queues' memory of replies owed: a reply held until the device's next
    // request like it is owed however long that takes on a loaded machine,
    // and forgotten once the device has sent that many others.
    LateReplies::setOwedForTesting(owedReplies > 0 ? owedReplies : Timing::kOwedReplies);
    // Devices of one model are told apart by where they are plugged in.
    QHash<QString, int> ofModel;
    for (const QString& name : models) {
        devices.push_back(makeModel(name));
        devices.back()->setInstance(ofModel[name]++);
        devices.back()->plug(hid);
    }
    m_program = std::make_unique<Program>(*this, m_poll);
}

World::~World()
{
    m_program.reset();
}

void World::restart(const std::function<void()>& meanwhile)
{
    m_program.reset();
    if (meanwhile)
        meanwhile();
    m_program = std::make_unique<Program>(*this, m_poll);
}

QString World::programPath(int program) const
{
    return programs.filePath(QString::fromLatin1(kProgramNames[qBound(0, program, kPrograms)]));
}

DeviceControllerPtr World::controllerOf(const SimDevice& device) const
{
    return device.entryIn(*m_program->list);
}

QJsonValue World::featureConfig(const SimDevice& device, const QString& feature) const
{
    for (const DeviceCatalogEntry& entry : m_program->catalogue.entries()) {
        const auto* id = std::get_if<CommonDeviceId>(&entry.id);
        if (!id || id->pid != device.productId() || entry.isInoperable)
            continue;
        for (const FeatureDescriptor& descriptor : entry.features) {
            if (descriptor.name == feature)
                return descriptor.config;
        }
    }
    return {};
}

} // namespace Sim
