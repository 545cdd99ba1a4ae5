#pragma once

// A pseudo-terminal pair for serial-port tests: the program opens the slave
// end with Qt's real serial-port code, the test plays the device on the master
// end. Both ends are raw (no echo, no line editing).

#include <QByteArray>
#include <QString>

namespace TestSupport {

class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return m_master >= 0; }
    // The device file the program opens ("/dev/pts/7").
    QString slavePath() const { return m_slavePath; }
    // The device's end, non-blocking, for a peer that waits on it itself; -1 once closed.
    int masterFd() const { return m_master; }

    // Sends bytes to the program as the device would.
    void send(const QByteArray& bytes);
    // What the program wrote, waiting up to timeoutMs (while running the event
    // loop, which the serial port needs to flush) until count bytes have come.
    QByteArray receive(int count, int timeoutMs = 2000);
    // The device goes away: the master end closes, the slave end hangs up.
    void closePeer();

private:
    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the slave alive until the program has opened it
    QString m_slavePath;
};

} // namespace TestSupport
