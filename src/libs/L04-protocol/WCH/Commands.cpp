#include "L04-protocol/WCH/Commands.h"

#include <algorithm>

namespace WCH {

QByteArray simpleCmd(quint8 cmd, quint8 b2, quint8 b3, quint8 b4)
{
    QByteArray report(kReportSize, '\0');
    report[1] = char(cmd);
    report[2] = char(b2);
    report[3] = char(b3);
    report[4] = char(b4);
    return report;
}

QByteArray eraseCmd()
{
    return simpleCmd(kCmdErase, 0x02, 0x00, 0x00);
}

QByteArray commitCmd()
{
    return simpleCmd(kCmdCommit, 0x02, 0x00, 0x00);
}

QByteArray resetCmd()
{
    return simpleCmd(kCmdReset, 0x01, 0x01, 0x00);
}

QByteArray blockCmd(quint8 cmd, int address, const QByteArray& data)
{
    const int n = std::min(int(data.size()), kBlockSize);
    QByteArray report = simpleCmd(cmd, quint8(n), quint8(address & 0xFF), quint8((address >> 8) & 0xFF));
    report.replace(5, n, data.constData(), n);
    return report;
}

QByteArray writeBlockCmd(int address, const QByteArray& data)
{
    return blockCmd(kCmdWriteBlock, address, data);
}

QByteArray verifyBlockCmd(int address, const QByteArray& data)
{
    return blockCmd(kCmdVerifyBlock, address, data);
}

QByteArray bootloaderEntryCmd()
{
    QByteArray report(kReportSize, '\0');
    report[0] = char(kEntryReportId);
    report[1] = char(kEntryCommand);
    report[2] = char(kEntryGuard[0]);
    report[3] = char(kEntryGuard[1]);
    return report;
}

} // namespace WCH
