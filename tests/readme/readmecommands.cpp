#include "readmecommands.h"

#include <QRegularExpression>

namespace {

enum class LineKind
{
    Ours,
    Window, // the desktop program's windows: the first-ten-minutes walk covers them
    Assignment,
    Other
};

const QStringList& ourPrograms()
{
    static const QStringList programs{"kapstat-cli", "kapstat-sim", "build/src/cli/kapstat-cli",
                                      "build/sim/kapstat-sim"};
    return programs;
}

LineKind kindOf(const QString& command)
{
    static const QRegularExpression assignment(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*="));
    const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString program = words.value(0);
    if (assignment.match(command).hasMatch())
        return LineKind::Assignment;
    if (ourPrograms().contains(program) || program.startsWith(QLatin1String("build/bench/")))
        return LineKind::Ours;
    if (program == QLatin1String("kapstat") || program == QLatin1String("build/src/app/kapstat")) {
        const QString option = words.value(1);
        return option == QLatin1String("--version") || option == QLatin1String("--help")
                   ? LineKind::Ours
                   : LineKind::Window;
    }
    return LineKind::Other;
}

ReadmeBlock::Kind classify(const QStringList& commands)
{
    bool ours = false, others = false;
    for (const QString& command : commands) {
        const LineKind kind = kindOf(command);
        ours = ours || kind == LineKind::Ours;
        others = others || kind == LineKind::Window || kind == LineKind::Other;
    }
    if (!ours)
        return ReadmeBlock::Kind::Skip;
    return others ? ReadmeBlock::Kind::Mixed : ReadmeBlock::Kind::Run;
}

// Joins continuation lines and drops blank lines and comments.
ReadmeBlock blockOf(const QList<std::pair<int, QString>>& lines)
{
    ReadmeBlock block;
    QString pending;
    for (const auto& [number, text] : lines) {
        QString line = text.trimmed();
        if (pending.isEmpty() && (line.isEmpty() || line.startsWith(QLatin1Char('#'))))
            continue;
        if (pending.isEmpty() && block.commands.isEmpty())
            block.line = number;
        const bool continues = line.endsWith(QLatin1Char('\\'));
        if (continues)
            line.chop(1);
        pending += (pending.isEmpty() ? QString() : QStringLiteral(" ")) + line.trimmed();
        if (!continues) {
            block.commands << pending;
            pending.clear();
        }
    }
    if (!pending.isEmpty())
        block.commands << pending;
    block.kind = classify(block.commands);
    return block;
}

bool isIndented(const QString& line)
{
    return line.startsWith(QLatin1String("    ")) || line.startsWith(QLatin1Char('\t'));
}

// '…' for bash, whatever the text holds.
QString singleQuoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) +
           QLatin1Char('\'');
}

QString withPlaceholders(QString command)
{
    static const QRegularExpression placeholder(QStringLiteral("<([A-Z][A-Z0-9_]*)(\\.\\w+)?>"));
    command.replace(QStringLiteral("<FILE.pom>"), QStringLiteral("\"$(readme_pom)\""));
    QRegularExpressionMatch match;
    while ((match = placeholder.match(command)).hasMatch())
        command.replace(match.capturedStart(), match.capturedLength(),
                        QStringLiteral("\"$README_WORK/%1%2\"")
                            .arg(match.captured(1).toLower(), match.captured(2)));
    return command;
}

} // namespace

QList<ReadmeBlock> readmeBlocks(const QString& markdown)
{
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    QList<ReadmeBlock> blocks;
    QList<std::pair<int, QString>> current;
    enum class In
    {
        Text,
        Fenced,
        Indented
    } in = In::Text;
    auto close = [&] {
        if (!current.isEmpty())
            blocks << blockOf(current);
        current.clear();
        in = In::Text;
    };
    bool afterBlank = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const bool blank = line.trimmed().isEmpty();
        if (line.trimmed().startsWith(QLatin1String("```"))) {
            const bool opens = in != In::Fenced;
            close();
            in = opens ? In::Fenced : In::Text;
        } else if (in == In::Fenced || (in == In::Indented && (isIndented(line) || blank))) {
            current.append({i + 1, line});
        } else if (in == In::Indented) {
            close();
        } else if (isIndented(line) && afterBlank) {
            // An indented block cannot interrupt a paragraph: it follows a blank line.
            in = In::Indented;
            current.append({i + 1, line});
        }
        afterBlank = blank;
    }
    close();
    blocks.removeIf([](const ReadmeBlock& block) { return block.commands.isEmpty(); });
    return blocks;
}

QString readmeScript(const ReadmeBlock& block)
{
    QString script = QStringLiteral(
        "set -uo pipefail\n"
        "cd \"$README_WORK\"\n"
        "readme_pom() {\n"
        "  local newest\n"
        "  newest=$(ls -1td \"$README_WORK\"/folder/*/ 2>/dev/null | head -n 1)\n"
        "  ls -1 \"$newest\"*.POM 2>/dev/null | head -n 1\n"
        "}\n"
        "readme_run() {\n"
        "  local out status\n"
        "  out=$(eval \"$1\" 2>&1)\n"
        "  status=$?\n"
        "  [ -n \"$out\" ] && printf '%s\\n' \"$out\"\n"
        "  if [ $status -ne 0 ]; then echo \"README: exit status $status: $1\" >&2; return 1; fi\n"
        "  if [ -z \"$out\" ]; then echo \"README: printed nothing: $1\" >&2; return 1; fi\n"
        "}\n");
    for (const QString& command : block.commands) {
        const QString line = withPlaceholders(command);
        script += kindOf(command) == LineKind::Assignment
                      ? line + QLatin1Char('\n')
                      : QStringLiteral("readme_run %1 || exit 1\n").arg(singleQuoted(line));
    }
    return script;
}
