#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kapstat::browse {

// What "Eksportuj przebiegi do COMTRADE…" is to write: the current record or every record shown,
// the data file type, and the folder.
struct ComtradeChoice
{
    bool allShown = false;
    bool binary = false;
    QString folder;
};

// The dialog "Eksport przebiegów do COMTRADE" of the measurements table.
class ComtradeExportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ComtradeExportDialog(QWidget* parent = nullptr);

    // Starts from the choice; currentRecord names the current record, shownRecords counts those
    // shown. The confirmed choice, or nothing when cancelled.
    std::optional<ComtradeChoice> ask(const QString& currentRecord, qint64 shownRecords,
                                      const ComtradeChoice& initial);

private:
    void chooseFolder();

    QRadioButton* m_current;
    QRadioButton* m_allShown;
    QRadioButton* m_ascii;
    QRadioButton* m_binary;
    QLineEdit* m_folder;
    QPushButton* m_export;
};

} // namespace kapstat::browse
