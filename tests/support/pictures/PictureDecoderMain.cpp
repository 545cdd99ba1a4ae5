// The decoding process for tests that are not the program: the program's own
// decoding mode, built from the same code.

#include "kits/pictures/IsolatedDecoder.h"

int main(int argc, char** argv)
{
    IsolatedDecoder::runChild(argc, argv);
}
