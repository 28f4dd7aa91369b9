#include "app/archivedialog.h"

#include "archive/pgconnection.h"
#include "browse/browsestate.h"
#include "common/settingsstore.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace kapstat::app {

namespace {

using Name = common::SettingsStore::Name;
using State = archive::ArchiveModel::State;

constexpr int ProgressSteps = 1000;
constexpr int TreeMinimumWidth = 820;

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

    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, ProgressSteps);
    m_stop = new QPushButton(tr("Przerwij"), this);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_progress);
    statusRow->addWidget(m_stop);

    m_push = new QPushButton(tr("Wyślij otwarte pomiary do archiwum"), this);
    m_pull = new QPushButton(tr("Pobierz z archiwum"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_close = buttons->button(QDialogButtonBox::Close);
    m_close->setText(tr("Zamknij"));
    buttons->addButton(m_push, QDialogButtonBox::ActionRole);
    buttons->addButton(m_pull, QDialogButtonBox::ActionRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_tree, 1);
    layout->addLayout(statusRow);
    layout->addWidget(buttons);

    connect(m_connect, &QPushButton::clicked, this, &ArchiveDialog::refresh);
    connect(m_address, &QLineEdit::returnPressed, this, &ArchiveDialog::refresh);
    connect(m_address, &QLineEdit::textChanged, this, &ArchiveDialog::showState);
    connect(m_push, &QPushButton::clicked, this, &ArchiveDialog::pushOpenMeasurements);
    connect(m_pull, &QPushButton::clicked, this, &ArchiveDialog::pullChosenPlace);
    connect(m_stop, &QPushButton::clicked, &m_model, &archive::ArchiveModel::stop);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &ArchiveDialog::choosePlace);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&m_model, &archive::ArchiveModel::changed, this, &ArchiveDialog::showState);
    connect(&m_model, &archive::ArchiveModel::placesChanged, this, &ArchiveDialog::showPlaces);
    connect(&m_model, &archive::ArchiveModel::pulled, this, &ArchiveDialog::onPulled);
    showState();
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
    m_model.clearMessage();
    showState();
}

void ArchiveDialog::reject()
{
    if (m_model.isRunning())
        m_model.stop();
    else
        QDialog::reject();
}

archive::ArchiveJob::Address ArchiveDialog::address() const
{
    return {m_address->text().trimmed(), m_password->text()};
}

void ArchiveDialog::refresh()
{
    const QString url = m_address->text().trimmed();
    // Remembered as it may be shown: a password written into the URL is not kept.
    m_settings.setString(Name::ArchiveAddress, archive::PgConnection::shownUrl(url));
    m_model.refresh(address());
}

void ArchiveDialog::pushOpenMeasurements()
{
    if (m_browse.isOpen())
        m_model.push(address(), m_browse.selection().path);
}

void ArchiveDialog::pullChosenPlace()
{
    if (!m_databaseFolder.isEmpty())
        m_model.pull(address(), m_databaseFolder);
}

void ArchiveDialog::onPulled(const QStringList& selectionFiles)
{
    accept();
    m_open(selectionFiles.first());
}

void ArchiveDialog::showState()
{
    const bool running = m_model.isRunning();
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_address, m_password, m_connect, m_tree, m_close})
        field->setEnabled(!running);
    m_push->setEnabled(!running && m_browse.isOpen() && !m_address->text().isEmpty());
    m_pull->setEnabled(!running && m_model.isConnected() && !m_model.chosenPlace().isEmpty() &&
                       !m_databaseFolder.isEmpty());
    m_stop->setVisible(running);
    m_progress->setVisible(running);
    // Until a push or a pull knows its total, the bar only shows that work goes on.
    m_progress->setMaximum(m_model.total() > 0 ? ProgressSteps : 0);
    if (m_model.total() > 0)
        m_progress->setValue(int(m_model.done() * ProgressSteps / m_model.total()));
    m_status->setStyleSheet(m_model.state() == State::Failed ? QStringLiteral("color: #b00000")
                                                             : QString());
    m_status->setText(m_model.message());
}

void ArchiveDialog::showPlaces()
{
    // The chosen place is the model's: rebuilding the list does not choose.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    for (const archive::ArchivedPlace& place : m_model.places()) {
        auto* placeItem = new QTreeWidgetItem(m_tree, {place.name});
        for (const archive::ArchivedDownload& d : place.downloads)
            new QTreeWidgetItem(placeItem,
                                {d.folder, QString::number(d.station), d.serialNumber,
                                 d.firstRecord, d.lastRecord, QString::number(d.records),
                                 QString::number(d.harmonics), QString::number(d.events)});
        if (place.name == m_model.chosenPlace())
            m_tree->setCurrentItem(placeItem);
    }
    m_tree->expandAll();
    widenToColumns();
}

void ArchiveDialog::choosePlace()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    while (item && item->parent())
        item = item->parent();
    const int index = item ? m_tree->indexOfTopLevelItem(item) : -1;
    m_model.choosePlace(index >= 0 ? m_model.places().value(index).name : QString());
}

void ArchiveDialog::widenToColumns()
{
    m_tree->header()->resizeSections(QHeaderView::ResizeToContents);
    const int wanted = m_tree->header()->length() + 2 * m_tree->frameWidth() +
                       m_tree->verticalScrollBar()->sizeHint().width();
    const int room = screen()->availableGeometry().width() * 9 / 10;
    m_tree->setMinimumWidth(std::clamp(wanted, TreeMinimumWidth, std::max(room, TreeMinimumWidth)));
}

} // namespace kapstat::app
