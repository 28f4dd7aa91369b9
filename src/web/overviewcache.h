#pragma once

#include "common/interfacelanguage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>

namespace kapstat::web {

// The overview as last made, for each form (page or JSON) and language. Making it reads the week
// table of the whole fleet (some 30 ms for a thousand places) while every screen of a team asks
// for it at once and the archive changes a few times an hour: an answer is given again while the
// minute it counts from and the state of the archive it was read from are the request's own.
class OverviewCache
{
public:
    struct Key
    {
        bool json = false;
        common::Language language = common::Language::Polish;
        QDateTime minute;
        QString archiveState; // WebArchive::state() when the answer was made

        bool operator==(const Key&) const = default;
    };

    class Answer
    {
    public:
        explicit Answer(QByteArray body) : m_body(std::move(body)) {}

        const QByteArray& body() const { return m_body; }
        // The body gzipped, compressed the first time it is asked for (many readers never
        // do); empty when it could not be.
        const QByteArray& gzipped();

    private:
        QByteArray m_body;
        QByteArray m_gzipped;
        bool m_compressed = false;
    };

    // The answer kept for the key; nullptr when there is none.
    Answer* find(const Key& key);
    // Keeps the body as the answer for the key, in place of the one of its form and language.
    Answer& keep(const Key& key, QByteArray body);

private:
    QList<std::pair<Key, Answer>> m_answers;
};

} // namespace kapstat::web
