// The wait cursor over long commands gives way to the arrow while a message box
// is up, and comes back after it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "winsys/ModalHost.hpp"
#include "winsys/WaitCursor.hpp"

namespace {

TEST(WaitCursorTest, AMessageBoxLiftsTheWaitCursorUntilItCloses) {
    bool boxSeen = false;
    bool waitCursorWhileShown = true;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        boxSeen = true;
        waitCursorWhileShown = QApplication::overrideCursor() != nullptr;
        box->accept();
    });
    closer.start(20);
    SetModalHost(nullptr);
    {
        CWaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        AfxMessageBox("Can't read 2nd last byte");
        closer.stop();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);  // back once the box has gone
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // and ended with the command
    EXPECT_TRUE(boxSeen);
    EXPECT_FALSE(waitCursorWhileShown);
}

}  // namespace
