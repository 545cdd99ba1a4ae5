#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"

#include <QDeadlineTimer>
#include <QList>

#include <algorithm>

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

// One failure per model, the latest.
QList<Awaited>& failures()
{
    static QList<Awaited> failed;
    return failed;
}

// pass 0: by the entry's code name; pass 1: as a bootloader of the kind that knows no model.
bool answers(const Awaited& awaited, const QString& codeName, const QString& bootloaderType, bool knowsNoModel, int pass)
{
    return pass == 0 ? codeName == awaited.model || codeName == awaited.writer
                     : knowsNoModel && bootloaderType == awaited.bootloaderType;
}

bool answersAtAll(const Awaited& awaited, const QString& codeName, const QString& bootloaderType, bool knowsNoModel)
{
    return answers(awaited, codeName, bootloaderType, knowsNoModel, 0) ||
           answers(awaited, codeName, bootloaderType, knowsNoModel, 1);
}

Record* find(const QString& model)
{
    for (Record& record : records()) {
        if (record.awaited.model == model)
            return &record;
    }
    return nullptr;
}

} // namespace

void expect(const Awaited& awaited)
{
    if (Record* record = find(awaited.model)) {
        *record = Record{awaited, QDeadlineTimer(QDeadlineTimer::Forever)};
        return;
    }
    records().append(Record{awaited, QDeadlineTimer(QDeadlineTimer::Forever)});
}

void writerGone(const QString& model)
{
    if (Record* record = find(model); record && record->until.isForever())
        record->until = QDeadlineTimer(kWindow.count());
}

void failureReported(const QString& model)
{
    if (Record* record = find(model))
        record->awaited.failureReported = true;
}

std::optional<Awaited> answered(const QString& codeName, const QString& bootloaderType, bool knowsNoModel)
{
    QList<Record>& owed = records();
    owed.erase(std::remove_if(owed.begin(), owed.end(), [](const Record& record) { return record.until.hasExpired(); }),
               owed.end());
    // The model's own entries first; then a bootloader of its kind that knows no model.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Record& record : owed) {
            if (answers(record.awaited, codeName, bootloaderType, knowsNoModel, pass))
                return record.awaited;
        }
    }
    return std::nullopt;
}

bool settle(const QString& model)
{
    QList<Record>& owed = records();
    const auto record =
        std::find_if(owed.begin(), owed.end(), [&model](const Record& owedRecord) { return owedRecord.awaited.model == model; });
    if (record == owed.end())
        return false;
    owed.erase(record);
    return true;
}

void updateFailed(const Awaited& awaited)
{
    QList<Awaited>& failed = failures();
    failed.erase(std::remove_if(failed.begin(), failed.end(),
                                [&awaited](const Awaited& earlier) { return earlier.model == awaited.model; }),
                 failed.end());
    failed.append(awaited);
}

bool failedBefore(const QString& codeName, const QString& bootloaderType, bool knowsNoModel)
{
    const QList<Awaited>& failed = failures();
    return std::any_of(failed.begin(), failed.end(), [&](const Awaited& awaited) {
        return answersAtAll(awaited, codeName, bootloaderType, knowsNoModel);
    });
}

void updateStarting(const QString& codeName, const QString& bootloaderType, bool knowsNoModel)
{
    QList<Awaited>& failed = failures();
    failed.erase(std::remove_if(failed.begin(), failed.end(),
                                [&](const Awaited& awaited) {
                                    return answersAtAll(awaited, codeName, bootloaderType, knowsNoModel);
                                }),
                 failed.end());
}

void forgetAll()
{
    records().clear();
    failures().clear();
}

} // namespace FirmwareReturns
