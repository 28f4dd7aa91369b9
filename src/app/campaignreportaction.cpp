/*
 * Produces the campaign PDF report. run asks for a target file, opens the chosen selection files
 * as one norm::Campaign, builds a CampaignReport from it and writes the PDF behind a progress
 * dialog that can stop the work, then offers to open the result. The file question, the open
 * question and the viewer are std::function members that default to the free functions below and
 * can be replaced. The folder for the file dialog comes from the ExportPath setting.
 */
#include "app/campaignreportaction.h"

#include "common/dialogfolder.h"
#include "common/savefiledialog.h"
#include "common/settingsstore.h"
#include "link/prompter.h"
#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "print/campaignreportpdf.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

namespace kapstat::app {

namespace {

using Name = common::SettingsStore::Name;

QString askForPdf(QWidget* parent, const QString& folder)
{
    const auto chosen = common::askSaveFile(
        parent, CampaignReportAction::tr("Raport kampanii (PDF)"), folder,
        {{CampaignReportAction::tr("Pliki PDF (*.pdf *.PDF)"), QStringLiteral("pdf")}});
    // An empty string stands for cancel, which run treats as nothing to do.
    return chosen ? chosen->path : QString();
}

bool askToOpen(QWidget* parent, const QString& path)
{
    return QMessageBox::question(
               parent, CampaignReportAction::tr("Raport kampanii (PDF)"),
               CampaignReportAction::tr("Raport kampanii zapisano w pliku „%1”. Otworzyć go teraz?")
                   .arg(QDir::toNativeSeparators(path))) == QMessageBox::Yes;
}

void openInViewer(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

CampaignReportAction::CampaignReportAction(QWidget& parent, link::Prompter& prompter,
                                           common::SettingsStore& settings, QObject* owner)
    : QObject(owner), m_parent(parent), m_prompter(prompter), m_settings(settings),
      m_chooseFile(askForPdf), m_askToOpen(askToOpen), m_view(openInViewer)
{
}

QString CampaignReportAction::chooseFile()
{
    common::DialogFolder folder(m_settings, Name::ExportPath);
    const QString chosen = m_chooseFile(&m_parent, folder.start());
    folder.remember(chosen);
    return chosen;
}

void CampaignReportAction::fail(const QString& message)
{
    m_prompter.ask(message, -1, link::PromptButton::Close);
}

bool CampaignReportAction::run(const QStringList& selectionFiles)
{
    const QString path = chooseFile();
    if (path.isEmpty())
        return false;
    // The range 0–100 matches the percent that write reports. A minimum duration of 0 shows the
    // dialog at once, and progressShown is emitted only after the dialog exists.
    QProgressDialog progress(tr("Raport kampanii…"), tr("Przerwij"), 0, 100, &m_parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    Q_EMIT progressShown(&progress);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // error is filled by whichever step fails first. If there is no campaign or no report, outcome
    // stays Failed, so that error is shown.
    auto campaign = norm::Campaign::open(selectionFiles, {}, &error);
    auto report = campaign ? norm::CampaignReport::make(*campaign, &error) : std::nullopt;
    auto outcome = print::CampaignReportPdf::Outcome::Failed;
    if (report)
        outcome = print::CampaignReportPdf(*campaign, *report)
                      .write(path, &error, [&progress](int percent) {
                          progress.setValue(percent);
                          // Returning false once the user cancels tells write to stop; that
                          // outcome is neither Failed nor Written, so run returns false without a
                          // message.
                          return !progress.wasCanceled();
                      });
    // The cursor is restored and the progress dialog is reset before any prompt, so the messages
    // do not appear under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    progress.reset();
    if (outcome == print::CampaignReportPdf::Outcome::Failed)
        fail(error);
    if (outcome != print::CampaignReportPdf::Outcome::Written)
        return false;
    if (m_askToOpen(&m_parent, path))
        m_view(path);
    return true;
}

} // namespace kapstat::app
