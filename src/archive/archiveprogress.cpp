#include "archive/archiveprogress.h"

namespace kapstat::archive {

namespace {

// Often enough for a progress bar and a stop button, rarely enough to cost nothing.
constexpr qint64 RecordsBetweenReports = 1000;

} // namespace

bool ArchiveProgress::advance()
{
    ++m_done;
    return m_done % RecordsBetweenReports != 0 || report();
}

bool ArchiveProgress::report()
{
    if (!m_stopped && m_watcher && !m_watcher(m_done, m_total))
        m_stopped = true;
    return !m_stopped;
}

} // namespace kapstat::archive
