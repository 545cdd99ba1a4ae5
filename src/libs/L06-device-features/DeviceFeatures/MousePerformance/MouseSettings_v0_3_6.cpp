#include "L06-device-features/DeviceFeatures/MousePerformance/MouseSettings_v0_3_6.h"

#include "common/JsonSerializationVersioned.h"

namespace {

const QString kDebounceTime = QStringLiteral("debounceTime");
const QString kPollingRateIndex = QStringLiteral("pollingRateIndex");
const QString kSelectedDpi = QStringLiteral("selectedDpi");
const QString kDpiSlots = QStringLiteral("dpiSlots");

} // namespace

const QVector<int>& MouseSettings_v0_3_6::defaultDpis()
{
    static const QVector<int> dpis{400, 800, 1200, 1600, 3200};
    return dpis;
}

QJsonObject MouseSettings_v0_3_6::writeJsonContent() const
{
    QJsonObject content;
    JsonSerialization::writeField(content, kDebounceTime, debounceTime);
    JsonSerialization::writeField(content, kPollingRateIndex, pollingRateIndex);
    JsonSerialization::writeField(content, kSelectedDpi, selectedDpi);
    JsonSerialization::writeField(content, kDpiSlots, dpiSlots);
    return content;
}

MouseSettings_v0_3_6 MouseSettings_v0_3_6::readJsonContent(const QJsonValue& content, quint8 version)
{
    MouseSettings_v0_3_6 settings;
    if (version > kJsonVersion)
        return settings;
    const QJsonObject object = content.toObject();
    if (version >= 1)
        settings.debounceTime = JsonSerialization::readField<int>(object, kDebounceTime);
    settings.pollingRateIndex = JsonSerialization::readField<int>(object, kPollingRateIndex);
    settings.selectedDpi = JsonSerialization::readField<int>(object, kSelectedDpi);
    settings.dpiSlots = JsonSerialization::readField<QVector<int>>(object, kDpiSlots);
    return settings;
}

bool MouseSettings_v0_3_6::operator==(const MouseSettings_v0_3_6& other) const
{
    return debounceTime == other.debounceTime && pollingRateIndex == other.pollingRateIndex
           && selectedDpi == other.selectedDpi && dpiSlots == other.dpiSlots;
}
