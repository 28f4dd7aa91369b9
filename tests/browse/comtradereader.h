#pragma once

// A COMTRADE reader written for the tests from IEEE C37.111-2013 (IEC 60255-24:2013), clauses on
// the configuration file and the data file, and nothing else: it must not share a line with the
// writer it checks.
//
// Configuration file (.cfg), ASCII text, lines ended by CR LF, fields separated by commas:
//   station_name,rec_dev_id,rev_year
//   TT,##A,##D
//   An,ch_id,ph,ccbm,uu,a,b,skew,min,max,primary,secondary,PS      (one line per analog channel)
//   Dn,ch_id,ph,ccbm,y                                              (one line per status channel)
//   lf
//   nrates
//   samp,endsamp                                                    (nrates lines; one when 0)
//   dd/mm/yyyy,hh:mm:ss.ssssss                                      (first data point)
//   dd/mm/yyyy,hh:mm:ss.ssssss                                      (trigger point)
//   ft                                                              (ASCII, BINARY, …)
//   timemult
//   time_code,local_code
//   tmq_code,leapsec
// A channel's value is a·x + b for the data value x, in the unit uu, primary or secondary as PS
// says. Data file (.dat), one record per sample: the sample number, the time stamp (in µs when the
// dates carry six decimals, times timemult), the analog values, then the status values. ASCII:
// comma-separated, CR LF ended. BINARY: the sample number and time stamp as 4-byte unsigned
// integers, each analog value a 2-byte two's complement integer, the status channels packed 16
// to a 2-byte word, everything little-endian, no separators.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

namespace kapstat::fixtures {

struct ComtradeAnalog
{
    int index = 0;
    QString id, phase, component, unit;
    double a = 0, b = 0, skew = 0;
    int min = 0, max = 0;
    double primary = 0, secondary = 0;
    QString ps;
    QList<double> values; // a·x + b for every sample
    QList<int> raw;       // x
};

struct ComtradeFile
{
    QString station, device;
    int revision = 0;
    int total = 0, analogCount = 0, digitalCount = 0;
    QList<ComtradeAnalog> analogs;
    double frequency = 0;
    int rates = 0;
    double sampleRate = 0;
    int lastSample = 0;
    QDateTime first, trigger;
    QString fileType;
    double timeMultiplier = 0;
    QString timeCode, localCode, timeQuality, leapSecond;
    QList<qint64> sampleNumbers, timeStamps;
};

inline QDateTime comtradeTime(const QStringList& fields)
{
    return fields.size() == 2
               ? QDateTime::fromString(fields[0] + QLatin1Char(' ') + fields[1].left(8),
                                       QStringLiteral("dd/MM/yyyy hh:mm:ss"))
               : QDateTime();
}

// Reads NAME.cfg and NAME.dat of the record whose configuration file is cfgPath; failures are
// reported to the running test.
inline ComtradeFile readComtrade(const QString& cfgPath)
{
    ComtradeFile record;
    QFile cfg(cfgPath);
    if (!cfg.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << cfgPath.toStdString();
        return record;
    }
    const QByteArray text = cfg.readAll();
    EXPECT_TRUE(text.endsWith("\r\n"));
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    QList<QStringList> rows;
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r')) << "every line ends in CR LF";
        line.chop(1);
        rows << QString::fromUtf8(line).split(QLatin1Char(','));
    }
    int r = 0;
    const auto next = [&]() { return r < rows.size() ? rows[r++] : QStringList(); };
    QStringList fields = next();
    EXPECT_EQ(fields.size(), 3);
    record.station = fields.value(0);
    record.device = fields.value(1);
    record.revision = fields.value(2).toInt();
    fields = next();
    record.total = fields.value(0).trimmed().toInt();
    EXPECT_TRUE(fields.value(1).endsWith(QLatin1Char('A')));
    EXPECT_TRUE(fields.value(2).endsWith(QLatin1Char('D')));
    record.analogCount = fields.value(1).chopped(1).toInt();
    record.digitalCount = fields.value(2).chopped(1).toInt();
    for (int i = 0; i < record.analogCount; ++i) {
        fields = next();
        EXPECT_EQ(fields.size(), 13);
        ComtradeAnalog analog;
        analog.index = fields.value(0).toInt();
        analog.id = fields.value(1);
        analog.phase = fields.value(2);
        analog.component = fields.value(3);
        analog.unit = fields.value(4);
        analog.a = fields.value(5).toDouble();
        analog.b = fields.value(6).toDouble();
        analog.skew = fields.value(7).toDouble();
        analog.min = fields.value(8).toInt();
        analog.max = fields.value(9).toInt();
        analog.primary = fields.value(10).toDouble();
        analog.secondary = fields.value(11).toDouble();
        analog.ps = fields.value(12);
        record.analogs << analog;
    }
    for (int i = 0; i < record.digitalCount; ++i)
        next();
    record.frequency = next().value(0).toDouble();
    record.rates = next().value(0).toInt();
    for (int i = 0; i < std::max(record.rates, 1); ++i) {
        fields = next();
        record.sampleRate = fields.value(0).toDouble();
        record.lastSample = fields.value(1).toInt();
    }
    record.first = comtradeTime(next());
    record.trigger = comtradeTime(next());
    record.fileType = next().value(0);
    record.timeMultiplier = next().value(0).toDouble();
    fields = next();
    record.timeCode = fields.value(0);
    record.localCode = fields.value(1);
    fields = next();
    record.timeQuality = fields.value(0);
    record.leapSecond = fields.value(1);
    EXPECT_EQ(r, rows.size()) << "no lines after the time quality";

    QFile dat(cfgPath.chopped(4) + QStringLiteral(".dat"));
    if (!dat.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open the data file of " << cfgPath.toStdString();
        return record;
    }
    const QByteArray data = dat.readAll();
    const int words = (record.digitalCount + 15) / 16;
    const auto addSample = [&](qint64 number, qint64 stamp, int channel, int x) {
        if (channel == 0) {
            record.sampleNumbers << number;
            record.timeStamps << stamp;
        }
        ComtradeAnalog& analog = record.analogs[channel];
        analog.raw << x;
        analog.values << analog.a * x + analog.b;
    };
    if (record.fileType == QLatin1String("BINARY")) {
        const qsizetype size = 8 + 2 * record.analogCount + 2 * words;
        EXPECT_EQ(data.size(), size * record.lastSample);
        for (qsizetype at = 0; at + size <= data.size(); at += size) {
            const auto number = qFromLittleEndian<quint32>(data.constData() + at);
            const auto stamp = qFromLittleEndian<quint32>(data.constData() + at + 4);
            for (int c = 0; c < record.analogCount; ++c)
                addSample(number, stamp, c,
                          qFromLittleEndian<qint16>(data.constData() + at + 8 + 2 * c));
        }
    } else {
        EXPECT_EQ(record.fileType, QStringLiteral("ASCII"));
        QList<QByteArray> samples = data.split('\n');
        EXPECT_TRUE(samples.last().isEmpty()) << "the last sample ends its line";
        samples.removeLast();
        EXPECT_EQ(samples.size(), record.lastSample);
        for (QByteArray& sample : samples) {
            EXPECT_TRUE(sample.endsWith('\r'));
            sample.chop(1);
            const QList<QByteArray> values = sample.split(',');
            EXPECT_EQ(values.size(), 2 + record.analogCount + record.digitalCount);
            for (int c = 0; c < record.analogCount; ++c)
                addSample(values.value(0).toLongLong(), values.value(1).toLongLong(), c,
                          values.value(2 + c).toInt());
        }
    }
    return record;
}

} // namespace kapstat::fixtures
