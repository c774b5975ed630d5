#include "winsys/OffWindowThread.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <memory>

#include "winsys/WaitCursor.hpp"

void RunOffWindowThread(const std::function<void()>& work) {
    CWaitCursor wait;
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // The window draws itself and answers the system; the user's input waits.
    if (!thread->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the program is asked to quit: the work still ends first,
    // as it holds what the window owns.
    thread->wait();
}
