// Pictures of the print options window and of the first printed page over a database downloaded
// from kapstat-sim, for scripts/screenshots.sh.
#include "browse/browsestate.h"
#include "common/settingsstore.h"
#include "config/configurationmodel.h"
#include "downloadeddatabase.h"
#include "print/pagedreport.h"
#include "print/printoptionswindow.h"
#include "print/printsourcetimes.h"
#include "windowshot.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace kapstat;
using download::TableKind;

namespace {

// The first page of the PDF as a PNG at 60 dpi.
bool savePage(const QString& pdf, const QDir& folder, const QString& name)
{
    // With -singlefile pdftoppm appends ".png" to the prefix, so the prefix carries no extension.
    // Pages 1 to 1 give only the first page. A nonzero exit, or a negative one when the program
    // cannot start, counts as not saved.
    const QString prefix = folder.filePath(name);
    const bool saved =
        QProcess::execute(QStringLiteral("pdftoppm"), {"-png", "-r", "60", "-f", "1", "-l", "1",
                                                       "-singlefile", pdf, prefix}) == 0;
    std::printf("%s %s.png\n", saved ? "zapisano" : "nie zapisano", qPrintable(prefix));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    const ShotProgram program(argc, argv);
    const auto& folder = program.folder();
    // The temporary folder holds the database, the settings file and the PDF, and is removed when
    // main returns.
    QTemporaryDir work;
    // The download is tried before the folder is checked, so a missing folder also prints the
    // download message.
    const QString pom = fixtures::downloadRichDatabase(work.path(), device::MeasuringSystem::Star);
    if (!folder || pom.isEmpty()) {
        std::fprintf(stderr, "nie udało się pobrać bazy z kapstat-sim\n");
        return 1;
    }
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    // A true result from open is treated as failure.
    if (state.open(pom))
        return 1;
    const browse::BrowseTable& rms = *state.table(TableKind::Rms);
    for (const QString& prefix : {QStringLiteral("U"), QStringLiteral("I"), QStringLiteral("P")})
        for (const QString& column : fixtures::columnsStarting(rms, prefix, 2))
            state.togglePrint(TableKind::Rms, 0, column);

    common::SettingsStore settings(work.filePath(QStringLiteral("kap640.ini")));
    settings.setString(common::SettingsStore::Name::PrintTitle,
                       QStringLiteral("Pomiary napięć i prądów"));
    settings.setString(common::SettingsStore::Name::PrintCompany,
                       QStringLiteral("ONDRAL, Jan Kowalski"));
    settings.setBoolean(common::SettingsStore::Name::PrintGridLines, true);
    print::PrintOptionsWindow window(state, settings);
    // The range ends an hour before the last record; without source times the window keeps its own
    // range.
    if (const auto times = print::printSourceTimes(state))
        window.setRange(times->first, times->last.addSecs(-3600));
    window.prepare(browse::PrintKind::Measurements);
    // Assumes the window contains a plain text editor; the first one found gets the note.
    window.findChild<QPlainTextEdit*>()->setPlainText(
        QStringLiteral("Pomiar kontrolny po wymianie transformatora."));
    window.show();
    bool saved = saveWindowShot(window, *folder, QStringLiteral("print-options-window.png"));

    const QString pdf = work.filePath(QStringLiteral("wydruk.pdf"));
    // The file dialog is replaced by a lambda returning the PDF path, so savePdf writes there
    // without asking.
    window.setFileDialog([&] { return pdf; });
    window.savePdf();
    // The window shot's result is kept with &=, so a failed shot is not hidden by a saved page.
    saved &= savePage(pdf, *folder, QStringLiteral("printout-page-1"));
    return saved ? 0 : 1;
}
