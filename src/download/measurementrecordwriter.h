#pragma once

#include "device/responsebytes.h"
#include "download/recordlayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kapstat::download {

class TableStore;

// Stores one measurement record as an RMS row and, when the record carries a new harmonics block,
// one HARM row per phase.
class MeasurementRecordWriter
{
public:
    // A continued download starts after record lastRecord with the harmonics stamp it carried.
    MeasurementRecordWriter(const RecordLayout& layout, TableStore& rms, TableStore* harm,
                            int lastRecord = 0, QByteArray lastStamp = {});

    // False with the store's error when a row could not be stored. number is the record's Nr.
    bool write(const device::ResponseBytes& record, int number, QString* error);

private:
    void writeSamples(const device::ResponseBytes& record);
    void writeSampleBlock(const device::ResponseBytes& record);
    void writeValues(const device::ResponseBytes& record);
    bool writeHarmonics(const device::ResponseBytes& record, int station, int condition,
                        QString* error);
    double harmonicsValue(const device::ResponseBytes& record, int group, int item,
                          int phase) const;

    const RecordLayout& m_layout;
    TableStore& m_rms;
    TableStore* m_harm;
    int m_harmonicsRow = 0;
    QByteArray m_lastStamp; // a block repeated from the record before carries no new rows
};

} // namespace kapstat::download
