#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfoText.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

LOG_MODULE(FeatureModuleNames::kDeviceInfoText);

namespace {

const char* const kContext = "DeviceInfoText";

const QHash<int, const char*>& panelTexts()
{
    static const QHash<int, const char*> texts{
        {DeviceInfoText::UseUSBCableForConfiguration,
         QT_TRANSLATE_NOOP("DeviceInfoText", "The dongle provides wireless connectivity but cannot be configured.\n"
                                             "Use the USB cable for device customization.")},
        {DeviceInfoText::FirmwareUpdateAvailable,
         QT_TRANSLATE_NOOP("DeviceInfoText",
                           "A new firmware for %1 is available. You can update it via the “Device Settings”.")},
    };
    return texts;
}

const QHash<int, const char*>& deviceTexts()
{
    static const QHash<int, const char*> texts{
        {DeviceInfoText::ConnectDeviceForConfiguration,
         QT_TRANSLATE_NOOP("DeviceInfoText", "Please connect the %1\nvia USB cable to configure it.")},
    };
    return texts;
}

// A name must be one of the enumeration's; a whole number is taken as it is;
// any other kind keeps 0.
template <typename E>
int readTextType(const QJsonValue& value)
{
    if (value.isString()) {
        bool known = false;
        const int type = QMetaEnum::fromType<E>().keyToValue(value.toString().toLatin1().constData(), &known);
        if (!known)
            throw std::invalid_argument("Unknown text name: \"" + value.toString().toStdString() + "\"");
        return type;
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::trunc(number) == number && std::fabs(number) <= 1e9 ? int(number) : 0;
    }
    return 0;
}

void readArguments(const QJsonObject& object, const char* key, QStringList& out)
{
    if (!object.contains(QLatin1String(key)))
        return;
    out.clear();
    for (const QJsonValue& argument : object.value(QLatin1String(key)).toArray())
        out.append(argument.toString());
}

// The number of the placeholder "%N" (N from 1 to 99) at position i, or 0.
int placeholderAt(const QString& text, int i, int& length)
{
    if (text.at(i) != QLatin1Char('%') || i + 1 >= text.size() || !text.at(i + 1).isDigit())
        return 0;
    int number = text.at(i + 1).digitValue();
    length = 2;
    if (i + 2 < text.size() && text.at(i + 2).isDigit()) {
        number = number * 10 + text.at(i + 2).digitValue();
        length = 3;
    }
    return number;
}

// The k-th argument replaces every occurrence of the k-th lowest placeholder
// number, as a chain of QString::arg would, but in one pass over the text: an
// argument that itself holds "%1" is never expanded again.
QString substitute(const QString& text, const QStringList& arguments)
{
    std::set<int> numbers;
    for (int i = 0, length = 0; i < text.size(); ++i) {
        if (const int number = placeholderAt(text, i, length))
            numbers.insert(number);
    }
    std::map<int, const QString*> argumentOf;
    auto argument = arguments.cbegin();
    for (auto number = numbers.cbegin(); number != numbers.cend() && argument != arguments.cend(); ++number, ++argument)
        argumentOf.emplace(*number, &*argument);
    if (argumentOf.empty())
        return text;

    QString result;
    for (int i = 0; i < text.size();) {
        int length = 1;
        const int number = placeholderAt(text, i, length);
        const auto found = number ? argumentOf.find(number) : argumentOf.end();
        if (found != argumentOf.end())
            result += *found->second;
        else
            result += text.midRef(i, length);
        i += length;
    }
    return result;
}

QString composeText(const QHash<int, const char*>& texts, int type, const QStringList& arguments)
{
    const char* source = texts.value(type, nullptr);
    if (!source)
        return {};
    return substitute(QCoreApplication::translate(kContext, source), arguments);
}

} // namespace

DeviceInfoText::DeviceInfoText(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                               const QList<std::any>&)
    : IDeviceFeature(controller, config)
{
    const QJsonObject object = config.toObject();
    m_panelTextType = readTextType<PanelTextType>(object.value(QLatin1String("panelText")));
    readArguments(object, "panelTextArgs", m_panelTextArgs);
    m_deviceTextType = readTextType<DeviceTextType>(object.value(QLatin1String("deviceText")));
    readArguments(object, "deviceTextArgs", m_deviceTextArgs);
    setAvailable(true);
}

DeviceInfoText::~DeviceInfoText() = default;

QStringList DeviceInfoText::names() const
{
    return {QStringLiteral("DeviceInfoText")};
}

QString DeviceInfoText::panelText() const
{
    return composeText(panelTexts(), m_panelTextType, m_panelTextArgs);
}

QString DeviceInfoText::deviceText() const
{
    return composeText(deviceTexts(), m_deviceTextType, m_deviceTextArgs);
}
