#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"

#include "Settings/StoredSettingsSchemas.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/OwedWrites.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/futures/Futures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSet>

#include <utility>

LOG_MODULE(FeatureModuleNames::kKeyboardPerformance_Evision);

namespace {

using KeyboardPerformanceParameters::Lock;

constexpr char kClassName[] = "KeyboardPerformance_Evision";

// The stored "selectedLocks": a versioned value whose content is the hashed,
// versioned list of the set locks' names, Win first.
QJsonValue writeLockNames(int locks)
{
    const QMetaEnum meta = QMetaEnum::fromType<Lock>();
    QJsonArray names;
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (locks & meta.value(i))
            names.append(QString::fromLatin1(meta.key(i)));
    }
    const QJsonObject list{{QStringLiteral("content"), names}, {QStringLiteral("version"), 0}};
    const QJsonObject hashed{{QStringLiteral("hash"), JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(list))},
                             {QStringLiteral("content"), list}};
    return QJsonObject{{QStringLiteral("content"), hashed}, {QStringLiteral("version"), 0}};
}

// Raises on a value without its hash wrapper, a wrong hash or an element that is
// neither a lock name nor a number.
int readLockNames(const QJsonValue& stored)
{
    const QJsonValue hashed = stored[QLatin1String("content")];
    if (!hashed.isObject())
        JsonUtils::throwIntegrityCheckFailed();
    const QJsonValue list = hashed[QLatin1String("content")];
    if (!list.isObject()
        || JsonSerialization::envelopeHash(list) != JsonSerialization::readUInt32(hashed[QLatin1String("hash")]))
        JsonUtils::throwIntegrityCheckFailed();
    const QMetaEnum meta = QMetaEnum::fromType<Lock>();
    int locks = 0;
    for (const QJsonValue& element : list[QLatin1String("content")].toArray()) {
        if (element.isString()) {
            bool known = false;
            const int value = meta.keyToValue(element.toString().toLatin1().constData(), &known);
            locks |= known ? value : JsonSerialization::readInt32(element);
        } else if (element.isDouble()) {
            locks |= JsonSerialization::readInt32(element);
        }
    }
    return locks;
}

// What the profile keeps for the keyboard, or for one of its hardware profiles.
// Version 0 is the layout from before the locks.
struct KeyboardSettings_v0_3_11_1
{
    int pollingRateWiredIndex = 6;
    int pollingRateDongleIndex = 5;
    int selectedLocks = 0;

    static constexpr quint8 kJsonVersion = 1;

    QJsonObject writeJsonContent() const
    {
        return QJsonObject{{QStringLiteral("pollingRateWiredIndex"), pollingRateWiredIndex},
                           {QStringLiteral("pollingRateDongleIndex"), pollingRateDongleIndex},
                           {QStringLiteral("selectedLocks"), writeLockNames(selectedLocks)}};
    }

    static KeyboardSettings_v0_3_11_1 readJsonContent(const QJsonValue& content, quint8 version)
    {
        KeyboardSettings_v0_3_11_1 settings;
        if (version > kJsonVersion)
            return settings;
        const QJsonObject object = content.toObject();
        settings.pollingRateWiredIndex = JsonSerialization::readInt32(object.value(QLatin1String("pollingRateWiredIndex")));
        settings.pollingRateDongleIndex =
            JsonSerialization::readInt32(object.value(QLatin1String("pollingRateDongleIndex")));
        if (version == 1)
            settings.selectedLocks = readLockNames(object.value(QLatin1String("selectedLocks")));
        return settings;
    }
};

} // namespace

UtilsQt::JsonValidator::NodePtr KeyboardPerformance_Evision::storedSettingsSchema()
{
    return StoredSettingsSchemas::of<KeyboardSettings_v0_3_11_1>();
}

struct KeyboardPerformance_Evision::Private
{
    std::shared_ptr<Evision::IMemory> memory;
    FeatureSettings<KeyboardSettings_v0_3_11_1, ProfilesController> settings;
    // Writes of the lock byte, against which a read of it is checked.
    WriteGeneration lockWrites;
    // A change reported on the keyboard while an initialisation wrote: read once it is done.
    bool syncAfterInitialization = false;
    // What the keyboard has not confirmed, by hardware profile.
    OwedWrites owed;
    // The hardware profiles left since the last change reported on the keyboard,
    // and the software profile they are records of: the report of a change made
    // just before a switch may come once the switch is done.
    QSet<int> recordsLeft;
    quint32 recordsLeftFrom = 0;

    int record() const { return settings.isArray() ? settings.currentIndex() : 0; }
};

namespace {

// The byte the keyboard holds for the locks: none while the master switch is off.
char lockByte(int selectedLocks)
{
    return char(selectedLocks & KeyboardPerformanceParameters::Win ? selectedLocks & 0xFF : 0);
}

} // namespace

KeyboardPerformance_Evision::KeyboardPerformance_Evision(const std::weak_ptr<DeviceController>& controller,
                                                         const QJsonValue& config, const QList<std::any>& transports)
    : IKeyboardPerformance(controller, config)
    , d(std::make_unique<Private>())
{
    loadConfig(config);
    d->memory = TransportRules::syncMemoryOrElement0(transports);
    d->memory->propagateInvalidationTo(this);

    setDependencyFlags(DependencyFlags::all());
}

KeyboardPerformance_Evision::~KeyboardPerformance_Evision()
{
    LOG_DEBUG << "~KeyboardPerformance_Evision";
}

QStringList KeyboardPerformance_Evision::names() const
{
    return IKeyboardPerformance::names() << QString::fromLatin1(kClassName);
}

IFeatureSettings* KeyboardPerformance_Evision::settings()
{
    return &d->settings;
}

void KeyboardPerformance_Evision::onDependenciesSetup(const std::shared_ptr<DeviceController>&)
{
    followDeviceSettingsChanges([this] { syncLocks(); });
}

void KeyboardPerformance_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    if (waitForHardwareProfileSwitch())
        return;
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    d->owed.setup(OwedWrites::deviceOf(controller(), deviceUid() ? deviceUid()->uid() : 0), settingsCategory(),
                  OwedWrites::recordBlocks(stored.isArray() ? stored.count() : 1));
    QObject* context = initContext();
    if (!context)
        return;
    setInitInProgress(true);
    const int indexBefore = stored.currentIndex();
    const quint32 profileBefore = stored.loadedFrom();
    const KeyboardSettings_v0_3_11_1 before = stored.reload();
    if (stored.isArray() && hwProfiles())
        stored.setCurrentIndex(hwProfiles()->currentIndex());
    if (d->recordsLeftFrom != stored.loadedFrom())
        d->recordsLeft.clear();
    d->recordsLeftFrom = stored.loadedFrom();
    if (stored.isArray() && stored.loadedFrom() == profileBefore && stored.currentIndex() != indexBefore)
        d->recordsLeft.insert(indexBefore);

    const KeyboardSettings_v0_3_11_1& now = stored.current();
    const QFuture<bool> locks =
        availableLocks().isEmpty() ? UtilsQt::createReadyFuture(true) : writeLocks();
    const QVector<QFuture<bool>> writes{writeRateIndex(now.pollingRateWiredIndex, ModeTable::kPollingRateCable.offset),
                                        writeRateIndex(now.pollingRateDongleIndex, ModeTable::kPollingRateDongle.offset),
                                        locks};
    if (QObject* lifetime = lifetimeContext()) {
        d->owed.track(OwedWrites::recordBlock(d->record()), OwedWrites::allTaken(lifetime, writes),
                      OwedWrites::Covers::Whole, lifetime);
        // The records owed to the profiles the keyboard does not run.
        for (const int record : d->owed.recordsToRewrite(d->record(), stored.isArray() ? stored.count() : 1)) {
            LOG_INFO << "Keyboard performance of hardware profile " << record
                     << " is written again: the keyboard has not confirmed it";
            resyncOnFailure(d->owed.track(OwedWrites::recordBlock(record), writeRecord(record),
                                          OwedWrites::Covers::Whole, lifetime));
        }
    }
    UtilsQt::onFinished(UtilsQt::mergeFutures(context, writes), context,
                        [this, before, indexBefore](const QFuture<QVector<std::optional<bool>>>& merged) {
        setInitInProgress(false);
        QList<std::optional<bool>> flags;
        if (const auto results = UtilsQt::resultOf(merged))
            flags = QList<std::optional<bool>>(results->cbegin(), results->cend());
        else
            flags << std::nullopt;
        const BoolOperationResult outcome =
            BoolOperationResult::fromBoolList("KeyboardPerformance_Evision::initialize", flags);
        if (!outcome.isOk() && d->settings.isArray())
            d->settings.setCurrentIndex(indexBefore);
        if (!concludeInitialization(outcome, zelModuleLogger, "Failed to initialize KeyboardPerformance_Evision: "))
            return;
        setAvailable(true);
        const KeyboardSettings_v0_3_11_1& current = d->settings.current();
        if (current.pollingRateWiredIndex != before.pollingRateWiredIndex)
            emit pollingRateWiredIndexChanged(current.pollingRateWiredIndex);
        if (current.pollingRateDongleIndex != before.pollingRateDongleIndex)
            emit pollingRateDongleIndexChanged(current.pollingRateDongleIndex);
        if (current.selectedLocks != before.selectedLocks) {
            emit selectedLocksChanged(current.selectedLocks);
            emit locksEnabledChanged(locksEnabled());
        }
        if (std::exchange(d->syncAfterInitialization, false))
            syncLocks();
    });
}

int KeyboardPerformance_Evision::pollingRateWiredIndex() const
{
    return d->settings.current().pollingRateWiredIndex;
}

int KeyboardPerformance_Evision::pollingRateDongleIndex() const
{
    return d->settings.current().pollingRateDongleIndex;
}

QFuture<bool> KeyboardPerformance_Evision::setPollingRateWiredIndex(int index)
{
    LOG_DEBUG << "setPollingRateWiredIndex";
    return setRateIndex(d->settings.current().pollingRateWiredIndex, index, ModeTable::kPollingRateCable.offset,
                        &IKeyboardPerformance::pollingRateWiredIndexChanged);
}

QFuture<bool> KeyboardPerformance_Evision::setPollingRateDongleIndex(int index)
{
    LOG_DEBUG << "setPollingRateDongleIndex";
    return setRateIndex(d->settings.current().pollingRateDongleIndex, index, ModeTable::kPollingRateDongle.offset,
                        &IKeyboardPerformance::pollingRateDongleIndexChanged);
}

QFuture<bool> KeyboardPerformance_Evision::setRateIndex(int& stored, int index, int offset,
                                                        void (IKeyboardPerformance::*notify)(int))
{
    if (!available()) {
        LOG_CRITICAL << "Assertion failed: " << "available()";
    }
    if (stored == index)
        return UtilsQt::createReadyFuture(true);
    stored = index;
    emit(this->*notify)(index);
    d->settings.save();
    return resyncOnFailure(owedPart(writeRateIndex(index, offset)));
}

bool KeyboardPerformance_Evision::locksEnabled() const
{
    return d->settings.current().selectedLocks & KeyboardPerformanceParameters::Win;
}

void KeyboardPerformance_Evision::setLocksEnabled(bool enabled)
{
    LOG_DEBUG << "setLocksEnabled";
    if (!available()) {
        LOG_CRITICAL << "Assertion failed: " << "available()";
    }
    if (enabled == locksEnabled())
        return;
    int& locks = d->settings.current().selectedLocks;
    locks = enabled ? locks | KeyboardPerformanceParameters::Win : locks & ~KeyboardPerformanceParameters::Win;
    d->settings.save();
    emit locksEnabledChanged(enabled);
    emit selectedLocksChanged(locks);
    resyncOnFailure(owedPart(writeLocks()));
}

int KeyboardPerformance_Evision::selectedLocks() const
{
    return d->settings.current().selectedLocks;
}

bool KeyboardPerformance_Evision::isLocked(KeyboardPerformanceParameters::Lock lock) const
{
    return d->settings.current().selectedLocks & lock;
}

void KeyboardPerformance_Evision::setLocked(KeyboardPerformanceParameters::Lock lock, bool locked)
{
    int& locks = d->settings.current().selectedLocks;
    const bool allSet = lock == 0 ? locks == 0 : (locks & lock) == lock;
    if (locked == allSet)
        return;
    locks = locked ? locks | lock : locks & ~lock;
    d->settings.save();
    resyncOnFailure(owedPart(writeLocks()));
    emit selectedLocksChanged(locks);
}

int KeyboardPerformance_Evision::recordAddress(int record, int offset) const
{
    return (d->settings.isArray() ? record * ModeTable::kBlockSize : 0) + offset;
}

QFuture<bool> KeyboardPerformance_Evision::writeRateIndex(int index, int offset)
{
    LOG_DEBUG << "writeRateIndex";
    return writeByteAt(d->record(), offset, char(index), false);
}

QFuture<bool> KeyboardPerformance_Evision::writeLocks()
{
    d->lockWrites.advance();
    return writeByteAt(d->record(), ModeTable::kKeyLocks.offset, lockByte(selectedLocks()), true);
}

QFuture<bool> KeyboardPerformance_Evision::writeByteAt(int record, int offset, char byte, bool inSession)
{
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return UtilsQt::createCanceledFuture<bool>();
    const int address = recordAddress(record, offset);
    const auto write = inSession ? d->memory->writeTableWithSession(ModeTable::kWriteCommand, QByteArray(1, byte), address)
                                 : d->memory->writeTable(ModeTable::kWriteCommand, QByteArray(1, byte), address);
    return ProtocolUtilities::toBoolFuture(
        write, context, inSession ? "KeyboardPerformance_Evision::writeLocks" : "KeyboardPerformance_Evision::writeRateIndex");
}

QFuture<bool> KeyboardPerformance_Evision::writeRecord(int record)
{
    // The lock writes' generation is the current block's read-back's, which this write does not touch.
    const KeyboardSettings_v0_3_11_1 value = d->settings.valueAt(record);
    QVector<QFuture<bool>> writes{
        writeByteAt(record, ModeTable::kPollingRateCable.offset, char(value.pollingRateWiredIndex), false),
        writeByteAt(record, ModeTable::kPollingRateDongle.offset, char(value.pollingRateDongleIndex), false)};
    if (!availableLocks().isEmpty())
        writes << writeByteAt(record, ModeTable::kKeyLocks.offset, lockByte(value.selectedLocks), true);
    QObject* context = lifetimeContext();
    return context ? OwedWrites::allTaken(context, writes) : UtilsQt::createCanceledFuture<bool>();
}

QFuture<bool> KeyboardPerformance_Evision::owedPart(const QFuture<bool>& write)
{
    return d->owed.track(OwedWrites::recordBlock(d->record()), write, OwedWrites::Covers::Part, lifetimeContext());
}

void KeyboardPerformance_Evision::syncLocks()
{
    LOG_DEBUG << "syncLocks";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored: KeyboardPerformance_Evision is not available";
        return;
    }
    if (initInProgress()) {
        // The keyboard may have changed the byte after the initialisation wrote
        // it: read it once the writes are done, or the change is missed.
        LOG_INFO << "IEventsMonitor::settingsChanged signal is taken once KeyboardPerformance_Evision is initialized";
        d->syncAfterInitialization = true;
        return;
    }
    // The change may have been made in a hardware profile left since, before
    // the keyboard ran the one asked for: those blocks are read too, but for
    // one that owes the program's value, which is written over it.
    const int current = d->settings.currentIndex();
    const QSet<int> left = std::exchange(d->recordsLeft, {});
    if (d->recordsLeftFrom == d->settings.loadedFrom() && d->settings.holdsSelected()) {
        for (const int record : left) {
            if (record != current && !d->owed.owes(OwedWrites::recordBlock(record)))
                readLocksBack(record);
        }
    }
    readLocksBack(current);
}

void KeyboardPerformance_Evision::readLocksBack(int record)
{
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return;
    WriteGeneration::Ticket ticket = d->lockWrites.ticket(d->settings);
    ticket.record = record;
    // The keyboard has since moved to another hardware profile of the same
    // software profile: the reply is that record's, which follows its block.
    const auto left = [this, ticket] {
        return ticket.record != d->settings.currentIndex() && ticket.profile == d->settings.loadedFrom() &&
               d->settings.holdsSelected();
    };
    const int address = recordAddress(record, ModeTable::kKeyLocks.offset);
    // The keyboard sets its locks by itself: the byte counts once two reads in a row agree.
    const SteadyReads::Read<int> read = [this, address](int n) {
        const auto bytes = d->memory->readTable(ModeTable::kReadCommand,
                                                quint16(SteadyReads::lengthOf(ModeTable::kKeyLocks.size, n)), address);
        return UtilsQt::convert(bytes, lifetimeContext(),
                                [](const ProtocolUtilities::ReadResult& result) -> std::optional<std::optional<int>> {
            const WriteOperationResult outcome =
                WriteOperationResult::fromWriteResult("KeyboardPerformance_Evision::syncLocks", result);
            const QByteArray* reply = outcome.isOk() ? std::get_if<QByteArray>(&result) : nullptr;
            if (!reply || reply->isEmpty()) {
                if (!outcome.isOk())
                    LOG_ERROR << "Error while loading locks: " << outcome;
                else
                    LOG_ERROR << "Unexcepted empty result for receiving locked keys";
                return std::optional<std::optional<int>>(std::in_place);
            }
            return std::optional<std::optional<int>>(std::in_place, quint8(reply->at(0)));
        });
    };
    const auto readAgain = [this, record] {
        // The keyboard's change is still to be taken, from the block it was made in.
        readBackAgain([this, record] {
            if (record == d->settings.currentIndex())
                syncLocks();
            else
                readLocksBack(record);
        });
    };
    const auto wanted = [this, ticket, left, readAgain] {
        if (left()) {
            if (d->lockWrites.takenIntoItsRecord(ticket, d->settings))
                return true;
            LOG_INFO << "Key locks of hardware profile " << ticket.record << " are read again";
            readAgain();
            return false;
        }
        if (initInProgress()) {
            LOG_DEBUG << "Locks were read before re-initialization, ignoring";
            return false;
        }
        return !d->lockWrites.outdates(ticket, d->settings, zelModuleLogger, "Key locks");
    };
    SteadyReads::run<int>(context, read, wanted, [this, ticket, left, readAgain](const SteadyReads::Outcome<int>& outcome) {
        if (!outcome.steady) {
            if (!outcome.failed) {
                LOG_WARNING << "No two reads in a row of the key locks of hardware profile " << ticket.record
                            << " agreed in " << SteadyReads::kReads << " reads: they are read again later";
            }
            readAgain();
            return;
        }
        readBackSettled();
        const int device = *outcome.steady & availableLocksMask();
        const bool on = device & KeyboardPerformanceParameters::Win;
        const auto withSwitch = [on](int locks) {
            return on ? locks | KeyboardPerformanceParameters::Win : locks & ~KeyboardPerformanceParameters::Win;
        };
        if (left()) {
            KeyboardSettings_v0_3_11_1 kept = d->settings.valueAt(ticket.record);
            if (withSwitch(kept.selectedLocks) != kept.selectedLocks) {
                kept.selectedLocks = withSwitch(kept.selectedLocks);
                d->settings.saveAt(ticket.record, kept);
            }
            LOG_DEBUG << "Key locks of hardware profile " << ticket.record << " taken into its record";
            // Switched on there without the other locks chosen: they go into that block too.
            if (on && device != kept.selectedLocks) {
                LOG_INFO << "Write remaining selected locks of hardware profile " << ticket.record << ": "
                         << kept.selectedLocks;
                resyncOnFailure(d->owed.track(OwedWrites::recordBlock(ticket.record),
                                              writeByteAt(ticket.record, ModeTable::kKeyLocks.offset,
                                                          lockByte(kept.selectedLocks), true),
                                              OwedWrites::Covers::Part, lifetimeContext()));
            }
            return;
        }
        int& locks = d->settings.current().selectedLocks;
        if (on == locksEnabled()) {
            // Switched off and on again on the keyboard before a read saw it
            // off: it dropped the other locks chosen, which are written again.
            if (on && device != locks) {
                LOG_INFO << "Write remaining selected locks: " << locks;
                resyncOnFailure(owedPart(writeLocks()));
            }
            return;
        }
        locks = withSwitch(locks);
        emit selectedLocksChanged(locks);
        emit locksEnabledChanged(locksEnabled());
        d->settings.save();
        if (on && device != locks) {
            LOG_INFO << "Write remaining selected locks: " << locks;
            resyncOnFailure(owedPart(writeLocks()));
        }
    }, Evision::answersInDoubtOf(d->memory));
}

void KeyboardPerformance_Evision::releaseReferences()
{
    IKeyboardPerformance::releaseReferences();
    d->memory.reset();
}

QVector<ModeTable::Field> KeyboardPerformance_Evision::modeTableFields() const
{
    QVector<ModeTable::Field> fields{ModeTable::kPollingRateCable, ModeTable::kPollingRateDongle};
    if (!availableLocks().isEmpty())
        fields << ModeTable::kKeyLocks;
    return fields;
}
