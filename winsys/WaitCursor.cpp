/*
 * Shows and removes the wait cursor on Qt's override stack, doing nothing without a QApplication.
 */
#include "winsys/WaitCursor.hpp"

#include <QApplication>
#include <QCursor>

void BeginWaitCursor() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void RestoreWaitCursor() {
    // Pushes only onto an empty stack, so one EndWaitCursor still suffices.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && !QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void EndWaitCursor() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
