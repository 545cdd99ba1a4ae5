#pragma once

// What the parser harnesses share.
//
// Each harness is one LLVMFuzzerTestOneInput. The fuzz build (-DZEL_FUZZ=ON,
// clang) links it with libFuzzer; the ordinary build links it with
// ReplayMain.cpp into a CTest test that runs every committed input again.
// A harness checks more than "no crash" where that is cheap: FUZZ_CHECK aborts,
// which the fuzzer reports as a finding and the replay test as a failure.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Fuzz {

// One application object for the whole run (offscreen platform), and a log
// that keeps quiet below Critical so that inputs run at speed.
void ensureApplication();

// Pictures from outside decode in the decoding process built for tests, held
// to limits short enough that one input ends within the fuzzer's time for it.
void usePictureDecoder();

[[noreturn]] void fail(const char* condition, const char* file, int line);

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// Cuts input into chunks: each chunk is one length byte followed by that many
// bytes (fewer at the end of the input).
QList<QByteArray> chunks(const QByteArray& input);

// A user configuration folder of its own for one input: the settings store
// reads and writes there.
class ConfigFolder
{
public:
    ConfigFolder();
    QString path(const QString& fileName) const;
    void write(const QString& fileName, const QByteArray& bytes) const;
    // Null when the file is missing.
    QByteArray read(const QString& fileName) const;
    // The files that an unreadable fileName was moved to.
    QStringList keptAside(const QString& fileName) const;

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

} // namespace Fuzz

#define FUZZ_CHECK(condition)                                                                                       \
    do {                                                                                                            \
        if (!(condition))                                                                                           \
            ::Fuzz::fail(#condition, __FILE__, __LINE__);                                                           \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>

namespace Fuzz {

// Runs the event loop until the future has finished (queues finish every
// request by its time-out at the latest).
template <typename T>
void waitFor(const QFuture<T>& future)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished()) {
        FUZZ_CHECK(timer.elapsed() < 10000);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

} // namespace Fuzz
