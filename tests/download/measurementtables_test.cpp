/*
 * Tests MeasurementTables: the fixed column name lists of the RMS, harmonics and events tables,
 * the field type chosen for a column name, and table creation, which reports failures through a
 * prompter. It also tests two helpers, sanitizeFileName and secondsBetween. Creation uses a
 * ScriptedPrompter, so the messages and their display seconds can be read back after each failing
 * call.
 */
#include "download/measurementtables.h"
#include "download/tablestore.h"
#include "link/scriptedprompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat::download;

TEST(MeasurementTables, NameListsHaveTheirSizesAndPositions)
{
    const QStringList& rms = MeasurementTables::nameList(TableKind::Rms);
    const QStringList& harm = MeasurementTables::nameList(TableKind::Harm);
    const QStringList& events = MeasurementTables::nameList(TableKind::Events);
    // Sizes are asserted first so the indexed lookups below stay in range.
    ASSERT_EQ(rms.size(), 240);
    ASSERT_EQ(harm.size(), 324);
    ASSERT_EQ(events.size(), 30);
    const struct
    {
        TableKind kind;
        int position;
        const char* name;
    } cases[] = {{TableKind::Rms, 0, "Epplus"},       {TableKind::Rms, 8, "Umin"},
                 {TableKind::Rms, 219, "IH0L3ch"},    {TableKind::Rms, 220, "ProbkiUL1"},
                 {TableKind::Rms, 239, "Wzm5"},       {TableKind::Rms, 64, "UL1min"},
                 {TableKind::Harm, 23, "U0ch"},       {TableKind::Harm, 24, "UH1min"},
                 {TableKind::Harm, 120, "IH1min"},    {TableKind::Harm, 311, "cosH24ch"},
                 {TableKind::Harm, 312, "BUL1"},      {TableKind::Harm, 323, "CIL3"},
                 {TableKind::Events, 0, "PrzerwaL1"}, {TableKind::Events, 5, "Czas_PL3"},
                 {TableKind::Events, 29, "WzmZanL3"}};
    for (const auto& c : cases)
        EXPECT_EQ(MeasurementTables::nameList(c.kind)[c.position], QString::fromLatin1(c.name))
            << c.position;
}

TEST(MeasurementTables, FieldTypesFollowTheNames)
{
    const struct
    {
        const char* name;
        FieldType type;
    } cases[] = {{"Czas_PL1", FieldType::Integer},   {"Czas_PrzepL1", FieldType::Float},
                 {"Ilosc_uPL2", FieldType::Integer}, {"PrzerwaL3", FieldType::Integer},
                 {"ProbkiL1", FieldType::Bytes},     {"ProbkiUL1", FieldType::Bytes},
                 {"Czas_uPmaxL1", FieldType::Float}, {"Umin", FieldType::Float}};
    for (const auto& c : cases)
        EXPECT_EQ(MeasurementTables::typeForName(QString::fromLatin1(c.name)), c.type) << c.name;
}

TEST(MeasurementTables, CreatesTablesOrSaysWhyNot)
{
    QTemporaryDir dir;
    kapstat::link::ScriptedPrompter prompter;
    MeasurementSelection selection;
    ASSERT_TRUE(MeasurementTables::create(
        QStringLiteral("RMS"), dir.filePath(QStringLiteral("a.db")), selection, prompter));
    TableStore table;
    ASSERT_TRUE(table.open(dir.filePath(QStringLiteral("a.db"))));
    // An empty selection still makes a usable table with only its fixed fields.
    EXPECT_EQ(table.fields().size(), 4) << "no selected names: the four fixed fields";

    EXPECT_FALSE(MeasurementTables::create(
        QStringLiteral("XYZ"), dir.filePath(QStringLiteral("b.db")), selection, prompter));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Próba utworzenia tabeli nieznanego typu"));
    // An unknown kind fails before any file is made, and its message is shown with seconds -1.
    EXPECT_EQ(prompter.calls().last().seconds, -1);

    // The folder none does not exist, so the database file cannot be made. That gives a different
    // message from the unknown kind.
    EXPECT_FALSE(MeasurementTables::create(QStringLiteral("ZANIK"),
                                           dir.filePath(QStringLiteral("none/c.PRZE.db")),
                                           selection, prompter));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Błąd utworzenia bazy danych"));
}

TEST(MeasurementTables, FileNamesAndSecondsBetween)
{
    EXPECT_EQ(sanitizeFileName(QStringLiteral("A/B:C")), QStringLiteral("A B C"));
    // Each forbidden character becomes one space, so the length is kept: eleven forbidden
    // characters give eleven spaces. The outer spaces stay, as nothing is trimmed.
    EXPECT_EQ(sanitizeFileName(QStringLiteral(" *?<>\\/:\"|`x ")), QStringLiteral("           x "));

    const QDateTime t(QDate(2026, 1, 1), QTime(23, 59, 50));
    EXPECT_EQ(secondsBetween(t, t.addSecs(30)), 30);
    // Part seconds are dropped, so 999 ms gives 0. Midnight and whole days cross cleanly, and the
    // result turns negative when the order is reversed.
    EXPECT_EQ(secondsBetween(t, t.addMSecs(999)), 0);
    EXPECT_EQ(secondsBetween(t, t.addDays(2)), 172800);
    EXPECT_EQ(secondsBetween(t.addSecs(30), t), -30);
}
