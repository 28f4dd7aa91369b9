/*
 * Builds a two-way table of the program's texts from a Qt Linguist .ts document. read walks each
 * context element and hands every finished, non-empty message to add. add records both texts in
 * the per-language sets and, when they differ, maps them both by context-qualified key and by text
 * alone. in tries the given contexts in order, then falls back to the map by text alone. ofProgram
 * reads the built-in resource once and keeps the result.
 */
#include "app/translationpairs.h"

#include <QFile>
#include <QXmlStreamReader>

namespace kapstat::app {

namespace {

QString key(const QString& context, const QString& text)
{
    // Context "A" with text "B" gives the key "A\nB".
    return context + QLatin1Char('\n') + text;
}

struct Message
{
    QString source;
    QString translation;
    bool finished = true;
};

Message readMessage(QXmlStreamReader& xml)
{
    Message message;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Any type attribute on the translation marks the message as unfinished.
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            message.translation = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else {
            // Other children of a message, such as its locations, are skipped.
            xml.skipCurrentElement();
        }
    }
    return message;
}

} // namespace

const TranslationPairs& TranslationPairs::ofProgram()
{
    static const TranslationPairs pairs = [] {
        QFile file(QStringLiteral(":/i18n/kapstat_en.ts"));
        // A resource that cannot be opened leaves the pairs empty, so in finds nothing.
        return file.open(QIODevice::ReadOnly) ? read(file) : TranslationPairs();
    }();
    return pairs;
}

TranslationPairs TranslationPairs::read(QIODevice& source)
{
    TranslationPairs pairs;
    QXmlStreamReader xml(&source);
    // Steps into the root element; a document without one gives empty pairs.
    if (!xml.readNextStartElement())
        return pairs;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"context") {
            xml.skipCurrentElement();
            continue;
        }
        QString context;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"message") {
                const Message message = readMessage(xml);
                if (message.finished && !message.translation.isEmpty())
                    pairs.add(context, message.source, message.translation);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    return pairs;
}

void TranslationPairs::add(const QString& context, const QString& polish, const QString& english)
{
    m_polishTexts.insert(polish);
    m_englishTexts.insert(english);
    // A text both languages write alike needs no exchange.
    if (polish == english)
        return;
    // A later message with the same key overwrites an earlier one, in both the by-context and the
    // by-text maps.
    m_toEnglish.insert(key(context, polish), english);
    m_toPolish.insert(key(context, english), polish);
    m_anyToEnglish.insert(polish, english);
    m_anyToPolish.insert(english, polish);
}

QString TranslationPairs::in(common::Language language, const QString& shown,
                             const QStringList& contexts) const
{
    const bool english = language == common::Language::English;
    const QHash<QString, QString>& byContext = english ? m_toEnglish : m_toPolish;
    for (const QString& context : contexts) {
        const auto found = byContext.constFind(key(context, shown));
        if (found != byContext.cend())
            return *found;
    }
    // Outside its contexts, a symbol of a letter or two (tg, Nr) is the recorder's own name of
    // a quantity or field, and a text that belongs to the language asked for stays as it is
    // ("RMS" is Polish as well as the English of "War. sk.").
    if (shown.size() < ShortestContextFreeText ||
        (english ? m_englishTexts : m_polishTexts).contains(shown))
        return {};
    // value gives an empty string when the text is unknown.
    return (english ? m_anyToEnglish : m_anyToPolish).value(shown);
}

} // namespace kapstat::app
