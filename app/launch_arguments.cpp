// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_arguments.hpp"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace app {

// Parses the command line twice with one shared parser. answerHelpAndVersion() must come first, on
// the raw argv, so that sheetOnly() already has an answer before QApplication exists. read() then
// parses what QApplication left, replacing the first result, and checks the file arguments.
// parser_ is declared before the options because their initialisers call it.
LaunchArguments::LaunchArguments()
    : help_(parser_.addHelpOption())
    , version_(parser_.addVersionOption())
    , pdf_("pdf", "Write the design sheet of FILE to OUT as a PDF, with no window and no display.",
           "OUT") {
    parser_.setApplicationDescription(
        "Tarnwick LR: Linkwitz-Riley crossover calculator. The window program; it needs a "
        "display, but for --pdf.\nIts command-line companion is tarnwick-calc(1).");
    parser_.addOption(pdf_);
    parser_.addPositionalArgument("FILE", "A design file (.tarnwick) to open.", "[FILE]");
}

void LaunchArguments::answerHelpAndVersion(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // Qt's own options are not known here: any error waits for read().
    (void)parser_.parse(arguments);
    if (!parser_.isSet(help_) && !parser_.isSet(version_)) {
        return;
    }
    // The help names the program from the application object, which needs no display.
    const QCoreApplication core(argc, argv);
    if (parser_.isSet(help_)) {
        // Exits with status 0 and does not return, so help wins when both options are given.
        parser_.showHelp(0);
    }
    parser_.showVersion();
}

void LaunchArguments::read(const QCoreApplication& app) {
    parser_.process(app);
    if (parser_.positionalArguments().size() > 1) {
        // Index 1 is the first surplus argument: for "a b c" this names b.
        std::fprintf(stderr, "tarnwick-lr: unexpected argument \"%s\"\n",
                     qPrintable(parser_.positionalArguments()[1]));
        std::exit(1);
    }
    // With "--pdf out" alone, "out" is taken as the option's value, which leaves no positional
    // argument.
    if (sheetOnly() && designFile().isEmpty()) {
        std::fputs("tarnwick-lr: --pdf OUT needs a design file: tarnwick-lr FILE --pdf OUT\n",
                   stderr);
        std::exit(1);
    }
}

} // namespace app
