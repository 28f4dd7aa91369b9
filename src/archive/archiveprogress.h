#pragma once

#include <QtGlobal>
#include <functional>

namespace kapstat::archive {

// Counts the records a push or a pull has done and tells a watcher, now and then, how many of
// how many; the watcher answers whether to go on. Without a watcher it only counts.
class ArchiveProgress
{
public:
    // Records done of total; false stops the work.
    using Watcher = std::function<bool(qint64 done, qint64 total)>;

    explicit ArchiveProgress(Watcher watcher = {}) : m_watcher(std::move(watcher)) {}

    bool watched() const { return bool(m_watcher); }
    void setTotal(qint64 total) { m_total = total; }
    qint64 total() const { return m_total; }
    // One record more: the watcher hears of it every so many records. False once stopped.
    bool advance();
    // Tells the watcher where the work stands now. False once stopped.
    bool report();
    bool stopped() const { return m_stopped; }

private:
    Watcher m_watcher;
    qint64 m_done = 0;
    qint64 m_total = 0;
    bool m_stopped = false;
};

} // namespace kapstat::archive
