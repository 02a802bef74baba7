// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_arguments.hpp"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace app {

LaunchArguments::LaunchArguments()
    : help_(parser_.addHelpOption())
    , version_(parser_.addVersionOption()) {
    parser_.setApplicationDescription(
        "Tarnwick LR: Linkwitz-Riley crossover calculator. The window program; it needs a "
        "display.\nIts command-line companion is tarnwick-calc(1).");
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
        parser_.showHelp(0);
    }
    parser_.showVersion();
}

void LaunchArguments::read(const QCoreApplication& app) {
    parser_.process(app);
    if (!parser_.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "tarnwick-lr: unexpected argument \"%s\"\n",
                     qPrintable(parser_.positionalArguments().front()));
        std::exit(1);
    }
}

} // namespace app
