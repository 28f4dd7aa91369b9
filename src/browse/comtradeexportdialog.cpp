/*
 * Runs a modal dialog that asks which records to export to COMTRADE, in which data format and into
 * which folder. The constructor builds two radio-button groups, a folder line with a browse
 * button, and Export and Cancel buttons. ask then labels and checks the buttons from the initial
 * choice, runs the dialog, and returns what was picked. The Export button is enabled only while
 * the folder text is not blank, so an accepted dialog always carries a folder.
 */
#include "browse/comtradeexportdialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kapstat::browse {

namespace {

// Adding the buttons to the box's layout reparents them to the box, so each pair is auto-exclusive
// only within itself: choosing a record option leaves the format option checked.
QGroupBox* choiceBox(const QString& title, QRadioButton* first, QRadioButton* second)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

ComtradeExportDialog::ComtradeExportDialog(QWidget* parent)
    : QDialog(parent), m_current(new QRadioButton(this)), m_allShown(new QRadioButton(this)),
      m_ascii(new QRadioButton(tr("tekstowy (ASCII)"), this)),
      m_binary(new QRadioButton(tr("binarny (BINARY), mniejszy"), this)),
      m_folder(new QLineEdit(this))
{
    setWindowTitle(tr("Eksport przebiegów do COMTRADE"));
    auto* choose = new QPushButton(tr("Wybierz…"), this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Folder:"), this));
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(choose);
    auto* buttons = new QDialogButtonBox(this);
    m_export = buttons->addButton(tr("Eksportuj"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Anuluj"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choiceBox(tr("Rekordy"), m_current, m_allShown));
    layout->addWidget(choiceBox(tr("Plik danych"), m_ascii, m_binary));
    layout->addLayout(folderRow);
    layout->addWidget(new QLabel(tr("Każdy rekord z przebiegami daje plik .cfg i plik .dat "
                                    "(IEEE C37.111-2013)."),
                                 this));
    layout->addWidget(buttons);
    resize(460, sizeHint().height());

    connect(choose, &QPushButton::clicked, this, &ComtradeExportDialog::chooseFolder);
    // Re-evaluated on every edit, so a folder of only spaces keeps Export disabled.
    connect(m_folder, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_export->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<ComtradeChoice> ComtradeExportDialog::ask(const QString& currentRecord,
                                                        qint64 shownRecords,
                                                        const ComtradeChoice& initial)
{
    m_current->setText(tr("bieżący rekord (%1)").arg(currentRecord));
    m_allShown->setText(tr("wszystkie pokazane rekordy (%1)").arg(shownRecords));
    (initial.allShown ? m_allShown : m_current)->setChecked(true);
    (initial.binary ? m_binary : m_ascii)->setChecked(true);
    m_folder->setText(initial.folder);
    // Set explicitly because setText emits textChanged only when the text differs, e.g. not when
    // an empty initial folder meets the empty field.
    m_export->setEnabled(!initial.folder.trimmed().isEmpty());
    // exec blocks until Export, Cancel or closing the window; anything but acceptance returns
    // nothing.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The folder is returned trimmed, matching the test that enabled Export.
    return ComtradeChoice{m_allShown->isChecked(), m_binary->isChecked(),
                          m_folder->text().trimmed()};
}

void ComtradeExportDialog::chooseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Folder plików COMTRADE"), m_folder->text());
    // An empty result means the folder picker was cancelled, so the typed folder is kept.
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

} // namespace kapstat::browse
