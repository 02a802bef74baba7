// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window's files and exports: written whole or not at all, in the format their name
// says, and the table on the clipboard as a spreadsheet reads it.
#include "calc/board.hpp"
#include "calc/board_request.hpp"
#include "calc/design_file.hpp"
#include "calc/number_text.hpp"
#include "calc/stage_facts.hpp"
#include "file_dialog_answer.hpp"
#include "main_window_fixture.hpp"
#include "tests/support/full_folder.hpp"
#include "waiting.hpp"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

// The bytes of the file at `path`, or none where it cannot be read.
std::optional<QByteArray> bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

class DesignFilesTest : public MainWindowTest {
protected:
    // The Design window for the entries, its table filled and the spread worked out.
    QWidget* openDesign(const char* frequency, const char* resistance, const char* capacitance) {
        type(text(1), frequency);
        type(text(2), resistance);
        type(text(3), capacitance);
        QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(waitUntil([] { return shownDesignWindow() != nullptr; }));
        QWidget* design = shownDesignWindow();
        if (design == nullptr) {
            return nullptr;
        }
        const auto* table = design->findChild<QTableView*>("builds");
        EXPECT_NE(table, nullptr);
        const bool spread = table != nullptr && waitForSpread();
        EXPECT_TRUE(spread) << "the spread was not worked out";
        return spread ? design : nullptr;
    }

    // The spread of real parts is worked out after the table is shown.
    static bool waitForSpread() { return waitUntil(twoWaySpreadFinal); }

    // Chooses the Design window's number of ways with the keyboard, as a user would.
    static void chooseWays(int ways) {
        auto* box = shownDesignWindow()->findChild<QComboBox*>("designWays");
        ASSERT_NE(box, nullptr);
        ASSERT_GE(box->findData(ways), 0);
        box->setFocus();
        while (box->currentData().toInt() != ways) {
            QTest::keyClick(box, box->currentData().toInt() < ways ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    // The main window's three entries.
    QStringList entries() const { return {text(1)->text(), text(2)->text(), text(3)->text()}; }

    static QString status() {
        const auto* label = shownDesignWindow()->findChild<QLabel*>("status");
        return label != nullptr ? label->text() : QString();
    }

    // Clicks a button, or chooses a command of the File menu.
    static void click(const char* command) {
        if (auto* action = shownDesignWindow()->findChild<QAction*>(command)) {
            // A moment later, as from the menu: the test's answers are queued first.
            QTimer::singleShot(0, action, &QAction::trigger);
            return;
        }
        auto* pushed = shownDesignWindow()->findChild<QPushButton*>(command);
        ASSERT_NE(pushed, nullptr) << command;
        QTest::mouseClick(pushed, Qt::LeftButton);
    }

    // Answers the next file dialog with `path` under `filter` (its first when empty), and the
    // question whether to replace a file that exists with yes.
    void answerFileDialog(const QString& path, const QString& filter = {}) {
        watcher.expectModal([path, filter](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << "not a file dialog";
            if (!filter.isEmpty()) {
                dialog->selectNameFilter(filter);
            }
            // The question opens inside the dialog's answer, where the watcher cannot reach it.
            auto* question = new QTimer(dialog);
            QObject::connect(question, &QTimer::timeout, question, [question] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box != nullptr && box->button(QMessageBox::Yes) != nullptr) {
                    question->stop();
                    box->button(QMessageBox::Yes)->click();
                }
            });
            if (QFile::exists(path)) {
                question->start(20);
            }
            chooseInFileDialog(dialog, path);
        });
    }

    // Saves with `command`, the dialog answered with `typed` under `filter`: whether the file
    // `written` then comes.
    bool saved(const char* command, const QString& typed, const QString& written,
               const QString& filter = {}) {
        answerFileDialog(typed, filter);
        click(command);
        return waitUntil([&written] { return QFile::exists(written); });
    }

    // Saves the design with Save As into `path` and reads the file back.
    calc::DesignFileReading savedAndRead(const QString& path) {
        if (!saved("saveDesignAs", path, path)) {
            return {std::nullopt, "Save As wrote no file"};
        }
        const std::optional<QByteArray> bytes = bytesOf(path);
        if (!bytes) {
            return {std::nullopt, "the saved file cannot be read"};
        }
        return calc::readDesignFile(
            std::string_view(bytes->constData(), std::size_t(bytes->size())));
    }

    // Answers the next file dialog, one to open a file, with `path`.
    void answerOpenDialog(const QString& path) {
        watcher.expectModal([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            chooseInFileDialog(dialog, path);
        });
    }
};

struct FileKind {
    const char* name;
    const char* command; // a button, or a menu command
    const char* fileName;
    const char* filter; // the dialog's filter to choose; the first when empty
    int ways = 2;       // from 3 on, a board of the window's own
};

const FileKind fileKinds[] = {
    {"Netlist", "saveNetlist", "kept.cir", ""},
    {"ChartPng", "saveChart", "kept.png", "PNG image (*.png)"},
    {"ChartSvg", "saveChart", "kept.svg", "SVG drawing (*.svg)"},
    {"Curves", "exportCurves", "kept.csv", ""},
    {"Design", "saveDesignAs", "kept.tarnwick", ""},
    {"DesignSheet", "exportPdf", "kept.pdf", ""},
    {"BoardSheet", "exportPdf", "kept.pdf", "", 3},
};

class SaveOntoFullDisk : public DesignFilesTest, public testing::WithParamInterface<FileKind> {};

TEST_P(SaveOntoFullDisk, KeepsTheOriginalByteForByteAndSaysWhy) {
    const FullFolder folder;
    if (!folder.mounted()) {
        GTEST_SKIP() << folder.why();
    }
    const std::string target = folder.file(GetParam().fileName);
    const std::string original = "the original, which must survive\n" + std::string(500, 'o');
    ASSERT_TRUE(writeFileFor(target, original));
    ASSERT_TRUE(folder.fill());
    ASSERT_NE(openDesign("1000", "10", ""), nullptr);
    if (GetParam().ways > 2) {
        chooseWays(GetParam().ways);
        ASSERT_TRUE(shownDesignWindow()->findChild<QWidget*>("boardPane")->isVisible());
        ASSERT_TRUE(status().startsWith(QString("A %1-way board").arg(GetParam().ways)))
            << status().toStdString();
        ASSERT_TRUE(shownDesignWindow()->findChild<QAction*>(GetParam().command)->isEnabled());
    }
    const QString path = QString::fromStdString(target);
    answerFileDialog(path, GetParam().filter);
    watcher.expectMessageBox();
    click(GetParam().command);
    ASSERT_TRUE(waitUntil([this] { return !watcher.seenBoxes().empty(); }));
    const ModalWatcher::SeenBox& box = watcher.seenBoxes().front();
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("No space left on device")) << box.text.toStdString();
    EXPECT_EQ(contentsOf(target), original);
    EXPECT_EQ(folder.names(), std::vector<std::string>{GetParam().fileName})
        << "a temporary file was left";
    EXPECT_FALSE(status().startsWith("Saved")) << status().toStdString();
    EXPECT_NE(QSettings().value("design/lastFolder").toString(), QFileInfo(path).absolutePath())
        << "the folder of a failed save was remembered";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveOntoFullDisk, testing::ValuesIn(fileKinds), byName);

struct SuffixCase {
    const char* name;
    const char* typed;
    const char* filter;
    const char* written; // the file's name
    const char* starts;  // how its bytes start
};

const SuffixCase suffixCases[] = {
    {"SvgTypedUnderPng", "typed-as.svg", "PNG image (*.png)", "typed-as.svg", "<?xml"},
    {"PngTypedUnderSvg", "typed-as.png", "SVG drawing (*.svg)", "typed-as.png", "\x89PNG"},
    {"CapitalSuffix", "LOUD.SVG", "PNG image (*.png)", "LOUD.SVG", "<?xml"},
    {"NoneUnderSvg", "plain", "SVG drawing (*.svg)", "plain.svg", "<?xml"},
    {"NoneUnderPng", "plain", "PNG image (*.png)", "plain.png", "\x89PNG"},
    {"ForeignSuffixGetsTheFilters", "chart.v2", "SVG drawing (*.svg)", "chart.v2.svg", "<?xml"},
};

class ChartSuffix : public DesignFilesTest, public testing::WithParamInterface<SuffixCase> {};

TEST_P(ChartSuffix, TheTypedSuffixSaysTheFormat) {
    ASSERT_NE(openDesign("1000", "10", ""), nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString written = folder.filePath(GetParam().written);
    ASSERT_TRUE(saved("saveChart", folder.filePath(GetParam().typed), written, GetParam().filter));
    const std::optional<QByteArray> bytes = bytesOf(written);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->startsWith(GetParam().starts));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{GetParam().written});
}

INSTANTIATE_TEST_SUITE_P(Names, ChartSuffix, testing::ValuesIn(suffixCases), byName);

// The clipboard's text as a spreadsheet splits it: rows at line breaks, cells at tabs.
std::vector<QStringList> pastedCells() {
    std::vector<QStringList> rows;
    const QString text = QGuiApplication::clipboard()->mimeData()->text();
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        rows.push_back(line.split('\t'));
    }
    return rows;
}

struct TypedParts {
    const char* name;
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    double ohms;   // every build's R, where both parts were typed and so are kept; else 0
    double farads; // every build's C, likewise
};

const TypedParts typedParts[] = {
    {"BothTyped", "", "10", "11.25", 10e3, 11.25e-9},
    {"BothTypedSmall", "", "1", "100", 1e3, 100e-9},
    {"ResistanceTyped", "1000", "10", "", 0, 0},
};

class CopiedTable : public DesignFilesTest, public testing::WithParamInterface<TypedParts> {};

TEST_P(CopiedTable, IsTabSeparatedWithAHeaderAndSiNumbersInCellsOfTheirOwn) {
    const TypedParts& typed = GetParam();
    ASSERT_NE(openDesign(typed.frequency, typed.resistance, typed.capacitance), nullptr);
    click("copy");
    const std::vector<QStringList> rows = pastedCells();
    ASSERT_GE(rows.size(), 2u);
    const QStringList header = rows.front();
    for (const char* name :
         {"rank", "r_ohms", "c_farads", "double_c_farads", "low_minus6_hz", "high_minus6_hz",
          "sum_ripple_db", "kept_typed", "notes", "spread_sum_ripple_db_p95"}) {
        EXPECT_TRUE(header.contains(name)) << name;
    }
    const auto* table = shownDesignWindow()->findChild<QTableView*>("builds");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(int(rows.size()) - 1, table->model()->rowCount()) << "a row per build";
    bool keptTyped = false;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), header.size()) << "row " << i;
        const auto number = [&](const char* column) {
            bool ok = false;
            const double value = rows[i].value(header.indexOf(column)).toDouble(&ok);
            EXPECT_TRUE(ok) << column << " of row " << i << " is not a number";
            return value;
        };
        EXPECT_EQ(number("rank"), double(i));
        const double ohms = number("r_ohms");
        const double farads = number("c_farads");
        EXPECT_GT(ohms, 0);
        EXPECT_GT(farads, 0);
        EXPECT_GT(number("spread_low_minus6_hz_p95"), number("spread_low_minus6_hz_p5"));
        if (typed.ohms > 0) {
            EXPECT_DOUBLE_EQ(ohms, typed.ohms);
            EXPECT_DOUBLE_EQ(farads, typed.farads);
        }
        keptTyped = keptTyped || rows[i].value(header.indexOf("kept_typed")) == "true";
    }
    EXPECT_TRUE(keptTyped) << "no build keeps the typed part";
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    EXPECT_TRUE(html.contains("<th>r_ohms</th>")) << html.left(300).toStdString();
    EXPECT_EQ(html.count("<tr>"), int(rows.size()));
}

INSTANTIATE_TEST_SUITE_P(Entries, CopiedTable, testing::ValuesIn(typedParts), byName);

struct CurvesCase {
    const char* name;
    int dbPerOctave; // 12 chosen in the main window, 48 in the Design window
};

const CurvesCase curvesCases[] = {{"TwentyFourDb", 24}, {"TwelveDb", 12}, {"FortyEightDb", 48}};

// The ideal low pass of a Linkwitz-Riley crossover is a Butterworth low pass of half its order,
// squared: |H|² = 1 / (1 + (f/f0)^(2m)) each, in dB -20·log10(1 + (f/f0)^(2m)).
double idealLowPassDb(double hertz, double targetHertz, int dbPerOctave) {
    const int butterworthOrder = dbPerOctave / 12;
    return -20 * std::log10(1 + std::pow(hertz / targetHertz, 2 * butterworthOrder));
}

class ExportedCurves : public DesignFilesTest, public testing::WithParamInterface<CurvesCase> {};

// The ideal Linkwitz-Riley crossover sums to 0 dB at every frequency, and each section is
// 6.02 dB down (half the voltage) at the crossover.
TEST_P(ExportedCurves, AreARowPerFrequencyWithTheIdealCrossoverWhereTheoryPutsIt) {
    if (GetParam().dbPerOctave == 12) {
        QTest::mouseClick(child<QCheckBox>("Check1"), Qt::LeftButton);
    }
    ASSERT_NE(openDesign("1000", "10", ""), nullptr);
    if (GetParam().dbPerOctave == 48) {
        auto* alignment = shownDesignWindow()->findChild<QComboBox*>("designAlignment");
        ASSERT_NE(alignment, nullptr);
        alignment->setFocus();
        QTest::keyClick(alignment, Qt::Key_End);
        ASSERT_TRUE(waitUntil([] { return status().contains("48 dB/octave"); }));
        ASSERT_TRUE(waitForSpread());
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("curves");
    ASSERT_TRUE(saved("exportCurves", path, path + ".csv"));
    const std::optional<QByteArray> bytes = bytesOf(path + ".csv");
    ASSERT_TRUE(bytes.has_value());
    const QStringList lines = QString::fromUtf8(*bytes).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 100);
    const QStringList header = lines.front().split(',');
    ASSERT_EQ(header.value(0), "hz");
    const qsizetype idealSum = header.indexOf("ideal_sum_db");
    const qsizetype idealLow = header.indexOf("ideal_low_pass_db");
    const qsizetype bandTop = header.indexOf("sum_p95_db");
    ASSERT_GE(idealSum, 0);
    ASSERT_GE(idealLow, 0);
    ASSERT_GE(bandTop, 0);
    double previous = 0;
    bool atCrossover = false;
    int bandPoints = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(',');
        ASSERT_EQ(cells.size(), header.size()) << lines[i].toStdString();
        const double hertz = cells[0].toDouble();
        EXPECT_GT(hertz, previous) << "rows in rising frequency, each once";
        previous = hertz;
        if (!cells[idealSum].isEmpty()) {
            EXPECT_NEAR(cells[idealSum].toDouble(), 0, 1e-6) << hertz;
        }
        if (hertz == 1000) {
            atCrossover = true;
            EXPECT_NEAR(cells[idealLow].toDouble(), 20 * std::log10(0.5), 1e-6);
        }
        if (!cells[idealLow].isEmpty()) {
            EXPECT_NEAR(cells[idealLow].toDouble(),
                        idealLowPassDb(hertz, 1000, GetParam().dbPerOctave), 1e-6)
                << hertz;
        }
        bandPoints += cells[bandTop].isEmpty() ? 0 : 1;
    }
    EXPECT_TRUE(atCrossover) << "no row at the crossover";
    EXPECT_GT(bandPoints, 10) << "no band";
}

INSTANTIATE_TEST_SUITE_P(Alignments, ExportedCurves, testing::ValuesIn(curvesCases), byName);

TEST_F(DesignFilesTest, ASettingsFileThatCannotBeWrittenIsSaidOnce) {
    ASSERT_NE(openDesign("1000", "10", ""), nullptr);
    // A folder where the settings file should be: it cannot be written, even by root.
    const QString settingsFile = QSettings().fileName();
    QFile::remove(settingsFile);
    ASSERT_TRUE(QDir().mkpath(settingsFile));
    QTemporaryDir folder;
    for (const char* name : {"first.cir", "second.cir"}) {
        answerFileDialog(folder.filePath(name));
        click("saveNetlist");
        ASSERT_TRUE(waitUntil([&] { return status().contains(name); }));
        EXPECT_EQ(status().contains("The settings could not be written to " + settingsFile),
                  QString(name) == "first.cir")
            << status().toStdString();
    }
    shownDesignWindow()->close();
    QDir(settingsFile).removeRecursively();
}

// The clipboard's table, as CSV cells joined by commas, after Copy.
QString copiedAsCsv() {
    return QGuiApplication::clipboard()->mimeData()->text().replace('\t', ',');
}

TEST_F(DesignFilesTest, ASavedDesignOpensAgainAsItWasAndTarnwickCalcShowsTheSameTable) {
    ASSERT_NE(openDesign("1000", "10", ""), nullptr);
    QTest::keyClick(shownDesignWindow()->findChild<QComboBox*>("capacitorSeries"), Qt::Key_Up);
    ASSERT_TRUE(waitForSpread());
    auto* table = shownDesignWindow()->findChild<QTableView*>("builds");
    ASSERT_NE(table, nullptr);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    ASSERT_EQ(table->currentIndex().row(), 1);
    QTemporaryDir folder(QDir::tempPath() + "/Designs ü-XXXXXX");
    const QString path = folder.filePath("crossover.tarnwick");
    ASSERT_TRUE(saved("saveDesignAs", folder.filePath("crossover"), path));
    EXPECT_EQ(shownDesignWindow()->windowTitle(), "crossover.tarnwick[*] — Design");
    EXPECT_FALSE(shownDesignWindow()->isWindowModified());
    click("copy");
    const QString savedTable = copiedAsCsv();

    // A change marks the title; a new design asks first, and empties everything.
    type(text(1), "0");
    EXPECT_TRUE(shownDesignWindow()->isWindowModified());
    watcher.expectModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains("crossover.tarnwick")) << box->text().toStdString();
        box->button(QMessageBox::Discard)->click();
    });
    click("newDesign");
    ASSERT_TRUE(waitUntil([this] { return text(1)->text().isEmpty(); }));
    EXPECT_EQ(entries(), QStringList({"", "", ""}));
    EXPECT_EQ(shownDesignWindow()->windowTitle(), "Design[*]");

    answerOpenDialog(path);
    click("openDesign");
    ASSERT_TRUE(waitUntil([this] { return text(1)->text() == "1000"; }));
    EXPECT_EQ(entries(), QStringList({"1000", "10", ""}));
    EXPECT_EQ(shownDesignWindow()->findChild<QComboBox*>("capacitorSeries")->currentText(), "E6");
    EXPECT_EQ(table->currentIndex().row(), 1) << "the chosen build";
    EXPECT_FALSE(shownDesignWindow()->isWindowModified());
    ASSERT_TRUE(waitForSpread());
    click("copy");
    EXPECT_EQ(copiedAsCsv(), savedTable);

    QProcess calc;
    calc.start(TARNWICK_CALC_PROGRAM, {"--design", path, "--format", "csv"});
    ASSERT_TRUE(calc.waitForFinished(support::patientWaitMs));
    EXPECT_EQ(QString::fromUtf8(calc.readAllStandardOutput()), savedTable);
}

// The window's own entries, typed there and no longer following the main window's, are what
// its design file keeps; opened again, they are back in both windows.
TEST_F(DesignFilesTest, KeepsTheEntriesTypedInTheDesignWindowItself) {
    ASSERT_NE(openDesign("1000", "10", ""), nullptr);
    auto* frequency = shownDesignWindow()->findChild<QLineEdit*>("designFrequency");
    ASSERT_NE(frequency, nullptr);
    frequency->selectAll();
    QTest::keyClicks(frequency, "2500");
    ASSERT_EQ(frequency->text(), "2500");
    EXPECT_EQ(text(1)->text(), "1000") << "the main window keeps its own";
    ASSERT_TRUE(waitForSpread());
    QTemporaryDir folder;
    const QString path = folder.filePath("own.tarnwick");
    const calc::DesignFileReading reading = savedAndRead(path);
    ASSERT_TRUE(reading.document.has_value());
    EXPECT_EQ(calc::entriesOf(*reading.document).frequency, "2500");

    type(text(1), "300");
    ASSERT_TRUE(waitUntil([frequency] { return frequency->text() == "2500"; }));
    answerOpenDialog(path);
    click("openDesign");
    ASSERT_TRUE(waitUntil([this] { return text(1)->text() == "2500"; }));
    EXPECT_EQ(frequency->text(), "2500");
    EXPECT_FALSE(shownDesignWindow()->isWindowModified());
}

// As tarnwick-lr FILE does: the Design window opens with the file's design.
TEST_F(DesignFilesTest, TheProgramsFileArgumentOpensTheDesignWindowWithIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath("given.tarnwick");
    QProcess calc;
    calc.start(TARNWICK_CALC_PROGRAM,
               {"--frequency", "2500", "--capacitance", "4.7", "--alignment", "12", "--section",
                "high", "--snap", "E12,E6", "--save-design", path});
    ASSERT_TRUE(calc.waitForFinished(60000));
    ASSERT_EQ(calc.exitCode(), 0);
    window->openDesignFile(path);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownDesignWindow() != nullptr; }, 60000));
    EXPECT_EQ(entries(), QStringList({"2500", "", "4.7"}));
    EXPECT_TRUE(child<QCheckBox>("Check1")->isChecked()) << "12 dB/octave";
    EXPECT_TRUE(child<QRadioButton>("Option2")->isChecked()) << "high pass";
    EXPECT_EQ(shownDesignWindow()->findChild<QComboBox*>("resistorSeries")->currentText(), "E12");
    EXPECT_EQ(shownDesignWindow()->findChild<QComboBox*>("capacitorSeries")->currentText(), "E6");
    EXPECT_EQ(shownDesignWindow()->windowTitle(), "given.tarnwick[*] — Design");
}

// What the user answers when changes not saved are about to be dropped. SaveOntoFullDisk
// answers Save and chooses a file on a full disk, whose saving fails.
enum class Answer { Save, SaveButNoFile, SaveOntoFullDisk, Discard, Cancel };

struct DropCase {
    const char* name;
    // A File menu command, "closeWindow", "closeMainWindow", "exit", or "fileArgument": a file
    // opened as tarnwick-lr FILE opens it, here into the window already shown.
    const char* action;
    Answer answer;
};

const DropCase dropCases[] = {
    {"NewSave", "newDesign", Answer::Save},
    {"NewSaveButNoFile", "newDesign", Answer::SaveButNoFile},
    {"NewDiscard", "newDesign", Answer::Discard},
    {"NewCancel", "newDesign", Answer::Cancel},
    {"OpenSave", "openDesign", Answer::Save},
    {"OpenDiscard", "openDesign", Answer::Discard},
    {"OpenCancel", "openDesign", Answer::Cancel},
    {"CloseWindowSave", "closeWindow", Answer::Save},
    {"CloseWindowDiscard", "closeWindow", Answer::Discard},
    {"CloseWindowCancel", "closeWindow", Answer::Cancel},
    {"CloseMainWindowDiscard", "closeMainWindow", Answer::Discard},
    {"CloseMainWindowCancel", "closeMainWindow", Answer::Cancel},
    {"ExitSave", "exit", Answer::Save},
    {"ExitSaveButNoFile", "exit", Answer::SaveButNoFile},
    {"ExitDiscard", "exit", Answer::Discard},
    {"ExitCancel", "exit", Answer::Cancel},
    {"FileArgumentSave", "fileArgument", Answer::Save},
    {"FileArgumentSaveButNoFile", "fileArgument", Answer::SaveButNoFile},
    {"FileArgumentSaveOntoFullDisk", "fileArgument", Answer::SaveOntoFullDisk},
    {"FileArgumentDiscard", "fileArgument", Answer::Discard},
    {"FileArgumentCancel", "fileArgument", Answer::Cancel},
};

// A design file written by hand, to be opened: 1000 Hz from a typed 4.7 nF.
const char* const openedDesign = R"({"format": "tarnwick-lr design", "version": 1,
  "entries": {"frequency": "1000", "resistance": "", "capacitance": "4.7",
    "decimal_separator": "."}, "section": "low",
  "board": {"points_hz": [1000], "alignments": [24],
    "typed": {"part": "capacitance", "value": 4.7e-9}, "levels_db": [], "inverted_bands": [],
    "compensated": true, "series": {"r": "E24", "c": "E12"}, "tolerance_pct": {"r": 1, "c": 5},
    "chosen_builds": [0]}, "notes": ""})";

class DroppingChanges : public DesignFilesTest, public testing::WithParamInterface<DropCase> {};

// A design never saved asks, as a saved one does, before its changes are dropped: Save goes to
// Save As, and Cancel, or no file chosen there, keeps everything as it was.
TEST_P(DroppingChanges, AnUntitledDesignAsksFirst) {
    const DropCase& c = GetParam();
    const std::string action = c.action;
    std::optional<FullFolder> fullFolder;
    if (c.answer == Answer::SaveOntoFullDisk) {
        fullFolder.emplace();
        if (!fullFolder->mounted()) {
            GTEST_SKIP() << fullFolder->why();
        }
        ASSERT_TRUE(fullFolder->fill());
    }
    ASSERT_NE(openDesign("2500", "10", ""), nullptr);
    EXPECT_FALSE(shownDesignWindow()->isWindowModified()) << "as it started";
    type(text(1), "0");
    ASSERT_TRUE(waitUntil([] { return shownDesignWindow()->isWindowModified(); }));
    QTemporaryDir folder;
    const QString saved = fullFolder ? QString::fromStdString(fullFolder->file("kept.tarnwick"))
                                     : folder.filePath("kept.tarnwick");
    const QString toOpen = folder.filePath("sent.tarnwick");
    ASSERT_TRUE(writeFileFor(toOpen.toStdString(), openedDesign));

    QString question;
    const QMessageBox::StandardButton button = c.answer == Answer::Discard  ? QMessageBox::Discard
                                               : c.answer == Answer::Cancel ? QMessageBox::Cancel
                                                                            : QMessageBox::Save;
    watcher.expectModal([&question, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(QMessageBox::Cancel), nullptr);
        ASSERT_NE(box->button(QMessageBox::Discard), nullptr);
        question = box->text();
        box->button(button)->click();
    });
    if (c.answer == Answer::Save || c.answer == Answer::SaveOntoFullDisk) {
        answerFileDialog(saved);
    }
    if (c.answer == Answer::SaveOntoFullDisk) {
        watcher.expectMessageBox();
    } else if (c.answer == Answer::SaveButNoFile) {
        watcher.expectModal([](QWidget* modal) {
            ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    }
    const bool goesOn = c.answer == Answer::Save || c.answer == Answer::Discard;
    if (action == "openDesign" && goesOn) {
        answerFileDialog(toOpen);
    }

    bool loopEnded = false;
    if (action == "newDesign" || action == "openDesign" || action == "fileArgument") {
        if (action == "fileArgument") {
            window->openDesignFile(toOpen);
        } else {
            click(c.action);
        }
        ASSERT_TRUE(waitUntil([this] {
            return watcher.pending() == 0 && QApplication::activeModalWidget() == nullptr;
        }));
    } else if (action == "closeWindow") {
        QTest::keyClick(shownDesignWindow(), Qt::Key_W, Qt::ControlModifier);
    } else if (action == "closeMainWindow") {
        window->close();
    } else {
        // Exit ends the program's loop with 0, or is refused and the test ends the loop.
        const std::optional<int> status = runEventLoop([this] {
            QTest::mouseClick(command(2), Qt::LeftButton);
            if (window->isVisible()) {
                QCoreApplication::exit(7);
            }
        });
        ASSERT_TRUE(status.has_value());
        loopEnded = *status == 0;
    }
    EXPECT_EQ(watcher.pending(), 0u);
    EXPECT_TRUE(question.contains("not saved")) << question.toStdString();
    if (c.answer == Answer::SaveOntoFullDisk) {
        ASSERT_EQ(watcher.seenBoxes().size(), 1U) << "one message, that the save failed";
        EXPECT_EQ(watcher.seenBoxes().front().icon, QMessageBox::Critical);
        EXPECT_TRUE(watcher.seenBoxes().front().text.contains("No space left on device"))
            << watcher.seenBoxes().front().text.toStdString();
    }

    EXPECT_EQ(QFile::exists(saved), c.answer == Answer::Save);
    if (c.answer == Answer::Save) {
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const calc::DesignFileReading reading =
            calc::readDesignFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        ASSERT_TRUE(reading.document.has_value()) << reading.problem;
        EXPECT_EQ(calc::entriesOf(*reading.document).frequency, "25000");
    }
    const bool closes = action == "closeWindow" || action == "closeMainWindow" || action == "exit";
    EXPECT_EQ(loopEnded, action == "exit" && goesOn);
    if (!goesOn) {
        ASSERT_NE(shownDesignWindow(), nullptr) << "the window stays";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(entries(), QStringList({"25000", "10", ""}));
        EXPECT_TRUE(shownDesignWindow()->isWindowModified());
        EXPECT_EQ(shownDesignWindow()->windowTitle(), "Design[*]");
    } else if (closes) {
        EXPECT_TRUE(designWindows().isEmpty());
        EXPECT_EQ(window->isVisible(), action == "closeWindow");
    } else {
        ASSERT_NE(shownDesignWindow(), nullptr);
        const QStringList expected =
            action == "newDesign" ? QStringList({"", "", ""}) : QStringList({"1000", "", "4.7"});
        EXPECT_TRUE(waitUntil([&] { return entries() == expected; }))
            << entries().join(',').toStdString();
        EXPECT_FALSE(shownDesignWindow()->isWindowModified());
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, DroppingChanges, testing::ValuesIn(dropCases), byName);

struct RefusedFile {
    const char* name;
    const char* bytes;
    const char* reason;
};

const RefusedFile refusedFiles[] = {
    {"Damaged", "{\"format\": \"tarnwick-lr design\", \"version\": 1, \"bo", "ends too early"},
    {"Foreign", "GIF89a", "damaged"},
    {"Newer", "{\"format\": \"tarnwick-lr design\", \"version\": 2}", "newer Tarnwick LR"},
    {"Empty", "", "ends too early"},
    {"ThirtySixDb",
     "{\"format\": \"tarnwick-lr design\", \"version\": 1, \"section\": \"low\", \"board\": "
     "{\"points_hz\": [1000], \"alignments\": [36], \"typed\": {\"part\": \"resistance\", "
     "\"value\": 10000}, \"levels_db\": [], \"inverted_bands\": [], \"compensated\": true, "
     "\"chosen_builds\": []}}",
     "neither 12, 24 nor 48"},
};

class OpeningRefused : public DesignFilesTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(OpeningRefused, SaysWhyAndChangesNothing) {
    ASSERT_NE(openDesign("2500", "", "4.7"), nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath("sent.tarnwick");
    ASSERT_TRUE(writeFileFor(path.toStdString(), GetParam().bytes));
    answerOpenDialog(path);
    watcher.expectMessageBox();
    click("openDesign");
    ASSERT_TRUE(waitUntil([this] { return !watcher.seenBoxes().empty(); }));
    const ModalWatcher::SeenBox& box = watcher.seenBoxes().front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(GetParam().reason)) << box.text.toStdString();
    EXPECT_EQ(entries(), QStringList({"2500", "", "4.7"}));
    EXPECT_EQ(shownDesignWindow()->windowTitle(), "Design[*]");
}

INSTANTIATE_TEST_SUITE_P(Files, OpeningRefused, testing::ValuesIn(refusedFiles), byName);

struct OwnTwoWayCase {
    const char* name;
    QStringList calcArguments; // for tarnwick-calc --save-design
    QStringList shownEntries;  // the Design window's frequency, resistance and capacitance
    int chosenRow;
};

const OwnTwoWayCase ownTwoWayCases[] = {
    {"FortyEightDbResistanceTyped",
     {"--frequency", "1000", "--resistance", "10", "--alignment", "48", "--snap", "E24,E12",
      "--tolerance", "1,5", "--build", "2"},
     {"1000", "10", ""},
     1},
    {"FortyEightDbCapacitanceTypedE6",
     {"--frequency", "2500", "--capacitance", "4.7", "--alignment", "48", "--snap", "E12,E6",
      "--tolerance", "2,10"},
     {"2500", "", "4.7"},
     0},
};

class OwnTwoWay : public DesignFilesTest, public testing::WithParamInterface<OwnTwoWayCase> {};

// A 2-way at 48 dB/octave, which the main window cannot hold, opens as the Design window's own:
// its entries there, the main window's left as they were; the table is tarnwick-calc's of the
// file, and saved again the file gives the same table.
TEST_P(OwnTwoWay, OpensAsTheWindowsOwnAndSavesTheSameDesign) {
    ASSERT_NE(openDesign("300", "", "22"), nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath("lr8.tarnwick");
    QProcess calc;
    calc.start(TARNWICK_CALC_PROGRAM,
               GetParam().calcArguments + QStringList{"--save-design", path});
    ASSERT_TRUE(calc.waitForFinished(support::patientWaitMs));
    ASSERT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
    answerOpenDialog(path);
    click("openDesign");
    QWidget* design = shownDesignWindow();
    auto* alignment = design->findChild<QComboBox*>("designAlignment");
    ASSERT_NE(alignment, nullptr);
    ASSERT_TRUE(waitUntil([alignment] { return alignment->currentText() == "48 dB/octave"; }));
    QStringList shown;
    for (const char* name : {"designFrequency", "designResistance", "designCapacitance"}) {
        auto* box = design->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        shown << box->text();
    }
    EXPECT_EQ(shown, GetParam().shownEntries);
    EXPECT_FALSE(design->findChild<QCheckBox*>("followMainWindow")->isChecked());
    EXPECT_EQ(entries(), QStringList({"300", "", "22"})) << "the main window keeps its own";
    EXPECT_EQ(design->windowTitle(), "lr8.tarnwick[*] — Design");
    EXPECT_FALSE(design->isWindowModified());
    auto* table = design->findChild<QTableView*>("builds");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->currentIndex().row(), GetParam().chosenRow);
    ASSERT_TRUE(waitForSpread());
    click("copy");
    const QString copied = copiedAsCsv();
    const auto csvOf = [](const QString& file) {
        QProcess printing;
        printing.start(TARNWICK_CALC_PROGRAM, {"--design", file, "--format", "csv"});
        EXPECT_TRUE(printing.waitForFinished(support::patientWaitMs));
        return QString::fromUtf8(printing.readAllStandardOutput());
    };
    EXPECT_EQ(copied, csvOf(path));

    const QString again = folder.filePath("again.tarnwick");
    const calc::DesignFileReading reading = savedAndRead(again);
    ASSERT_TRUE(reading.document.has_value()) << reading.problem;
    ASSERT_EQ(reading.document->board.alignments.size(), 1U);
    EXPECT_EQ(reading.document->board.alignments.front(), calc::Alignment::FortyEightDb);
    EXPECT_EQ(csvOf(again), copied);
}

INSTANTIATE_TEST_SUITE_P(Files, OwnTwoWay, testing::ValuesIn(ownTwoWayCases), byName);

struct FileSectionCase {
    const char* name;
    int dbPerOctave;
    calc::Section section; // the file's; the main window chooses the other before it is opened
    int ways;
};

constexpr auto lowPass = calc::Section::LowPass;
constexpr auto highPass = calc::Section::HighPass;

const FileSectionCase fileSectionCases[] = {
    {"TwelveDbLow", 12, lowPass, 2},     {"TwelveDbHigh", 12, highPass, 2},
    {"TwentyFourDbLow", 24, lowPass, 2}, {"TwentyFourDbHigh", 24, highPass, 2},
    {"FortyEightDbLow", 48, lowPass, 2}, {"FortyEightDbHigh", 48, highPass, 2},
    {"ThreeWaysLow", 24, lowPass, 3},    {"ThreeWaysHigh", 24, highPass, 3},
};

// Writes a design file of `c` at `path`: a 2-way as tarnwick-calc saves it, a board by hand.
bool writeSectionFile(const FileSectionCase& c, const QString& path) {
    const bool low = c.section == lowPass;
    if (c.ways > 2) {
        calc::DesignDocument document;
        document.board.pointsHertz = {300, 3000};
        document.board.alignments = {calc::Alignment::TwentyFourDb};
        document.board.typed = calc::TypedPart{calc::Box::Resistance, 10e3};
        document.board.series = calc::PartSeries{calc::Series::E24, calc::Series::E12};
        document.section = c.section;
        return writeFileFor(path.toStdString(), calc::designFileText(document));
    }
    QProcess calc;
    calc.start(TARNWICK_CALC_PROGRAM,
               {"--frequency", "1000", "--resistance", "10", "--alignment",
                QString::number(c.dbPerOctave), "--section", low ? "low" : "high", "--snap",
                "E24,E12", "--save-design", path});
    return calc.waitForFinished(support::patientWaitMs) && calc.exitCode() == 0;
}

class FileSection : public DesignFilesTest, public testing::WithParamInterface<FileSectionCase> {};

// The section type a design file holds is the design's, whatever the main window had chosen:
// a 12 or 24 dB/octave 2-way puts it into the main window, which the Design window follows; a
// design of the window's own keeps it, and the main window's choice changes neither it nor the
// file saved again.
TEST_P(FileSection, IsTheFilesWhateverTheMainWindowChose) {
    const FileSectionCase& c = GetParam();
    const bool fileLow = c.section == lowPass;
    QTest::mouseClick(option(fileLow ? 2 : 1), Qt::LeftButton);
    ASSERT_TRUE(option(fileLow ? 2 : 1)->isChecked());
    ASSERT_NE(openDesign("300", "", "22"), nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath("sent.tarnwick");
    ASSERT_TRUE(writeSectionFile(c, path));
    answerOpenDialog(path);
    click("openDesign");
    QWidget* design = shownDesignWindow();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(
        waitUntil([design] { return design->windowTitle() == "sent.tarnwick[*] — Design"; }));
    EXPECT_FALSE(design->isWindowModified());
    const bool follows = c.ways == 2 && c.dbPerOctave != 48;
    EXPECT_EQ(design->findChild<QCheckBox*>("followMainWindow")->isChecked(), follows);
    // Followed, the main window shows the file's choice; else it keeps its own.
    EXPECT_EQ(option(1)->isChecked(), follows ? fileLow : !fileLow);

    const QString again = folder.filePath("again.tarnwick");
    const calc::DesignFileReading reading = savedAndRead(again);
    ASSERT_TRUE(reading.document.has_value()) << reading.problem;
    EXPECT_EQ(reading.document->section, c.section);

    // The main window's other choice is taken only where it is followed.
    QTest::mouseClick(option(option(1)->isChecked() ? 2 : 1), Qt::LeftButton);
    EXPECT_EQ(design->isWindowModified(), follows);
}

INSTANTIATE_TEST_SUITE_P(Files, FileSection, testing::ValuesIn(fileSectionCases), byName);

struct SheetCase {
    const char* name;
    QStringList inputs; // for tarnwick-calc --save-design
    // The bill of materials counted by hand from the build's stages.
    const char* billSummary;
    const char* billLine;
};

const SheetCase sheetCases[] = {
    // Build 2 is R 24 kOhms, C 4.7 nF, 2C as C || C and 2R as R + R: each low-pass stage has
    // R, R, C and a pair of C, each high-pass stage C, C, R and a pair of R.
    {"TwentyFourDbSecondBuild",
     {"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12", "--tolerance", "1,5",
      "--build", "2"},
     "10 resistors, 10 capacitors, 4 op-amps (2 dual packages)",
     "10 x 24 kOhms, E24"},
    // Build 1 is R 10 kOhms and C 6.8 nF: a stage a section, of two equal resistors and two
    // equal capacitors.
    {"TwelveDbCapacitorTyped",
     {"--frequency", "2500", "--capacitance", "4.7", "--alignment", "12", "--snap", "E12,E6"},
     "4 resistors, 4 capacitors, 2 op-amps (1 dual package)",
     "4 x 6.8 nF, E6"},
    // Build 2 is R 4.7 kOhms with capacitor pairs in the low pass and C 3.9 nF with resistor
    // pairs in the high pass, none of them R or C: four stages a section, each of two equal
    // parts of the section's own and one pair.
    {"FortyEightDbSecondBuild",
     {"--frequency", "1000", "--resistance", "10", "--alignment", "48", "--snap", "E24,E12",
      "--tolerance", "1,5", "--build", "2"},
     "16 resistors, 16 capacitors, 8 op-amps (4 dual packages)",
     "8 x 4.7 kOhms, E24"},
    // Build 1 is R 5.6 kOhms and C 3.3 nF, whose pairs hold neither.
    {"FortyEightDbCapacitorTyped",
     {"--frequency", "2500", "--capacitance", "4.7", "--alignment", "48", "--snap", "E12,E6"},
     "16 resistors, 16 capacitors, 8 op-amps (4 dual packages)",
     "8 x 3.3 nF, E6"},
};

class DesignSheet : public testing::TestWithParam<SheetCase> {};

QString programOutput(const char* program, const QStringList& arguments, int* status = nullptr) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(support::patientWaitMs)) << program;
    if (status != nullptr) {
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    EXPECT_EQ(process.readAllStandardError().count("tarnwick"), 0);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs tarnwick-lr DESIGN --pdf PDF with no display; its complaint, or empty where it wrote it.
std::string sheetWithoutDisplay(const QString& design, const QString& pdf) {
    QProcess sheet;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    sheet.setProcessEnvironment(environment);
    sheet.start(TARNWICK_LR_PROGRAM, {design, "--pdf", pdf});
    if (!sheet.waitForFinished(support::patientWaitMs)) {
        return "tarnwick-lr --pdf did not finish";
    }
    if (sheet.exitStatus() != QProcess::NormalExit || sheet.exitCode() != 0) {
        return "tarnwick-lr --pdf failed: " + sheet.readAllStandardError().toStdString();
    }
    return {};
}

// The sheet the program draws with no window holds, as text, the parts of the chosen build as
// tarnwick-calc's netlist of it names them.
TEST_P(DesignSheet, ItsTextHoldsThePartValuesOfTheChosenBuild) {
    QTemporaryDir folder;
    const QString design = folder.filePath("bench.tarnwick");
    const QString pdf = folder.filePath("bench.pdf");
    int status = -1;
    programOutput(TARNWICK_CALC_PROGRAM, GetParam().inputs + QStringList{"--save-design", design},
                  &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(sheetWithoutDisplay(design, pdf), "");
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    }
    const QString text = programOutput("pdftotext", {"-layout", pdf, "-"});
    // "* Tarnwick LR: 24 dB/octave crossover for 1000 Hz: R 24 kOhms, C 4.7 nF, ..."
    const QString netlist = programOutput(TARNWICK_CALC_PROGRAM, {"--design", design, "--spice"});
    const QString parts = netlist.section('\n', 0, 0).section(": ", 2);
    ASSERT_FALSE(parts.isEmpty()) << netlist.left(200).toStdString();
    for (const QString& part : parts.split(", ")) {
        const QString name = part.section(' ', 0, 0);
        const QString value = part.section(' ', 1);
        EXPECT_TRUE(text.contains(name + " = " + value)) << part.toStdString();
    }
    EXPECT_TRUE(text.contains("Bill of materials"));
    EXPECT_TRUE(text.contains(GetParam().billSummary)) << text.toStdString();
    EXPECT_TRUE(text.contains(GetParam().billLine)) << text.toStdString();
    EXPECT_TRUE(text.contains("bench.tarnwick"));
    EXPECT_TRUE(text.contains("Level of the low pass, the high pass and their sum"));
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignSheet, testing::ValuesIn(sheetCases), byName);

struct BoardSheetCase {
    const char* name;
    calc::BoardInputs board;
    // The bill of materials counted by hand from the board's stages, or empty.
    const char* billSummary;
};

calc::BoardInputs boardOf(std::vector<double> pointsHertz, std::vector<calc::Alignment> alignments,
                          std::vector<double> levelsDb, std::vector<int> invertedBands,
                          std::vector<std::size_t> chosenBuilds) {
    calc::BoardInputs inputs;
    inputs.pointsHertz = std::move(pointsHertz);
    inputs.alignments = std::move(alignments);
    inputs.levelsDb = std::move(levelsDb);
    inputs.invertedBands = std::move(invertedBands);
    inputs.series = calc::PartSeries{calc::Series::E24, calc::Series::E12};
    inputs.chosenBuilds = std::move(chosenBuilds);
    return inputs;
}

calc::BoardInputs withTolerances(calc::BoardInputs inputs) {
    inputs.tolerances = calc::Tolerances{1, 5};
    return inputs;
}

calc::BoardInputs capacitorTyped(calc::BoardInputs inputs) {
    inputs.typed = calc::TypedPart{calc::Box::Capacitance, 10e-9};
    inputs.compensated = false;
    return inputs;
}

constexpr auto twelve = calc::Alignment::TwelveDb;
constexpr auto twentyFour = calc::Alignment::TwentyFourDb;
constexpr auto fortyEight = calc::Alignment::FortyEightDb;

const BoardSheetCase boardSheetCases[] = {
    // At 24 dB/octave a low-pass stage is R, R, C and C || C (2R 3C), a high-pass stage C, C,
    // R and R + R (3R 2C), two stages and op-amps a filter; an all-pass 11 R, 5 C and 3
    // op-amps; a level two resistors and a buffer; an inverter two resistors and an op-amp.
    // Band 1 LP1 AP2, bands 2 and 3 share HP1, then LP2 with its level and inverter, and HP2
    // with its level: R 4 + 11 + 6 + 4 + 6 + 2 + 2 + 2, C 6 + 5 + 4 + 6 + 4, op-amps 2 + 3 +
    // 2 + 2 + 2 + 1 + 1 + 1.
    {"ThreeWaysWithLevelsAndAnInversion",
     withTolerances(boardOf({300, 3000}, {twentyFour}, {0, -2, -4}, {2}, {0, 1})),
     "37 resistors, 25 capacitors, 14 op-amps (7 dual packages)"},
    // Three low passes, three high passes and three all-passes (band 1 carries AP2 and AP3,
    // band 2 its own AP3). Points 1 and 2 have R 12 kOhms, whose 2R of 24 kOhms is one E24
    // part: their high-pass stages are 2R, AP2 10 R. R 3 x 4 + 4 + 4 + 6 + 10 + 11 + 11,
    // C 3 x 6 + 3 x 4 + 3 x 5, op-amps 3 x 2 + 3 x 2 + 3 x 3.
    {"FourWaysCompensated", boardOf({200, 2000, 8000}, {twentyFour}, {}, {}, {}),
     "58 resistors, 45 capacitors, 21 op-amps (11 dual packages)"},
    // Each alignment once, without the all-passes, the capacitor typed.
    {"FourWaysOfEveryAlignment",
     capacitorTyped(boardOf({100, 1000, 8000}, {twelve, twentyFour, fortyEight}, {0, -3, 0, -6},
                            {4}, {1, 0, 0})),
     ""},
};

class BoardSheet : public testing::TestWithParam<BoardSheetCase> {};

// Runs of spaces and line breaks as one space: the sheet wraps its lines where the page ends.
QString oneLine(const QString& text) {
    return text.simplified();
}

// The sheet of a board file holds, as text, every part of every stage as the board's model
// gives it, the same as tarnwick-calc --design lists, and the bill of materials.
TEST_P(BoardSheet, ItsTextHoldsEveryPartOfTheBoard) {
    calc::DesignDocument document;
    document.board = GetParam().board;
    QTemporaryDir folder;
    const QString design = folder.filePath("board.tarnwick");
    const QString pdf = folder.filePath("board.pdf");
    {
        QFile file(design);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(calc::designFileText(document)));
    }
    ASSERT_EQ(sheetWithoutDisplay(design, pdf), "");
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "no pdftotext (poppler-utils)";
    }
    const QString text = oneLine(programOutput("pdftotext", {"-layout", pdf, "-"}));
    const QString listed = oneLine(programOutput(TARNWICK_CALC_PROGRAM, {"--design", design}));
    const auto request = calc::boardRequest(GetParam().board);
    ASSERT_TRUE(std::holds_alternative<calc::BoardRequest>(request));
    auto nominal = std::get<calc::BoardRequest>(request);
    nominal.tolerances.reset();
    const auto built = calc::buildBoard(nominal);
    ASSERT_TRUE(std::holds_alternative<calc::Board>(built));
    const calc::Board& board = std::get<calc::Board>(built);
    int parts = 0;
    for (const calc::Filter& filter : board.filters) {
        for (const calc::StageFacts& stage : calc::stageFacts(filter)) {
            for (const calc::StagePart& part : stage.parts) {
                const QString shown = QString::fromStdString(
                    part.role + ' ' +
                    calc::withPrefix(part.part.value,
                                     part.kind == calc::PartKind::Resistor ? "Ohms" : "F"));
                EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
                EXPECT_TRUE(listed.contains(shown)) << shown.toStdString();
                ++parts;
            }
        }
    }
    EXPECT_GT(parts, 0);
    for (const calc::BoardPoint& point : board.points) {
        const QString build =
            QString::fromStdString("R " + calc::withPrefix(point.build.ohms, "Ohms") + ", C " +
                                   calc::withPrefix(point.build.farads, "F"));
        EXPECT_TRUE(text.contains(build)) << build.toStdString();
    }
    EXPECT_TRUE(text.contains("Bill of materials"));
    const std::string summary = GetParam().billSummary;
    if (!summary.empty()) {
        EXPECT_TRUE(text.contains(QString::fromStdString(summary))) << text.toStdString();
    }
    EXPECT_TRUE(text.contains("board.tarnwick"));
    EXPECT_TRUE(text.contains(QString("crossover board of %1 ways").arg(board.bands.size())));
    // With tolerances, the spread's figures as tarnwick-calc lists them; without, no spread.
    const QString heading = "Spread of 10000 boards, every part drawn within ";
    ASSERT_EQ(listed.contains(heading), GetParam().board.tolerances.has_value());
    EXPECT_EQ(text.contains(heading), GetParam().board.tolerances.has_value());
    if (GetParam().board.tolerances) {
        const QString figures = listed.section("(5 / 50 / 95 %): ", 1);
        ASSERT_TRUE(figures.startsWith("sum ripple ")) << listed.toStdString();
        EXPECT_TRUE(text.contains("(5 / 50 / 95 %) " + figures)) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardSheet, testing::ValuesIn(boardSheetCases), byName);

} // namespace
