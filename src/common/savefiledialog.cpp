#include "common/savefiledialog.h"

#include <QFileDialog>

namespace kapstat::common {

std::optional<SaveFileChoice> askSaveFile(QWidget* parent, const QString& title,
                                          const QString& folder, const QList<SaveFileType>& types)
{
    QStringList filters;
    for (const SaveFileType& type : types)
        filters << type.filter;
    QFileDialog dialog(parent, title, folder, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!types.isEmpty())
        dialog.setDefaultSuffix(types.first().suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        if (const qsizetype index = filters.indexOf(chosen); index >= 0)
            dialog.setDefaultSuffix(types[index].suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const qsizetype index = std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0);
    return SaveFileChoice{dialog.selectedFiles().constFirst(), static_cast<int>(index)};
}

} // namespace kapstat::common
