/*
 * A dialog that lists the measurement places found in a database folder and, for the current
 * place, its downloads, both read from DatabaseCatalog. run records the open file, prepares the
 * lists and returns exec's code: Accepted with chosenSelectionFile, FromFile, CampaignReport with
 * chosenSelectionFiles, or a rejection. Typing a folder, browsing to one, or choosing a place
 * rebuilds the lists, and each download's path sits in a hidden column. The last place and file
 * are remembered, so reopening on the same folder restores the choice. The rename question and the
 * folder chooser are replaceable function members.
 */
#include "app/databasedirectorydialog.h"

#include "browse/databasecatalog.h"
#include "link/prompter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kapstat::app {

namespace {

constexpr int BrowseButtonWidth = 32;
constexpr int PlaceListHeight = 130;
// Row height is the font height plus this padding.
constexpr int RowPadding = 8;
constexpr QSize InitialSize(600, 480);

// nullopt only when cancelled; an empty answer is passed on unchanged.
std::optional<QString> askPlaceName(QWidget* parent, const QString& place)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(
        parent, DatabaseDirectoryDialog::tr("Miejsce pomiarów"),
        DatabaseDirectoryDialog::tr("Podaj nową nazwę miejsca (max 60 znaków):"), QLineEdit::Normal,
        place, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

// Returns an empty string on cancel, which chooseFolder ignores.
QString chooseDatabaseFolder(QWidget* parent, const QString& folder)
{
    return QFileDialog::getExistingDirectory(
        parent, DatabaseDirectoryDialog::tr("Wybierz katalog bazy danych pomiarów"), folder);
}

// The label takes the buddy's parent, so the buddy must already be parented to the dialog.
QLabel* labelFor(QWidget* buddy, const QString& text)
{
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

DatabaseDirectoryDialog::DatabaseDirectoryDialog(link::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_askPlace(askPlaceName),
      m_chooseFolder(chooseDatabaseFolder)
{
    setWindowTitle(tr("Otwarcie zbioru pomiarów"));
    m_directory = new QLineEdit(this);
    // Enter there lists the typed folder; it must not press "Otwórz z bazy".
    m_directory->installEventFilter(this);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setFixedWidth(BrowseButtonWidth);
    // Keeps Enter from pressing the browse button.
    m_browse->setAutoDefault(false);
    m_places = new QListWidget(this);
    m_places->setMinimumHeight(PlaceListHeight);
    // Must run before the layout, because labelFor needs m_databases to exist.
    createGrid();

    auto* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(m_directory);
    directoryRow->addWidget(m_browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelFor(m_directory, tr("Baza danych pomiarów:")));
    layout->addLayout(directoryRow);
    layout->addWidget(labelFor(m_places, tr("Znalezione miejsca pomiarowe:")));
    layout->addWidget(m_places, 2);
    layout->addWidget(
        labelFor(m_databases, tr("Znalezione zbiory pomiarów ze wskazanego miejsca:")));
    layout->addWidget(m_databases, 3);
    layout->addLayout(createButtonRow());
    resize(InitialSize);

    connect(m_browse, &QPushButton::clicked, this, &DatabaseDirectoryDialog::chooseFolder);
    connect(m_directory, &QLineEdit::editingFinished, this,
            &DatabaseDirectoryDialog::listTypedFolder);
    // Choosing a place fills the downloads table. listPlaces blocks this signal while it refills
    // the list.
    connect(m_places, &QListWidget::currentRowChanged, this,
            &DatabaseDirectoryDialog::listDatabases);
    // Opens only when the button is enabled, that is, when a place with downloads is listed.
    connect(m_databases, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_openFromDatabase->isEnabled())
            openFromDatabase();
    });
    // Starts with an empty table and with the buttons that need a download switched off.
    clearDatabases();
}

void DatabaseDirectoryDialog::createGrid()
{
    // One column more than PathColumn; the last column, PathColumn, is hidden and holds each
    // download's selection file.
    m_databases = new QTableWidget(0, PathColumn + 1, this);
    m_databases->setHorizontalHeaderLabels(
        {tr("Data odczytu"), tr("Początek pomiarów"), tr("Nr seryjny rejestratora"), QString()});
    m_databases->setColumnHidden(PathColumn, true);
    m_databases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_databases->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several downloads of the place (Ctrl, Shift) make a campaign; "Otwórz z bazy" opens the
    // current one.
    m_databases->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_databases->verticalHeader()->hide();
    m_databases->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + RowPadding);
    m_databases->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Wide enough for the mark of an incomplete download after the time.
    m_databases->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

QLayout* DatabaseDirectoryDialog::createButtonRow()
{
    m_openFromDatabase = new QPushButton(tr("Otwórz z bazy"), this);
    // The default button takes Enter anywhere except the folder field, whose Enter is filtered.
    m_openFromDatabase->setDefault(true);
    m_openFromFile = new QPushButton(tr("Otwórz z pliku..."), this);
    m_changePlace = new QPushButton(tr("Zmień miejsce"), this);
    m_changePlace->setToolTip(
        tr("Zmienia nazwę miejsca pod jaką jest skatalogowany wskazany zbiór pomiarów."));
    m_campaignReport = new QPushButton(tr("Raport kampanii (PDF)…"), this);
    m_campaignReport->setToolTip(
        tr("Ocena zgodności z normą kilku odbiorów z tego miejsca jako jednej kampanii pomiarowej "
           "(wybór wielu zbiorów: Ctrl lub Shift)."));
    m_cancel = new QPushButton(tr("Anuluj"), this);
    connect(m_campaignReport, &QPushButton::clicked, this,
            &DatabaseDirectoryDialog::reportCampaign);
    connect(m_openFromDatabase, &QPushButton::clicked, this,
            &DatabaseDirectoryDialog::openFromDatabase);
    // Ends exec with FromFile; the caller then asks for a free file.
    connect(m_openFromFile, &QPushButton::clicked, this, [this] { done(FromFile); });
    connect(m_changePlace, &QPushButton::clicked, this, &DatabaseDirectoryDialog::changePlace);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(m_openFromDatabase);
    row->addWidget(m_openFromFile);
    row->addWidget(m_changePlace);
    row->addWidget(m_campaignReport);
    row->addStretch();
    row->addWidget(m_cancel);
    return row;
}

int DatabaseDirectoryDialog::run(const QString& mainDatabaseFolder,
                                 const QString& openSelectionFile)
{
    // Stored before prepare, because changePlace checks it through isOpenDatabase.
    m_openSelectionFile = openSelectionFile;
    prepare(mainDatabaseFolder);
    return exec();
}

void DatabaseDirectoryDialog::prepare(const QString& mainDatabaseFolder)
{
    const bool sameFolder = m_directory->text() == mainDatabaseFolder;
    // If the folder is the same and there was a previous choice, the lists are read again (new
    // downloads appear) and that choice is selected again.
    if (sameFolder && !m_lastPlace.isEmpty() && !m_lastSelectionFile.isEmpty()) {
        listPlaces();
        selectLastChoice();
        return;
    }
    m_directory->setText(mainDatabaseFolder);
    listPlaces();
}

void DatabaseDirectoryDialog::selectLastChoice()
{
    // MatchFixedString compares without case. Making the place current fills the table through
    // listDatabases, which makes row 0 current; the row whose hidden path matches then replaces
    // it. If no row matches, row 0 stays current.
    const QList<QListWidgetItem*> places = m_places->findItems(m_lastPlace, Qt::MatchFixedString);
    if (places.isEmpty())
        return;
    m_places->setCurrentItem(places.first());
    const QList<QTableWidgetItem*> rows =
        m_databases->findItems(m_lastSelectionFile, Qt::MatchExactly | Qt::MatchCaseSensitive);
    for (const QTableWidgetItem* item : rows)
        if (item->column() == PathColumn)
            m_databases->setCurrentCell(item->row(), 0);
}

bool DatabaseDirectoryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter are consumed, so they never reach the default button; every other event
    // goes on to QDialog.
    if (watched == m_directory && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            listTypedFolder();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A typed folder is listed as one chosen with the browse button; one that is not there is said
// so, and the field keeps it to be mended.
void DatabaseDirectoryDialog::listTypedFolder()
{
    // editingFinished fires again after Enter and on focus loss. Comparing with m_listedFolder
    // keeps a second event from listing the folder and prompting twice.
    const QString folder = m_directory->text().trimmed();
    if (folder == m_listedFolder)
        return;
    m_directory->setText(folder);
    listPlaces();
    if (folder.isEmpty())
        m_prompter.ask(tr("Proszę podać katalog bazy danych pomiarów."), -1,
                       link::PromptButton::Close);
    else if (!QFileInfo(folder).isDir())
        m_prompter.ask(tr("Nie ma katalogu „%1”.").arg(folder), -1, link::PromptButton::Close);
}

void DatabaseDirectoryDialog::listPlaces()
{
    // Set here, so listings from browsing and from prepare count as listed too.
    m_listedFolder = m_directory->text();
    {
        // Blocking stops currentRowChanged from calling listDatabases for each change while the
        // list is cleared and refilled.
        const QSignalBlocker blocker(m_places);
        m_places->clear();
        m_places->addItems(browse::DatabaseCatalog::places(m_directory->text()));
    }
    clearDatabases();
}

void DatabaseDirectoryDialog::listDatabases()
{
    // Clearing first leaves the buttons off unless the place has downloads.
    clearDatabases();
    if (!m_places->currentItem())
        return;
    const QList<browse::CatalogEntry> entries =
        browse::DatabaseCatalog::databases(m_directory->text(), selectedPlace());
    m_databases->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < m_databases->rowCount(); ++row)
        showDatabase(row, entries[row]);
    if (entries.isEmpty())
        return;
    // The first download becomes current, so "Otwórz z bazy" and a double-click have a row to act
    // on.
    m_databases->setCurrentCell(0, 0);
    m_openFromDatabase->setEnabled(true);
    m_changePlace->setEnabled(true);
    m_campaignReport->setEnabled(true);
}

void DatabaseDirectoryDialog::showDatabase(int row, const browse::CatalogEntry& entry)
{
    const auto& incomplete = entry.incomplete;
    // An incomplete download shows a suffix after its time in the first cell; every cell of its
    // row is italic and carries the tooltip.
    const QString readingTime =
        incomplete ? tr("%1 niekompletny").arg(entry.readingTime) : entry.readingTime;
    const QStringList cells = {readingTime, entry.measurementStart, entry.serialNumber,
                               entry.selectionFile};
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (incomplete) {
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
            item->setToolTip(incompleteText(*incomplete));
        }
        m_databases->setItem(row, column, item);
    }
}

QString
DatabaseDirectoryDialog::incompleteText(const download::DownloadInformation::Arrived& arrived)
{
    // Puts the received counts of records and events next to the counts still expected.
    return tr("Odbiór niekompletny: połączenie z rejestratorem przerwane. Odebrano %1 z %2 "
              "rekordów pomiarowych i %3 z %4 rekordów przerw i przepięć. Resztę odbierze "
              "\"Odbierz nowe dane pomiarowe\".")
        .arg(arrived.records)
        .arg(arrived.recordsToCome)
        .arg(arrived.events)
        .arg(arrived.eventsToCome);
}

void DatabaseDirectoryDialog::clearDatabases()
{
    m_databases->setRowCount(0);
    m_openFromDatabase->setEnabled(false);
    m_changePlace->setEnabled(false);
    m_campaignReport->setEnabled(false);
}

void DatabaseDirectoryDialog::chooseFolder()
{
    const QString folder = m_chooseFolder(this, m_directory->text());
    if (folder.isEmpty())
        return;
    // Native separators keep the field in one spelling, so a later compare with m_listedFolder
    // matches.
    m_directory->setText(QDir::toNativeSeparators(folder));
    listPlaces();
}

void DatabaseDirectoryDialog::openFromDatabase()
{
    const QString selectionFile = currentSelectionFile();
    if (selectionFile.isEmpty())
        return;
    // Remembered for the next prepare on the same folder.
    m_lastPlace = selectedPlace();
    m_lastSelectionFile = selectionFile;
    m_chosenSelectionFile = selectionFile;
    accept();
}

void DatabaseDirectoryDialog::changePlace()
{
    const QString selectionFile = currentSelectionFile();
    if (selectionFile.isEmpty())
        return;
    // The open database's place cannot be renamed.
    if (isOpenDatabase(selectionFile)) {
        m_prompter.ask(tr("Nie można zmienić nazwy aktualnie otwartego pliku!"), -1,
                       link::PromptButton::Close);
        return;
    }
    const QString place = selectedPlace();
    const std::optional<QString> answer = m_askPlace(this, place);
    if (!answer)
        return;
    const browse::PlaceRenaming renaming =
        browse::DatabaseCatalog::renamePlace(selectionFile, place, *answer);
    // When the rename changed nothing, the lists are left as they are; otherwise places are listed
    // again, which also empties the downloads table.
    if (renaming.status == browse::PlaceRenaming::Status::Unchanged)
        return;
    listPlaces();
    if (!renaming.message.isEmpty())
        m_prompter.ask(renaming.message, -1, link::PromptButton::Close);
}

void DatabaseDirectoryDialog::reportCampaign()
{
    const QStringList files = selectedSelectionFiles();
    if (files.isEmpty())
        return;
    // Only the place is remembered here, not a single selection file.
    m_lastPlace = selectedPlace();
    m_chosenSelectionFiles = files;
    done(CampaignReport);
}

// Files come in table row order, not in the order the rows were clicked.
QStringList DatabaseDirectoryDialog::selectedSelectionFiles() const
{
    QStringList files;
    for (int row = 0; row < m_databases->rowCount(); ++row) {
        const QTableWidgetItem* item = m_databases->item(row, PathColumn);
        if (item && m_databases->selectionModel()->isRowSelected(row, {}))
            files << item->text();
    }
    return files;
}

QString DatabaseDirectoryDialog::selectedPlace() const
{
    const QListWidgetItem* item = m_places->currentItem();
    return item ? item->text() : QString();
}

QString DatabaseDirectoryDialog::currentSelectionFile() const
{
    // currentRow is -1 when no row is current, which gives an empty string.
    const int row = m_databases->currentRow();
    const QTableWidgetItem* item = row < 0 ? nullptr : m_databases->item(row, PathColumn);
    return item ? item->text() : QString();
}

bool DatabaseDirectoryDialog::isOpenDatabase(const QString& selectionFile) const
{
    // Compared as files too, so that another spelling of the same path is not taken for another
    // database.
    return !m_openSelectionFile.isEmpty() &&
           (selectionFile == m_openSelectionFile ||
            QFileInfo(selectionFile) == QFileInfo(m_openSelectionFile));
}

} // namespace kapstat::app
