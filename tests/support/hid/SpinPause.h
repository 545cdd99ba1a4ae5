#pragma once

// One turn of a busy wait: tells the core that this thread spins, so a sibling
// hyper-thread gets the core meanwhile and leaving the loop costs no pipeline
// flush.

inline void spinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
