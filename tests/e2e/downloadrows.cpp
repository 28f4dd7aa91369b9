/*
 * Builds the Rows map declared in downloadrows.h. Every .db file below the folder, at any depth,
 * is opened read-only, and each row of its table "tabela" becomes one entry. The key is the table
 * kind followed by the NrSt, DiC and Faza values in column order. The value joins every column but
 * NrRz as name=text with '|'.
 */
#include "downloadrows.h"

#include "download/sqlitedatabase.h"

#include <QDirIterator>

using namespace kapstat;

Rows readRows(const QString& folder)
{
    Rows rows;
    QDirIterator files(folder, {QStringLiteral("*.db")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Only the file suffix picks the kind, so any .db that does not end in .HARM.db or
        // .PRZE.db is counted as RMS.
        const QString kind = path.endsWith(QLatin1String(".HARM.db"))   ? QStringLiteral("HARM")
                             : path.endsWith(QLatin1String(".PRZE.db")) ? QStringLiteral("PRZE")
                                                                        : QStringLiteral("RMS");
        download::SqliteDatabase db;
        db.open(path, download::SqliteDatabase::Mode::ReadOnly);
        QStringList names;
        auto columns = db.prepare(QStringLiteral("PRAGMA table_info(tabela)"));
        while (columns && columns->step())
            names << columns->column(1).toString();
        auto select = db.prepare(QStringLiteral("SELECT * FROM tabela"));
        while (select && select->step()) {
            QStringList key{kind};
            QStringList values;
            for (int c = 0; c < select->columnCount(); ++c) {
                const QString name = names.value(c);
                const QVariant v = select->column(c);
                const QString text = v.typeId() == QMetaType::QByteArray
                                         ? QString::fromLatin1(v.toByteArray().toHex())
                                     : v.isNull() ? QStringLiteral("NULL")
                                                  : v.toString();
                if (name == QLatin1String("NrSt") || name == QLatin1String("DiC") ||
                    name == QLatin1String("Faza"))
                    key << text;
                if (name != QLatin1String("NrRz"))
                    values << name + QLatin1Char('=') + text;
            }
            // insert replaces an existing key, so a record found in several files keeps one entry:
            // the last one read.
            rows.insert(key.join(QLatin1Char('|')), values.join(QLatin1Char('|')));
        }
    }
    return rows;
}
