#include "Evision/EvisionPairingRadio.h"

#include "Evision/EvisionTableDevice.h"

#include <QMutexLocker>

namespace Emu {

namespace {
constexpr quint8 kPairingMode = 0x01;
constexpr quint8 kLinked = 0xFF;
const QList<quint8> kKeyboardSteps{0x01, 0x21};
const QList<quint8> kDongleSteps{0x01, 0x20, 0x21};
} // namespace

EvisionPairingRadio::EvisionPairingRadio(EvisionPairingFirmware& keyboard, EvisionPairingFirmware& dongle,
                                         EvisionTableDevice& dongleTables, EvisionTableDevice* keyboardTables)
    : m_keyboard(keyboard), m_dongle(dongle), m_dongleTables(dongleTables), m_keyboardTables(keyboardTables)
{
    m_keyboard.setListener([this](quint8 command) { onCommand(true, command); });
    m_dongle.setListener([this](quint8 command) { onCommand(false, command); });
}

EvisionPairingRadio::~EvisionPairingRadio()
{
    m_keyboard.setListener({});
    m_dongle.setListener({});
}

void EvisionPairingRadio::setKeyboardInRange(bool inRange)
{
    QMutexLocker lock(&m_mutex);
    m_inRange = inRange;
}

bool EvisionPairingRadio::isLinked() const
{
    QMutexLocker lock(&m_mutex);
    return m_linked;
}

void EvisionPairingRadio::onCommand(bool fromKeyboard, quint8 command)
{
    bool linkNow = false;
    {
        QMutexLocker lock(&m_mutex);
        QList<quint8>& sequence = fromKeyboard ? m_keyboardSequence : m_dongleSequence;
        if (command == kPairingMode)
            sequence.clear();
        sequence.append(command);
        linkNow = !m_linked && m_inRange && m_keyboardSequence == kKeyboardSteps && m_dongleSequence == kDongleSteps;
        if (linkNow) {
            m_linked = true;
            m_keyboardSequence.clear();
            m_dongleSequence.clear();
        }
    }
    if (!linkNow)
        return;
    if (m_keyboardTables)
        m_dongleTables.linkKeyboard(m_keyboardTables);
    else
        m_dongleTables.setDongleState(QByteArray(1, char(kLinked)));
}

} // namespace Emu
