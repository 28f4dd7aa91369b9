/*
 * Turns a campaign and its report into one JSON object by writing the bytes directly. A small
 * object writer appends "name":value pairs in the order it is called. Helpers turn triples,
 * vectors of flags and per-harmonic-order tables into arrays or nested objects. Numbers and
 * strings are encoded through json::number and json::string, while nested parts arrive as finished
 * JSON text and are inserted without further quoting. CampaignJson::of joins the header, span,
 * downloads, gaps, statistics and compliance flags, and puts the verdict name last.
 */
#include "norm/campaignjson.h"

#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "norm/jsontext.h"

#include <cmath>

namespace kapstat::norm {

namespace {

// Writes one JSON object field after field, in the order they are added.
class JsonObject
{
public:
    JsonObject& add(const char* name, const QByteArray& value)
    {
        // The first field opens the object and each later one is preceded by a comma. The value is
        // appended unchanged, so it must already be valid JSON. For example, add("a","1") followed
        // by add("b","2") leaves {"a":1,"b":2 open until text() closes it.
        m_text += (m_text.isEmpty() ? "{\"" : ",\"") + QByteArray(name) + "\":" + value;
        return *this;
    }
    JsonObject& add(const char* name, double value) { return add(name, json::number(value)); }
    JsonObject& add(const char* name, const QString& value)
    {
        return add(name, json::string(value));
    }
    // An object with no fields yields {}. Otherwise the closing brace goes on a copy, so m_text
    // stays open and further add calls still work.
    QByteArray text() const { return m_text.isEmpty() ? QByteArray("{}") : m_text + '}'; }

private:
    QByteArray m_text;
};

QByteArray boolean(bool value)
{
    return value ? "true" : "false";
}

// A comma goes before every item except the first, since a size above 1 means something already
// follows the "[". An empty range yields [].
template <typename Range, typename Write> QByteArray array(const Range& items, Write write)
{
    QByteArray text = "[";
    for (const auto& item : items) {
        if (text.size() > 1)
            text += ',';
        text += write(item);
    }
    return text + ']';
}

QByteArray numbers(const ComplianceStatistics::Triple& values)
{
    return array(values, [](double value) { return json::number(value); });
}

QByteArray booleans(const std::vector<bool>& values)
{
    return array(values, [](bool value) { return boolean(value); });
}

// An object from each harmonic order "2".."24" to what `write` makes of it.
template <typename Write> QByteArray perOrder(Write write)
{
    JsonObject orders;
    // Keys are the decimal text of each order, in ascending order. The same order is passed to
    // write, which uses it to index the per-order tables.
    for (int order = ComplianceVerdict::FirstOrder; order <= ComplianceVerdict::LastOrder; ++order)
        orders.add(QByteArray::number(order).constData(), write(order));
    return orders.text();
}

QByteArray statisticsJson(const ComplianceStatistics& s)
{
    JsonObject o;
    // The order of these calls is the order of the fields in the output. Inserting or moving one
    // changes the text that scripts read.
    o.add("recordCount", s.recordCount)
        .add("harmonicRecordCount", s.harmonicRecordCount)
        .add("recordsWithoutMeasurement", s.recordsWithoutMeasurement)
        .add("harmonicRecordsWithoutMeasurement", s.harmonicRecordsWithoutMeasurement)
        .add("repeatedRecords", s.repeatedRecords)
        .add("freqNarrowCount", s.freqNarrowCount)
        .add("freqNarrowPct", s.freqNarrowPct)
        .add("freqWideCount", s.freqWideCount)
        .add("freqWidePct", s.freqWidePct)
        .add("voltageInTolCount", numbers(s.voltageInTolCount))
        .add("voltageInTolPct", numbers(s.voltageInTolPct))
        .add("usrInterruptions", numbers(s.usrInterruptions))
        .add("uminInterruptions", numbers(s.uminInterruptions))
        .add("usrDips", numbers(s.usrDips))
        .add("uminDips", numbers(s.uminDips))
        .add("usrDeepestDip", numbers(s.usrDeepestDip))
        .add("uminDeepestDip", numbers(s.uminDeepestDip))
        .add("usrOvervoltages", numbers(s.usrOvervoltages))
        .add("umaxOvervoltages", numbers(s.umaxOvervoltages))
        .add("usrHighestOvervoltage", numbers(s.usrHighestOvervoltage))
        .add("umaxHighestOvervoltage", numbers(s.umaxHighestOvervoltage))
        .add("unbalanceCount", s.unbalanceCount)
        .add("unbalancePct", s.unbalancePct)
        .add("harmonicCount", perOrder([&](int h) { return numbers(s.harmonicCount[h]); }))
        .add("harmonicPct", perOrder([&](int h) { return numbers(s.harmonicPct[h]); }))
        .add("thdCount", numbers(s.thdCount))
        .add("thdPct", numbers(s.thdPct))
        .add("microInterruptions", numbers(s.microInterruptions))
        .add("shortInterruptions", numbers(s.shortInterruptions))
        .add("longInterruptions", numbers(s.longInterruptions))
        .add("transientSeconds", numbers(s.transientSeconds))
        .add("transientLongestTime", numbers(s.transientLongestTime))
        .add("transientMaxAmplitude", numbers(s.transientMaxAmplitude));
    return o.text();
}

QByteArray compliantJson(const ComplianceVerdict& v)
{
    JsonObject o;
    o.add("freqNarrow", boolean(v.freqNarrow))
        .add("freqWide", boolean(v.freqWide))
        .add("voltage", booleans(v.voltage));
    // When the verdict has no unbalance result, the key is left out entirely rather than written
    // as null.
    if (v.unbalance)
        o.add("unbalance", boolean(*v.unbalance));
    o.add("thd", booleans(v.thd)).add("harmonics", perOrder([&](int h) {
                                          return booleans(v.harmonics[h]);
                                      }));
    return o.text();
}

QByteArray downloadsJson(const std::vector<CampaignDownload>& downloads)
{
    // Counts are converted to double so they are written by json::number, in the same number
    // format as every other field.
    return array(downloads, [](const CampaignDownload& d) {
        return JsonObject()
            .add("file", d.file)
            .add("first", d.first)
            .add("last", d.last)
            .add("records", static_cast<double>(d.records))
            .add("harmonicRecords", static_cast<double>(d.harmonicRecords))
            .add("events", static_cast<double>(d.events))
            .add("duplicates", static_cast<double>(d.duplicates))
            .text();
    });
}

QByteArray gapsJson(const QList<CampaignGap>& gaps)
{
    return array(gaps, [](const CampaignGap& gap) {
        // Each gap becomes a two-field object holding its from and to times.
        return JsonObject().add("from", gap.from).add("to", gap.to).text();
    });
}

} // namespace

QByteArray CampaignJson::verdictName(CampaignReport::Assessment assessment)
{
    // Incomplete, and any value outside the enumerators, falls through to the "incomplete" return.
    switch (assessment) {
    case CampaignReport::Assessment::Pass:
        return "pass";
    case CampaignReport::Assessment::Fail:
        return "fail";
    case CampaignReport::Assessment::Incomplete:
        break;
    }
    return "incomplete";
}

QByteArray CampaignJson::of(const Campaign& campaign, const CampaignReport& report)
{
    // "days" is rounded to three decimals. For example, 7 days and 10 minutes (7.006944…) is
    // written as 7.007. The verdict name is Latin-1 bytes, so it is converted to a QString before
    // json::string quotes it.
    return JsonObject()
        .add("place", report.header.place)
        .add("system", json::measuringSystem(report.header.system))
        .add("un", report.header.nominalVoltage)
        .add("from", campaign.firstRecord())
        .add("to", campaign.lastRecord())
        .add("days", std::round(report.days() * 1000) / 1000)
        .add("weekCovered", boolean(report.weekCovered()))
        .add("downloads", downloadsJson(campaign.downloads()))
        .add("gaps", gapsJson(campaign.gaps()))
        .add("statistics", statisticsJson(report.statistics))
        .add("compliant", compliantJson(report.verdict))
        .add("verdict", json::string(QString::fromLatin1(verdictName(report.assessment()))))
        .text();
}

} // namespace kapstat::norm
