#pragma once

// Talks to an emulated interface at the report level, the way a transport does:
// output reports padded to the report size, input reports read with a time-out.

#include "hid/FakeHidBackend.h"

#include <QByteArray>

#include <memory>

namespace FakeHid {

class ReportProbe
{
public:
    explicit ReportProbe(const QByteArray& path, int reportSize = 64)
        : m_device(Hid::backend().open(path)), m_reportSize(reportSize)
    {
    }

    bool isOpen() const { return m_device != nullptr; }

    int write(QByteArray report)
    {
        if (report.size() < m_reportSize)
            report.append(QByteArray(m_reportSize - report.size(), '\0'));
        return m_device->write(reinterpret_cast<const unsigned char*>(report.constData()), std::size_t(report.size()));
    }

    // The next input report; empty on time-out, "error" when the read failed.
    QByteArray read(int timeoutMs = 200)
    {
        QByteArray buffer(1024, '\0');
        const int n = m_device->readTimeout(reinterpret_cast<unsigned char*>(buffer.data()), std::size_t(buffer.size()),
                                            timeoutMs);
        if (n < 0)
            return QByteArrayLiteral("error");
        return buffer.left(n);
    }

    QByteArray exchange(const QByteArray& report, int timeoutMs = 200)
    {
        write(report);
        return read(timeoutMs);
    }

private:
    std::unique_ptr<Hid::Device> m_device;
    int m_reportSize;
};

} // namespace FakeHid
