#pragma once

class QAction;

namespace kapstat::app {

// The main window's actions as typed members; each object keeps the name the action list gives it
// ("acNorma"), which tests and the tool bar icons go by.
struct MainActions
{
    QAction* openMeasurements = nullptr; // acOtworzPomiary
    QAction* exportText = nullptr;       // acExport2File
    QAction* exportCsv = nullptr;        // acExport2Csv
    QAction* archive = nullptr;          // acArchiwum
    QAction* printQuantities = nullptr;  // acDrukujWielkosci
    QAction* rmsTable = nullptr;         // acTabelaRMS
    QAction* rmsChart = nullptr;         // acWykresRMS
    QAction* harmonicsTable = nullptr;   // acTabelaTHD
    QAction* harmonics = nullptr;        // acHarm
    QAction* complianceReport = nullptr; // acNorma
    QAction* configuration = nullptr;    // acNoweUstawienia
    QAction* connectRecorder = nullptr;  // acNawiazanie
    QAction* liveValues = nullptr;       // acPrzbiegiBiezace
    QAction* clock = nullptr;            // acUstawZegarek
    QAction* recorderStatus = nullptr;   // acStanRej
    QAction* download = nullptr;         // acOdbPomiary
    QAction* downloadNew = nullptr;      // acOdbNowePomiary
    QAction* clearMemory = nullptr;      // acKasujPomiary
    QAction* calibration = nullptr;      // acWspKalib
    QAction* days = nullptr;             // acDoby
    QAction* frozenColumns = nullptr;    // acKolStale
    QAction* conditionMarks = nullptr;   // acWarunki
    QAction* conditionFilter = nullptr;  // acPokazWarunekOnly
    QAction* about = nullptr;            // acOprogramie
};

} // namespace kapstat::app
