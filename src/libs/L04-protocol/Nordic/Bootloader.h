#pragma once

// The client of a device running Nordic's Secure DFU bootloader on a serial
// port (SLIP framing, 115200 baud). writeFirmware sends an update of two files:
// the init packet (".dat") as command objects, then the firmware image
// (".bin") as data objects. Each object is created, written in Object Write
// packets of MTU - 1 bytes that wait for no answer, checked with CRC Get
// against the CRC-32 of everything sent so far, and executed.
//
// It starts with MTU Get (capped at 1025), Ping and Receipt Notification Set 0,
// queued at once. Object Select tells where the device stands: an object type
// the device already holds whole is only executed; a partly written one is
// completed when its CRC matches, and rewritten from its start when it does
// not. The firmware is sent only when the init packet went through.
//
// The last Object Execute makes the device activate the image and restart
// without answering. It goes out only when every step before it succeeded:
// after any failure (a CRC that differs, an answer that never came) the
// transfer ends with false and the device stays in its serial bootloader,
// ready for another try.
//
// Refused with false before any request: an empty file. Ended with false
// before any Object Write: an MTU below 2 (or none), a maximum object size of
// 0, an answer too short for the fields read from it.
//
// fwDataSent reports the firmware bytes executed on the device after each data
// object but the last. After invalidation every pending and later operation
// ends cancelled.

#include "L01-base-types/ComId.h"
#include "L04-protocol/Common/BootloaderClient.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Nordic/ComQueue.h"
#include "L04-protocol/Nordic/Dfu.h"

#include <QByteArray>
#include <QFuture>

#include <memory>

namespace Nordic {

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    static constexpr quint16 kMaxMtu = 1025;

    explicit Bootloader(const ComId& port, int replyTimeoutMs = ComQueue::kDefaultTimeoutMs);
    ~Bootloader() override;

    QFuture<bool> writeFirmware(const QByteArray& initPacket, const QByteArray& firmware);

    // Why the two files must not be sent; empty when they may.
    static QString imageProblem(const QByteArray& initPacket, const QByteArray& firmware);
    // The data bytes of one Object Write packet: the opcode takes one byte of the MTU.
    static int objectWriteChunkSize(quint16 mtu) { return mtu - 1; }

    const std::shared_ptr<ComQueue>& queue() const { return m_queue; }
    quint16 mtu() const { return m_mtu; }

signals:
    void fwDataSent(int bytes);

protected:
    void onInvalidation() override;

private:
    // Where a run of Object Write packets stands: the bytes of the object type's
    // data sent so far and their CRC-32.
    struct Cursor
    {
        quint32 position = 0;
        quint32 crc = 0;
    };

    QFuture<bool> getMtu();
    QFuture<bool> ping();
    QFuture<bool> setReceiptNotification();
    QFuture<bool> transferObject(Dfu::ObjectType type, const QByteArray& data);
    QFuture<bool> sendObjects(Dfu::ObjectType type, const QByteArray& data, const Dfu::Selection& selected);
    QFuture<bool> objectCreate(Dfu::ObjectType type, quint32 size);
    QFuture<bool> objectWrite(const QByteArray& data, Cursor& cursor, quint32 count);
    QFuture<bool> getCrc(quint32 expected);
    QFuture<bool> objectExecute(Dfu::ObjectType type, quint32 position, quint32 size);
    QFuture<bool> objectExecuteFinish();
    // True once every step gave true; "Failed to write object: " otherwise.
    QFuture<bool> allSteps(const QVector<QFuture<bool>>& steps);

    // A step's answer judged in the context: a WriteError logs failureText,
    // the outcome and failureSuffix and gives false; an answer goes to onAnswer.
    template <class OnAnswer>
    QFuture<bool> judge(const QFuture<ProtocolUtilities::ReadResult>& reply, const char* tag, QString failureText,
                        OnAnswer onAnswer, QString failureSuffix = {});

    std::shared_ptr<ComQueue> m_queue;
    QByteArray m_initPacket;
    QByteArray m_firmware;
    quint16 m_mtu = 0;
    std::unique_ptr<QObject> m_context; // every continuation; gone at invalidation
};

} // namespace Nordic
