#include "UpdateModule/FwFileInfo.h"

#include "UpdateModule/IndexNumbers.h"

FwFileInfo FwFileInfo::fromJson(const QJsonObject& object)
{
    FwFileInfo file;
    file.name = object.value(QLatin1String("name")).toString();
    file.fileSize = IndexNumbers::toInt32(object.value(QLatin1String("fileSize")));
    file.checksum = object.value(QLatin1String("checksum")).toString();
    return file;
}
