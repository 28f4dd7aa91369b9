// The CSV export read back by a reader written here from RFC 4180, not by the writer's code.
#include "browse/browsetable.h"
#include "browse/csvexport.h"
#include "browse/textexport.h"
#include "common/datetimetext.h"
#include "databasefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>

using namespace kapstat;
using browse::CsvExport;
using browse::ExportOutcome;
using browse::ExportSelection;
using browse::RecordFilter;
using browse::TextExport;
using download::TableKind;
using fixtures::at;
using fixtures::DatabaseFixture;

namespace {

using Record = QList<QByteArray>;

// RFC 4180: fields separated by commas, records by line breaks; a field in double quotes may hold
// commas, line breaks and quotes written twice. The file must end with its last line break.
QList<Record> readCsv(const QByteArray& bytes)
{
    // The parser keeps two flags. quoted is true between an opening and a closing quote.
    // fieldWasQuoted records that the current field began with a quote, so a CR inside that field
    // is allowed. A record is added only when a '\n' ends it, which is why the input must end with
    // a line break; bytes after the last '\n' would be dropped. Characters that follow a closing
    // quote go into the same field until the next comma or line break.
    QList<Record> records;
    Record record;
    QByteArray field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    EXPECT_TRUE(bytes.endsWith('\n'));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            // A doubled quote inside quotes adds one quote and skips the second, so the bytes
            // "a""b" read as a"b. A lone quote closes the quoted part.
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"')
                field += bytes[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            // A quote may only open a field. Once unquoted text has been read, a quote is reported
            // instead of starting a quoted part.
            EXPECT_TRUE(field.isEmpty()) << "a quote inside an unquoted field";
            quoted = fieldWasQuoted = true;
        } else if (c == ',' || c == '\n') {
            // A CR is allowed only in a quoted field. A file with CR LF line ends therefore fails
            // here, because each CR stays at the end of its record's last field.
            EXPECT_TRUE(fieldWasQuoted || !field.contains('\r')) << "CR in an unquoted field";
            record << field;
            field.clear();
            fieldWasQuoted = false;
            if (c == '\n') {
                records << record;
                record.clear();
            }
        } else {
            field += c;
        }
    }
    // Reaching the end while still quoted means a quote was never closed, and the field being
    // built is not returned.
    EXPECT_FALSE(quoted) << "an unterminated quoted field";
    return records;
}

QList<Record> readCsvFile(const QString& path)
{
    return readCsv(fixtures::fileBytes(path));
}

double number(const QByteArray& text)
{
    // std::from_chars ignores the locale and must consume the whole field, so an empty field,
    // "1,5" or trailing text fails the expectation. On failure the NaN start value is returned,
    // and it equals nothing.
    double value = std::nan("");
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    EXPECT_TRUE(error == std::errc() && end == text.end()) << text.toStdString();
    return value;
}

// The rows of a text export as (Nr, time, Faza) keys, its ISO times made of "yyyy-MM-dd hh:mm:ss".
QList<QStringList> textKeys(const QString& path, bool harmonics)
{
    // Builds one key per data row of the semicolon-separated text export: field 0, field 2 as an
    // ISO time, and field 4 only for harmonics. The first line is the header. The piece after the
    // final '\n' is removed, and trimming drops a CR before the split.
    QList<QStringList> keys;
    QList<QByteArray> lines = fixtures::fileBytes(path).split('\n');
    lines.removeLast();
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> fields = line.trimmed().split(';');
        QDateTime time = common::DateTimeText::parseDateTime(QString::fromLatin1(fields[2]));
        // A field that does not parse as a date and time is read as a date alone, so both forms
        // become ISO text that can be compared with the CSV.
        if (!time.isValid())
            time = QDateTime(common::DateTimeText::parseDate(QString::fromLatin1(fields[2])), {});
        keys << QStringList{QString::fromLatin1(fields[0]), time.toString(Qt::ISODate),
                            harmonics ? QString::fromLatin1(fields[4]) : QString()};
    }
    return keys;
}

QList<QStringList> csvKeys(const QList<Record>& records, bool harmonics)
{
    // Builds the same keys from the parsed CSV records after the header: column 0, column 2 as
    // written (ISO, see the first test) and column 4 for harmonics. The two exports are then
    // compared row by row, in order.
    QList<QStringList> keys;
    for (const Record& record : records.mid(1))
        keys << QStringList{QString::fromUtf8(record[0]), QString::fromUtf8(record[2]),
                            harmonics ? QString::fromUtf8(record[4]) : QString()};
    return keys;
}

class CsvExportTest : public ::testing::Test
{
protected:
    // Exports the browse table of the given kind; an empty selection exports every row. When the
    // fixture has no table, the outcome carries the error "no table", so callers fail on their
    // error check instead of dereferencing null.
    ExportOutcome exportTo(TableKind kind, const QString& name, const ExportSelection& rows = {})
    {
        const auto table = db.browseTable(kind);
        return table ? CsvExport::exportTable(*table, rows, out.filePath(name))
                     : ExportOutcome{{}, QStringLiteral("no table")};
    }

    DatabaseFixture db;
    // Target folder for the exported files. QTemporaryDir removes it, with its contents, when the
    // test object is destroyed.
    QTemporaryDir out;
};

} // namespace

// Numbers carry at most the 15 significant digits a double holds reliably, in their shortest text:
// no binary noise of a sum ("324.35999999999996"), nothing a spreadsheet or pandas misreads.
TEST_F(CsvExportTest, NumbersTimesAndTextsReadBack)
{
    // BUL1 is created and filled below, but the expected header lacks it. The other three columns
    // follow the fixed Nr, NrSt, DiC, War and Faza.
    db.createTable(TableKind::Harm, {"THDUsr", "UH5sr", "BUL1", "cosH1sr"});
    // Each value is paired with the exact text expected: at most 15 significant digits, in the
    // shortest form. For example, 1.0/3 gives fifteen threes, 123456789.12345679 rounds to
    // 123456789.123457, and 324.35999999999996 prints as 324.36 because 15 digits already round it
    // there.
    const struct
    {
        double value;
        const char* text;
    } numbers[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {-2.5e17, "-2.5e+17"},
        {123456789.12345679, "123456789.123457"},
        {5e-324, "5e-324"},
        {1.2345678901234567e300, "1.23456789012346e+300"},
        {-1e-7, "-1e-07"},
        {230, "230"},
        {324.35999999999996, "324.36"},
        {676.8000000000001, "676.8"},
    };
    // The phases are chosen to test quoting. The first holds a comma, a quote and a LF, the fifth
    // a CR LF, and the sixth two quotes. The non-ASCII name, the space-padded name and plain L1 to
    // L3 need no quotes.
    const QString phases[] = {"a,\"b\nc", "L1", "Łódź", " L2 ", "x\r\ny",
                              "\"\"",     "L3", "L1",   "L2",   "L3"};
    constexpr int Rows = std::size(numbers);
    // Row 0 is at midnight, to check that the time is still written there; row i is otherwise at
    // 12:(5·i). UH5sr is NULL on odd rows and holds the negated value on even rows.
    for (int i = 0; i < Rows; ++i)
        db.append(TableKind::Harm, {{"Nr", i + 1},
                                    {"NrSt", 1},
                                    {"DiC", at(2026, 3, 1, i == 0 ? 0 : 12, 5 * i)},
                                    {"War", i},
                                    {"Faza", phases[i]},
                                    {"THDUsr", numbers[i].value},
                                    {"UH5sr", i % 2 ? QVariant() : QVariant(-numbers[i].value)},
                                    {"BUL1", 1.0},
                                    {"cosH1sr", 0.5}});

    const ExportOutcome outcome = exportTo(TableKind::Harm, QStringLiteral("h.csv"));

    ASSERT_FALSE(outcome.error) << outcome.error->toStdString();
    EXPECT_EQ(outcome.files, QStringList{out.filePath(QStringLiteral("h.csv"))});
    const QByteArray bytes = fixtures::fileBytes(outcome.files.value(0));
    EXPECT_TRUE(bytes.startsWith("Nr,NrSt,DiC,War,Faza,THDUsr,UH5sr,cosH1sr\n"))
        << "stored names, no byte order mark, LF; phasors left out";
    const QList<Record> records = readCsv(bytes);
    ASSERT_EQ(records.size(), 1 + Rows);
    for (int i = 0; i < Rows; ++i) {
        const Record& record = records[i + 1];
        ASSERT_EQ(record.size(), 8) << i;
        EXPECT_EQ(record[0], QByteArray::number(i + 1));
        EXPECT_EQ(record[2], at(2026, 3, 1, i == 0 ? 0 : 12, 5 * i).toString(Qt::ISODate))
            << "ISO 8601, midnight included";
        EXPECT_EQ(QString::fromUtf8(record[4]), phases[i]);
        EXPECT_EQ(record[5], numbers[i].text);
        // The relative tolerance is 1e-14. For 1/3 the printed text differs by about 3.3e-16, well
        // inside 1e-14 · 0.333 ≈ 3.3e-15.
        EXPECT_LE(std::fabs(number(record[5]) - numbers[i].value),
                  1e-14 * std::fabs(numbers[i].value))
            << "read back within 15 digits";
        EXPECT_EQ(record[6].isEmpty(), i % 2 == 1) << "NULL is an empty field";
        if (i % 2 == 0) {
            // Even rows store the negation of THDUsr, so the two printed numbers must parse to
            // exact opposites.
            EXPECT_EQ(number(record[6]), -number(record[5]));
        }
    }
    // 4 + 2 + 6 = 12 quotes. The first phase needs a wrapping pair plus its inner quote doubled
    // (4). The CR LF phase needs only a wrapping pair (2). The two-quote phase needs a pair plus
    // both quotes doubled (6). The Łódź and space-padded phases must therefore be written
    // unquoted.
    EXPECT_EQ(bytes.count('"'), 4 + 2 + 6) << "quotes only where a value needs them";
}

// Exports each table under four filters to both formats. The CSV rows must match the text export's
// rows in count, order, time and phase, and the two headers must have the same number of columns.
TEST_F(CsvExportTest, WritesTheTextExportsRecordsUnderEveryFilter)
{
    db.createTable(TableKind::Rms, {"Pav", "Umin", "ProbkiUL1", "Wzm0"});
    // Records spread over the filters: nr 1–4 fall on 1 March, 5–9 on 2 March and 10–12 on 3
    // March. The hours are 6, 12, 18 and 0 by nr % 4. War is 16 on every third record, and NrSt is
    // 2 for nr up to 8.
    for (int nr = 1; nr <= 12; ++nr)
        db.append(TableKind::Rms, {{"Nr", nr},
                                   {"NrSt", nr > 8 ? 1 : 2},
                                   {"DiC", at(2026, 3, 1 + nr / 5, 6 * (nr % 4))},
                                   {"War", nr % 3 ? 0 : 16},
                                   {"Pav", nr * 0.25},
                                   {"ProbkiUL1", QByteArray(600, '\x01')},
                                   {"Wzm0", 0.5}});
    db.createTable(TableKind::Harm, {"THDUsr"});
    // Six measurements with one row per phase. The day 1 + nr/3 gives 1 March for nr 1–2, 2 March
    // for 3–5 and 3 March for 6.
    for (int nr = 1; nr <= 6; ++nr)
        for (const char* phase : {"L1", "L2", "L3"})
            db.append(TableKind::Harm, {{"Nr", nr},
                                        {"NrSt", 1},
                                        {"DiC", at(2026, 3, 1 + nr / 3)},
                                        {"War", nr % 2},
                                        {"Faza", phase},
                                        {"THDUsr", nr * 1.5}});
    RecordFilter conditions;
    conditions.conditionOnly = true;
    RecordFilter day;
    day.dayStart = at(2026, 3, 2);
    RecordFilter withoutL2AndConditions = conditions;
    // Like conditions, with the second phase hidden.
    withoutL2AndConditions.phaseShown = {true, false, true};
    for (TableKind kind : {TableKind::Rms, TableKind::Harm}) {
        const bool harmonics = kind == TableKind::Harm;
        for (const RecordFilter& filter :
             {RecordFilter{}, conditions, day, withoutL2AndConditions}) {
            const auto table = db.browseTable(kind);
            ASSERT_TRUE(table);
            const ExportOutcome text =
                TextExport::exportTable(*table, filter, out.filePath(QStringLiteral("t.prn")));
            const ExportOutcome csv = CsvExport::exportTable(*table, {.filter = filter},
                                                             out.filePath(QStringLiteral("c.csv")));
            ASSERT_FALSE(text.error || csv.error);
            const QList<Record> records = readCsvFile(csv.files.value(0));
            const QList<QStringList> keys = csvKeys(records, harmonics);
            // Each filter keeps at least one row, so the comparison below never passes on two
            // empty lists.
            EXPECT_FALSE(keys.isEmpty());
            EXPECT_EQ(keys, textKeys(text.files.value(0), harmonics));
            // The text export's header is its first line up to the CR, split on semicolons.
            const QList<QByteArray> textHeader =
                fixtures::fileBytes(text.files.value(0)).split('\r').first().split(';');
            EXPECT_EQ(records.first().size(), textHeader.size()) << "the same columns";
        }
    }
}

TEST_F(CsvExportTest, OneFileHoldsEveryRecordAndAnEmptyTableItsNames)
{
    db.createTable(TableKind::Rms, {"Pav"});
    // One record more than TextExport::RecordsPerFile. The CSV must still be a single file holding
    // the header and every record, each ended by one '\n'.
    db.appendRmsRecords(TextExport::RecordsPerFile + 1, at(2026, 1, 1), 1);
    const ExportOutcome whole = exportTo(TableKind::Rms, QStringLiteral("wszystko.csv"));
    ASSERT_FALSE(whole.error);
    EXPECT_EQ(whole.files.size(), 1);
    EXPECT_EQ(fixtures::fileBytes(whole.files.value(0)).count('\n'),
              1 + TextExport::RecordsPerFile + 1);

    db.createTable(TableKind::Events, {"PrzerwaL1", "Czas_PL1", "Max_PrzepL1", "ProbkiL1"});
    const ExportOutcome empty = exportTo(TableKind::Events, QStringLiteral("z.csv"));
    ASSERT_FALSE(empty.error);
    // An empty table still gets its header. Of the four created columns, only Czas_PL1 and
    // Max_PrzepL1 are expected in it.
    EXPECT_EQ(fixtures::fileBytes(empty.files.value(0)), "Nr,NrSt,DiC,Czas_PL1,Max_PrzepL1\n");
}

TEST_F(CsvExportTest, AFailedOrStoppedExportLeavesTheFileAsItWas)
{
    db.createTable(TableKind::Rms, {"Pav"});
    // 5000 records, the total that the progress callback must receive.
    db.appendRmsRecords(5000, at(2026, 1, 1), 1);
    const QString earlier = out.filePath(QStringLiteral("wynik.csv"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier\n");
    file.close();
    const auto table = db.browseTable(TableKind::Rms);
    ASSERT_TRUE(table);

    // The callback answers true, true, then false on its third call (++reports < 3), which stops
    // the export. The earlier content must survive, and no file is reported.
    int reports = 0;
    const ExportOutcome stopped =
        CsvExport::exportTable(*table, {}, earlier, {}, [&](qint64 read, qint64 total) {
            EXPECT_EQ(total, 5000);
            EXPECT_LE(read, total);
            return ++reports < 3;
        });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.error);
    EXPECT_TRUE(stopped.files.isEmpty());
    EXPECT_EQ(fixtures::fileBytes(earlier), "earlier\n");

    const struct
    {
        QString path;
        const char* reason;
    } cases[] = {{out.filePath(QStringLiteral("brak/wynik.csv")), "folder nie istnieje"},
                 {out.path(), "to jest folder"}};
    for (const auto& c : cases) {
        const ExportOutcome failed = CsvExport::exportTable(*table, {}, c.path);
        ASSERT_TRUE(failed.error) << c.path.toStdString();
        EXPECT_TRUE(failed.error->contains(QDir::toNativeSeparators(c.path)))
            << failed.error->toStdString();
        EXPECT_TRUE(failed.error->contains(QString::fromUtf8(c.reason)))
            << failed.error->toStdString();
        EXPECT_TRUE(failed.files.isEmpty());
    }
    // Only the earlier file remains, so neither the stopped export nor the failed ones leave
    // another file in the folder.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"wynik.csv"})
        << "no temporary file stays behind";
}

TEST_F(CsvExportTest, NamesTheFilesOfSeveralTables)
{
    // An Rms export takes the chosen name with its extension replaced by .csv; the other kinds
    // append their table suffix. /d.x/wynik shows that a dot in a folder name is not an extension,
    // since Harm gives /d.x/wynik.HARM.csv.
    EXPECT_EQ(CsvExport::fileForAllTables("/d.x/wynik.txt", TableKind::Rms), "/d.x/wynik.csv");
    EXPECT_EQ(CsvExport::fileForAllTables("/d.x/wynik", TableKind::Harm), "/d.x/wynik.HARM.csv");
    EXPECT_EQ(CsvExport::fileForAllTables("/d/w.csv", TableKind::Events), "/d/w.PRZE.csv");
}
