#pragma once
// A thread that serves bus objects and waits on nothing but the bus, so their callers are
// answered while the window's thread is busy (a command waiting on the mouse). Whatever such
// an object needs done on the window's thread it queues there; the window's thread may wait
// for it, never the other way round.

#include <QString>

#include <functional>

class QObject;
class QThread;

namespace quillet::ipc {

class BusThread {
public:
    explicit BusThread(const QString& name);
    // Stops the thread; the objects it serves must be gone by then.
    ~BusThread();
    BusThread(const BusThread&) = delete;
    BusThread& operator=(const BusThread&) = delete;

    QThread* thread() const { return thread_; }

private:
    QThread* thread_;
};

// Moves `object` (which has no parent) to `thread` (nullptr: it stays) and runs `work` there,
// waiting for it.
void MoveAndRun(QObject* object, QThread* thread, const std::function<void()>& work = {});
// Deletes `object` on its own thread and waits for that (a no-op for nullptr).
void DeleteOnItsThread(QObject* object);

}  // namespace quillet::ipc
