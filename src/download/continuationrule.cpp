#include "download/continuationrule.h"

#include "common/datetimetext.h"
#include "config/recorderconfiguration.h"
#include "device/numbers.h"
#include "download/recordlayout.h"

#include <algorithm>

namespace kapstat::download {

namespace {

bool sameNormRatios(const config::StationSettings& a, const config::StationSettings& b)
{
    return a.un == b.un && a.vtPrimary == b.vtPrimary && a.vtSecondary == b.vtSecondary &&
           a.ctPrimary == b.ctPrimary && a.ctSecondary == b.ctSecondary;
}

} // namespace

std::optional<ContinuationRule::Reason>
ContinuationRule::fromStatus(const EarlierDownloadSearch& search, int records, int events)
{
    if (!search.newest)
        return search.otherRecorders ? Reason::OtherRecorder : Reason::NothingEarlier;
    if (records < search.newest->lastRecord || events < search.newest->lastEvent)
        return Reason::MemoryEmptied;
    return std::nullopt;
}

bool ContinuationRule::sameConfiguration(const config::RecorderConfiguration& now,
                                         const config::RecorderConfiguration& earlier)
{
    return now.measuringSystem == earlier.measuringSystem && now.selection == earlier.selection &&
           now.norm == earlier.norm && now.storagePeriod == earlier.storagePeriod &&
           std::equal(now.stations.begin(), now.stations.end(), earlier.stations.begin(),
                      sameNormRatios);
}

bool ContinuationRule::sameRecord(const RecordMark& stored, const device::ResponseBytes& response)
{
    const auto time = device::numbers::decodeBcdDateTime(response, RecordLayout::TimePosition);
    return response.at(RecordLayout::StationPosition) + 1 == stored.station && time.ok &&
           common::DateTimeText::dateTime(time.value) == stored.time &&
           (stored.condition < 0 ||
            response.at(RecordLayout::ConditionPosition) == stored.condition);
}

QString ContinuationRule::fullDownloadLine(Reason reason, const QString& earlierName)
{
    QString why;
    switch (reason) {
    case Reason::NothingEarlier:
        why = tr("w tym folderze nie ma wcześniejszego odbioru z tego rejestratora");
        break;
    case Reason::OtherRecorder:
        why = tr("w tym folderze są tylko odbiory z innych rejestratorów");
        break;
    case Reason::MemoryEmptied:
        why = tr("pamięć rejestratora opróżniona od odbioru %1").arg(earlierName);
        break;
    case Reason::ConfigurationChanged:
        why = tr("konfiguracja rejestratora zmieniona od odbioru %1").arg(earlierName);
        break;
    }
    return tr("Odbiór wszystkich danych: %1.").arg(why);
}

QString ContinuationRule::continuationLine(const QString& earlierName, int firstRecord,
                                           int firstEvent)
{
    return tr("Odbiór nowych danych po odbiorze %1: od rekordu %2 i zdarzenia %3.")
        .arg(earlierName)
        .arg(firstRecord)
        .arg(firstEvent);
}

QString ContinuationRule::nothingNewLine(const QString& earlierName)
{
    return tr("Brak nowych danych w rejestratorze od odbioru %1.").arg(earlierName);
}

} // namespace kapstat::download
