// The program over emulated hardware: a fake HID backend with catalogued
// models plugged in, for benchmarks and tests that need devices without a
// machine full of them. ZEL_EMULATED_KEYBOARDS says how many keyboards
// (default 4); ZEL_EMULATED_MODELS adds one device of each model it names,
// separated by commas (the names of EmulatedModels.cpp, for example "M5,M3").

#include "ZelMain.h"

#include "EmulatedModels.h"
#include "hid/FakeHidBackend.h"

#include <QString>

#include <cstdio>
#include <vector>

namespace {

constexpr int kDefaultKeyboards = 4;

} // namespace

int main(int argc, char* argv[])
{
    bool ok = false;
    int count = qEnvironmentVariableIntValue("ZEL_EMULATED_KEYBOARDS", &ok);
    if (!ok)
        count = kDefaultKeyboards;
    FakeHid::FakeHidBackend hid;
    std::vector<EmulatedModels::Emulator> devices;
    const EmulatedModels::Model* keyboard = EmulatedModels::find(QStringLiteral("K75"));
    for (int i = 0; i < count; ++i)
        devices.push_back(keyboard->plug(hid, QStringLiteral("emulated-%1").arg(i)));
    const QStringList names = qEnvironmentVariable("ZEL_EMULATED_MODELS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const EmulatedModels::Model* model = EmulatedModels::find(name.trimmed());
        if (!model) {
            std::fprintf(stderr, "No emulated model %s\n", qPrintable(name));
            return 2;
        }
        devices.push_back(model->plug(hid, QStringLiteral("emulated-") + model->name));
    }
    const int exitCode = zelMain(argc, argv);
    // The program's transports are gone; the emulators can go.
    devices.clear();
    return exitCode;
}
