/*
 * Gathers the options of a printout in a dialog and turns them into a PagedReport that is
 * previewed, printed or saved as PDF. A caller calls prepare() or openModally() with a print kind.
 * That stores the kind in the print selection, reloads the stored title, author and shading,
 * bounds the date range for measurement printouts, and enables only the fields that apply. Edits
 * to the title, author and shading are written back to the settings store as they happen. Every
 * button builds a new PagedReport from the fields as they stand, so changes made after opening
 * reach the printout. The file dialog and the warning are replaceable callables.
 */
#include "print/printoptionswindow.h"

#include "browse/browsestate.h"
#include "common/dialogfolder.h"
#include "common/savefiledialog.h"
#include "common/settingsstore.h"
#include "print/pagedreport.h"
#include "print/printsourcetimes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kapstat::print {

namespace {

using Name = common::SettingsStore::Name;

// The parent is the range group box, so Qt deletes the field together with the dialog.
QDateEdit* dateField(QWidget* parent)
{
    auto* field = new QDateEdit(parent);
    field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    field->setCalendarPopup(true);
    return field;
}

QTimeEdit* timeField(QWidget* parent)
{
    auto* field = new QTimeEdit(parent);
    field->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    return field;
}

} // namespace

// The save dialog and the warning default to the real dialog and message box until setFileDialog
// or setWarning replaces them. The build order matters: buildButtons appends to the layout that
// buildFields creates, and connectSettings needs the fields to exist.
PrintOptionsWindow::PrintOptionsWindow(browse::BrowseState& state, common::SettingsStore& settings,
                                       QWidget* parent)
    : QDialog(parent), m_state(state), m_settings(settings),
      m_fileDialog([this] { return askPdfPath(); }),
      m_warning([this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); })
{
    setWindowTitle(tr("Opcje wydruku pomiarów"));
    buildFields();
    buildButtons();
    connectSettings();
    updateEnabled();
}

PrintOptionsWindow::~PrintOptionsWindow() = default;

void PrintOptionsWindow::buildFields()
{
    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    m_title = new QLineEdit(this);
    m_comment = new QPlainTextEdit(this);
    m_comment->setTabChangesFocus(true);
    // Five text lines tall, whatever the font.
    m_comment->setFixedHeight(fontMetrics().lineSpacing() * 5);
    m_author = new QLineEdit(this);
    texts->addWidget(new QLabel(tr("Tytuł raportu:"), this), 0, 0);
    texts->addWidget(m_title, 1, 0);
    texts->addWidget(new QLabel(tr("Komentarz do raportu:"), this), 2, 0);
    texts->addWidget(m_comment, 3, 0);
    texts->addWidget(new QLabel(tr("Nazwa wykonującego raport (firma, pracownik...)"), this), 4, 0);
    texts->addWidget(m_author, 5, 0);
    layout->addLayout(texts);

    auto* range = new QGroupBox(tr("Rekordy umieszczone w raporcie:"), this);
    auto* rangeLayout = new QGridLayout(range);
    m_fromDate = dateField(range);
    m_fromTime = timeField(range);
    m_toDate = dateField(range);
    m_toTime = timeField(range);
    m_all = new QCheckBox(tr("wszystkie"), range);
    rangeLayout->addWidget(new QLabel(tr("od:"), range), 0, 0);
    rangeLayout->addWidget(m_fromDate, 0, 1);
    rangeLayout->addWidget(m_fromTime, 0, 2);
    rangeLayout->addWidget(new QLabel(tr("do:"), range), 1, 0);
    rangeLayout->addWidget(m_toDate, 1, 1);
    rangeLayout->addWidget(m_toTime, 1, 2);
    // The "all" box spans both range rows, and the stretching column after it keeps the fields
    // packed to the left.
    rangeLayout->addWidget(m_all, 0, 3, 2, 1);
    rangeLayout->setColumnStretch(4, 1);
    layout->addWidget(range);
    m_shadingBox = new QCheckBox(tr("liniowanie pomocnicze"), this);
    layout->addWidget(m_shadingBox);
    connect(m_all, &QCheckBox::toggled, this, &PrintOptionsWindow::updateEnabled);
}

void PrintOptionsWindow::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    // With autoDefault off, no button becomes the dialog's default, so Enter pressed in a text
    // field does not start a preview or a printout.
    auto add = [&](const QString& caption, auto handler) {
        auto* button = new QPushButton(caption, this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    };
    add(tr("Podgląd"), &PrintOptionsWindow::preview);
    add(tr("Drukuj"), &PrintOptionsWindow::print);
    add(tr("Zapisz PDF..."), &PrintOptionsWindow::savePdf);
    buttons->addStretch();
    add(tr("Zamknij"), &QDialog::reject);
    // layout() is the vertical layout made in buildFields, which is why buildFields must run
    // first.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

// The title is the user's own only for measurement printouts: the compliance report brings its
// own and must not replace the stored one.
void PrintOptionsWindow::connectSettings()
{
    connect(m_title, &QLineEdit::editingFinished, this, [this] {
        if (m_kind == browse::PrintKind::Measurements)
            m_settings.setString(Name::PrintTitle, m_title->text());
    });
    connect(m_author, &QLineEdit::editingFinished, this,
            [this] { m_settings.setString(Name::PrintCompany, m_author->text()); });
    // Stored as it changes: a box ticked just before closing the window is remembered too.
    connect(m_shadingBox, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.setBoolean(Name::PrintGridLines, on); });
}

// A key that was never stored gives an empty text or an unticked box. The title is left alone for
// the compliance report, which sets its own.
void PrintOptionsWindow::readSettings()
{
    if (m_kind == browse::PrintKind::Measurements)
        m_title->setText(m_settings.string(Name::PrintTitle).value_or(QString()));
    m_author->setText(m_settings.string(Name::PrintCompany).value_or(QString()));
    // Without the blocker, setChecked would fire toggled and write the value it just read back to
    // the settings.
    const QSignalBlocker quiet(m_shadingBox);
    m_shadingBox->setChecked(m_settings.boolean(Name::PrintGridLines).value_or(false));
}

// The limits are cleared first, because QDateEdit clamps a date to its range: a date outside the
// previous opening's limits would otherwise be moved onto a limit.
void PrintOptionsWindow::setRange(const QDateTime& from, const QDateTime& to)
{
    clearRangeLimits();
    m_fromDate->setDate(from.date());
    m_fromTime->setTime(from.time());
    m_toDate->setDate(to.date());
    m_toTime->setTime(to.time());
}

void PrintOptionsWindow::setAllRecords(bool all)
{
    m_all->setChecked(all);
}

void PrintOptionsWindow::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString PrintOptionsWindow::title() const
{
    return m_title->text();
}

void PrintOptionsWindow::setReportTexts(const QTextDocument* main, const QTextDocument* additional)
{
    m_main = main;
    m_additional = additional;
}

// The kind is stored before readSettings and updateEnabled, which both test m_kind. For the
// compliance report the date limits stay as they were.
void PrintOptionsWindow::prepare(browse::PrintKind kind)
{
    m_kind = kind;
    m_state.printSelection().setKind(kind);
    readSettings();
    if (kind == browse::PrintKind::Measurements)
        setRangeLimits();
    updateEnabled();
}

int PrintOptionsWindow::openModally(browse::PrintKind kind)
{
    prepare(kind);
    return exec();
}

// The range can reach from the first record's day to the day after the last record's.
void PrintOptionsWindow::setRangeLimits()
{
    // nullopt when the print source is not open or shows no record under the filter.
    const auto times = printSourceTimes(m_state);
    if (!times) {
        // A source without records leaves the range free, not bound to another database's days.
        clearRangeLimits();
        return;
    }
    const QDate first = times->first.date();
    const QDate last = times->last.date();
    m_fromDate->setDateRange(first, last);
    // The end may go one day past the last record's day. With the last record on day D, an end of
    // D+1 00:00:00 still takes in the whole of day D.
    m_toDate->setDateRange(first, last.addDays(1));
}

void PrintOptionsWindow::clearRangeLimits()
{
    for (QDateEdit* field : {m_fromDate, m_toDate}) {
        field->clearMinimumDate();
        field->clearMaximumDate();
    }
}

// The author stays editable for both kinds. The title, comment, "all" box and shading are editable
// only for measurements, and the range fields only when "all" is unticked as well.
void PrintOptionsWindow::updateEnabled()
{
    const bool measurements = m_kind == browse::PrintKind::Measurements;
    for (QWidget* field : std::initializer_list<QWidget*>{m_title, m_comment, m_all, m_shadingBox})
        field->setEnabled(measurements);
    const bool range = measurements && !m_all->isChecked();
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_fromDate, m_fromTime, m_toDate, m_toTime})
        field->setEnabled(range);
}

// Each date and time pair is joined into one QDateTime. The range is filled in even when
// allRecords is set, and the report decides which one counts.
PrintOptions PrintOptionsWindow::options() const
{
    PrintOptions options;
    options.title = m_title->text();
    options.comment = m_comment->toPlainText();
    options.author = m_author->text();
    options.from = QDateTime(m_fromDate->date(), m_fromTime->time());
    options.to = QDateTime(m_toDate->date(), m_toTime->time());
    options.allRecords = m_all->isChecked();
    options.shading = m_shadingBox->isChecked();
    return options;
}

// The compliance report uses the texts from setReportTexts, which stay null until that is called.
// Measurement printouts share m_shading and the limit test across calls.
PagedReport PrintOptionsWindow::reportLayout()
{
    if (m_kind == browse::PrintKind::Norm)
        return PagedReport::complianceReport(m_state, options(), m_main, m_additional);
    return PagedReport::measurements(m_state, options(), m_shading, m_limit);
}

std::optional<int> PrintOptionsWindow::paintReport(QPagedPaintDevice& device)
{
    // No read error is asked for, so a failure shows only as nullopt.
    return reportLayout().paint(device);
}

// The printer is made and given the report's page once, on first use. The duplex mode is reset to
// none on every call, not only on creation.
QPrinter& PrintOptionsWindow::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        PagedReport::setPage(*m_printer);
    }
    m_printer->setDuplex(QPrinter::DuplexNone);
    return *m_printer;
}

void PrintOptionsWindow::preview()
{
    // The preview dialog asks for pages through paintRequested, and each request paints a newly
    // built report.
    QPrintPreviewDialog dialog(&printer(), this);
    dialog.setWindowTitle(tr("Podgląd wydruku"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { paintReport(*target); });
    dialog.exec();
}

void PrintOptionsWindow::print()
{
    // Any paint failure is reported as a missing default printer.
    if (!paintReport(printer()))
        m_warning(tr("Nie udało się wydrukować raportu. Sprawdź, czy w systemie jest ustawiona "
                     "drukarka domyślna."));
}

void PrintOptionsWindow::savePdf()
{
    // An empty path means the dialog was cancelled, and nothing is remembered or written.
    const QString path = m_fileDialog();
    if (path.isEmpty())
        return;
    // The folder is remembered before writing, so it is kept even when the write then fails.
    common::DialogFolder(m_settings, common::SettingsStore::Name::ExportPath).remember(path);
    QString error;
    // The open database's files are passed as guarded, so the PDF cannot be written over them.
    if (!reportLayout().writePdf(path, &error, m_state.databaseFiles()))
        m_warning(error);
}

QString PrintOptionsWindow::askPdfPath()
{
    const common::DialogFolder folder(m_settings, common::SettingsStore::Name::ExportPath);
    // One filter, for PDF files. No path is given back when the dialog is cancelled.
    const auto chosen =
        common::askSaveFile(this, tr("Zapisz PDF"), folder.start(),
                            {{tr("Pliki PDF (*.pdf *.PDF)"), QStringLiteral("pdf")}});
    return chosen ? chosen->path : QString();
}

} // namespace kapstat::print
