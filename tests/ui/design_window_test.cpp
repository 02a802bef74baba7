// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window: how it opens and closes, how it follows the main window, what it shows,
// and its actions, all driven through the keyboard and the mouse.
#include "file_dialog_answer.hpp"
#include "main_window_fixture.hpp"

#include "calc/failure.hpp"
#include "tests/support/paint_count.hpp"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAreaSeries>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QValueAxis>

#include <QChartView>

#include <algorithm>
#include <cmath>

namespace {

// Drives the Design window through key presses and mouse clicks and checks what it then shows,
// copies and saves. Entries are typed into the main window's boxes, and the tests read the Design
// window's table, charts and status line, looked up by object name. Many expected values come from
// running tarnwick-calc with arguments that state the same request, so the two programs are held
// to the same figures. The spread of real parts arrives later than the table, so tests that need
// final figures wait for it first. Answers to dialogs and message boxes are registered before the
// action that opens them.
struct Entries {
    const char* frequency;
    const char* resistance;
    const char* capacitance;
};

// Shared ground for the tests below. The helpers are mostly static and look the window and its
// controls up again at each call, so a test can close and reopen the window without keeping a
// stale pointer.
class DesignWindowTest : public MainWindowTest {
protected:
    static QWidget* design() { return shownDesignWindow(); }

    // Sends Alt+D to the main window and waits for a Design window to be shown and exposed. A
    // window that does not open is recorded as a failure but does not end the test, and null is
    // returned, so callers assert on the result before they go on.
    QWidget* openByAltD() {
        QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(waitUntil([] { return design() != nullptr; })) << "no Design window opened";
        if (design() != nullptr) {
            EXPECT_TRUE(waitUntilExposed(design()));
        }
        return design();
    }

    // Finds a descendant of the Design window by both type and object name. A missing window and a
    // missing control both give null and a recorded failure. Any QObject type will do, not only
    // widgets: the spread's thread pool is fetched this way too.
    template <typename Widget> static Widget* part(const char* name) {
        Widget* widget = design() != nullptr ? design()->findChild<Widget*>(name) : nullptr;
        EXPECT_NE(widget, nullptr) << "no control " << name << " in the Design window";
        return widget;
    }

    // Chooses 48 dB/octave, the last alignment, in the Design window's own inputs: the main
    // window has none such.
    static void chooseFortyEightDbHere() {
        // The assertions here leave only this helper, not the test that called it. Callers
        // therefore check HasFailure or wrap the call in ASSERT_NO_FATAL_FAILURE before they rely
        // on the alignment.
        auto* alignment = part<QComboBox>("designAlignment");
        ASSERT_NE(alignment, nullptr);
        alignment->setFocus();
        QTest::keyClick(alignment, Qt::Key_End);
        ASSERT_EQ(alignment->currentText(), "48 dB/octave");
    }

    // Types into boxes 1 to 3 without clearing them, since typing adds to the text already there.
    // A second call on filled boxes would run the numbers together, so a test that changes the
    // entries empties the boxes first. An empty string leaves its box as it was.
    void enter(const Entries& entries) {
        type(text(1), entries.frequency);
        type(text(2), entries.resistance);
        type(text(3), entries.capacitance);
    }

    // The model is reached through the view at each call. Row 0 is the best build, so row n holds
    // the build that tarnwick-calc ranks n + 1.
    static QAbstractItemModel* builds() { return part<QTableView>("builds")->model(); }
    static QStringList row(int number) {
        QStringList cells;
        for (int column = 0; column < builds()->columnCount(); ++column) {
            cells << builds()->index(number, column).data().toString();
        }
        return cells;
    }
    // Tests find a column by its heading rather than by a fixed number, because the columns depend
    // on the alignment: the 2C column, for one, is gone at 12 dB/octave.
    static QStringList headings() {
        QStringList names;
        for (int column = 0; column < builds()->columnCount(); ++column) {
            names << builds()->headerData(column, Qt::Horizontal).toString();
        }
        return names;
    }
    static QString status() { return part<QLabel>("status")->text(); }
    // The spread of real parts is worked out after the table is shown.
    // An estimate from the first draws comes first; this waits for the final figures.
    static bool waitForSpread() {
        // Both conditions are needed. The headings stay in place while a new spread is worked out,
        // so the ripple heading alone may belong to a table whose cells are still open. A status
        // without "working" alone may belong to a table that has no spread columns yet.
        return waitUntil([] {
            return headings().contains("ripple 5/50/95 %") && !designStatus().contains("working");
        });
    }

    static QChartView* levelChart() { return part<QChartView>("levelChart"); }
    // Searches by the name the series carries, so the names used in the tests have to match the
    // chart's exactly. A missing name gives null and a failure. A series of that name which is not
    // a line gives null without one, so callers check the pointer before using it.
    static QLineSeries* curve(QChartView* view, const QString& name) {
        for (QAbstractSeries* series : view->chart()->series()) {
            if (series->name() == name) {
                return qobject_cast<QLineSeries*>(series);
            }
        }
        ADD_FAILURE() << "no curve " << name.toStdString();
        return nullptr;
    }
    // The lower end of the frequency axis. Without an axis it returns NaN, which compares equal to
    // nothing, so the caller's comparison fails as well instead of passing on a made-up number.
    // The cast relies on the horizontal axis being logarithmic.
    static double lowestFrequency(QChartView* view) {
        const QList<QAbstractAxis*> axes = view->chart()->axes(Qt::Horizontal);
        if (axes.isEmpty()) {
            ADD_FAILURE() << "no frequency axis";
            return NAN;
        }
        return static_cast<QLogValueAxis*>(axes.front())->min();
    }

    // tarnwick-calc's output for the same request, from the program itself.
    static QString calcProgram(const QStringList& arguments) {
        // Waits for the program without running this process's event loop, so results queued for
        // the Design window are not handled meanwhile. The error output is read only when the exit
        // code is not 0, since a streamed failure message is evaluated only on failure.
        QProcess process;
        process.start(TARNWICK_CALC_PROGRAM, arguments);
        EXPECT_TRUE(process.waitForFinished(support::patientWaitMs));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Saving must not depend on plain names: Windows users' folders have spaces and letters
    // from outside ASCII, which the system's 8-bit code page may not hold.
    static QString spacedNonAsciiFolder() { return QDir::tempPath() + "/Design über Ω-XXXXXX"; }

    // Answers the next file dialog with `path` and Enter. The path is put in, not typed: the
    // file name completer would take the typed Enter for itself.
    void answerFileDialog(const QString& path) {
        // Only registers the answer, so it has to come before the click that opens the dialog. The
        // path is captured by value because the handler runs after this method has returned.
        watcher.expectModal([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << "not a file dialog";
            chooseInFileDialog(dialog, path);
        });
    }

    void click(const char* button) { QTest::mouseClick(part<QPushButton>(button), Qt::LeftButton); }
};

TEST_F(DesignWindowTest, AltDOpensItAndChoosingItAgainRaisesTheSameWindow) {
    QWidget* first = openByAltD();
    ASSERT_NE(first, nullptr);
    // The title is read back with its raw "[*]", the place where Qt shows the mark for unsaved
    // changes. On screen the placeholder itself does not appear.
    EXPECT_EQ(first->windowTitle(), "Design[*]");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the Design window is modeless";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Design is a command, not a menu";

    // The main window has to be active again first. Otherwise the Design window would still be the
    // active one from its opening, and the check below would pass without the second Alt+D having
    // raised anything.
    window->activateWindow();
    ASSERT_TRUE(waitUntilActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([first] { return QApplication::activeWindow() == first; }));
    // Compares the whole list, so a second Design window fails the test even if the first was
    // raised as well.
    EXPECT_EQ(designWindows(), QList<QWidget*>{first});
}

TEST_F(DesignWindowTest, StartsWithE24ResistorsE12CapacitorsAndOneAndFivePercent) {
    ASSERT_NE(openByAltD(), nullptr);
    EXPECT_EQ(part<QComboBox>("resistorSeries")->currentText(), "E24");
    EXPECT_EQ(part<QComboBox>("capacitorSeries")->currentText(), "E12");
    EXPECT_EQ(part<QComboBox>("resistorTolerance")->currentText(), "1 %");
    EXPECT_EQ(part<QComboBox>("capacitorTolerance")->currentText(), "5 %");
    // The order counts as much as the contents. Other tests step through such a list by keyboard,
    // where one Up from E12 has to land on E6 and End on E192.
    QStringList series;
    for (int i = 0; i < part<QComboBox>("resistorSeries")->count(); ++i) {
        series << part<QComboBox>("resistorSeries")->itemText(i);
    }
    EXPECT_EQ(series, QStringList({"E6", "E12", "E24", "E48", "E96", "E192"}));
}

TEST_F(DesignWindowTest, TypingInTheMainWindowUpdatesTheTableAndTheChart) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    // The five best, and the best that keeps the typed 10 kOhms.
    ASSERT_EQ(builds()->rowCount(), 6);
    EXPECT_EQ(part<QTableView>("builds")->currentIndex().row(), 0) << "the best is selected";
    // The plot starts at a tenth of the target frequency: 100 Hz for 1000 Hz here, and 105 Hz once
    // the entry has become 1050 further down.
    EXPECT_DOUBLE_EQ(lowestFrequency(levelChart()), 100);
    ASSERT_NE(curve(levelChart(), "Sum"), nullptr);
    EXPECT_GT(curve(levelChart(), "Sum")->count(), 100);
    const QStringList at1000 = row(0);

    // No Calculate: each key is followed.
    QTest::keyClick(text(1), Qt::Key_Backspace);
    // Two Backspaces turn 1000 into 10, and typing 50 behind it makes 1050. The edit passes
    // through 100, 10 and 105 on the way, and the window has to end on the last of these entries
    // without a press of Calculate.
    QTest::keyClick(text(1), Qt::Key_Backspace);
    type(text(1), "50");
    EXPECT_EQ(text(1)->text(), "1050");
    EXPECT_DOUBLE_EQ(lowestFrequency(levelChart()), 105);
    EXPECT_NE(row(0), at1000);
    EXPECT_EQ(results()->toPlainText(), "") << "the main window itself did not calculate";

    // The alignment: at 12 dB/octave there are no 2C and 2R parts.
    EXPECT_TRUE(headings().contains("2C"));
    QTest::mouseClick(check1(), Qt::LeftButton);
    EXPECT_FALSE(headings().contains("2C"));
    EXPECT_GE(builds()->rowCount(), 5);
}

TEST_F(DesignWindowTest, ChoosingAnotherSeriesByKeyboardRanksItsParts) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    // Copies the displayed text of each row, so the table from before the change can be compared
    // after the model has replaced its contents.
    const auto table = [] {
        std::vector<QStringList> rows;
        for (int i = 0; i < builds()->rowCount(); ++i) {
            rows.push_back(row(i));
        }
        return rows;
    };
    const std::vector<QStringList> fromE12 = table();
    // The access key is sent to the Design window and moves the focus to the capacitor series. Up
    // on the closed box then goes one entry back, from E12 to E6, without opening its list.
    QTest::keyClick(design(), Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), part<QComboBox>("capacitorSeries"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(part<QComboBox>("capacitorSeries")->currentText(), "E6");
    EXPECT_NE(table(), fromE12);
    EXPECT_TRUE(status().contains("C from E6")) << status().toStdString();
    // Every build's capacitor is an E6 value.
    const QStringList e6 = {"1", "1.5", "2.2", "3.3", "4.7", "6.8"};
    for (int build = 0; build < builds()->rowCount(); ++build) {
        // Only the digits of the value matter, not its decade or unit. The number before the space
        // loses its point and its trailing zeros: 4.7 becomes 47, 150 becomes 15 and 10 becomes 1.
        // The E6 values lose their point in the same way, so 1.5 also becomes 15 and matches. The
        // size check keeps a lone zero from being cut away to nothing.
        const QString farads = row(build).at(headings().indexOf("C")).section(' ', 0, 0);
        QString digits = farads;
        digits.remove('.');
        while (digits.endsWith('0') && digits.size() > 1) {
            digits.chop(1);
        }
        // The lambda takes each value by copy because remove changes the string it is called on,
        // and the list of E6 values is used again for the next build.
        EXPECT_TRUE(std::any_of(e6.begin(), e6.end(), [&digits](QString value) {
            return value.remove('.') == digits;
        })) << farads.toStdString();
    }
}

// One request stated twice: as keys for the two windows and as arguments for tarnwick-calc. The
// two must agree, or the comparison would be between different designs.
struct TableCase {
    const char* name;
    Entries entries;
    int dbPerOctave; // 12 is chosen in the main window, 48 in the Design window, which alone has it
    int capacitorSeriesUp; // Up keys on the capacitor series, from E12
    QStringList calcArguments;
};

// The arguments repeat the series and tolerances the window starts with, E24 with E12 and 1 % with
// 5 %, though no step chooses them here. A change of those starting choices has to be made here
// too. Where the capacitor series goes one step up, the arguments name E6 instead of E12.
const TableCase tableCases[] = {
    {"Hz1000_kOhms10",
     {"1000", "10", ""},
     24,
     0,
     {"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12", "--tolerance", "1,5"}},
    {"Hz281_8_kOhms10",
     {"281.8", "10", ""},
     24,
     0,
     {"--frequency", "281.8", "--resistance", "10", "--snap", "E24,E12", "--tolerance", "1,5"}},
    {"Hz1000_nF10",
     {"1000", "", "10"},
     24,
     0,
     {"--frequency", "1000", "--capacitance", "10", "--snap", "E24,E12", "--tolerance", "1,5"}},
    {"Hz1000_kOhms10_TwelveDb",
     {"1000", "10", ""},
     12,
     0,
     {"--frequency", "1000", "--resistance", "10", "--alignment", "12", "--snap", "E24,E12",
      "--tolerance", "1,5"}},
    {"Hz192_kOhms4_7_E6Capacitors",
     {"192", "4.7", ""},
     24,
     1,
     {"--frequency", "192", "--resistance", "4.7", "--snap", "E24,E6", "--tolerance", "1,5"}},
    {"Hz1000_kOhms10_FortyEightDb",
     {"1000", "10", ""},
     48,
     0,
     {"--frequency", "1000", "--resistance", "10", "--alignment", "48", "--snap", "E24,E12",
      "--tolerance", "1,5"}},
    {"Hz2500_nF4_7_FortyEightDb_E6Capacitors",
     {"2500", "", "4.7"},
     48,
     1,
     {"--frequency", "2500", "--capacitance", "4.7", "--alignment", "48", "--snap", "E24,E6",
      "--tolerance", "1,5"}},
};

// Runs a case in the window and in tarnwick-calc and brings a table row into the form calcBuild
// returns, so that a row and a printed build can be compared as plain lists of words.
class DesignTable : public DesignWindowTest, public testing::WithParamInterface<TableCase> {
protected:
    // Types the case's entries and chooses its alignment and series; tarnwick-calc's table for
    // them; nothing, with a failure, where the window or a control is missing.
    QString enterTheCase() {
        if (openByAltD() == nullptr) {
            return {};
        }
        // The 12 dB choice is made in the main window before the numbers are typed, and the Design
        // window follows it. The 48 dB choice comes after the entries because it is made in the
        // Design window's own inputs.
        if (GetParam().dbPerOctave == 12) {
            QTest::mouseClick(check1(), Qt::LeftButton);
        }
        enter(GetParam().entries);
        if (GetParam().dbPerOctave == 48) {
            chooseFortyEightDbHere();
            if (HasFailure()) {
                return {};
            }
        }
        for (int i = 0; i < GetParam().capacitorSeriesUp; ++i) {
            QTest::keyClick(part<QComboBox>("capacitorSeries"), Qt::Key_Up);
        }
        return calcProgram(GetParam().calcArguments);
    }

    // A row as the words of tarnwick-calc's line of the build and the values of its spread line:
    // the spread cells whole, the others split into words, the notes left out.
    static QStringList calcWordsOf(int number) {
        // The spread cells are collected apart and put at the end because calcBuild also puts them
        // last, wherever their columns stand. They stay whole: a cell such as "0.1/0.2/0.3 dB" is
        // one word in both lists, while a plain number and its unit become two.
        const QStringList cells = row(number);
        QStringList words;
        QStringList spread;
        for (int column = 0; column < cells.size(); ++column) {
            if (headings()[column].contains("5/50/95")) {
                spread << cells[column];
            } else if (headings()[column] != "notes") {
                words << cells[column].split(' ', Qt::SkipEmptyParts);
            }
        }
        return words + spread;
    }

    // Without a notes column the index is -1 and value gives an empty string, the same as a build
    // that has no notes. The tests therefore assert that the column exists before they compare.
    static QString notesOf(int number) { return row(number).value(headings().indexOf("notes")); }
};

// The cells of a CSV line, unquoted.
QStringList csvCells(const QString& line) {
    // Starts with one empty cell, so a line without a comma gives one cell and a comma at the end
    // gives an empty last one.
    QStringList cells{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        // Inside quotes a doubled quote stands for one quote character, and the index skips the
        // second. This has to be tested before the plain quote, which would otherwise close the
        // cell. For example, 1,"a ""b"", c" gives the two cells 1 and a "b", c, with the inner
        // comma kept as text.
        if (ch == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            cells << QString();
        } else {
            cells.back() += ch;
        }
    }
    return cells;
}

// The line of the build of rank `rank` (1 for the first) in tarnwick-calc's table.
QStringList::const_iterator calcBuildLine(const QStringList& lines, int rank) {
    // The blanks around the number keep ranks apart: the start for rank 1 is a blank, 1 and two
    // blanks, which a line for rank 10 does not match. The result is an iterator into the caller's
    // list, or its end if no line fits, so the list has to outlive it.
    const QString start = QString(" %1  ").arg(rank);
    return std::find_if(lines.begin(), lines.end(),
                        [&start](const QString& line) { return line.startsWith(start); });
}

// A build of tarnwick-calc's table: its line of parts and figures, and the values of its spread
// line.
QStringList calcBuild(const QString& table, int rank) {
    const QStringList lines = table.split('\n');
    const auto first = calcBuildLine(lines, rank);
    // The spread stands on the line after the build's own, so a build without a following line
    // counts as not found. The empty result is what callers assert against before comparing.
    if (first == lines.end() || first + 1 == lines.end()) {
        return {};
    }
    // The first word is the rank, which the window's cells do not repeat, so it is dropped before
    // the comparison.
    QStringList words = first->split(' ', Qt::SkipEmptyParts).mid(1);
    // The pattern takes three signed numbers joined by slashes, a blank and a unit. Only text
    // after the first colon and blank is searched, so the label that opens the line cannot
    // contribute. Each match stays one word, as calcWordsOf keeps its spread cells.
    QRegularExpressionMatchIterator spread =
        QRegularExpression("[-+0-9.]+/[-+0-9.]+/[-+0-9.]+ [a-zA-Z%]+")
            .globalMatch((first + 1)->section(": ", 1));
    while (spread.hasNext()) {
        words << spread.next().captured(0);
    }
    return words;
}

QStringList calcBuild1(const QString& table) {
    return calcBuild(table, 1);
}

// The notes of a build in tarnwick-calc's table: the "note:" line below its line, or nothing.
QString calcBuildNotes(const QString& table, int rank) {
    const QStringList lines = table.split('\n');
    const auto first = calcBuildLine(lines, rank);
    // Looks at the line below the current one, starting from the build's own. Indented lines are
    // passed over until one starts with "note: ", whose six characters are cut off. The first line
    // not indented by four blanks ends the search, so a build without notes does not pick up those
    // of the next build. An unknown rank starts at the end of the list and gives an empty string.
    for (auto it = first; it != lines.end() && it + 1 != lines.end(); ++it) {
        const QString next = (it + 1)->trimmed();
        if (next.startsWith("note: ")) {
            return next.mid(6);
        }
        if (!(it + 1)->startsWith("    ")) {
            break;
        }
    }
    return {};
}

TEST_P(DesignTable, FirstRowIsTarnwickCalcsBuild1AndCopyGivesTarnwickCalcsTable) {
    const QString table = enterTheCase();
    ASSERT_FALSE(HasFailure());
    // The spread has to be final before both the comparison and the copy, since tarnwick-calc
    // prints finished figures and the copied cells are compared with them one by one.
    ASSERT_TRUE(waitForSpread());
    const QStringList expected = calcBuild1(table);
    ASSERT_FALSE(expected.isEmpty()) << table.toStdString();
    ASSERT_GE(headings().indexOf("notes"), 0);
    // The notes are tarnwick-calc's note line of build 1.
    EXPECT_EQ(notesOf(0), calcBuildNotes(table, 1));
    EXPECT_EQ(calcWordsOf(0), expected);

    click("copy");
    // Tab-separated, with tarnwick-calc's CSV cells: a spreadsheet pastes its numbers.
    const QStringList csv = calcProgram(GetParam().calcArguments + QStringList{"--format", "csv"})
                                .split('\n', Qt::SkipEmptyParts);
    // Empty lines are skipped on both sides, so a line break at the end adds no row. Empty cells
    // within a line are kept by the split at tabs, which keeps the columns aligned with the CSV.
    const QStringList tsv = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(tsv.size(), csv.size());
    for (qsizetype i = 0; i < csv.size(); ++i) {
        EXPECT_EQ(tsv[i].split('\t'), csvCells(csv[i]))
            << "line " << i << "\ncopied:  " << tsv[i].toStdString()
            << "\nprinted: " << csv[i].toStdString();
    }
    // And as a table, which a spreadsheet pastes into cells: a row of headings and one per build.
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    // One row for the headings and one for each build in the table. The number of headings is
    // taken from the CSV line and not from the window's columns, because the copied table has the
    // CSV's columns.
    EXPECT_EQ(html.count("<tr>"), 1 + builds()->rowCount()) << html.toStdString();
    EXPECT_EQ(html.count("<th>"), csvCells(csv.value(0)).size());
    EXPECT_TRUE(html.contains("<th>r_ohms</th><th>c_farads</th>"));
    EXPECT_TRUE(status().startsWith("Copied")) << status().toStdString();
}

// Once the spread is in, every row is its build of tarnwick-calc's table: the parts, the
// figures, the spread and the notes, whatever the spread's coming changed.
TEST_P(DesignTable, EveryRowIsTarnwickCalcsBuildOnceTheSpreadIsIn) {
    const QString table = enterTheCase();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(waitForSpread());
    // With a single row the loop would check no more than the first build, which the test above
    // has already covered.
    ASSERT_GT(builds()->rowCount(), 1);
    ASSERT_GE(headings().indexOf("notes"), 0);
    for (int number = 0; number < builds()->rowCount(); ++number) {
        const QStringList expected = calcBuild(table, number + 1);
        ASSERT_FALSE(expected.isEmpty()) << "no build " << number + 1 << "\n"
                                         << table.toStdString();
        EXPECT_EQ(calcWordsOf(number), expected) << "build " << number + 1;
        EXPECT_EQ(notesOf(number), calcBuildNotes(table, number + 1)) << "build " << number + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, DesignTable, testing::ValuesIn(tableCases),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return std::string(info.param.name);
                         });

// The expected text is made by the same calc::message the calculation part provides, so the test
// checks that the right failure reaches the status line and does not pin its wording.
struct FailureCase {
    const char* name;
    Entries entries;
    QString message;
};

const FailureCase failureCases[] = {
    {"OneBoxFilled",
     {"1000", "", ""},
     QString::fromStdString(calc::message({calc::FailureKind::WrongEntryCount}))},
    {"FrequencyNotANumber",
     {"abc", "10", ""},
     QString::fromStdString(calc::message({calc::FailureKind::NotANumber, calc::Box::Frequency}))},
    {"ZeroResistance",
     {"1000", "0", ""},
     QString::fromStdString(
         calc::message({calc::FailureKind::ZeroDivisor, calc::Box::Resistance}))},
    {"NegativeResistance",
     {"1000", "-10", ""},
     QString::fromStdString(
         calc::message({calc::FailureKind::NotBuildable, calc::Box::Resistance}))},
    {"NegativeTypedParts",
     {"", "-10", "10"},
     QString::fromStdString(
         calc::message({calc::FailureKind::NotBuildable, calc::Box::Resistance}))},
};

class DesignFailure : public DesignWindowTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DesignFailure, ShowsTheMessageInTheStatusLineAndNoBox) {
    ASSERT_NE(openByAltD(), nullptr);
    // A valid design comes first, so the empty table and curve at the end show that old results
    // were cleared and not that none had been there. The boxes are then emptied because enter adds
    // to what they hold.
    enter({"1000", "10", ""});
    ASSERT_GE(builds()->rowCount(), 5);
    for (int box : {1, 2, 3}) {
        text(box)->selectAll();
        QTest::keyClick(text(box), Qt::Key_Delete);
    }
    enter(GetParam().entries);
    EXPECT_EQ(status(), GetParam().message);
    EXPECT_EQ(builds()->rowCount(), 0);
    // The curve is still in the chart under its name but has no points left, so the lookup has to
    // succeed before the count is read.
    EXPECT_EQ(curve(levelChart(), "Sum")->count(), 0);
    EXPECT_FALSE(part<QPushButton>("saveNetlist")->isEnabled());
    // An unexpected error box fails the test when it ends.
}

INSTANTIATE_TEST_SUITE_P(Entries, DesignFailure, testing::ValuesIn(failureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// The arguments ask tarnwick-calc for the netlist of build 2, so the test has to select the
// table's second row, whose index is 1.
struct NetlistCase {
    const char* name;
    Entries entries;
    int dbPerOctave;           // 48 is chosen in the Design window
    QStringList calcArguments; // of the second build
};

const NetlistCase netlistCases[] = {
    {"TwentyFourDb",
     {"1000", "10", ""},
     24,
     {"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12", "--build", "2", "--spice"}},
    {"FortyEightDb",
     {"1000", "10", ""},
     48,
     {"--frequency", "1000", "--resistance", "10", "--alignment", "48", "--snap", "E24,E12",
      "--build", "2", "--spice"}},
    {"FortyEightDbCapacitanceTyped",
     {"2500", "", "4.7"},
     48,
     {"--frequency", "2500", "--capacitance", "4.7", "--alignment", "48", "--snap", "E24,E12",
      "--build", "2", "--spice"}},
};

class DesignNetlist : public DesignWindowTest, public testing::WithParamInterface<NetlistCase> {};

TEST_P(DesignNetlist, SavesTheSelectedBuildsNetlistAsTarnwickCalcDoes) {
    ASSERT_NE(openByAltD(), nullptr);
    enter(GetParam().entries);
    if (GetParam().dbPerOctave == 48) {
        ASSERT_NO_FATAL_FAILURE(chooseFortyEightDbHere());
    }
    QTest::mouseClick(option(2), Qt::LeftButton);
    // The second build, chosen with the keyboard.
    part<QTableView>("builds")->setFocus();
    // The first row is selected to begin with, so one Down reaches the second. The assertion below
    // makes sure of it, since another row would save another build's netlist.
    QTest::keyClick(part<QTableView>("builds"), Qt::Key_Down);
    ASSERT_EQ(part<QTableView>("builds")->currentIndex().row(), 1);

    // QTemporaryDir replaces the X's at the end of the template with characters of its own and
    // removes the folder when it goes out of scope. The folder therefore has to live until the
    // file has been read.
    QTemporaryDir folder(spacedNonAsciiFolder());
    const QString path = folder.filePath("build 2 ü.cir");
    answerFileDialog(path);
    click("saveNetlist");
    ASSERT_TRUE(waitUntil([&path] { return QFile::exists(path); }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), calcProgram(GetParam().calcArguments));
}

INSTANTIATE_TEST_SUITE_P(Alignments, DesignNetlist, testing::ValuesIn(netlistCases),
                         [](const testing::TestParamInfo<NetlistCase>& info) {
                             return std::string(info.param.name);
                         });

// The lowest row, above the legend and the frequency axis's title, that holds a pixel of the
// colour: where a curve that leaves the plot at its bottom ends.
int lowestRowOf(const QImage& image, QRgb colour) {
    // Stays at -1 if no pixel matches, which the caller's lower bound then catches. Rows are
    // scanned from the top, so the last match is the lowest. The lowest 90 rows are left out: of a
    // picture 900 high, rows 0 to 809 are searched.
    int lowest = -1;
    for (int y = 0; y < image.height() - 90; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The differences of the three channels are added up, which lets slightly blended edge
            // pixels count. Against (0, 90, 181) a pixel of (5, 95, 190) differs by 5 + 5 + 9 = 19
            // and matches, while a sum of 24 or more does not.
            if (std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour)) +
                    std::abs(qBlue(pixel) - qBlue(colour)) <
                24) {
                lowest = y;
            }
        }
    }
    return lowest;
}

TEST_F(DesignWindowTest, SavesThePngAtAFixedSizeAndTheSvgOfItsFilterClippedToThePlot) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    // The spread has to be in before saving: its arrival writes the status line anew and would
    // replace the name of the saved file that is checked below.
    ASSERT_TRUE(waitForSpread());
    QTemporaryDir folder(spacedNonAsciiFolder());
    const QString png = folder.filePath("level ü.png");
    answerFileDialog(png);
    click("saveChart");
    ASSERT_TRUE(waitUntil([&png] { return QFile::exists(png); }));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1600, 900)) << "whatever the window's size";
    EXPECT_TRUE(status().contains("level ü.png")) << status().toStdString();

    // "SVG drawing" with no suffix typed: an SVG, named so.
    watcher.expectModal([&folder](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The filter is chosen first and the name is then given without a suffix, so the .svg in
        // the file's name can only come from the chosen filter.
        dialog->selectNameFilter("SVG drawing (*.svg)");
        chooseInFileDialog(dialog, folder.filePath("level ü"));
    });
    click("saveChart");
    const QString svg = folder.filePath("level ü.svg");
    ASSERT_TRUE(waitUntil([&svg] { return QFile::exists(svg); }));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray drawing = file.readAll();
    EXPECT_TRUE(drawing.startsWith("<?xml") && drawing.contains("<svg"));
    // The title block: what, of which build, from which parts.
    EXPECT_TRUE(drawing.contains("Level of build 1")) << "no title";
    EXPECT_TRUE(drawing.contains("E24 at 1 %")) << "no series and tolerances";

    // The low pass runs below the plot at ten times the target: in the SVG it ends at the
    // plot's edge as in the PNG, where the painter clips it, and does not run on through the
    // axis's labels.
    QSvgRenderer renderer(drawing);
    // The SVG is drawn at the PNG's size on white, so row numbers in the two pictures mean the
    // same place. The painter has to be ended before the pixels are read.
    QImage drawn(QSize(1600, 900), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    for (QRgb colour : {qRgb(0, 90, 181), qRgb(220, 50, 32)}) {
        // The PNG gives the row where the curve is cut off. It has to lie below row 400, or the
        // curve would not have reached the bottom and the comparison would show nothing. Three
        // rows are allowed for differences in how the two pictures are drawn.
        const int clipped = lowestRowOf(image, colour);
        ASSERT_GT(clipped, 400) << "the curve does not reach the bottom of the plot";
        EXPECT_LE(lowestRowOf(drawn, colour), clipped + 3);
    }
}

TEST_F(DesignWindowTest, HoveringMovesACrosshairThatReadsEveryCurveThere) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    QChartView* view = levelChart();
    // The chart lays out its new axis range on a later turn of the event loop: until its curves
    // have been painted there, the pointer would meet them where they were.
    auto* painted = new support::PaintCount(view->viewport());
    ASSERT_TRUE(waitUntil([painted] { return painted->count > 0; }));
    QLineSeries* sum = curve(view, "Sum");
    ASSERT_NE(sum, nullptr);
    const auto points = sum->points();
    // Looks for a point at exactly 1000 Hz, which relies on the target frequency itself being one
    // of the computed points.
    const auto at1000 =
        std::find_if(points.begin(), points.end(), [](QPointF point) { return point.x() == 1000; });
    ASSERT_NE(at1000, points.end());
    // Goes from the curve's values through the chart's scene to the view, which gives the pixel
    // where the mouse has to be.
    const QPoint place = view->mapFromScene(view->chart()->mapToPosition(*at1000, sum));
    // Across the curve from above, a pixel at a time, as a hand would.
    for (int dy = -8; dy <= 8 && part<QLabel>("readout")->text().isEmpty(); ++dy) {
        // Begins 8 pixels above the curve and ends at most 8 below it, stopping at the first
        // position that fills the readout. Separate small moves matter because a single jump onto
        // the curve need not look like a pointer crossing it.
        QTest::mouseMove(view->viewport(), place + QPoint(0, dy));
    }
    EXPECT_TRUE(waitUntil([] { return !part<QLabel>("readout")->text().isEmpty(); }));
    // The frequency under the pointer, within a pixel of 1000 Hz, and every curve there.
    const QString readout = part<QLabel>("readout")->text();
    EXPECT_TRUE(readout.startsWith("At ")) << readout.toStdString();
    // The second word is the number and the third its unit with a colon. "At 1.002 kHz:" gives
    // 1.002 times 1000, or 1002 Hz, which is within the 15 Hz allowed; with any other unit the
    // number is taken as Hz.
    const double scale = readout.section(' ', 2, 2) == "kHz:" ? 1000 : 1;
    EXPECT_NEAR(readout.section(' ', 1, 1).toDouble() * scale, 1000, 15) << readout.toStdString();
    for (const char* name : {"Low pass ", "High pass ", "Sum ", "Ideal low pass ",
                             "Ideal high pass ", "Ideal sum ", "−6.02 dB "}) {
        EXPECT_TRUE(readout.contains(name)) << name << " in " << readout.toStdString();
    }
    EXPECT_TRUE(readout.endsWith(" dB")) << readout.toStdString();
}

TEST_F(DesignWindowTest, ExitClosesIt) {
    ASSERT_NE(openByAltD(), nullptr);
    // The click is made inside a running event loop so that the exit code of the program can be
    // checked, not only that the window has gone. The design is left as it opened; closing one
    // with unsaved changes would ask first.
    EXPECT_EQ(runEventLoop([this] { QTest::mouseClick(command(2), Qt::LeftButton); }), 0);
    EXPECT_TRUE(designWindows().isEmpty());
}

TEST_F(DesignWindowTest, ClosesWithTheMainWindow) {
    ASSERT_NE(openByAltD(), nullptr);
    window->close();
    EXPECT_TRUE(waitUntil([] { return designWindows().isEmpty(); }));
}

// The control is given by its object name, which is compared with that of the widget holding the
// focus after the key.
struct AccessKey {
    const char* name;
    Qt::Key key;
    const char* control;
};

const AccessKey accessKeys[] = {
    {"ResistorSeries", Qt::Key_R, "resistorSeries"},
    {"CapacitorSeries", Qt::Key_P, "capacitorSeries"},
    {"ResistorTolerance", Qt::Key_T, "resistorTolerance"},
    {"CapacitorTolerance", Qt::Key_O, "capacitorTolerance"},
    {"Builds", Qt::Key_B, "builds"},
};

class DesignAccessKey : public DesignWindowTest, public testing::WithParamInterface<AccessKey> {};

TEST_P(DesignAccessKey, FocusesItsControl) {
    ASSERT_NE(openByAltD(), nullptr);
    QTest::keyClick(design(), GetParam().key, Qt::AltModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), GetParam().control);
}

INSTANTIATE_TEST_SUITE_P(Keys, DesignAccessKey, testing::ValuesIn(accessKeys),
                         [](const testing::TestParamInfo<AccessKey>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DesignWindowTest, AltHShowsThePhaseAndAltCCopies) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    QTest::keyClick(design(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(part<QTabWidget>("charts")->currentWidget()->objectName(), "phaseChart");
    QChartView* phase = part<QChartView>("phaseChart");
    ASSERT_NE(curve(phase, "Ideal low pass"), nullptr);
    // The LR4 low pass turns through 360 degrees, unwrapped: -180 at the target.
    const auto points = curve(phase, "Ideal low pass")->points();
    const auto at1000 =
        std::find_if(points.begin(), points.end(), [](QPointF point) { return point.x() == 1000; });
    ASSERT_NE(at1000, points.end());
    // An LR4 low pass is two equal second-order Butterworth sections in a row. Each turns the
    // phase by -90 degrees at its corner, so together they give -180. The curve is the ideal one,
    // without rounded parts, hence the narrow tolerance.
    EXPECT_NEAR(at1000->y(), -180, 1e-6);

    ASSERT_TRUE(waitForSpread());
    // Cleared so that text left by an earlier copy cannot satisfy the check below.
    QGuiApplication::clipboard()->clear();
    // An access key clicks its button as the mouse would, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([] {
        return QGuiApplication::clipboard()->text().startsWith("rank\tr_ohms\tc_farads\t");
    }));
}

TEST_F(DesignWindowTest, TabReachesEveryControlAndEachIsNamed) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    QWidget* start = part<QComboBox>("resistorSeries");
    start->setFocus();
    QStringList reached;
    // Walks the Tab chain until it comes back to the first control. The limit of 30 steps ends the
    // test if the focus never returns there, and the lists below then show what was reached.
    for (int i = 0; i < 30; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        reached << focused->objectName();
        const QString name =
            QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty())
            << focused->metaObject()->className() << " " << focused->objectName().toStdString();
        QTest::keyClick(focused, Qt::Key_Tab);
        if (QApplication::focusWidget() == start) {
            break;
        }
    }
    // The names are object names. The one for the tab bar is given by Qt itself to the bar inside
    // a QTabWidget, so it changes with Qt and not with the window.
    for (const char* control :
         {"resistorSeries", "capacitorSeries", "resistorTolerance", "capacitorTolerance", "builds",
          "qt_tabwidget_tabbar", "copy", "saveNetlist", "saveChart"}) {
        EXPECT_TRUE(reached.contains(control))
            << control << " in " << reached.join(", ").toStdString();
    }
    // The chart in view takes the keyboard for its crosshair; the hidden ones are no stops.
    EXPECT_TRUE(reached.contains("levelChart")) << reached.join(", ").toStdString();
    for (const char* chart : {"phaseChart", "sumChart", "delayChart"}) {
        EXPECT_FALSE(reached.contains(chart)) << chart << " is a Tab stop while hidden";
    }
}

TEST_F(DesignWindowTest, EachChartSaysWhatItShows) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    // The Sum chart's text quotes a 90 % figure, which belongs to the spread between the 5th and
    // the 95th percentile and is therefore there only once the spread is in.
    ASSERT_TRUE(waitForSpread());
    const auto description = [](const char* chart) {
        return QAccessible::queryAccessibleInterface(part<QWidget>(chart))
            ->text(QAccessible::Description);
    };
    EXPECT_EQ(description("levelChart"), "Low and high pass cross −6.02 dB at 1000.35 Hz");
    EXPECT_TRUE(description("phaseChart").startsWith("At 1000 Hz the low pass is at "))
        << description("phaseChart").toStdString();
    EXPECT_TRUE(description("sumChart").startsWith("Sum flat within 0.00 dB; at 1000 Hz, 90 % of "))
        << description("sumChart").toStdString();
}

// The band between the 5th and 95th percentiles of the sum, at 1 % resistors and 5 %
// capacitors: tall enough to read on the Sum view's axis, which follows the sum.
TEST_F(DesignWindowTest, TheSumViewShowsTheBandOfOneAndFivePercentParts) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    ASSERT_TRUE(waitForSpread());
    QTest::keyClick(design(), Qt::Key_S, Qt::AltModifier);
    auto* view = part<QChartView>("sumChart");
    ASSERT_EQ(part<QTabWidget>("charts")->currentWidget(), view);
    auto* painted = new support::PaintCount(view->viewport());
    // Waits for a paint after the view has been switched to. Pixel positions are asked for below,
    // and a chart that has not been laid out would give them for its old size and axes.
    ASSERT_TRUE(waitUntil([painted] { return painted->count > 0; }));
    QAreaSeries* band = nullptr;
    for (QAbstractSeries* series : view->chart()->series()) {
        band = band != nullptr ? band : qobject_cast<QAreaSeries*>(series);
    }
    ASSERT_NE(band, nullptr);
    // Takes the point whose frequency is nearest to 1000 Hz, so the band's edges need no point
    // exactly there. The list must not be empty, since the result of the search is read without a
    // check.
    const auto at1000 = [](const QList<QPointF>& points) {
        return *std::min_element(points.begin(), points.end(), [](QPointF a, QPointF b) {
            return std::fabs(a.x() - 1000) < std::fabs(b.x() - 1000);
        });
    };
    const QPointF top = at1000(band->upperSeries()->points());
    const QPointF bottom = at1000(band->lowerSeries()->points());
    // Rows count downwards on screen, so the lower edge has the larger y and the difference comes
    // out positive.
    const double pixels = view->chart()->mapToPosition(bottom, band).y() -
                          view->chart()->mapToPosition(top, band).y();
    EXPECT_GT(pixels, 10 * view->devicePixelRatioF() / view->devicePixelRatioF())
        << top.y() << " to " << bottom.y() << " dB";
    // A flat sum: the axis spans about a dB either side of 0.
    const QList<QAbstractAxis*> levelAxes = view->chart()->axes(Qt::Vertical);
    ASSERT_FALSE(levelAxes.isEmpty());
    auto* axis = static_cast<QValueAxis*>(levelAxes.front());
    EXPECT_GE(axis->min(), -2);
    EXPECT_LE(axis->max(), 2);
}

TEST_F(DesignWindowTest, IsATopLevelWindowNamedDesignWhoseStatusTextIsItsAccessibleName) {
    ASSERT_NE(openByAltD(), nullptr);
    // This local name hides the fixture's main window for the rest of the test. The call to enter
    // below is not affected, as it uses the fixture's own member.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(design());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Design");

    enter({"1000", "-10", ""});
    const QString message = QString::fromStdString(
        calc::message({calc::FailureKind::NotBuildable, calc::Box::Resistance}));
    EXPECT_EQ(status(), message);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(part<QLabel>("status"))->text(QAccessible::Name),
        message);
}

TEST_F(DesignWindowTest, AtTwelveDbTheHighPassIsDrawnAndNamedInverted) {
    ASSERT_NE(openByAltD(), nullptr);
    QTest::mouseClick(check1(), Qt::LeftButton);
    enter({"1000", "10", ""});
    EXPECT_NE(curve(levelChart(), "High pass (inverted)"), nullptr);
    EXPECT_TRUE(status().contains("High pass (inverted)")) << status().toStdString();
    QTest::keyClick(design(), Qt::Key_H, Qt::AltModifier);
    QLineSeries* high = curve(part<QChartView>("phaseChart"), "High pass (inverted)");
    QLineSeries* low = curve(part<QChartView>("phaseChart"), "Low pass");
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    // Inverted, the LR2 high pass is in phase with the low pass at the crossover: the two add.
    const auto at1000 = [](QLineSeries* series) {
        for (QPointF point : series->points()) {
            if (point.x() == 1000) {
                return point.y();
            }
        }
        return std::nan("");
    };
    // The remainder brings the difference into the range from -180 to 180, so curves that are a
    // whole turn apart count as in phase: 90 against -270 differs by 360, which becomes 0. The 5
    // degrees leave room for rounded part values.
    EXPECT_NEAR(std::remainder(at1000(high) - at1000(low), 360), 0, 5);
}

TEST_F(DesignWindowTest, TakesOnlyWhatCalculateTakesAndSaysWhatCalculateSays) {
    ASSERT_NE(openByAltD(), nullptr);
    // Both entries are valid numbers, but the result is out of range. On the scale of 1/(2 pi f
    // R), 2.2 Hz and 1e-308 kOhms call for about 7e303 F. In nF, the unit of the capacitance box,
    // that is about 7e312 and beyond the 1.8e308 a double can hold.
    enter({"2.2", "1e-308", ""});
    EXPECT_EQ(status(), "The capacitance is too large or too small to show.");
    EXPECT_EQ(builds()->rowCount(), 0);
}

TEST_F(DesignWindowTest, KeepsTheSelectedBuildAndClearsTheReadoutWhenTheCurvesChange) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    part<QTableView>("builds")->setFocus();
    QTest::keyClick(part<QTableView>("builds"), Qt::Key_Down);
    QTest::keyClick(part<QTableView>("builds"), Qt::Key_Down);
    const QStringList third = row(2);
    // The readout is filled by hand, so the test needs no pointer movement and can tell that the
    // change of tolerance emptied it.
    part<QLabel>("readout")->setText("Sum: 1000.0 Hz, 0.00 dB");
    QTest::keyClick(part<QComboBox>("resistorTolerance"), Qt::Key_Down);
    ASSERT_EQ(part<QTableView>("builds")->currentIndex().row(), 2);
    // Only the first four cells are compared, because another resistor tolerance rightly changes
    // the spread figures further along the row.
    EXPECT_EQ(row(2).mid(0, 4), third.mid(0, 4));
    EXPECT_EQ(part<QLabel>("readout")->text(), "");
}

TEST_F(DesignWindowTest, KeepsTheTableShapeWhileTheSpreadIsWorkedOut) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    ASSERT_TRUE(waitForSpread());
    const QStringList shown = headings();
    // Adds a digit, which makes 10001 of 1000 and so starts a new spread. The headings are
    // compared straight after the key, while the old spread's cells have already given way to the
    // placeholder.
    type(text(1), "1");
    EXPECT_EQ(headings(), shown);
    const int ripple = int(headings().indexOf("ripple 5/50/95 %"));
    ASSERT_GE(ripple, 0);
    EXPECT_EQ(row(0).at(ripple), "…");
    ASSERT_TRUE(waitUntil([ripple] { return row(0).at(ripple) != "…"; }));
    EXPECT_EQ(headings(), shown);
}

TEST_F(DesignWindowTest, HeadingsAreExplained) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    ASSERT_TRUE(waitForSpread());
    for (int column = 0; column < builds()->columnCount(); ++column) {
        const QString tip =
            builds()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        // A tip has to be more than ten characters longer than its heading, so one that only
        // repeats the heading fails.
        EXPECT_GT(tip.size(), headings()[column].size() + 10) << headings()[column].toStdString();
    }
}

// The last entry of each choice: E192 parts at 10 % for the heaviest spread, or only the
// tolerances.
void chooseLast(std::initializer_list<QComboBox*> boxes) {
    // End selects the last entry of a closed box, and the index check makes sure the key got
    // there. As these assertions end only this function, a missing box leaves the ones after it
    // unchanged.
    for (QComboBox* box : boxes) {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        ASSERT_EQ(box->currentIndex(), box->count() - 1);
    }
}

struct StopCase {
    const char* name;
    bool quit; // the program's Exit, or the window's own close key
};

class DesignSpreadStop : public DesignWindowTest, public testing::WithParamInterface<StopCase> {};

// The figure itself is a benchmark's; this bound is loose, for a busy machine and a debug build.
TEST_P(DesignSpreadStop, EndsTheHeaviestSpreadPromptly) {
    ASSERT_NE(openByAltD(), nullptr);
    // The series and tolerances are set before the entries, so the first spread that has numbers
    // to work on is already the heaviest one.
    chooseLast({part<QComboBox>("resistorSeries"), part<QComboBox>("capacitorSeries"),
                part<QComboBox>("resistorTolerance"), part<QComboBox>("capacitorTolerance")});
    enter({"1000", "10", ""});
    // The pool is found below the window and may be destroyed with it. The QPointer then becomes
    // null, which the wait below counts as idle, where a plain pointer would be left dangling.
    QPointer<QThreadPool> pool = part<QThreadPool>("spreadPool");
    ASSERT_FALSE(pool.isNull());
    // The run has to be under way before the clock starts. Closing a window that had nothing left
    // to do would be quick and prove nothing.
    ASSERT_TRUE(waitUntil([&pool] { return pool->activeThreadCount() > 0; }));
    ASSERT_TRUE(status().contains("working")) << status().toStdString();
    QElapsedTimer stopping;
    stopping.start();
    closeDiscarding(design(), GetParam().quit);
    // Waits for the global pool as well as the window's own, so work that outlives the window in
    // either of them is noticed.
    const bool idle = waitUntil([&pool] {
        return (pool.isNull() || pool->activeThreadCount() == 0) &&
               QThreadPool::globalInstance()->activeThreadCount() == 0;
    });
    EXPECT_TRUE(idle);
    EXPECT_LT(stopping.elapsed(), 20000);
    EXPECT_TRUE(designWindows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, DesignSpreadStop,
                         testing::Values(StopCase{"Exit", true}, StopCase{"CtrlW", false}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });

struct EstimateCase {
    const char* name;
    bool twelveDb;
    QStringList calcArguments;
};

class DesignSpreadEstimate : public DesignWindowTest,
                             public testing::WithParamInterface<EstimateCase> {};

// The spread of the first thousand crossovers comes first, then that of all of them, which is
// tarnwick-calc's.
TEST_P(DesignSpreadEstimate, IsReplacedByTheFinalSpread) {
    ASSERT_NE(openByAltD(), nullptr);
    if (GetParam().twelveDb) {
        QTest::mouseClick(check1(), Qt::LeftButton);
    }
    // The last tolerance is 10 % for both kinds of part, as in the arguments of the cases. Figures
    // spread this wide are likely to differ in the shown digits between the first thousand draws
    // and the full count, which the test asks for at its end.
    chooseLast({part<QComboBox>("resistorTolerance"), part<QComboBox>("capacitorTolerance")});
    enter({"1000", "10", ""});
    const auto spreadOfBuild1 = [] {
        QStringList cells;
        for (int column = 0; column < headings().size(); ++column) {
            if (headings()[column].contains("5/50/95")) {
                cells << row(0).value(column);
            }
        }
        return cells;
    };
    ASSERT_TRUE(waitUntil([] { return status().contains("spread of the first 1000 crossovers"); }))
        << status().toStdString();
    // Kept at once, since the same cells are overwritten when the final spread comes. Four cells
    // are expected, one for each spread column.
    const QStringList estimate = spreadOfBuild1();
    ASSERT_EQ(estimate.size(), 4);
    EXPECT_FALSE(estimate.contains("…"));
    EXPECT_FALSE(part<QLabel>("spread")->text().contains("…"));
    // Asked only now: the window waits meanwhile.
    const QString table = calcProgram(GetParam().calcArguments);
    const QStringList expected = calcBuild1(table);
    ASSERT_GE(expected.size(), 4) << table.toStdString();
    // calcBuild appends the spread's values after the other words, so the last four of the list
    // are the ones that belong to the four spread cells.
    const QStringList finalSpread = expected.mid(expected.size() - 4);
    ASSERT_TRUE(waitForSpread());
    EXPECT_EQ(spreadOfBuild1(), finalSpread);
    EXPECT_NE(estimate, finalSpread) << "a thousand draws and ten thousand agree to the digit";
    EXPECT_TRUE(part<QLabel>("spread")->text().contains(finalSpread.back()));
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, DesignSpreadEstimate,
    testing::Values(EstimateCase{"TwentyFourDb",
                                 false,
                                 {"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12",
                                  "--tolerance", "10,10"}},
                    EstimateCase{"TwelveDb",
                                 true,
                                 {"--frequency", "1000", "--resistance", "10", "--alignment", "12",
                                  "--snap", "E24,E12", "--tolerance", "10,10"}}),
    [](const testing::TestParamInfo<EstimateCase>& info) { return std::string(info.param.name); });

struct SpreadRepaintCase {
    const char* name;
    bool twelveDb;
    bool sumView; // the band is drawn in the Sum view; the Level view has none to change
};

class DesignSpreadRepaint : public DesignWindowTest,
                            public testing::WithParamInterface<SpreadRepaintCase> {};

// When the spread comes, the builds stay: only the spread's cells are told changed, no column
// narrows, and a chart without the band is not drawn again.
TEST_P(DesignSpreadRepaint, ChangesOnlyTheSpreadsCells) {
    ASSERT_NE(openByAltD(), nullptr);
    if (GetParam().twelveDb) {
        QTest::mouseClick(check1(), Qt::LeftButton);
    }
    if (GetParam().sumView) {
        QTest::keyClick(design(), Qt::Key_S, Qt::AltModifier);
    }
    enter({"1000", "10", ""});
    ASSERT_TRUE(waitForSpread());
    auto* table = part<QTableView>("builds");
    QChartView* shownChart = part<QChartView>(GetParam().sumView ? "sumChart" : "levelChart");
    auto* painted = new support::PaintCount(shownChart->viewport());
    // The added digit starts a new spread. The test then waits until the chart has drawn the new
    // curves, so later paints can be told apart from the one the key itself caused. The spread
    // must still be running at that point, or there would be no change left to watch.
    type(text(1), "1");
    ASSERT_TRUE(waitUntil([&] { return painted->count > 0; }));
    ASSERT_TRUE(status().contains("working")) << "the spread came too soon to be watched";
    std::vector<int> widths;
    // The widths are taken while the spread cells still hold their placeholder, so a column that
    // shrinks when the figures arrive shows up below.
    for (int column = 0; column < builds()->columnCount(); ++column) {
        widths.push_back(table->columnWidth(column));
    }
    QList<int> changedColumns;
    int resets = 0;
    const QMetaObject::Connection changes =
        QObject::connect(builds(), &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& from, const QModelIndex& to) {
                             // One signal may cover several columns, so the whole range from first
                             // to last is recorded and each is checked against its heading
                             // afterwards.
                             for (int column = from.column(); column <= to.column(); ++column) {
                                 changedColumns << column;
                             }
                         });
    const QMetaObject::Connection reset =
        QObject::connect(builds(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    const int paintsBefore = painted->count;
    ASSERT_TRUE(waitForSpread());
    // The handlers write to local variables of this test, so they are taken off as soon as the
    // watching is over. Nothing that happens in the model later can then add to the lists being
    // checked.
    QObject::disconnect(changes);
    QObject::disconnect(reset);
    // A reset would make the view forget its selection and read everything again, though the
    // builds are the same as before.
    EXPECT_EQ(resets, 0);
    ASSERT_FALSE(changedColumns.isEmpty());
    for (const int column : std::as_const(changedColumns)) {
        ASSERT_LT(column, headings().size());
        EXPECT_TRUE(headings()[column].contains("5/50/95")) << headings()[column].toStdString();
    }
    ASSERT_EQ(widths.size(), std::size_t(builds()->columnCount()));
    // No column narrows, and each is as wide as its widest text.
    for (int column = 0; column < builds()->columnCount(); ++column) {
        EXPECT_GE(table->columnWidth(column), widths[std::size_t(column)]);
        for (int number = 0; number < builds()->rowCount(); ++number) {
            EXPECT_GT(table->columnWidth(column),
                      table->fontMetrics().horizontalAdvance(row(number).value(column)))
                << row(number).value(column).toStdString();
        }
    }
    // Painting happens on a later turn of the event loop, so the count is read only after a short
    // wait. Read at once, it could miss a repaint that was already on its way.
    QTest::qWait(50);
    if (GetParam().sumView) {
        EXPECT_GT(painted->count, paintsBefore) << "the band is drawn anew";
    } else {
        EXPECT_EQ(painted->count, paintsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, DesignSpreadRepaint,
                         testing::Values(SpreadRepaintCase{"Level24", false, false},
                                         SpreadRepaintCase{"Level12", true, false},
                                         SpreadRepaintCase{"Sum24", false, true}),
                         [](const testing::TestParamInfo<SpreadRepaintCase>& info) {
                             return std::string(info.param.name);
                         });

struct CloseKey {
    const char* name;
    QKeyCombination keys;
};

class DesignCloseKey : public DesignWindowTest, public testing::WithParamInterface<CloseKey> {};

TEST_P(DesignCloseKey, ClosesIt) {
    ASSERT_NE(openByAltD(), nullptr);
    QTest::keyClick(design(), GetParam().keys.key(), GetParam().keys.keyboardModifiers());
    EXPECT_TRUE(waitUntil([] { return designWindows().isEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(Keys, DesignCloseKey,
                         testing::Values(CloseKey{"Escape", QKeyCombination(Qt::Key_Escape)},
                                         CloseKey{"CtrlW", Qt::CTRL | Qt::Key_W}),
                         byName);

TEST_F(DesignWindowTest, EnterPressesTheFocusedButton) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1000", "10", ""});
    // The copy is judged by the clipboard no longer being empty, so it has to be empty before the
    // key.
    QGuiApplication::clipboard()->clear();
    part<QPushButton>("copy")->setFocus();
    QTest::keyClick(part<QPushButton>("copy"), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
}

TEST_F(DesignWindowTest, RemembersTheChoicesAndSuggestsANetlistNameInTheLastFolder) {
    ASSERT_NE(openByAltD(), nullptr);
    enter({"2500", "10", ""});
    // One Up takes the capacitor series from E12 to E6, and the next line takes the tolerance from
    // 5 % to 2 %. Both differ from the starting choices, so finding them again after reopening
    // shows that they were remembered.
    QTest::keyClick(part<QComboBox>("capacitorSeries"), Qt::Key_Up);
    QTest::keyClick(part<QComboBox>("capacitorTolerance"), Qt::Key_Up);
    // The spread in first: arriving after the save, it would take the status line back.
    ASSERT_TRUE(waitForSpread()) << status().toStdString();
    QTemporaryDir folder;
    answerFileDialog(folder.filePath("first.cir"));
    click("saveNetlist");
    ASSERT_TRUE(waitUntil([&folder] { return QFile::exists(folder.filePath("first.cir")); }));
    EXPECT_TRUE(status().contains("first.cir")) << status().toStdString();
    // The design itself was never saved: closing asks first.
    watcher.expectMessageBox(QMessageBox::Discard);
    design()->close();
    ASSERT_TRUE(waitUntil([] { return designWindows().isEmpty(); }));

    // The Design window was the active one until it closed, and Alt+D has to reach the main
    // window. Its boxes still hold 2500 and 10, which is why the suggested name further down
    // contains 2500Hz without anything being typed again.
    window->activateWindow();
    ASSERT_TRUE(waitUntilActive(window.get()));
    ASSERT_NE(openByAltD(), nullptr);
    EXPECT_EQ(part<QComboBox>("capacitorSeries")->currentText(), "E6");
    EXPECT_EQ(part<QComboBox>("capacitorTolerance")->currentText(), "2 %");
    QString suggested;
    QString folderShown;
    watcher.expectModal([&suggested, &folderShown](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Reads the suggested name and folder while the dialog is open, then cancels it with
        // Escape so that no second file is written. The wait after the click ends once a name has
        // been read.
        suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        folderShown = dialog->directory().absolutePath();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    click("saveNetlist");
    ASSERT_TRUE(waitUntil([&suggested] { return !suggested.isEmpty(); }));
    EXPECT_EQ(suggested, "lr24-2500Hz-build1.cir");
    EXPECT_EQ(folderShown, QDir(folder.path()).absolutePath());
}

} // namespace

namespace {

// The netlist the window saves, simulated in ngspice: the section crosses -6.02 dB where the
// table says it does. Its own CTest label, since it needs ngspice.
TEST_F(DesignWindowTest, NgspiceSimulatesTheSavedNetlistToTheTablesMinus6Point) {
    if (QStandardPaths::findExecutable("ngspice").isEmpty()) {
        GTEST_SKIP() << "ngspice is not installed";
    }
    ASSERT_NE(openByAltD(), nullptr);
    enter({"1234", "4.7", ""});
    QTest::mouseClick(option(2), Qt::LeftButton);
    part<QTableView>("builds")->setFocus();
    QTest::keyClick(part<QTableView>("builds"), Qt::Key_Down);
    QTest::keyClick(part<QTableView>("builds"), Qt::Key_Down);
    ASSERT_EQ(part<QTableView>("builds")->currentIndex().row(), 2);
    // Read from the third row, which the two Downs selected, so the figure belongs to the same
    // build as the netlist saved next.
    const QString stated = row(2).at(headings().indexOf("HP -6 dB"));

    QTemporaryDir folder;
    const QString path = folder.filePath("build3.cir");
    answerFileDialog(path);
    click("saveNetlist");
    ASSERT_TRUE(waitUntil([&path] { return QFile::exists(path); }));

    QProcess ngspice;
    // The -b option runs ngspice in batch mode: it works through the netlist, prints its
    // measurements and ends without waiting for commands.
    ngspice.start("ngspice", {"-b", path});
    ASSERT_TRUE(ngspice.waitForFinished(support::patientWaitMs));
    const QString output = QString::fromUtf8(ngspice.readAllStandardOutput());
    const QRegularExpressionMatch crossing =
        QRegularExpression(R"(hp_minus6_hz\s*=\s*([-+0-9.eE]+))").match(output);
    ASSERT_TRUE(crossing.hasMatch()) << output.toStdString();
    const double simulated = crossing.captured(1).toDouble();
    const double table = stated.section(' ', 0, 0).toDouble();
    // A cell that holds no number converts to 0, so this guards the division below and shows the
    // cell's text.
    ASSERT_GT(table, 0) << stated.toStdString();
    // The AC grid is fine enough for a thousandth.
    EXPECT_NEAR(simulated / table, 1, 1e-3) << simulated << " Hz against " << table << " Hz";
}

} // namespace

namespace {

// Looks in the running program's own folder, which is what lets a copy of the program started from
// another folder come to a different answer.
bool moduleBesideProgram() {
    return !QDir(QCoreApplication::applicationDirPath())
                .entryList({"*tarnwick-design*"}, QDir::Files)
                .isEmpty();
}

// Without its module the Design window cannot open, and an error box says why. The test program
// runs a copy of itself from a folder without the module for that.
TEST_F(DesignWindowTest, WithoutItsModuleAnErrorBoxSaysWhy) {
    // The test plays two parts. With the module beside it, it copies the program into an empty
    // folder, runs only this test there and judges the outcome. The copy finds no module, skips
    // this branch and makes the real checks below.
    if (moduleBesideProgram()) {
        QTemporaryDir folder;
        const QString copy = folder.filePath("ui_tests");
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess run;
        run.start(copy, {"--gtest_filter=DesignWindowTest.WithoutItsModuleAnErrorBoxSaysWhy"});
        ASSERT_TRUE(run.waitForFinished(support::childTestWaitMs));
        const QString output = QString::fromUtf8(run.readAllStandardOutput());
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        // An exit code of 0 is not enough, since a filter that matches no test also ends without a
        // failure. The printed count shows that the test did run, so renaming the test means
        // changing the filter above too.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    watcher.expectMessageBox();
    QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
    // The box is seen and answered by the watcher while the event loop runs, so its title, icon
    // and text are read from the watcher's record and not from the box itself.
    ASSERT_TRUE(waitUntil([this] { return !watcher.seenBoxes().empty(); }));
    const ModalWatcher::SeenBox& box = watcher.seenBoxes().front();
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_TRUE(box.text.startsWith("The Design window cannot be opened.\n"))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("tarnwick-design")) << box.text.toStdString();
    EXPECT_TRUE(designWindows().isEmpty());
}

} // namespace
