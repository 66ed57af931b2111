/*
 * Runs counts on a worker thread, which is created by the first count and opens its own Database
 * from the stored url on first use. count puts its request in m_next, replacing any request not
 * yet taken, and wakes the thread. The thread takes one request at a time under the mutex, fulfils
 * its promise with the count or the exception, and then calls done. The destructor sets m_stop and
 * waits for the thread to end.
 */
#include "master/rowcounter.h"

#include "database/database.h"

#include <QThread>

namespace stok::master {

RowCounter::RowCounter(ConnectionUrl url)
    : m_url(std::move(url))
{}

RowCounter::~RowCounter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread)
        m_thread->wait();
}

std::shared_future<qint64> RowCounter::count(Read read, std::function<void()> done)
{
    Request request{std::move(read), {}, std::move(done)};
    std::shared_future<qint64> result = request.result.get_future().share();
    {
        const std::lock_guard lock(m_mutex);
        // A request that this one replaces loses its promise unfulfilled, so its future reports
        // std::future_errc::broken_promise.
        m_next = std::move(request);
        if (!m_thread) {
            m_thread.reset(QThread::create([this] { run(); }));
            m_thread->start(QThread::IdlePriority);
        }
    }
    m_wake.notify_one();
    return result;
}

void RowCounter::run()
{
    // The connection belongs to this thread: opened, used and closed here.
    std::unique_ptr<Database> db;
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_next.has_value(); });
            // Stopping is checked before a waiting request, so a request still waiting at
            // destruction is never run.
            if (m_stop)
                return;
            request = std::move(*m_next);
            m_next.reset();
        }
        try {
            if (!db)
                db = std::make_unique<Database>(m_url);
            request.result.set_value(request.read(*db));
        } catch (...) {
            // A lost connection is opened again for the next count.
            db.reset();
            request.result.set_exception(std::current_exception());
        }
        request.done();
    }
}

} // namespace stok::master
