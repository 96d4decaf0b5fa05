#pragma once

// Test entry point: C locale, the program's pictures registered, an application object of the
// kind the test needs, then QTest. Use FIELDMARK_TEST_MAIN(TestClass) instead of QTEST_MAIN.

#include <QApplication>
#include <QtTest>

void prepareFieldmarkTest();

#define FIELDMARK_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        prepareFieldmarkTest();                                                                    \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
