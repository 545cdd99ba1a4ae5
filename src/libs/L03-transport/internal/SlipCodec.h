#pragma once

// SLIP framing (RFC 1055) as the serial bootloader speaks it: frames end with
// END, no END is sent in front, END and ESC inside a frame are escaped.
//
// The decoder keeps its state between batches of received bytes, so a frame
// that arrives in pieces is put together, and every frame of a batch comes out.
// A bad escape or an over-long frame costs only the frame in progress.

#include <QByteArray>
#include <QByteArrayList>

class SlipCodec
{
public:
    static constexpr char kEnd = char(0xC0);
    static constexpr char kEsc = char(0xDB);
    static constexpr char kEscEnd = char(0xDC);
    static constexpr char kEscEsc = char(0xDD);
    // The largest frame the bootloader sends; longer ones are dropped.
    static constexpr int kDefaultMaxFrameSize = 2101;

    // One frame of data of any length, END appended.
    static QByteArray encode(const QByteArray& data);

    enum class Problem { None, BadEscape, Overflow };

    explicit SlipCodec(int maxFrameSize = kDefaultMaxFrameSize);

    // Feeds received bytes; returns the frames they complete, in order.
    // problemsSeen() tells what was dropped on the way.
    QByteArrayList decode(const QByteArray& bytes);
    // Bad escapes and overflows met by the last decode call, in order.
    const QList<Problem>& problemsSeen() const { return m_problems; }
    // Whether a frame is started but not yet ended.
    bool inFrame() const { return !m_frame.isEmpty() || m_state != State::Normal; }

private:
    enum class State { Normal, Escape, Skip };

    void fail(Problem problem);

    const int m_maxFrameSize;
    State m_state = State::Normal;
    QByteArray m_frame;
    QList<Problem> m_problems;
};
