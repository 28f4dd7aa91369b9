/*
 * Keeps the last overview answer for each form and language, finds it by the full key, and gzips
 * it only when asked.
 */
#include "web/overviewcache.h"

#include "web/gzipencoding.h"

#include <algorithm>

namespace kapstat::web {

const QByteArray& OverviewCache::Answer::gzipped()
{
    // The flag is set even when encoding yields nothing, so a failed compression is not retried
    // and the same empty result is returned again.
    if (!m_compressed) {
        m_gzipped = GzipEncoding::encode(m_body);
        m_compressed = true;
    }
    return m_gzipped;
}

OverviewCache::Answer* OverviewCache::find(const Key& key)
{
    const auto kept = std::find_if(m_answers.begin(), m_answers.end(),
                                   [&](const auto& answer) { return answer.first == key; });
    return kept == m_answers.end() ? nullptr : &kept->second;
}

OverviewCache::Answer& OverviewCache::keep(const Key& key, QByteArray body)
{
    // Matching only form and language keeps at most one answer per pair: a newer minute or archive
    // state replaces the old entry instead of growing the list.
    const auto sameKind = std::find_if(m_answers.begin(), m_answers.end(), [&](const auto& answer) {
        return answer.first.json == key.json && answer.first.language == key.language;
    });
    if (sameKind != m_answers.end()) {
        *sameKind = {key, Answer(std::move(body))};
        return sameKind->second;
    }
    m_answers.append({key, Answer(std::move(body))});
    return m_answers.back().second;
}

} // namespace kapstat::web
