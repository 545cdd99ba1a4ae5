#pragma once

// The reader thread of a UsbHidImpl: reads input reports with a short time-out
// until interrupted or until the first read error.

#include <QByteArray>
#include <QThread>

class UsbHidImpl;

class UsbHidImplReader : public QThread
{
    Q_OBJECT

public:
    explicit UsbHidImplReader(UsbHidImpl& owner);

signals:
    // The device is gone.
    void readError();

protected:
    void run() override;

private:
    UsbHidImpl& m_owner;
    QByteArray m_readBuffer;
};
