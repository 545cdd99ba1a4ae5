#include "ZelMain.h"

int main(int argc, char* argv[]) { return zelMain(argc, argv); }
