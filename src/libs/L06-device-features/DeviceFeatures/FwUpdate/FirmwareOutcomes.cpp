#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareOutcomes.h"

FirmwareOutcomes& FirmwareOutcomes::instance()
{
    static FirmwareOutcomes outcomes;
    return outcomes;
}

void FirmwareOutcomes::reportFailure(const QString& model, const QString& reason, bool imageAtFault)
{
    emit updateFailed(model, reason, imageAtFault);
}

void FirmwareOutcomes::reportConfirmed(const QString& model, const QString& version, bool failureSaid)
{
    emit updateConfirmed(model, version, failureSaid);
}
