/*
 * Builds the shared print fixture. It writes the database header and creates and fills the RMS,
 * harmonics and events tables. It then closes them and opens the selection file in the browse
 * state, failing the test with the problem text if opening reports one. choose then marks columns
 * for printing through the state's print toggle.
 */
#include "printoutdatabase.h"

#include <gtest/gtest.h>

namespace kapstat::fixtures {

using download::TableKind;

PrintoutDatabase::PrintoutDatabase()
{
    db.writeHeader();
    db.createTable(TableKind::Rms, {"Pav", "Qav", "Sav", "Umin"});
    // Record i + 1 gets War wars[i % 3], so records 1, 4, 7 and 10 carry 0.
    const QList<int> wars{0, 0x44, 0x11};
    for (int i = 0; i < 10; ++i)
        db.append(TableKind::Rms, {{"Nr", i + 1},
                                   {"NrSt", 1},
                                   {"DiC", at(2026, 3, 1, 23, 10).addSecs(i * 600)},
                                   {"War", wars[i % 3]},
                                   {"Pav", i},
                                   {"Qav", 10 + i},
                                   {"Sav", 100 + i},
                                   {"Umin", 200 + i}});
    db.createTable(TableKind::Harm, {"UH5sr", "THDUsr"});
    // Records 1 to 3 fall at 23:10, 23:20 and 23:30, each with an L1 row and an L2 row. UH5sr = nr
    // + phase × 0.25, for example 1.5 for record 1, L2.
    for (int nr = 1; nr <= 3; ++nr)
        for (int phase = 1; phase <= 2; ++phase)
            db.append(TableKind::Harm, {{"Nr", nr},
                                        {"NrSt", 1},
                                        {"DiC", at(2026, 3, 1, 23, 10).addSecs(nr * 600 - 600)},
                                        {"War", 0x22},
                                        {"Faza", QStringLiteral("L%1").arg(phase)},
                                        {"UH5sr", nr + phase * 0.25}});
    db.createTable(TableKind::Events, {"PrzerwaL1", "Czas_PL1"});
    db.append(TableKind::Events,
              {{"Nr", 1}, {"NrSt", 1}, {"DiC", at(2026, 3, 1, 23, 30)}, {"Czas_PL1", 1500}});
    // The second event, at 01:00, lies after the last RMS record.
    db.append(TableKind::Events,
              {{"Nr", 2}, {"NrSt", 1}, {"DiC", at(2026, 3, 2, 1, 0)}, {"Czas_PL1", 20}});
    db.closeTables();
    const auto problem = state.open(db.selectionFile());
    EXPECT_FALSE(problem) << problem.value_or(QString()).toStdString();
}

void PrintoutDatabase::choose(TableKind kind, std::initializer_list<const char*> columns)
{
    // Every column must come back Added. Toggling a column that is already chosen removes it
    // instead, so choosing it twice fails this expectation.
    for (const char* column : columns)
        EXPECT_EQ(state.togglePrint(kind, 0, QString::fromLatin1(column)),
                  browse::ToggleOutcome::Added)
            << column;
}

} // namespace kapstat::fixtures
