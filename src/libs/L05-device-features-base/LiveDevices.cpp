#include "L05-device-features-base/LiveDevices.h"

LiveDevices::LiveDevices(QObject* parent) : QObject(parent) {}

LiveDevices::~LiveDevices() = default;
