#include "print/reporttexts.h"

#include "browse/browsestate.h"
#include "common/datetimetext.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kapstat::print {

namespace {

QStringList measurementComment(const browse::BrowseState& state, const PrintOptions& options)
{
    QStringList lines;
    if (!options.comment.isEmpty())
        lines = options.comment.split(QLatin1Char('\n'));
    const browse::SelectionFile& selection = state.selection();
    lines << QString() << ReportTexts::tr("Miejsce wykonania pomiarów: ") + selection.place
          << ReportTexts::tr("Nr seryjny rejestratora: ") + selection.serialNumber()
          << ReportTexts::tr("Data odebrania danych: ") + selection.received();
    if (!options.allRecords)
        lines << ReportTexts::tr(
            "UWAGA! Raport zawiera jedynie rekordy z przedziału czasu zdefiniowanego przez "
            "użytkownika!");
    if (state.conditionFilter() && state.printSelection().source() != download::TableKind::Events)
        lines << ReportTexts::tr(
            "UWAGA! Raport zawiera jedynie rekordy zapamiętane z powodu przekroczenia "
            "zadanych warunków lub powrotu z przekroczenia.");
    return lines;
}

} // namespace

ReportTexts ReportTexts::prepare(const browse::BrowseState& state, const PrintOptions& options,
                                 browse::PrintKind kind, const QDateTime& printedAt)
{
    ReportTexts texts;
    texts.author = tr("Pomiary wykonał: ") + options.author;
    texts.printedAt = tr("Data wykonania wydruku: ") + common::DateTimeText::dateTime(printedAt);
    texts.title = options.title;
    if (kind == browse::PrintKind::Measurements)
        texts.comment = measurementComment(state, options);
    texts.fileName = tr("Nazwa pliku: ") + QFileInfo(state.selection().path).fileName();
    return texts;
}

QString ReportTexts::page(int number)
{
    return tr("Strona: ") + QString::number(number);
}

QString ReportTexts::endOfReport()
{
    return tr("KONIEC RAPORTU");
}

QString ReportTexts::signatureLine()
{
    return QStringLiteral("............................................................");
}

QString ReportTexts::signatureCaption()
{
    return tr("sporządził");
}

} // namespace kapstat::print
