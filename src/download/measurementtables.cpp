/*
 * Defines the three measurement tables. It builds the fixed name lists whose indexes the record
 * layout and the writers use as field positions, turns a selection of those names into a table
 * definition, and creates the table file. Each name list is built once and never changes. Its
 * order therefore has to agree with RecordLayout's position constants and with the sizes of
 * MeasurementSelection's vectors. The file also holds two helpers, for file names and for time
 * differences.
 */
#include "download/measurementtables.h"

#include "download/tablestore.h"
#include "link/prompter.h"

#include <QCoreApplication>

namespace kapstat::download {

namespace {

// Each quantity gets four names in this order, e.g. Umin, Umax, Usr, Uch.
const QStringList StatisticSuffixes{QStringLiteral("min"), QStringLiteral("max"),
                                    QStringLiteral("sr"), QStringLiteral("ch")};

void addStatistics(QStringList& names, const QStringList& quantities)
{
    for (const QString& quantity : quantities)
        for (const QString& suffix : StatisticSuffixes)
            names << quantity + suffix;
}

// Both ends are inclusive: numbered("UL", 1, 3) gives UL1, UL2, UL3.
QStringList numbered(const QString& prefix, int from, int to, const QString& suffix = {})
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QString::number(i) + suffix;
    return names;
}

// RMS positions: 0–7 energies and mean powers, 8–219 the 53 quantities with four statistics each,
// 220–225 the waveform fields, 226 Licznik, 227 Maxi, 228–233 WzmNr, 234–239 Wzm. That makes 240
// in all, the size of MeasurementSelection::rms.
QStringList rmsNames()
{
    QStringList names{QStringLiteral("Epplus"), QStringLiteral("Epmin"), QStringLiteral("Eqplus"),
                      QStringLiteral("Eqmin"),  QStringLiteral("Es"),    QStringLiteral("Pav"),
                      QStringLiteral("Qav"),    QStringLiteral("Sav")};
    QStringList quantities =
        QStringLiteral("U I P PF S Q D DF tg f I0 U12 U23 U31").split(QLatin1Char(' '));
    for (const QString& perPhase :
         QStringLiteral("UL IL PL PFL tgL QL SL DL DFL CFUL CFIL UH0L IH0L")
             .split(QLatin1Char(' ')))
        quantities << numbered(perPhase, 1, 3);
    addStatistics(names, quantities);
    names << QStringLiteral("ProbkiUL1") << QStringLiteral("ProbkiUL2")
          << QStringLiteral("ProbkiUL3") << QStringLiteral("ProbkiIL1")
          << QStringLiteral("ProbkiIL2") << QStringLiteral("ProbkiIL3") << QStringLiteral("Licznik")
          << QStringLiteral("Maxi") << numbered(QStringLiteral("WzmNr"), 0, 5)
          << numbered(QStringLiteral("Wzm"), 0, 5);
    return names;
}

// HARM positions: 0–23 the six overall quantities, 24–119 UH1–UH24, 120–215 IH, 216–311 cosH, each
// harmonic four names wide, then 312–323 the B/C pair of each channel. That makes 324 in all.
QStringList harmNames()
{
    QStringList names;
    addStatistics(names, QStringLiteral("THDU THDI U2 U1 U1U2 U0").split(QLatin1Char(' ')));
    addStatistics(names, numbered(QStringLiteral("UH"), 1, 24));
    addStatistics(names, numbered(QStringLiteral("IH"), 1, 24));
    addStatistics(names, numbered(QStringLiteral("cosH"), 1, 24));
    for (const QString& channel : QStringLiteral("UL1 UL2 UL3 IL1 IL2 IL3").split(QLatin1Char(' ')))
        names << QStringLiteral("B") + channel << QStringLiteral("C") + channel;
    return names;
}

// Names are grouped by quantity, then by phase: 0–2 PrzerwaL1–L3, 3–5 Czas_PL1–L3, through 27–29
// WzmZanL1–L3, for 30 in all.
QStringList eventNames()
{
    QStringList names;
    for (const QString& group :
         QStringLiteral(
             "Przerwa Czas_P Ilosc_uP Czas_uPmax Czas_Przep Max_Przep Probki Adres X WzmZan")
             .split(QLatin1Char(' ')))
        names << numbered(group + QStringLiteral("L"), 1, 3);
    return names;
}

FieldDefinition fixedField(const char* name, FieldType type, bool required, int size = 0)
{
    return {QString::fromLatin1(name), type, required, size};
}

// Returns false so a caller can return its result directly.
bool showFailure(link::Prompter& prompter, const QString& message)
{
    prompter.ask(message, -1, 0);
    return false;
}

} // namespace

std::vector<bool>& MeasurementSelection::of(TableKind kind)
{
    // Any kind other than Rms and Harm selects events.
    return kind == TableKind::Rms ? rms : kind == TableKind::Harm ? harm : events;
}

const std::vector<bool>& MeasurementSelection::of(TableKind kind) const
{
    return kind == TableKind::Rms ? rms : kind == TableKind::Harm ? harm : events;
}

void MeasurementSelection::clear()
{
    for (auto* list : {&rms, &harm, &events})
        std::fill(list->begin(), list->end(), false);
}

// These are function-local statics, so each list is built on first use and shared afterwards.
const QStringList& MeasurementTables::nameList(TableKind kind)
{
    static const QStringList rms = rmsNames();
    static const QStringList harm = harmNames();
    static const QStringList events = eventNames();
    return kind == TableKind::Rms ? rms : kind == TableKind::Harm ? harm : events;
}

int MeasurementTables::nameIndex(TableKind kind, const QString& name)
{
    // Gives -1 for a name not in the list.
    return static_cast<int>(nameList(kind).indexOf(name));
}

FieldType MeasurementTables::typeForName(const QString& name)
{
    if (name.startsWith(QLatin1String("Probki")))
        return FieldType::Bytes;
    // Excluding "Czas_Pr" keeps Czas_PrzepL1 Float while Czas_PL1 is Integer.
    const bool integer =
        (name.startsWith(QLatin1String("Czas_P")) && !name.startsWith(QLatin1String("Czas_Pr"))) ||
        name.startsWith(QLatin1String("Ilosc_u")) || name.startsWith(QLatin1String("Przerwa"));
    return integer ? FieldType::Integer : FieldType::Float;
}

TableDefinition MeasurementTables::definition(TableKind kind, const std::vector<bool>& selected)
{
    TableDefinition table;
    const bool harm = kind == TableKind::Harm;
    // HARM stores one row per phase for each harmonics block, so it keys on an auto-increment NrRz
    // and leaves Nr, NrSt and DiC optional.
    if (harm)
        table.fields << fixedField("NrRz", FieldType::AutoInc, true);
    table.fields << fixedField("Nr", FieldType::Integer, !harm)
                 << fixedField("NrSt", FieldType::Integer, !harm)
                 << fixedField("DiC", FieldType::DateTime, !harm);
    // ZANIK has no War column.
    if (kind != TableKind::Events)
        table.fields << fixedField("War", FieldType::Integer, true);
    if (harm)
        table.fields << fixedField("Faza", FieldType::String, true, 6);
    const QStringList& names = nameList(kind);
    // Selected names are added in list order; names past the end of the selection vector are never
    // added.
    for (int i = 0; i < names.size(); ++i)
        if (i < static_cast<int>(selected.size()) && selected[i])
            table.fields << FieldDefinition{names[i], typeForName(names[i]), false, 0};
    table.primaryField = harm ? QStringLiteral("NrRz") : QStringLiteral("Nr");
    return table;
}

bool MeasurementTables::create(TableKind kind, const QString& path,
                               const MeasurementSelection& selection, link::Prompter& prompter)
{
    TableStore table;
    // Creation counts only when the new file also opens; it is closed again at once.
    if (!TableStore::create(path, definition(kind, selection.of(kind))) || !table.open(path))
        return showFailure(prompter, tr("Błąd utworzenia bazy danych"));
    table.close();
    return true;
}

bool MeasurementTables::create(const QString& kindName, const QString& path,
                               const MeasurementSelection& selection, link::Prompter& prompter)
{
    // The list must follow TableKind's order, since the index is cast to it.
    const QStringList kinds{QStringLiteral("RMS"), QStringLiteral("HARM"), QStringLiteral("ZANIK")};
    const auto index = kinds.indexOf(kindName);
    if (index < 0)
        return showFailure(prompter, tr("Próba utworzenia tabeli nieznanego typu"));
    return create(static_cast<TableKind>(index), path, selection, prompter);
}

QString sanitizeFileName(QString text)
{
    for (const QChar c : QStringLiteral("*?<>\\/:\"|`"))
        text.replace(c, QLatin1Char(' '));
    return text;
}

qint64 secondsBetween(const QDateTime& a, const QDateTime& b)
{
    // For example, a at 23:59:50 and b at 00:00:10 the next day give -86380 s of time plus 86400,
    // which is 20. Parts of a second are truncated toward zero.
    const qint64 milliseconds = a.time().msecsTo(b.time());
    return milliseconds / 1000 + a.date().daysTo(b.date()) * 86400;
}

} // namespace kapstat::download
