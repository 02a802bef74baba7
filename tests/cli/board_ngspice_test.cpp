// SPDX-License-Identifier: GPL-3.0-or-later
// Whole boards simulated in ngspice against tarnwick-calc's own --response. Their own CTest
// label, since they need ngspice.
#include "cli/command_line.hpp"
#include "tests/support/patient_wait.hpp"
#include "tests/support/textbook_tree.hpp"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using calc::Alignment;

// Simulates generated netlists in ngspice and compares what it measures with the program's own
// --response table, so two independent calculations have to agree. The usual path is to run the
// command with --spice, hand the netlist to ngspice, run the same arguments with --response, and
// compare levels and crossover frequencies by name. Boards with exact parts are also held to an
// ideal model from the test support code. A separate group of tests needs no simulator: it reads
// the part values from the netlist text and looks them up in their preferred series.
struct NgspiceCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<double> points;
    std::vector<Alignment> alignments; // one per point
    // True demands a sum flat within 0.001 dB. Two rows with standard parts set it to false
    // although they do not pass --no-compensation, so it is not a copy of that option. It reaches
    // the ideal model just for exact rows.
    bool compensated;
    bool exact; // the exact parts: the sum is the textbook tree's
};

// Runs the program in process and returns its stdout. A status other than 0 is recorded as a
// failure with stderr as the message, but the caller carries on with whatever was printed, so
// callers check the text before they rely on it.
std::string ran(std::vector<std::string> arguments) {
    // The views borrow from the by-value parameter, which lives until the function returns and so
    // outlasts the run.
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::string out;
    std::string err;
    EXPECT_EQ(cli::run(views, out, err), 0) << err;
    return out;
}

// The response's CSV as columns by name.
std::map<std::string, std::vector<double>> columns(const std::string& csv) {
    std::istringstream lines(csv);
    std::string line;
    // The first line supplies the column names, and the cells below are matched to them by
    // position.
    std::getline(lines, line);
    std::vector<std::string> names;
    std::istringstream header(line);
    for (std::string name; std::getline(header, name, ',');) {
        names.push_back(name);
    }
    std::map<std::string, std::vector<double>> table;
    while (std::getline(lines, line)) {
        std::istringstream row(line);
        std::size_t i = 0;
        // Cells beyond the last header name are dropped. A short row would leave its later columns
        // with fewer values than the others, which is why a row index is checked against a
        // column's size before use.
        for (std::string cell; std::getline(row, cell, ',') && i < names.size(); ++i) {
            // std::stod throws on an empty cell or one that does not start with a number, which
            // ends the test with an error instead of a wrong value.
            table[names[i]].push_back(std::stod(cell));
        }
    }
    return table;
}

// Writes the netlist to a temporary folder, runs ngspice on it in batch mode and collects each
// "name = number" line it prints. Problems are recorded with EXPECT because the fatal ASSERT
// macros need a function returning void, so the map may come back incomplete and callers check for
// a name first.
std::map<std::string, double> simulated(const std::string& netlist) {
    QTemporaryDir folder;
    const QString path = folder.filePath("board.cir");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ngspice opens it.
    std::ofstream(path.toStdString()) << netlist;
    QProcess ngspice;
    ngspice.start("ngspice", {"-b", path});
    EXPECT_TRUE(ngspice.waitForFinished(support::patientWaitMs));
    const QString output = QString::fromUtf8(ngspice.readAllStandardOutput()) +
                           QString::fromUtf8(ngspice.readAllStandardError());
    // Both output streams are joined first, so a warning fails the test whichever one carries it,
    // and the whole output is then shown.
    EXPECT_FALSE(output.contains("warning", Qt::CaseInsensitive)) << output.toStdString();
    std::map<std::string, double> measured;
    // MultilineOption lets ^ match at the start of each line. The number ends at the first
    // character that cannot belong to one, so a line like "sum_max_db = 1.5e-03 at= 1000" gives
    // sum_max_db and 0.0015.
    const QRegularExpression line(R"(^(\w+)\s*=\s*([-+0-9.eE]+))",
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // A name printed twice keeps its last value.
        measured[match.captured(1).toStdString()] = match.captured(2).toDouble();
    }
    return measured;
}

class BoardNgspice : public testing::TestWithParam<NgspiceCase> {};

TEST_P(BoardNgspice, NgspiceMeasuresTheBoardAsTheResponseGivesIt) {
    if (QStandardPaths::findExecutable("ngspice").isEmpty()) {
        GTEST_SKIP() << "ngspice is not installed";
    }
    const NgspiceCase& c = GetParam();
    std::vector<std::string> spice = c.arguments;
    spice.push_back("--spice");
    std::string netlist = ran(spice);
    // The bands lie between and outside the points, so two points give three bands.
    const std::size_t bands = c.points.size() + 1;
    // Each band's level at each point, measured besides what the netlist measures.
    std::string levels;
    for (std::size_t p = 0; p < c.points.size(); ++p) {
        for (std::size_t b = 1; b <= bands; ++b) {
            std::ostringstream meas;
            // Seventeen significant digits identify a double exactly, so ngspice is asked about
            // the same frequency that is later looked up in the response.
            meas.precision(17);
            // For the second point of 300,3000 and band 3 this writes: meas ac b3_at_p2 find
            // vdb(band3) at=3000.
            meas << "meas ac b" << b << "_at_p" << p + 1 << " find vdb(band" << b
                 << ") at=" << c.points[p] << '\n';
            levels += meas.str();
        }
    }
    const std::size_t quit = netlist.find("\nquit\n");
    ASSERT_NE(quit, std::string::npos);
    // The offset of 1 skips the line feed before quit, so the new lines start on a line of their
    // own and run before ngspice leaves. The check above matters because npos + 1 is 0, which
    // would put them at the top of the netlist.
    netlist.insert(quit + 1, levels);
    const std::map<std::string, double> measured = simulated(netlist);

    // The sweep runs from a hundredth of the lowest point to a hundred times the highest, 3 Hz to
    // 300000 Hz for 300,3000. This relies on the points being listed in increasing order.
    const double from = c.points.front() / 100;
    const double to = c.points.back() * 100;
    std::vector<std::string> response = c.arguments;
    for (const std::string& word : {std::string("--response"), std::string("--from"),
                                    std::to_string(from), std::string("--to"), std::to_string(to),
                                    std::string("--points-per-octave"), std::string("120")}) {
        response.push_back(word);
    }
    const auto table = columns(ran(response));
    ASSERT_TRUE(table.count("frequency") && table.count("sum_db"));
    const std::vector<double>& hertz = table.at("frequency");
    const std::vector<double>& sum = table.at("sum_db");
    ASSERT_GT(sum.size(), 100u);
    ASSERT_TRUE(measured.count("sum_max_db") && measured.count("sum_min_db"));
    // The result is a pair of iterators, smallest first. They can be dereferenced because the size
    // check above rules out an empty column.
    const auto [lowest, highest] = std::minmax_element(sum.begin(), sum.end());
    EXPECT_NEAR(measured.at("sum_max_db"), *highest, 0.01);
    EXPECT_NEAR(measured.at("sum_min_db"), *lowest, 0.01);
    if (c.compensated) {
        EXPECT_LT(measured.at("sum_max_db") - measured.at("sum_min_db"), 0.001);
    }
    if (c.exact) {
        // The ripple the textbook tree has over the same range.
        double low = INFINITY;
        // Starting from the two infinities makes the first frequency set both limits.
        double high = -INFINITY;
        for (const double f : hertz) {
            // The bands are added as complex numbers because phase decides the sum: two halves in
            // phase make 1, which is 0 dB, while two in opposition cancel.
            support::cplx total = 0;
            for (const support::cplx band :
                 support::idealBands(c.points, c.alignments, c.compensated, f)) {
                total += band;
            }
            low = std::min(low, 20 * std::log10(std::abs(total)));
            high = std::max(high, 20 * std::log10(std::abs(total)));
        }
        // The differences between highest and lowest are compared, not the levels themselves, so
        // this checks the shape of the sum; its level is checked against the response above.
        EXPECT_NEAR(measured.at("sum_max_db") - measured.at("sum_min_db"), high - low, 0.001);
    }
    for (std::size_t p = 0; p < c.points.size(); ++p) {
        // The search is for an exact match, so it needs the response to have a row at precisely
        // each crossover point and not merely near it.
        const auto row = std::find(hertz.begin(), hertz.end(), c.points[p]);
        ASSERT_NE(row, hertz.end()) << c.points[p];
        // Cells were appended row by row, so this one index picks the same frequency in each full
        // column.
        const std::size_t i = std::size_t(row - hertz.begin());
        for (const char* pass : {"_lp", "_hp"}) {
            const std::string name = "p" + std::to_string(p + 1) + pass + "_minus6_hz";
            ASSERT_TRUE(measured.count(name)) << name;
            // Standard part values shift the real crossover away from the typed point, so there
            // the measurement only has to exist. With exact parts it must be within 0.1 %, or 0.3
            // Hz at 300 Hz.
            if (c.exact) {
                EXPECT_NEAR(measured.at(name) / c.points[p], 1, 1e-3) << name;
            }
        }
        for (std::size_t b = 1; b <= bands; ++b) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely of an overlap in "b" + text.
            std::string name = "b";
            name += std::to_string(b) + "_at_p" + std::to_string(p + 1);
            ASSERT_TRUE(measured.count(name)) << name;
            const std::vector<double>& level = table.at("band" + std::to_string(b) + "_db");
            ASSERT_LT(i, level.size());
            // A level of -100 dB is an amplitude of 0.00001. At or below that the band is
            // practically silent, and agreement to 0.01 dB is not asked for.
            if (level[i] > -100) {
                EXPECT_NEAR(measured.at(name), level[i], 0.01) << name;
            }
        }
    }
}

constexpr Alignment a12 = Alignment::TwelveDb;
constexpr Alignment a24 = Alignment::TwentyFourDb;
constexpr Alignment a48 = Alignment::FortyEightDb;

// The points and alignments repeat what the arguments say, because the test does not parse them
// back. They must be changed together, and a row without --alignment lists the default of 24 for
// each point.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardNgspice,
    testing::Values(
        NgspiceCase{"ThreeWay",
                    {"--crossover", "300,3000", "--resistance", "10"},
                    {300, 3000},
                    {a24, a24},
                    true,
                    true},
        NgspiceCase{"ThreeWayBare",
                    {"--crossover", "300,3000", "--resistance", "10", "--no-compensation"},
                    {300, 3000},
                    {a24, a24},
                    false,
                    true},
        NgspiceCase{"FourWayMixed",
                    {"--crossover", "80,500,3500", "--resistance", "10", "--alignment", "24,48,24"},
                    {80, 500, 3500},
                    {a24, a48, a24},
                    true,
                    true},
        NgspiceCase{"FourWayAllKindsBare",
                    {"--crossover", "80,500,3500", "--capacitance", "22", "--alignment", "12,48,24",
                     "--no-compensation"},
                    {80, 500, 3500},
                    {a12, a48, a24},
                    false,
                    true},
        NgspiceCase{"ThreeWayStandard",
                    {"--crossover", "300,3000", "--resistance", "10", "--snap", "E24,E12"},
                    {300, 3000},
                    {a24, a24},
                    true,
                    false},
        NgspiceCase{"ThreeWayStandardFortyEight",
                    {"--crossover", "300,3000", "--resistance", "10", "--alignment", "24,48",
                     "--snap", "E24,E12"},
                    {300, 3000},
                    {a24, a48},
                    false,
                    false},
        NgspiceCase{"ThreeWayStandardLevels",
                    {"--crossover", "300,3000", "--resistance", "10", "--snap", "E24,E12",
                     "--level", "0,-3.5,-6"},
                    {300, 3000},
                    {a24, a24},
                    false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// One decade of a series as three significant digits, as the series tables list them.
const std::map<std::string, std::vector<int>> seriesDigits = {
    {"E12", {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820}},
    {"E24", {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
             330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910}},
};

// Tells whether a value belongs to a series in whatever decade it lies. The value must be above 0,
// since its logarithm is taken.
bool inSeries(double value, const std::vector<int>& digits) {
    // Brings the value to three digits before the point: 4700 has a logarithm of 3.67, so it is
    // divided by 10^(3 - 2) and gives 470, and 2.2e-8 is divided by 1e-10 and gives 220.
    const double scaled = value / std::pow(10.0, std::floor(std::log10(value)) - 2);
    return std::any_of(digits.begin(), digits.end(), [scaled](int d) {
        // Rounding can leave a power of ten just under itself, so that it scales to 999.9999999
        // and not to 100. The second comparison accepts that as 10 × 100.
        return std::fabs(scaled - d) < 1e-6 * d || std::fabs(scaled - 10 * d) < 1e-6 * d;
    });
}

struct StandardNetlistCase {
    const char* name;
    std::vector<std::string> arguments;
    // Used as a key of seriesDigits, whose at() throws for a series that has no entry there.
    const char* resistors; // the series names
    const char* capacitors;
};

class StandardNetlist : public testing::TestWithParam<StandardNetlistCase> {};

TEST_P(StandardNetlist, EveryPartOfTheNetlistIsAValueOfItsSeries) {
    const StandardNetlistCase& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--spice");
    std::istringstream lines(ran(arguments));
    int resistors = 0;
    int capacitors = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || (line[0] != 'R' && line[0] != 'C')) {
            continue;
        }
        std::istringstream words(line);
        std::string name, from, to;
        double value = 0;
        // A part line is read as a name, two nodes and a value. If no number can be read the value
        // becomes 0, and the assertion below stops the test before a logarithm is taken of it.
        words >> name >> from >> to >> value;
        ASSERT_GT(value, 0) << line;
        const bool resistor = line[0] == 'R';
        (resistor ? resistors : capacitors) += 1;
        EXPECT_TRUE(inSeries(value, seriesDigits.at(resistor ? c.resistors : c.capacitors)))
            << line;
    }
    // Four stages a section at 48 dB/octave, four parts each, in both sections.
    EXPECT_GE(resistors, 16);
    // These minimums keep the test from passing on a netlist in which no part lines were
    // recognized: 2 sections × 4 stages × 4 parts make 32, 16 of each kind.
    EXPECT_GE(capacitors, 16);
}

// One series after --snap serves both kinds of part; with two, the first is for resistors and the
// second for capacitors.
INSTANTIATE_TEST_SUITE_P(
    Table, StandardNetlist,
    testing::Values(StandardNetlistCase{"TwoWay",
                                        {"--frequency", "1000", "--resistance", "10", "--alignment",
                                         "48", "--snap", "E24"},
                                        "E24",
                                        "E24"},
                    StandardNetlistCase{"TwoWayCapacitanceTyped",
                                        {"--frequency", "2500", "--capacitance", "4.7",
                                         "--alignment", "48", "--snap", "E24,E12", "--build", "3"},
                                        "E24",
                                        "E12"},
                    StandardNetlistCase{"ThreeWay",
                                        {"--crossover", "300,3000", "--resistance", "10",
                                         "--alignment", "24,48", "--snap", "E24,E12"},
                                        "E24",
                                        "E12"},
                    StandardNetlistCase{"FourWayLevels",
                                        {"--crossover", "80,500,3500", "--resistance", "10",
                                         "--alignment", "48", "--snap", "E12", "--level",
                                         "0,-3,-6,-1"},
                                        "E12",
                                        "E12"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TwoWayCase {
    const char* name;
    std::vector<std::string> arguments;
    // Must equal the --frequency in the arguments, since both the sweep range and the expected
    // crossover are worked out from it.
    double hertz;
};

class TwoWayNgspice : public testing::TestWithParam<TwoWayCase> {};

TEST_P(TwoWayNgspice, NgspiceMeasuresTheSnappedCrossoverAsTheResponseGivesIt) {
    if (QStandardPaths::findExecutable("ngspice").isEmpty()) {
        GTEST_SKIP() << "ngspice is not installed";
    }
    const TwoWayCase& c = GetParam();
    std::vector<std::string> spice = c.arguments;
    spice.push_back("--spice");
    const std::map<std::string, double> measured = simulated(ran(spice));
    std::vector<std::string> response = c.arguments;
    // The range the netlist measures the sum over: a tenth to ten times the target.
    for (const std::string& word :
         {std::string("--response"), std::string("--from"), std::to_string(c.hertz / 10),
          std::string("--to"), std::to_string(c.hertz * 10), std::string("--points-per-octave"),
          std::string("200")}) {
        response.push_back(word);
    }
    const auto table = columns(ran(response));
    ASSERT_TRUE(table.count("sum_db"));
    const std::vector<double>& sum = table.at("sum_db");
    ASSERT_GT(sum.size(), 100u);
    // Checking all four names first reports a missing measurement by name, where at() would just
    // throw.
    for (const char* name : {"sum_max_db", "sum_min_db", "lp_minus6_hz", "hp_minus6_hz"}) {
        ASSERT_TRUE(measured.count(name)) << name;
    }
    const auto [lowest, highest] = std::minmax_element(sum.begin(), sum.end());
    EXPECT_NEAR(measured.at("sum_max_db"), *highest, 0.01);
    EXPECT_NEAR(measured.at("sum_min_db"), *lowest, 0.01);
    // Both sections are down 6 dB near the target.
    EXPECT_NEAR(measured.at("lp_minus6_hz") / c.hertz, 1, 0.03);
    // Standard values cannot hit the target exactly, so 3 % is allowed: 77.6 to 82.4 Hz for a
    // target of 80.
    EXPECT_NEAR(measured.at("hp_minus6_hz") / c.hertz, 1, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Table, TwoWayNgspice,
                         testing::Values(TwoWayCase{"ResistanceTypedE24",
                                                    {"--frequency", "1000", "--resistance", "10",
                                                     "--alignment", "48", "--snap", "E24"},
                                                    1000},
                                         TwoWayCase{"CapacitanceTypedE24E12",
                                                    {"--frequency", "2500", "--capacitance", "4.7",
                                                     "--alignment", "48", "--snap", "E24,E12"},
                                                    2500},
                                         TwoWayCase{"FifthBuildE96",
                                                    {"--frequency", "80", "--resistance", "22",
                                                     "--alignment", "48", "--snap", "E96",
                                                     "--build", "5"},
                                                    80}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
