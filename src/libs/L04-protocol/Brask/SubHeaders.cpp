#include "L04-protocol/Brask/SubHeaders.h"

namespace Brask::SubHeaders {

const QByteArray kBattery04 = QByteArray::fromHex("04");
const QByteArray kBattery03 = QByteArray::fromHex("03");
const QByteArray kBattery02 = QByteArray::fromHex("02");
const QByteArray kBattery01 = QByteArray::fromHex("01");
const QByteArray kNone;
const QByteArray kBootloaderEntry = QByteArray::fromHex("020101");
const QByteArray kExternalN47Wired = QByteArray::fromHex("010101");
const QByteArray kLightingBrightness = QByteArray::fromHex("0301");
const QByteArray kLightingColor = QByteArray::fromHex("0304");
const QByteArray kLightingDelay = QByteArray::fromHex("0303");
const QByteArray kLightingDirection = QByteArray::fromHex("0306");
const QByteArray kLightingMode = QByteArray::fromHex("0302");
const QByteArray kPairingStart = QByteArray::fromHex("030101");
const QByteArray kHwProfileIndex = QByteArray::fromHex("010000");
const QByteArray kEventsMonitor = QByteArray::fromHex("01FB");

} // namespace Brask::SubHeaders
