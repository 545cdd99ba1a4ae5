#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"

#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareOutcomes.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>

LOG_MODULE(FeatureModuleNames::kIFwUpdate);

namespace FirmwareReturns {

namespace {

struct Record
{
    Awaited awaited;
    QDeadlineTimer until{QDeadlineTimer::Forever};
};

QList<Record>& records()
{
    static QList<Record> owed;
    return owed;
}

// One failure per device, the latest.
QList<Awaited>& failures()
{
    static QList<Awaited> failed;
    return failed;
}

std::chrono::milliseconds g_windowForTests{0};

std::chrono::milliseconds window()
{
    return g_windowForTests.count() > 0 ? g_windowForTests : kWindow;
}

bool sameDevice(const Awaited& awaited, const QString& model, const DevicePlace& place)
{
    return awaited.model == model && awaited.place == place;
}

// pass 0: by the entry's code name; pass 1: as a bootloader of the kind that
// knows no model. Never an entry known to be another device.
bool answers(const Awaited& awaited, const Entry& entry, int pass)
{
    if (awaited.place.sameDevice(entry.place) == false)
        return false;
    return pass == 0 ? entry.codeName == awaited.model || entry.codeName == awaited.writer
                     : entry.knowsNoModel && entry.bootloaderType == awaited.bootloaderType;
}

bool answersAtAll(const Awaited& awaited, const Entry& entry)
{
    return answers(awaited, entry, 0) || answers(awaited, entry, 1);
}

Record* find(const QString& model, const DevicePlace& place)
{
    for (Record& record : records()) {
        if (sameDevice(record.awaited, model, place))
            return &record;
    }
    return nullptr;
}

void checkWindows();

// Wakes when the first window open now ends.
QTimer* windowTimer()
{
    static QPointer<QTimer> timer;
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [] { checkWindows(); });
    }
    return timer;
}

void scheduleWindows()
{
    QTimer* timer = windowTimer();
    if (!timer)
        return;
    std::optional<qint64> first;
    for (const Record& record : records()) {
        if (!record.until.isForever())
            first = std::min(first.value_or(record.until.remainingTime()), record.until.remainingTime());
    }
    if (first)
        timer->start(int(std::max<qint64>(*first, 0)));
    else
        timer->stop();
}

// A device not back when its window ends: its update failed, and the user is
// told so once. The record stays for the device that comes back later.
void checkWindows()
{
    for (Record& record : records()) {
        if (record.until.isForever() || !record.until.hasExpired())
            continue;
        record.until = QDeadlineTimer(QDeadlineTimer::Forever);
        Awaited& awaited = record.awaited;
        const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(window()).count();
        if (awaited.failureReported) {
            LOG_INFO << "After its failed firmware update " << Log::raw(awaited.model) << " did not come back within "
                     << seconds << " s";
            continue;
        }
        awaited.failureReported = true;
        updateFailed(awaited);
        const QString reason = QStringLiteral("%1 did not come back within %2 s of its restart, so its new firmware "
                                              "is not confirmed")
                                   .arg(awaited.model)
                                   .arg(seconds);
        LOG_ERROR << "Firmware update failed: " << Log::raw(reason);
        FirmwareOutcomes::instance().reportFailure(awaited.model, reason, false);
    }
    scheduleWindows();
}

} // namespace

void expect(const Awaited& awaited)
{
    if (Record* record = find(awaited.model, awaited.place)) {
        *record = Record{awaited, QDeadlineTimer(QDeadlineTimer::Forever)};
    } else {
        records().append(Record{awaited, QDeadlineTimer(QDeadlineTimer::Forever)});
    }
    scheduleWindows();
}

void writerGone(const QString& model, const DevicePlace& place)
{
    if (Record* record = find(model, place); record && record->until.isForever() && !record->awaited.failureReported) {
        record->until = QDeadlineTimer(window().count());
        scheduleWindows();
    }
}

void failureReported(const QString& model, const DevicePlace& place)
{
    if (Record* record = find(model, place))
        record->awaited.failureReported = true;
}

std::optional<Awaited> answered(const Entry& entry)
{
    checkWindows();
    // The model's own entries first; then a bootloader of its kind that knows no model.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Record& record : records()) {
            if (answers(record.awaited, entry, pass))
                return record.awaited;
        }
    }
    return std::nullopt;
}

bool settle(const QString& model, const DevicePlace& place)
{
    QList<Record>& owed = records();
    const auto record = std::find_if(owed.begin(), owed.end(), [&](const Record& owedRecord) {
        return sameDevice(owedRecord.awaited, model, place);
    });
    if (record == owed.end())
        return false;
    owed.erase(record);
    scheduleWindows();
    return true;
}

void updateFailed(const Awaited& awaited)
{
    QList<Awaited>& failed = failures();
    failed.erase(std::remove_if(failed.begin(), failed.end(),
                                [&awaited](const Awaited& earlier) {
                                    return sameDevice(earlier, awaited.model, awaited.place);
                                }),
                 failed.end());
    failed.append(awaited);
}

bool failedBefore(const Entry& entry)
{
    const QList<Awaited>& failed = failures();
    return std::any_of(failed.begin(), failed.end(), [&](const Awaited& awaited) { return answersAtAll(awaited, entry); });
}

void updateStarting(const Entry& entry)
{
    QList<Awaited>& failed = failures();
    failed.erase(std::remove_if(failed.begin(), failed.end(),
                                [&](const Awaited& awaited) { return answersAtAll(awaited, entry); }),
                 failed.end());
}

void forgetAll()
{
    records().clear();
    failures().clear();
    scheduleWindows();
}

void setWindowForTests(std::chrono::milliseconds window)
{
    g_windowForTests = window;
}

} // namespace FirmwareReturns
