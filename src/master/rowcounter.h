#pragma once

#include "database/connectionurl.h"

class QThread;

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <memory>
#include <optional>

namespace stok {
class Database;
}

namespace stok::master {

// Counts a list's rows on a connection of its own, in a thread of its own,
// so that the list shows its first rows while a count over a large table
// runs. One count at a time; a count asked for while another still waits to
// start takes its place. The thread runs at idle priority, so that it takes
// no time the window needs to show what is typed.
class RowCounter final
{
public:
    explicit RowCounter(ConnectionUrl url);
    // Waits for a running count.
    ~RowCounter();
    RowCounter(const RowCounter &) = delete;
    RowCounter &operator=(const RowCounter &) = delete;

    // `read` counts on the counter's connection. `done` runs in the
    // counter's thread once the result or the failure is in.
    using Read = std::function<qint64(Database &db)>;
    std::shared_future<qint64> count(Read read, std::function<void()> done);

private:
    struct Request
    {
        Read read;
        std::promise<qint64> result;
        std::function<void()> done;
    };
    void run();

    const ConnectionUrl m_url;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_next;
    bool m_stop = false;
    std::unique_ptr<QThread> m_thread; // started by the first count
};

} // namespace stok::master
