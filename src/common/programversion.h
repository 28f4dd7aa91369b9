#pragma once

#include <QCoreApplication>
#include <QString>

namespace kapstat::common {

// The version of this build: the project's number and, when built from a git checkout, the
// commit. The build writes number() and commit() into a small source of their own, so a new
// commit recompiles that file alone.
class ProgramVersion
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::common::ProgramVersion)

public:
    static QString number();
    // Empty when not built from a checkout.
    static QString commit();
    // "kapstat-cli 0.1.0 (abc1234)", what --version prints.
    static QString line(const QString& program);
    // "Wykonano programem Kapstat firmy ONDRAL": how printouts and written files name their maker.
    static QString madeBy();
};

} // namespace kapstat::common
