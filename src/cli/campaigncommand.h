#pragma once

#include <QStringList>

namespace kapstat::cli {

// "campaign --pom A.pom [--pom B.pom …] [--from T] [--to T] [--json] [--pdf OUT.pdf]": the
// compliance report of several downloads of one place, as text or as one JSON object.
int runCampaignCommand(const QStringList& arguments);

} // namespace kapstat::cli
