#include "app/archivedialog.h"

#include "archive/archivelist.h"
#include "archive/archivepull.h"
#include "archive/archivepush.h"
#include "archive/archiveschema.h"
#include "archive/pgconnection.h"
#include "browse/browsestate.h"
#include "common/settingsstore.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace kapstat::app {

namespace {

using Name = common::SettingsStore::Name;

// The wait for the server while listing.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

constexpr int ProgressSteps = 1000;
constexpr int TreeMinimumWidth = 820;

// Connections that take longer than this show their progress window.
constexpr int SlowConnectMilliseconds = 400;

// The progress window of connecting, of a push or of a pull: window-modal, so that nothing else
// of the archive window can be clicked while the work goes on, and kept open until the work
// ends (all records done is not yet committed).
class ProgressWindow : public QProgressDialog
{
public:
    enum class Shown
    {
        AtOnce,
        WhenSlow
    };

    ProgressWindow(QWidget* parent, Shown shown) : QProgressDialog(parent)
    {
        setWindowTitle(ArchiveDialog::tr("Archiwum pomiarów"));
        setCancelButtonText(ArchiveDialog::tr("Przerwij"));
        setWindowModality(Qt::WindowModal);
        setAutoReset(false);
        setAutoClose(false);
        setRange(0, ProgressSteps);
        setValue(0);
        if (shown == Shown::AtOnce)
            show();
        else
            QTimer::singleShot(SlowConnectMilliseconds, this, &QWidget::show);
    }
};

} // namespace

ArchiveDialog::ArchiveDialog(common::SettingsStore& settings, const browse::BrowseState& browse,
                             Opener open, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_browse(browse), m_open(std::move(open))
{
    setObjectName(QStringLiteral("TfrArchiwum"));
    setWindowTitle(tr("Archiwum pomiarów"));
    m_address = new QLineEdit(this);
    m_address->setPlaceholderText(tr("postgresql://użytkownik@serwer/baza?sslmode=require"));
    m_address->setMinimumWidth(420);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(tr("puste: z PGPASSWORD albo ~/.pgpass"));
    m_connect = new QPushButton(tr("Połącz"), this);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(m_connect);
    auto* form = new QFormLayout;
    form->addRow(tr("Adres archiwum:"), addressRow);
    form->addRow(tr("Hasło (nie jest zapamiętywane):"), m_password);

    m_tree = new QTreeWidget(this);
    m_tree->setHeaderLabels({tr("Miejsce / odbiór"), tr("Stacja"), tr("Nr seryjny"),
                             tr("Pierwszy rekord"), tr("Ostatni rekord"), tr("Rekordy"),
                             tr("Harmoniczne"), tr("Zdarzenia")});
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->setMinimumSize(TreeMinimumWidth, 300);

    m_push = new QPushButton(tr("Wyślij otwarte pomiary do archiwum"), this);
    m_pull = new QPushButton(tr("Pobierz z archiwum"), this);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Zamknij"));
    buttons->addButton(m_push, QDialogButtonBox::ActionRole);
    buttons->addButton(m_pull, QDialogButtonBox::ActionRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    connect(m_connect, &QPushButton::clicked, this, &ArchiveDialog::refresh);
    connect(m_address, &QLineEdit::returnPressed, this, &ArchiveDialog::refresh);
    connect(m_push, &QPushButton::clicked, this, &ArchiveDialog::pushOpenMeasurements);
    connect(m_pull, &QPushButton::clicked, this, &ArchiveDialog::pullChosenPlace);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &ArchiveDialog::updateButtons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ArchiveDialog::run(const QString& databaseFolder)
{
    prepare(databaseFolder);
    exec();
}

void ArchiveDialog::prepare(const QString& databaseFolder)
{
    m_databaseFolder = databaseFolder;
    m_address->setText(m_settings.string(Name::ArchiveAddress).value_or(QString()));
    m_status->clear();
    updateButtons();
}

void ArchiveDialog::updateButtons()
{
    const bool connected = m_tree->topLevelItemCount() > 0;
    m_push->setEnabled(m_browse.isOpen() && !m_address->text().isEmpty());
    m_pull->setEnabled(connected && !chosenPlace().isEmpty() && !m_databaseFolder.isEmpty());
}

void ArchiveDialog::report(const QString& text, bool failed)
{
    m_status->setStyleSheet(failed ? QStringLiteral("color: #b00000") : QString());
    m_status->setText(text);
}

bool ArchiveDialog::connectTo(archive::PgConnection& db, QProgressDialog& progress)
{
    const QString url = m_address->text().trimmed();
    progress.setRange(0, 0);
    progress.setLabelText(tr("Łączenie z archiwum…\n%1").arg(archive::PgConnection::shownUrl(url)));
    // Until the progress window shows, the archive window takes no clicks: it is busy.
    const auto goOn = [&progress] {
        QApplication::processEvents(progress.isVisible() ? QEventLoop::AllEvents
                                                         : QEventLoop::ExcludeUserInputEvents);
        return !progress.wasCanceled();
    };
    QString error;
    if (db.open(url, m_password->text(), goOn) &&
        archive::ArchiveSchema::isCurrent(db, url, &error))
        return true;
    if (progress.wasCanceled())
        report(tr("Łączenie z archiwum przerwano."), false);
    else
        report(error.isEmpty() ? db.errorText() : error, true);
    return false;
}

void ArchiveDialog::widenToColumns()
{
    m_tree->header()->resizeSections(QHeaderView::ResizeToContents);
    const int wanted = m_tree->header()->length() + 2 * m_tree->frameWidth() +
                       m_tree->verticalScrollBar()->sizeHint().width();
    const int room = screen()->availableGeometry().width() * 9 / 10;
    m_tree->setMinimumWidth(std::clamp(wanted, TreeMinimumWidth, std::max(room, TreeMinimumWidth)));
}

QString ArchiveDialog::chosenPlace() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    while (item && item->parent())
        item = item->parent();
    return item ? item->text(0) : QString();
}

bool ArchiveDialog::refresh()
{
    m_tree->clear();
    updateButtons();
    const QString url = m_address->text().trimmed();
    // Remembered as it may be shown: a password written into the URL is not kept.
    m_settings.setString(Name::ArchiveAddress, archive::PgConnection::shownUrl(url));
    archive::PgConnection db;
    {
        ProgressWindow connecting(this, ProgressWindow::Shown::WhenSlow);
        if (!connectTo(db, connecting))
            return false;
    }
    QString error;
    const BusyCursor busy;
    const auto places = archive::listArchive(db, &error);
    if (!places) {
        report(error, true);
        return false;
    }
    for (const archive::ArchivedPlace& place : *places) {
        auto* placeItem = new QTreeWidgetItem(m_tree, {place.name});
        for (const archive::ArchivedDownload& d : place.downloads)
            new QTreeWidgetItem(placeItem,
                                {d.folder, QString::number(d.station), d.serialNumber,
                                 d.firstRecord, d.lastRecord, QString::number(d.records),
                                 QString::number(d.harmonics), QString::number(d.events)});
    }
    m_tree->expandAll();
    widenToColumns();
    report(tr("Miejsc w archiwum: %1.").arg(places->size()), false);
    updateButtons();
    return true;
}

archive::ArchiveProgress::Watcher ArchiveDialog::watcherOf(QProgressDialog& window,
                                                           const QString& format)
{
    // The work runs on this thread: each report lets the windows answer, "Przerwij" included.
    return [this, &window, format](qint64 done, qint64 total) {
        window.setLabelText(format.arg(done).arg(total));
        window.setMaximum(ProgressSteps);
        window.setValue(total > 0 ? int(done * ProgressSteps / total) : 0);
        QApplication::processEvents();
        Q_EMIT progressed(done, total);
        return !window.wasCanceled();
    };
}

void ArchiveDialog::pushOpenMeasurements()
{
    archive::PgConnection db;
    QString error;
    std::optional<archive::ArchivePush::Result> pushed;
    bool stopped = false;
    {
        ProgressWindow progress(this, ProgressWindow::Shown::AtOnce);
        if (!connectTo(db, progress))
            return;
        pushed = archive::ArchivePush::push(db, m_browse.selection().path, &error, {},
                                            watcherOf(progress, tr("Wysyłanie do archiwum: %1 z %2 "
                                                                   "rekordów…")));
        stopped = progress.wasCanceled();
    }
    if (!pushed) {
        report(error, !stopped);
        return;
    }
    refresh();
    report(tr("Wysłano do archiwum (miejsce %1): nowe rekordy pomiarowe %2 z %3, harmoniczne %4 "
              "z %5, zdarzenia %6 z %7.")
               .arg(pushed->place)
               .arg(pushed->added.records)
               .arg(pushed->inDownload.records)
               .arg(pushed->added.harmonics)
               .arg(pushed->inDownload.harmonics)
               .arg(pushed->added.events)
               .arg(pushed->inDownload.events),
           false);
}

void ArchiveDialog::pullChosenPlace()
{
    archive::PgConnection db;
    QString error;
    std::optional<QStringList> written;
    bool stopped = false;
    {
        ProgressWindow progress(this, ProgressWindow::Shown::AtOnce);
        if (!connectTo(db, progress))
            return;
        written = archive::ArchivePull::pull(
            db, chosenPlace(), {}, m_databaseFolder, &error,
            watcherOf(progress, tr("Pobieranie z archiwum: %1 z %2 rekordów…")));
        stopped = progress.wasCanceled();
    }
    if (!written || written->isEmpty()) {
        report(error, !stopped);
        return;
    }
    accept();
    m_open(written->first());
}

} // namespace kapstat::app
