#pragma once

#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;

namespace kapstat::browse {

// Asks for the moment a table window jumps to: its first record at or after it.
class JumpToTimeDialog : public QDialog
{
    Q_OBJECT

public:
    // initial: shown first; first and last: the table's record times, bounding the choice
    // (a moment before the first or after the last record says nothing useful).
    JumpToTimeDialog(const QDateTime& initial, const QDateTime& first, const QDateTime& last,
                     QWidget* parent = nullptr);

    QDateTime moment() const;

private:
    QDateTimeEdit* m_edit;
};

} // namespace kapstat::browse
