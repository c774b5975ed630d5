// Work off the window thread: the window thread goes on with its events while
// the work waits, under the wait cursor, and the call returns once the work has ended.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <thread>

#include "winsys/OffWindowThread.hpp"

namespace {

// The work can only end once the window thread's timer has run during it.
TEST(OffWindowThreadTest, TheWindowThreadRunsItsEventsWhileTheWorkWaits) {
    std::atomic<bool> released{false};
    bool waitCursorMeanwhile = false;
    std::thread::id workThread;
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [&] {
        waitCursorMeanwhile = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        released = true;
        released.notify_all();
        release.stop();
    });
    release.start(0);
    RunOffWindowThread([&] {
        workThread = std::this_thread::get_id();
        released.wait(false);
    });
    EXPECT_TRUE(released);
    EXPECT_TRUE(waitCursorMeanwhile);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Work that is done at once leaves nothing behind: no cursor, no pending wait.
TEST(OffWindowThreadTest, QuickWorkEndsTheCallAtOnce) {
    int runs = 0;
    for (int i = 0; i < 50; ++i) RunOffWindowThread([&] { ++runs; });
    EXPECT_EQ(runs, 50);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
