// Renders the dialog "Otwarcie zbioru pomiarów" to a PNG file: database_dialog_shots [folder].
#include "app/databasedirectorydialog.h"
#include "catalogfolder.h"
#include "common/windows1250text.h"
#include "link/scriptedprompter.h"
#include "windowshot.h"

#include <QListWidget>
#include <QTimer>

using namespace kapstat;

int main(int argc, char** argv)
{
    const ShotProgram program(argc, argv);
    const auto& folder = program.folder();
    if (!folder)
        return 1;

    // A few downloads from two recorders, with the places the stations were given.
    CatalogFolder db;
    // Each pair is the recorder download's folder and a station file name whose last part is the
    // place shown in the list.
    const char* const downloads[][2] = {
        {"081208-153012_0642005", "081207-101500_1_Rozdzielnia główna"},
        {"081208-153012_0642005", "081207-101500_3_Hala 2"},
        {"090114-091544_0642005", "090110-120000_3_Hala 2"},
        {"090302-140210_0712006", "090215-000000_1_Hala 2"},
        {"090302-140210_0712006", "090215-000000_2_Łódź, stacja Widzew"},
        {"090302-140210_0712006", "090215-000000_5_Oczyszczalnia ścieków"},
    };
    // The names carry Polish letters, hence fromUtf8, while the download names are plain ASCII.
    for (const auto& [download, name] : downloads)
        db.addDatabase(QString::fromLatin1(download), QString::fromUtf8(name));
    // The newest download of "Hala 2" was cut short by the link to the recorder.
    common::Windows1250Text::writeLines(
        db.filePath(QStringLiteral("090302-140210_0712006/090215-000000_1_Hala 2.POM")),
        {QStringLiteral("090215-000000"), QStringLiteral("1"),
         QStringLiteral("KAP-640 nr 071/2006 wer.2.1"), QString(), QString(), QString(),
         QStringLiteral("Odbiór niekompletny (połączenie z rejestratorem przerwane): odebrano "
                        "1800 z 3000 rekordów pomiarowych i 0 z 6 rekordów przerw i przepięć")});

    link::ScriptedPrompter prompter;
    app::DatabaseDirectoryDialog dialog(prompter);
    bool saved = false;
    // Queued before run() so it fires inside the dialog's event loop once run turns it; reject()
    // then ends run.
    QTimer::singleShot(0, &dialog, [&] {
        QListWidget* places = dialog.placeList();
        // first() assumes at least one "Hala 2" item exists, as the entries above provide.
        places->setCurrentItem(
            places->findItems(QStringLiteral("Hala 2"), Qt::MatchExactly).first());
        saved = saveWindowShot(dialog, *folder, QStringLiteral("otwarcie-zbioru-pomiarow.png"));
        dialog.reject();
    });
    // saved stays false unless the queued picture ran, so the exit code also shows whether the
    // dialog turned its loop.
    dialog.run(db.path(), QString());
    return saved ? 0 : 1;
}
