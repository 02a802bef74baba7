// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace app {

// tarnwick-lr's command line: a design file to open, --pdf OUT to write its design sheet
// instead, --help and --version, and Qt's own options, which QApplication takes out of the
// arguments before they are read.
class LaunchArguments {
public:
    LaunchArguments();

    // Prints the help or the version and ends the program when either is asked for. Runs before
    // QApplication is made, so that neither needs a display.
    void answerHelpAndVersion(int argc, char** argv);

    // Reads the arguments QApplication left, answering --help-all, which lists Qt's options
    // too; ends the program with the reason and status 1 on one it does not know.
    void read(const QCoreApplication& app);

    // Whether the design sheet is asked for, known before QApplication is made: the program
    // then needs no display.
    bool sheetOnly() const { return parser_.isSet(pdf_); }
    QString pdfPath() const { return parser_.value(pdf_); }
    // The design file to open; empty when none was given.
    QString designFile() const { return parser_.positionalArguments().value(0); }

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QCommandLineOption pdf_;
};

} // namespace app
