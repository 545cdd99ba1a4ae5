#pragma once

// What a device owes is a state, not an edge.
//
// The rule every feature that writes a device keeps (the features' side of the
// queues' rule in L04-protocol/Common/LateReplies.h):
//
//   No success is reported, and no value shown as the device's, that the
//   device has not confirmed with its own reply; and nothing the device owes
//   is dropped.
//
// The stored profile says what every block of the device should hold (a
// hardware profile's lighting header, switch and custom colours; a hardware
// profile's SOCD switch and the pairs tables of each of its layer groups; the
// display's boot choice ...). A block whose write the device has not confirmed
// owes it: a write still on its way, one that failed, timed out or was
// cancelled, one meant for a hardware profile or layer the user or the device
// has left since, one whose feature object went with an unplug, and one on its
// way when the program ended. That is kept as state, in the settings store
// (Settings/OwedBlocks.h), per device identity, feature and block, and not in
// the edge that noticed it (a retry, a feature object, a remembered request),
// so it outlasts all three.
//
// How it holds:
// - A block owes from the moment a write to it is sent. A write that carries
//   all the block should hold (Covers::Whole), sent after every write to the
//   block whose outcome was no confirmation, settles it once the device
//   confirms it and no other write to it is on its way. A write of a part (a
//   pair's entries, say) settles nothing by itself: it only ends its own doubt.
// - Every chance writes what is owed again, whole, from the selected profile's
//   record of the block: each initialisation of the feature (the device back,
//   the program started, a software or hardware profile selected, the retry
//   after a failure), and where the feature offers it the next write to the
//   block. A block owed under one software profile is written from the one
//   selected when the chance comes: the device is to hold the selected one.
// - A debt belongs to the device, not to its model: devices that share their
//   stored settings (UniqueDeviceId: one model) each keep their own, and a
//   write to one settles nothing the other owes (OwedBlocks.h, with the debts
//   that name no one device, which each device takes over).
// - A record that cannot be read means the program does not know what the
//   device holds: every block the feature keeps is owed, and written whole once.
//
// Where it stops: the record names blocks, not values. What a block owes is
// the selected profile's record of it, or the payload kept with the block for
// what no profile holds (the display's boot choice). A block the program never
// wrote holds what the device kept from before, and is not owed.
//
//   m_owed.setup(OwedWrites::deviceOf(controller(), deviceUid()->uid()), settingsCategory(),
//                everyBlock());                            // each initialisation
//   for (const QString& block : m_owed.toRewrite()) ...       // write those whole
//   m_owed.track(block, writeBlock(...), OwedWrites::Covers::Whole, lifetimeContext());
//
// Main thread only.

#include "Settings/OwedBlocks.h"
#include "Settings/Settings.h"
#include "Settings/UniqueDeviceId.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QVector>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class DeviceController;

class OwedWrites
{
public:
    enum class Covers { Part, Whole };

    // The store's record is read again on every call (another object of the
    // same device may have added to it); before the first one nothing is kept
    // beyond this object. everyBlock: the blocks the feature keeps, each owed
    // where the record names kEveryBlock (it could not be read).
    void setup(const OwedBlocks::Device& device, Settings::Category feature, const QStringList& everyBlock);
    // The device of a controller whose model's identity is model: its own
    // identity is the controller's (none where it is gone).
    static OwedBlocks::Device deviceOf(const std::weak_ptr<DeviceController>& controller, UniqueDeviceId model);

    // A write to the block begins. The block owes until it is settled (above);
    // a write whose outcome is anything but true (false, or cancelled) leaves
    // it to be written again. The watch ends with context: what it leaves
    // owed stays so in the store. Gives the write back.
    QFuture<bool> track(const QString& block, const QFuture<bool>& write, Covers covers, QObject* context,
                        const QJsonValue& payload = true);
    // A change kept for the block that no write on its way carries.
    void owe(const QString& block, const QJsonValue& payload = true);
    // What the block owes can never be written (a picture that does not
    // decode, refused with its own record): it owes nothing more.
    void drop(const QString& block);

    // The blocks to write whole again: no write sent since their last doubt carries them whole.
    QStringList toRewrite() const;
    bool needsRewrite(const QString& block) const;
    // Whether the block owes anything, on its way or to write again.
    bool owes(const QString& block) const;
    // The payload of the block's newest write or debt.
    QJsonValue payload(const QString& block) const;

    // For a feature that keeps one value per hardware profile in one block per
    // profile: the block of a profile, and the profiles below count other than
    // current whose blocks are to be written whole again.
    static QString recordBlock(int record) { return QString::number(record); }
    // The blocks of records 0 to count - 1.
    static QStringList recordBlocks(int count);
    QList<int> recordsToRewrite(int current, int count) const;
    // The writes that carry a block whole, as one: true once the device took every one.
    static QFuture<bool> allTaken(QObject* context, const QVector<QFuture<bool>>& writes);

private:
    struct Block
    {
        int inFlight = 0;
        // Write numbers: the newest doubt (a failed or unknown outcome, or a
        // change no write carried), the newest whole write sent, and the newest
        // whole write confirmed. -1: none.
        qint64 doubtSince = -1;
        qint64 wholeSent = -1;
        qint64 settledBy = -1;
        QJsonValue payload = true;
        bool stored = false; // whether the store names it

        bool owes() const { return inFlight > 0 || doubtSince > settledBy; }
        bool toRewrite() const { return doubtSince > settledBy && doubtSince >= wholeSent; }
    };

    void finished(const QString& block, qint64 number, Covers covers, bool confirmed);
    // Brings the store in line with the block.
    void store(const QString& block);

    OwedBlocks::Device m_device;
    Settings::Category m_feature = Settings::Category::None;
    bool m_setUp = false;
    qint64 m_writes = 0;
    QHash<QString, Block> m_blocks;
};
