#include "L03-transport/internal/SlipCodec.h"

QByteArray SlipCodec::encode(const QByteArray& data)
{
    QByteArray out;
    out.reserve(data.size() * 2 + 1); // every byte may double
    for (char byte : data) {
        if (byte == kEnd) {
            out.append(kEsc).append(kEscEnd);
        } else if (byte == kEsc) {
            out.append(kEsc).append(kEscEsc);
        } else {
            out.append(byte);
        }
    }
    out.append(kEnd);
    return out;
}

SlipCodec::SlipCodec(int maxFrameSize) : m_maxFrameSize(maxFrameSize) {}

void SlipCodec::fail(Problem problem)
{
    m_problems.append(problem);
    m_frame.clear();
    m_state = State::Skip; // until the END that closes the broken frame
}

QByteArrayList SlipCodec::decode(const QByteArray& bytes)
{
    QByteArrayList frames;
    m_problems.clear();
    for (char byte : bytes) {
        switch (m_state) {
        case State::Skip:
            if (byte == kEnd)
                m_state = State::Normal;
            continue;
        case State::Escape:
            if (byte == kEscEnd || byte == kEscEsc) {
                m_state = State::Normal;
                byte = byte == kEscEnd ? kEnd : kEsc;
                break; // appended below
            }
            fail(Problem::BadEscape);
            if (byte == kEnd) // the broken frame ends right here
                m_state = State::Normal;
            continue;
        case State::Normal:
            if (byte == kEnd) {
                frames.append(m_frame);
                m_frame.clear();
                continue;
            }
            if (byte == kEsc) {
                m_state = State::Escape;
                continue;
            }
            break;
        }
        if (m_frame.size() >= m_maxFrameSize) {
            fail(Problem::Overflow);
            continue;
        }
        m_frame.append(byte);
    }
    return frames;
}
