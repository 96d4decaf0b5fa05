#pragma once

// The translation context of the command line's own texts.

#include <QCoreApplication>

struct CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
