#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The code blocks of a Markdown file (fenced with ``` or indented by four spaces) and whether
// the README test runs them: a block whose commands are all of this project's programs runs,
// a block of other commands (set-up, packaging, the program's windows) does not, and a block
// that mixes the two is an error, so that no example of ours goes unrun.
struct ReadmeBlock
{
    enum class Kind
    {
        Run,
        Skip,
        Mixed
    };

    int line = 0;         // of the block's first command, 1-based
    QStringList commands; // logical lines: continuations joined, blank lines and comments gone
    Kind kind = Kind::Skip;
};

QList<ReadmeBlock> readmeBlocks(const QString& markdown);

// The bash script that runs a block in the work folder: placeholders in angle brackets become
// files there (<FILE.pom>: the first selection file of the newest download into <FOLDER>), and
// each command stops the script when it fails or prints nothing at all.
QString readmeScript(const ReadmeBlock& block);
