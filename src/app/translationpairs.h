#pragma once

#include "common/interfacelanguage.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QIODevice;

namespace kapstat::app {

// Every text of the program beside its English, read from the translation source (.ts), so
// that a text shown in one language can be given in the other: the compiled translation only
// answers from Polish to English.
class TranslationPairs
{
public:
    static constexpr qsizetype ShortestContextFreeText = 3;

    // The program's own pairs, built into it.
    static const TranslationPairs& ofProgram();
    // Pairs from a Qt Linguist .ts document; unfinished entries are left out.
    static TranslationPairs read(QIODevice& source);

    // The text in `language`, when `shown` is a text of the program in the other one: looked up
    // under the first of the contexts that knows it, else (unless it is shorter than
    // ShortestContextFreeText) under any context. Empty when `shown` is none of the program's
    // texts or reads the same in both languages.
    QString in(common::Language language, const QString& shown, const QStringList& contexts) const;

private:
    void add(const QString& context, const QString& polish, const QString& english);

    // Every text of each language, those written alike in both included.
    QSet<QString> m_polishTexts;
    QSet<QString> m_englishTexts;
    // context + '\n' + text → the text in the other language, and the same by text alone.
    QHash<QString, QString> m_toEnglish;
    QHash<QString, QString> m_toPolish;
    QHash<QString, QString> m_anyToEnglish;
    QHash<QString, QString> m_anyToPolish;
};

} // namespace kapstat::app
