#include "platform/window/ipc/BusThread.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <QSemaphore>
#include <QThread>

namespace quillet::ipc {

BusThread::BusThread(const QString& name) : thread_(new QThread)
{
    thread_->setObjectName(name);
    // Work handed over right after this would otherwise find no event dispatcher yet and run
    // on the caller's thread: wait until the thread has one (it is made before `started`).
    QSemaphore ready;
    const QMetaObject::Connection once =
        QObject::connect(thread_, &QThread::started, thread_, [&ready] { ready.release(); }, Qt::DirectConnection);
    thread_->start();
    if (thread_->isRunning())  // false when the system would not make one
        ready.acquire();
    QObject::disconnect(once);
}

BusThread::~BusThread()
{
    thread_->quit();
    thread_->wait();
    delete thread_;
}

namespace {
// Through the thread's dispatcher rather than the object, which `work` may delete.
void RunOn(QObject* object, const std::function<void()>& work)
{
    QThread* thread = object->thread();
    QAbstractEventDispatcher* dispatcher = thread ? thread->eventDispatcher() : nullptr;
    if (thread == QThread::currentThread() || !dispatcher || !thread->isRunning())
        work();
    else
        QMetaObject::invokeMethod(dispatcher, work, Qt::BlockingQueuedConnection);
}
}  // namespace

void MoveAndRun(QObject* object, QThread* thread, const std::function<void()>& work)
{
    if (thread)
        object->moveToThread(thread);
    if (work)
        RunOn(object, work);
}

void DeleteOnItsThread(QObject* object)
{
    if (object)
        RunOn(object, [object] { delete object; });
}

}  // namespace quillet::ipc
