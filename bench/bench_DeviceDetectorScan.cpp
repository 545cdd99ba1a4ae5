// Prints the CPU time of one device scan (HID grouping and serial listing) over
// fake HID interfaces, with none and with 50, and with the machine's own serial
// port list. A figure to watch, not a test: it never fails.

#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "hid/FakeHidBackend.h"
#include "platform/serial/SerialPortEnumerator.h"
#include "serial/FakeSerialPortEnumerator.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Scans on this thread, so that its CPU clock sees all of the work.
void measure(const char* label, int interfaces, bool fakeSerial)
{
    FakeHid::FakeHidBackend hid;
    std::unique_ptr<FakeSerialPortEnumerator> serial;
    if (fakeSerial)
        serial = std::make_unique<FakeSerialPortEnumerator>();
    for (int i = 0; i < interfaces; ++i) {
        const QByteArray path = "/dev/hidraw" + QByteArray::number(i);
        // Five interfaces per device, as a keyboard with media keys, mouse and vendor channels has.
        hid.addInterface(FakeHid::interfaceInfo(path, VendorIds::kMaker, 0x4000 + i / 5, i % 5, 0xFF00, 1),
                         QStringLiteral("device-%1").arg(i / 5));
    }

    DeviceDetectorOptions options;
    options.startPolling = false;
    options.watchPower = false;
    DeviceDetector detector(options);
    const auto scan = [&] {
        detector.listAllUsbDevices(true);
        detector.listAllComDevices(true);
    };
    for (int i = 0; i < 20; ++i)
        scan();

    constexpr int kRuns = 300;
    std::vector<double> samples;
    samples.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        const double start = threadCpuMicroseconds();
        scan();
        samples.push_back(threadCpuMicroseconds() - start);
    }
    std::sort(samples.begin(), samples.end());
    // Without announced changes the detector scans every pause: this is what that costs.
    const double scansPer10s = 10000.0 / double(DeviceDetectorOptions::kScanPause.count());
    std::printf("%-44s median %8.1f us CPU, p90 %8.1f us, %6.2f ms per 10 s of timed scans (%d scans, %d devices)\n",
                label, samples[kRuns / 2], samples[kRuns * 9 / 10], samples[kRuns / 2] * scansPer10s / 1000.0, kRuns,
                detector.listAllUsbDevices(false).size());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    measure("one scan, 0 fake HID interfaces", 0, true);
    measure("one scan, 50 fake HID interfaces", 50, true);
    measure("one scan, 0 interfaces, system serial list", 0, false);
    // What the list of every terminal cost before only the maker's USB ports were asked for.
    {
        std::vector<double> samples;
        for (int i = 0; i < 300; ++i) {
            const double start = threadCpuMicroseconds();
            Serial::portEnumerator().availablePorts();
            samples.push_back(threadCpuMicroseconds() - start);
        }
        std::sort(samples.begin(), samples.end());
        std::printf("%-44s median %8.1f us CPU\n", "every terminal of the system (for comparison)", samples[150]);
    }
    return 0;
}
