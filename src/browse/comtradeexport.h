#pragma once

#include "browse/exportrows.h"
#include "browse/recordpreview.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kapstat::browse {

class BrowseState;
class BrowseTable;

// One stored waveform as a COMTRADE analog channel.
struct ComtradeChannel
{
    QString id;    // "UL1" … "IL3"
    QString phase; // "L1" … "L3"
    QString unit;  // "V" or "A"
    StoredWaveform waveform;
    double primary = 1; // the station's transformer ratio; the values are primary values
    double secondary = 1;
};

// The waveforms of one RMS record.
struct ComtradeRecord
{
    QString station;  // the measurement place
    QString recorder; // the recorder's serial number
    QDateTime time;   // the record's time: its first sample and its trigger
    QList<ComtradeChannel> channels;
};

// The waveforms stored with the RMS records as COMTRADE (IEEE C37.111-2013), which protection and
// power-quality tools read: for each record that holds waveforms a configuration file NAME.cfg
// and a data file NAME.dat, NAME being the place, the record's Nr and its time. The data are the
// stored counts; each channel's multiplier is its gain, so that a reader's values are those the
// quick preview draws.
class ComtradeExport
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::browse::ComtradeExport)

public:
    enum class DataFormat
    {
        Ascii,
        Binary
    };

    // The selected records of the open database's RMS table that hold waveforms, into the folder
    // (made when missing); files lists the .cfg of each record written. A database without
    // waveforms, or a selection none of whose records holds any, is an error.
    static ExportOutcome exportRecords(const BrowseState& state, const ExportSelection& selection,
                                       const QString& folder, DataFormat format,
                                       const ExportProgress& progress = {});

    // Whether the table stores waveforms at all.
    static bool holdsWaveforms(const BrowseTable& table);
    // place + "_" + Nr + "_" + yyyyMMdd_hhmmss, sanitised as the database's own names are.
    static QString recordName(const QString& place, qint64 nr, const QDateTime& time);
    static QByteArray configuration(const ComtradeRecord& record, DataFormat format);
    static QByteArray data(const ComtradeRecord& record, DataFormat format);

    static QString noWaveformsMessage();
    static QString noneSelectedMessage();
};

} // namespace kapstat::browse
