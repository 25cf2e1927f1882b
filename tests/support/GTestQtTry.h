#pragma once

// Qt's QTRY_* macros report a failure to QTest's own log and return, which GoogleTest never sees:
// a check that times out would pass silently. Every test program includes this header first (see
// tests/CMakeLists.txt), so the same macros wait the same way but fail the GoogleTest test.

#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                  \
    do {                                                                                          \
        QDeadlineTimer cirranelTryDeadline(timeout);                                              \
        while (!(expr) && !cirranelTryDeadline.hasExpired())                                      \
            QTest::qWait(10);                                                                     \
        ASSERT_TRUE(expr) << "still false after " << (timeout) << " ms: " #expr;                  \
    } while (false)

#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                     \
    do {                                                                                          \
        QDeadlineTimer cirranelTryDeadline(timeout);                                              \
        while (!((actual) == (expected)) && !cirranelTryDeadline.hasExpired())                    \
            QTest::qWait(10);                                                                     \
        ASSERT_TRUE((actual) == (expected)) << "still unequal after " << (timeout)                \
                                            << " ms: " #actual " == " #expected;                  \
    } while (false)

#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
