/*
 * Shows a date-time editor and OK and Cancel buttons in one form. OK accepts the dialog and Cancel
 * rejects it. moment() reads back whatever the editor holds, so a caller reads it once the dialog
 * has been accepted.
 */
#include "browse/jumptotimedialog.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace kapstat::browse {

JumpToTimeDialog::JumpToTimeDialog(const QDateTime& initial, const QDateTime& first,
                                   const QDateTime& last, QWidget* parent)
    : QDialog(parent), m_edit(new QDateTimeEdit(this))
{
    setWindowTitle(tr("Przejdź do czasu"));
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_edit->setCalendarPopup(true);
    // The range is set only when both bounds are valid; otherwise the editor keeps its own default
    // range. The range is set before the initial value is given.
    if (first.isValid() && last.isValid())
        m_edit->setDateTimeRange(first, last);
    m_edit->setDateTime(initial);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Pierwszy rekord od:"), m_edit);
    layout->addRow(buttons);
}

QDateTime JumpToTimeDialog::moment() const
{
    return m_edit->dateTime();
}

} // namespace kapstat::browse
