#pragma once

// One SOCD key pair: which key wins while both keys of the pair are held.

#include <QObject>

class SOCDPair
{
    Q_GADGET
public:
    enum Mode : int {
        Last = 0,    // the key pressed last
        First = 1,   // the key pressed first
        Second = 2,  // always the pair's second key
        Neutral = 3, // neither
    };
    Q_ENUM(Mode)
};
