// The main of every Qt Quick Test runner; the build names the test and its
// folder of tst_*.qml files.
#include "QmlTestSetup.h"

#include <QtQuickTest/quicktest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    QmlTestSetup setup;
    const int result = quick_test_main_with_setup(argc, argv, ZEL_QML_TEST_NAME, ZEL_QML_TEST_DIR, &setup);
    if (QmlTestSetup::warningCount() > 0) {
        std::fprintf(stderr, "FAIL: %d QML warning(s) during the run\n", QmlTestSetup::warningCount());
        return result != 0 ? result : 1;
    }
    return result;
}
