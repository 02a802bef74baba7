// SPDX-License-Identifier: GPL-3.0-or-later
// Boards of three and four ways in the Design window: typed there, shown as the board model
// builds them, refused with one sentence that keeps what was typed, and kept in design files
// that tarnwick-calc reads as the window wrote them.
#include "design_fixture.hpp"
#include "file_dialog_answer.hpp"

#include "calc/bill_of_materials.hpp"
#include "calc/board.hpp"
#include "calc/board_request.hpp"
#include "calc/board_response.hpp"
#include "calc/board_spread.hpp"
#include "calc/board_text.hpp"
#include "calc/board_words.hpp"
#include "calc/bom_text.hpp"
#include "calc/design_file.hpp"
#include "calc/number_text.hpp"
#include "calc/stage_facts.hpp"
#include "tests/support/patient_wait.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <variant>

namespace {

using calc::Alignment;

// Every line of the board's tree, depth first.
QStringList treeLines() {
    QStringList lines;
    auto* tree = shownDesignWindow()->findChild<QTreeWidget*>("boardView");
    if (tree == nullptr) {
        ADD_FAILURE() << "no board view";
        return lines;
    }
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        lines << item->text(0);
        for (int i = 0; i < item->childCount(); ++i) {
            walk(item->child(i));
        }
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        walk(tree->topLevelItem(i));
    }
    return lines;
}

QString said(const std::string& text) {
    return QString::fromStdString(text);
}

// The board the model builds for `inputs`, without its spread unless asked.
calc::Board boardOf(const calc::BoardInputs& inputs, bool spread = false) {
    auto request = std::get<calc::BoardRequest>(calc::boardRequest(inputs));
    if (!spread) {
        request.tolerances.reset();
    }
    return std::get<calc::Board>(calc::buildBoard(request));
}

// The op-amps of each kind of stage, counted off its circuit: a second-order all-pass is a low
// pass, a high pass and the amplifier that sums them.
const std::map<std::string, int> opAmpsOfStage = {
    {"sallen-key low pass", 1},   {"sallen-key high pass", 1}, {"first-order all-pass", 1},
    {"second-order all-pass", 3}, {"level divider", 1},        {"inverter", 1},
};

// The bill's branch: its summary counts the board's parts as each stage's circuit has them (a
// part made of two counts twice), and a line for each of the bill's lines.
void expectBillShows(const calc::Board& board) {
    auto* tree = shownDesignWindow()->findChild<QTreeWidget*>("boardView");
    ASSERT_TRUE(tree != nullptr && tree->topLevelItemCount() > 0);
    const QTreeWidgetItem* bill = tree->topLevelItem(tree->topLevelItemCount() - 1);
    int resistors = 0;
    int capacitors = 0;
    int opAmps = 0;
    for (const calc::Filter& filter : board.filters) {
        for (const calc::StageFacts& facts : calc::stageFacts(filter)) {
            ASSERT_TRUE(opAmpsOfStage.contains(facts.kind)) << facts.kind;
            opAmps += opAmpsOfStage.at(facts.kind);
            for (const calc::StagePart& part : facts.parts) {
                const int made = part.part.made == calc::Made::Single ? 1 : 2;
                (part.kind == calc::PartKind::Resistor ? resistors : capacitors) += made;
            }
        }
    }
    EXPECT_EQ(bill->text(0), QString("Bill of materials: %1 resistors, %2 capacitors, %3 op-amps "
                                     "(%4 dual packages)")
                                 .arg(resistors)
                                 .arg(capacitors)
                                 .arg(opAmps)
                                 .arg((opAmps + 1) / 2));
    const auto percent = [](const char* name) {
        auto* box = shownDesignWindow()->findChild<QComboBox*>(name);
        return box != nullptr ? box->currentData().toDouble() : NAN;
    };
    const calc::Tolerances tolerances{percent("resistorTolerance"), percent("capacitorTolerance")};
    const calc::BillOfMaterials bom = calc::boardBill(board);
    ASSERT_EQ(bill->childCount(), int(bom.lines.size()));
    for (std::size_t i = 0; i < bom.lines.size(); ++i) {
        EXPECT_EQ(bill->child(int(i))->text(0), said(calc::bomLineText(bom.lines[i], tolerances)));
    }
}

// Each band's chain as its blocks are drawn (and read out): the band's filters from the input,
// each named by its kind and its point's frequency or its level.
void expectChainsShow(const calc::Board& board) {
    auto* chains = shownDesignWindow()->findChild<QWidget*>("boardChains");
    ASSERT_NE(chains, nullptr);
    const QStringList shown = chains->accessibleDescription().split('\n');
    ASSERT_EQ(shown.size(), qsizetype(board.bands.size()))
        << chains->accessibleDescription().toStdString();
    for (std::size_t b = 0; b < board.bands.size(); ++b) {
        QStringList blocks;
        for (const int f : board.bands[b]) {
            const calc::Filter& filter = board.filters[std::size_t(f)];
            const QString hertz =
                filter.point < 0
                    ? QString()
                    : QString(" %1 Hz").arg(
                          board.points[std::size_t(filter.point)].request.target.frequencyHz);
            switch (filter.kind) {
            case calc::FilterKind::LowPass:
                blocks << "low pass" + hertz;
                break;
            case calc::FilterKind::HighPass:
                blocks << "high pass" + hertz;
                break;
            case calc::FilterKind::AllPass:
                blocks << "all-pass" + hertz;
                break;
            case calc::FilterKind::Level:
                blocks << QString("level %1 dB").arg(filter.level->wantedDb);
                break;
            case calc::FilterKind::Inverter:
                blocks << "inverter";
                break;
            }
        }
        EXPECT_EQ(shown[qsizetype(b)], QString("Band %1: %2").arg(b + 1).arg(blocks.join(" → ")));
    }
}

// The schematic's reading: under each band a line for each stage of its filters, which starts
// with the filter's words.
void expectSchematicShows(const calc::Board& board) {
    auto* schematic = shownDesignWindow()->findChild<QWidget*>("boardSchematic");
    ASSERT_NE(schematic, nullptr);
    QStringList expected;
    for (std::size_t b = 0; b < board.bands.size(); ++b) {
        expected << QString("Band %1:").arg(b + 1);
        for (const int f : board.bands[b]) {
            const calc::Filter& filter = board.filters[std::size_t(f)];
            for (std::size_t s = 0; s < calc::stageFacts(filter).size(); ++s) {
                expected << said(calc::filterWords(board, filter)) + ", ";
            }
        }
    }
    const QStringList shown = schematic->accessibleDescription().split('\n');
    ASSERT_EQ(shown.size(), expected.size()) << schematic->accessibleDescription().toStdString();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(shown[i].startsWith(expected[i])) << shown[i].toStdString();
    }
}

// The tree shows the board the model builds: a line per filter, every stage's Q and every
// point's parts, and its bill of materials; the chains tab each band's chain.
void expectTreeShows(const calc::Board& board) {
    expectBillShows(board);
    expectChainsShow(board);
    expectSchematicShows(board);
    const QStringList lines = treeLines();
    const QString all = lines.join('\n');
    for (std::size_t f = 0; f < board.filters.size(); ++f) {
        EXPECT_EQ(lines.filter(QRegularExpression(QString("^%1\\. ").arg(f + 1))).size(), 1)
            << "filter " << f + 1 << " in\n"
            << all.toStdString();
        for (const calc::StageFacts& facts : calc::stageFacts(board.filters[f])) {
            if (std::isfinite(facts.q)) {
                EXPECT_TRUE(all.contains("Q " + said(calc::fixedText(facts.q, 4))))
                    << facts.kind << " Q " << facts.q;
            }
        }
    }
    for (const calc::BoardPoint& point : board.points) {
        EXPECT_TRUE(all.contains(QString("R %1, C %2")
                                     .arg(said(calc::withPrefix(point.build.ohms, "Ohms")),
                                          said(calc::withPrefix(point.build.farads, "F")))))
            << all.toStdString();
    }
    EXPECT_EQ(lines.filter(QRegularExpression("^Band \\d: ")).size(), int(board.bands.size()));
    // Under each point its listed builds, the one on the board marked.
    auto* tree = shownDesignWindow()->findChild<QTreeWidget*>("boardView");
    ASSERT_TRUE(tree != nullptr && tree->topLevelItemCount() > 0);
    const QTreeWidgetItem* points = tree->topLevelItem(0);
    ASSERT_GE(points->childCount(), int(board.points.size()));
    for (std::size_t p = 0; p < board.points.size(); ++p) {
        const calc::BoardPoint& point = board.points[p];
        const QTreeWidgetItem* item = points->child(int(p));
        QStringList builds;
        for (int b = 0; b < item->childCount(); ++b) {
            builds << item->child(b)->text(0);
        }
        const std::size_t listed = point.design ? point.design->builds.size() : 0;
        EXPECT_EQ(builds.filter(QRegularExpression("^Build \\d+")).size(), qsizetype(listed));
        EXPECT_EQ(builds.filter(QString("Build %1 (on the board): ").arg(point.chosen + 1)).size(),
                  point.design ? 1 : 0)
            << builds.join('\n').toStdString();
    }
}

class DesignBoardTest : public DesignChartTest {
protected:
    // Chooses the number of ways with the keyboard, as a user would.
    static void chooseWays(int ways) {
        auto* box = part<QComboBox>("designWays");
        ASSERT_NE(box, nullptr);
        box->setFocus();
        while (box->currentData().toInt() != ways) {
            QTest::keyClick(box, box->currentData().toInt() < ways ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    static void retype(const char* name, const char* typed) {
        auto* box = part<QLineEdit>(name);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        type(box, typed);
    }

    // Chooses the entry `shown` with the keyboard, as a user would.
    static void chooseEntry(const char* name, const QString& shown) {
        auto* box = part<QComboBox>(name);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        const int index = box->findText(shown);
        ASSERT_GE(index, 0) << name << ' ' << shown.toStdString();
        while (box->currentIndex() != index) {
            QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    static void chooseAlignment(const char* name, int db) {
        chooseEntry(name, QString("%1 dB/octave").arg(db));
    }

    static QString status() { return part<QLabel>("status")->text(); }

    // Opens a design file of `board`, written into `folder` as sent.tarnwick, as tarnwick-lr
    // FILE does.
    void openBoardFile(const calc::BoardInputs& board, const QTemporaryDir& folder) {
        calc::DesignDocument document;
        document.board = board;
        const QString opened = folder.filePath("sent.tarnwick");
        {
            QFile file(opened);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(calc::designFileText(document)));
        }
        window->openDesignFile(opened);
        ASSERT_TRUE(waitUntil([] { return shownDesignWindow() != nullptr; }));
        ASSERT_TRUE(waitUntil([] { return status().startsWith("Opened"); }));
    }

    // What a button or a File command wrote, its file dialog answered with `path`.
    QByteArray savedThrough(const char* command, const QString& path) {
        watcher.expectModal([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            chooseInFileDialog(dialog, path);
        });
        if (auto* action = shownDesignWindow()->findChild<QAction*>(command)) {
            QTimer::singleShot(0, action, &QAction::trigger);
        } else {
            auto* button = part<QPushButton>(command);
            EXPECT_TRUE(button != nullptr && button->isEnabled()) << command;
            if (button == nullptr) {
                return {};
            }
            QTimer::singleShot(0, button, &QPushButton::click);
        }
        EXPECT_TRUE(waitUntil([&path] { return QFile::exists(path); })) << command;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::string calcOutput(const QStringList& arguments) {
        QProcess program;
        program.start(TARNWICK_CALC_PROGRAM, arguments);
        EXPECT_TRUE(program.waitForFinished(support::patientWaitMs));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return program.readAllStandardOutput().toStdString();
    }

    static calc::PartSeries chosenSeries() {
        const auto series = [](const char* name) {
            return *calc::seriesNamed(part<QComboBox>(name)->currentText().toStdString());
        };
        return {series("resistorSeries"), series("capacitorSeries")};
    }
};

struct Typed {
    const char* box;
    const char* text;
};

struct Chosen {
    const char* box;
    int db;
};

struct BoardCase {
    const char* name;
    int ways;
    QList<Typed> typed;
    QList<Chosen> alignments;
    QList<const char*> ticked; // check boxes clicked
    // The board as the window must build it, its series the window's; none where refused.
    std::optional<calc::BoardInputs> board;
    bool standardParts = true;
    // Where refused: the board model's reason, or else the window's own sentence.
    std::optional<calc::BoardIssue> issue;
    const char* refusal = "";
};

void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << c.name;
}

calc::BoardInputs board(std::vector<double> points, std::vector<Alignment> alignments,
                        calc::TypedPart typed = {calc::Box::Resistance, 10e3}) {
    calc::BoardInputs inputs;
    inputs.pointsHertz = std::move(points);
    inputs.alignments = std::move(alignments);
    inputs.typed = typed;
    return inputs;
}

const BoardCase boardCases[] = {
    {"ThreeWayFromTheTypedResistance",
     3,
     {{"boardPoint1", "300"}, {"boardPoint2", "3000"}},
     {},
     {},
     board({300, 3000}, {Alignment::TwentyFourDb, Alignment::TwentyFourDb}),
     true,
     std::nullopt,
     ""},
    {"FourWayWithLevelsAnInversionAndMixedAlignments",
     4,
     {{"boardPoint1", "200"},
      {"boardPoint2", "1000"},
      {"boardPoint3", "5000"},
      {"boardLevel2", "-3"},
      {"boardLevel4", "-6.5"}},
     {{"boardAlignment1", 12}},
     {"boardInverted3"},
     [] {
         calc::BoardInputs b =
             board({200, 1000, 5000},
                   {Alignment::TwelveDb, Alignment::TwentyFourDb, Alignment::TwentyFourDb});
         b.levelsDb = {0, -3, 0, -6.5};
         b.invertedBands = {3};
         return b;
     }(),
     true,
     std::nullopt,
     ""},
    {"WithoutCompensationFromATypedCapacitance",
     3,
     {{"designResistance", ""}, {"designCapacitance", "4.7"}, {"boardPoint2", "2500"}},
     {},
     {"boardCompensated"},
     [] {
         calc::BoardInputs b =
             board({300, 2500}, {Alignment::TwentyFourDb, Alignment::TwentyFourDb},
                   {calc::Box::Capacitance, 4.7e-9});
         b.compensated = false;
         return b;
     }(),
     true,
     std::nullopt,
     ""},
    {"AFortyEightDecibelPointTakesStandardPartsToo",
     3,
     {{"boardPoint2", "3000"}},
     {{"boardAlignment2", 48}},
     {},
     board({300, 3000}, {Alignment::TwentyFourDb, Alignment::FortyEightDb}),
     true,
     std::nullopt,
     ""},
    // Refused: one sentence, and everything typed stays.
    {"PointsFalling",
     3,
     {{"boardPoint1", "3000"}, {"boardPoint2", "300"}},
     {},
     {},
     std::nullopt,
     true,
     calc::BoardIssue{calc::BoardProblem::PointsNotIncreasing, 2},
     ""},
    {"PointsEqual",
     4,
     {{"boardPoint2", "300"}},
     {},
     {},
     std::nullopt,
     true,
     calc::BoardIssue{calc::BoardProblem::PointsNotIncreasing, 2},
     ""},
    {"LevelAboveZero",
     3,
     {{"boardLevel3", "0.5"}},
     {},
     {},
     std::nullopt,
     true,
     calc::BoardIssue{calc::BoardProblem::LevelOutOfRange, 3},
     ""},
    {"LevelBelowThirty",
     4,
     {{"boardLevel1", "-30.01"}},
     {},
     {},
     std::nullopt,
     true,
     calc::BoardIssue{calc::BoardProblem::LevelOutOfRange, 1},
     ""},
    {"PointNotANumber",
     3,
     {{"boardPoint2", "3k"}},
     {},
     {},
     std::nullopt,
     true,
     std::nullopt,
     "The frequency of point 2 is not a number: 3k."},
    {"PointEmpty",
     4,
     {{"boardPoint3", ""}},
     {},
     {},
     std::nullopt,
     true,
     std::nullopt,
     "Type the frequency of point 3."},
    {"BothPartsTyped",
     3,
     {{"designCapacitance", "4.7"}},
     {},
     {},
     std::nullopt,
     true,
     std::nullopt,
     "Type the resistance or the capacitance for the board, not both."},
    {"NoPartTyped",
     3,
     {{"designResistance", ""}},
     {},
     {},
     std::nullopt,
     true,
     std::nullopt,
     "Type a resistance or a capacitance for the board."},
};

class DesignBoardInputs : public DesignBoardTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(DesignBoardInputs, BuildTheBoardTheModelBuildsOrSayWhyNotKeepingWhatWasTyped) {
    const BoardCase& c = GetParam();
    ASSERT_TRUE(open("1000"));
    chooseWays(c.ways);
    EXPECT_FALSE(part<QCheckBox>("followMainWindow")->isChecked()) << "a board follows nobody";
    EXPECT_FALSE(part<QWidget>("splitter")->isVisible());
    EXPECT_TRUE(part<QWidget>("boardPane")->isVisible());
    for (const Typed& typed : c.typed) {
        retype(typed.box, typed.text);
    }
    for (const Chosen& chosen : c.alignments) {
        chooseAlignment(chosen.box, chosen.db);
    }
    for (const char* name : c.ticked) {
        auto* box = part<QCheckBox>(name);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    }
    if (c.board) {
        calc::BoardInputs expected = *c.board;
        if (c.standardParts) {
            expected.series = chosenSeries();
        }
        const calc::Board built = boardOf(expected);
        EXPECT_TRUE(status().startsWith(QString("A %1-way board").arg(c.ways)))
            << status().toStdString();
        EXPECT_EQ(status().contains("exact values"), !c.standardParts) << status().toStdString();
        EXPECT_EQ(part<QWidget>("boardBuild1")->isEnabled(), c.standardParts)
            << "a build is chosen from standard parts only";
        expectTreeShows(built);
    } else {
        QString reason = c.refusal;
        if (c.issue) {
            const QString words = said(calc::message(*c.issue));
            reason = words.left(1).toUpper() + words.mid(1) + '.';
        }
        EXPECT_EQ(status(), reason);
        EXPECT_TRUE(treeLines().isEmpty());
    }
    for (const Typed& typed : c.typed) {
        EXPECT_EQ(part<QLineEdit>(typed.box)->text(), typed.text) << typed.box;
    }
    EXPECT_EQ(text(1)->text(), "1000") << "the main window keeps its own";
}

INSTANTIATE_TEST_SUITE_P(Boards, DesignBoardInputs, testing::ValuesIn(boardCases), byName);

TEST_F(DesignBoardTest, TwoWaysAgainShowTheBuildsOfTheWindowsOwnInputs) {
    ASSERT_TRUE(open("1000"));
    auto* sheet = part<QAction>("exportPdf");
    ASSERT_NE(sheet, nullptr);
    chooseWays(3);
    ASSERT_TRUE(part<QWidget>("boardPane")->isVisible());
    EXPECT_TRUE(sheet->isEnabled()) << "a board has a design sheet of its own";
    chooseWays(2);
    EXPECT_TRUE(part<QWidget>("splitter")->isVisible());
    EXPECT_FALSE(part<QWidget>("boardPane")->isVisible());
    EXPECT_TRUE(sheet->isEnabled());
    EXPECT_TRUE(status().startsWith("Crossovers for 1000 Hz")) << status().toStdString();
    EXPECT_FALSE(part<QCheckBox>("followMainWindow")->isChecked());
}

// A build of a point's list, chosen in the tree, is the one the board uses.
TEST_F(DesignBoardTest, ABuildChosenInTheTreeIsTheOneOnTheBoard) {
    ASSERT_TRUE(open("1000"));
    chooseWays(3);
    auto* tree = part<QTreeWidget>("boardView");
    ASSERT_NE(tree, nullptr);
    ASSERT_GT(tree->topLevelItemCount(), 0);
    const auto buildLine = [tree](int point, int build) {
        QTreeWidgetItem* item = tree->topLevelItem(0)->child(point);
        return item != nullptr ? item->child(build) : nullptr;
    };
    QTreeWidgetItem* third = buildLine(1, 2);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(third->text(0).startsWith("Build 3: ")) << third->text(0).toStdString();
    tree->setFocus();
    tree->setCurrentItem(third);
    QTest::keyClick(tree, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return part<QSpinBox>("boardBuild2")->value() == 3; }));
    ASSERT_TRUE(waitUntil([&buildLine] {
        QTreeWidgetItem* line = buildLine(1, 2);
        return line != nullptr && line->text(0).startsWith("Build 3 (on the board): ");
    }));
    calc::BoardInputs inputs = board({300, 1500}, {Alignment::TwentyFourDb});
    inputs.series = chosenSeries();
    inputs.chosenBuilds = {0, 2};
    expectTreeShows(boardOf(inputs));
}

// The schematic's tab opens by its access key, and its picture, taller than the tab, scrolls
// by the keyboard.
TEST_F(DesignBoardTest, TheSchematicOpensByItsAccessKeyAndScrollsByKeys) {
    ASSERT_TRUE(open("1000"));
    chooseWays(3);
    auto* sides = part<QTabWidget>("boardSides");
    auto* area = part<QScrollArea>("boardSchematicArea");
    ASSERT_TRUE(sides != nullptr && area != nullptr);
    QTest::keyClick(shownDesignWindow(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([sides, area] { return sides->currentWidget() == area; }));
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0) << "the schematic fits its tab";
    EXPECT_TRUE(area->focusPolicy() & Qt::TabFocus) << "Tab passes it by";
    area->setFocus();
    ASSERT_TRUE(waitUntil([area] { return area->hasFocus(); }));
    QTest::keyClick(area, Qt::Key_PageDown);
    EXPECT_TRUE(waitUntil([down] { return down->value() > 0; }));
}

struct FileCase {
    const char* name;
    calc::BoardInputs board;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

const FileCase fileCases[] = {
    {"ThreeWayEveryChoice",
     [] {
         calc::BoardInputs b = board({300, 3000}, {Alignment::TwentyFourDb, Alignment::TwelveDb});
         b.levelsDb = {0, -3, -1.5};
         b.invertedBands = {2};
         b.series = calc::PartSeries{calc::Series::E24, calc::Series::E12};
         b.tolerances = calc::Tolerances{1, 5};
         b.chosenBuilds = {0, 1};
         return b;
     }()},
    {"FourWayWithAFortyEightDecibelPoint",
     [] {
         calc::BoardInputs b =
             board({150, 1200, 6000},
                   {Alignment::TwentyFourDb, Alignment::FortyEightDb, Alignment::TwelveDb},
                   {calc::Box::Capacitance, 1e-8});
         b.compensated = false;
         b.series = calc::PartSeries{calc::Series::E12, calc::Series::E6};
         b.tolerances = calc::Tolerances{1, 5};
         b.chosenBuilds = {0, 1, 0};
         return b;
     }()},
};

class DesignBoardFile : public DesignBoardTest, public testing::WithParamInterface<FileCase> {};

TEST_P(DesignBoardFile, OpensSavesAndReadsInTarnwickCalcAsTheModelBuildsIt) {
    calc::DesignDocument document;
    document.board = GetParam().board;
    QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(openBoardFile(GetParam().board, folder));
    EXPECT_EQ(part<QComboBox>("designWays")->currentData().toInt(),
              int(GetParam().board.pointsHertz.size()) + 1);
    expectTreeShows(boardOf(GetParam().board));
    EXPECT_EQ(text(1)->text(), "") << "the main window designs two ways, and keeps its own";
    EXPECT_EQ(shownDesignWindow()->windowTitle(), "sent.tarnwick[*] — Design");
    EXPECT_FALSE(shownDesignWindow()->isWindowModified());

    const QString saved = folder.filePath("kept.tarnwick");
    const QByteArray bytes = savedThrough("saveDesignAs", saved);
    const calc::DesignFileReading reading =
        calc::readDesignFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    ASSERT_TRUE(reading.document.has_value()) << reading.problem;
    EXPECT_EQ(*reading.document, document);
    EXPECT_EQ(calcOutput({"--design", saved, "--format", "json"}),
              calc::boardJson(boardOf(GetParam().board, true)));

    // The board's netlist and curves, as tarnwick-calc gives them for the saved file.
    const std::tuple<const char*, const char*, const char*> exports[] = {
        {"saveNetlist", "--spice", "board.cir"}, {"exportCurves", "--response", "board.csv"}};
    for (auto [button, option, name] : exports) {
        const QString path = folder.filePath(name);
        EXPECT_EQ(savedThrough(button, path).toStdString(), calcOutput({"--design", saved, option}))
            << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DesignBoardFile, testing::ValuesIn(fileCases), byName);

// The spread's branch of the board's tree: its heading, then its lines; empty when there is none.
QStringList spreadBranch() {
    QWidget* window = shownDesignWindow();
    auto* tree = window != nullptr ? window->findChild<QTreeWidget*>("boardView") : nullptr;
    QStringList lines;
    for (int i = 0; tree != nullptr && i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        if (item->text(0).startsWith("Spread")) {
            lines << item->text(0);
            for (int k = 0; k < item->childCount(); ++k) {
                lines << item->child(k)->text(0);
            }
        }
    }
    return lines;
}

// The spread's lines as tarnwick-calc words them, from the figures.
QString percentilesLine(const calc::Percentiles& p, int decimals) {
    return said(calc::readableText(p.p5, decimals)) + " / " +
           said(calc::readableText(p.p50, decimals)) + " / " +
           said(calc::readableText(p.p95, decimals));
}

QStringList spreadLines(const calc::BoardSpread& spread, const calc::Tolerances& tolerances) {
    QStringList lines{QString("Spread of %1 boards, every part drawn within R %2 %, C %3 % "
                              "(5 / 50 / 95 %)")
                          .arg(spread.draws)
                          .arg(tolerances.resistorPercent)
                          .arg(tolerances.capacitorPercent)};
    EXPECT_EQ(spread.leftOut, 0) << "no case here has a draw beyond a double";
    if (!spread.figures) {
        ADD_FAILURE() << "no figures";
        return lines;
    }
    lines << "sum ripple " + percentilesLine(spread.figures->sumRippleDb, 3) + " dB";
    for (std::size_t p = 0; p < spread.figures->gapPercent.size(); ++p) {
        lines << QString("point %1 HP - LP gap at -6 dB %2 %")
                     .arg(p + 1)
                     .arg(percentilesLine(spread.figures->gapPercent[p], 2));
    }
    return lines;
}

// The final spread is in: the design's status and the branch no longer say it is worked out.
bool spreadFinal() {
    const QStringList branch = spreadBranch();
    return shownDesignWindow() != nullptr && !designStatus().contains("working out") &&
           branch.size() > 1 && !branch.join('\n').contains("Working out");
}

// max − min of the nominal sum in dB, read off the board's response over a fine sweep from a
// tenth of the lowest point to ten times the highest.
double sweptRippleDb(const calc::Board& board) {
    const double low = board.points.front().request.target.frequencyHz / 10;
    const double high = board.points.back().request.target.frequencyHz * 10;
    std::vector<double> hertz;
    constexpr int steps = 4000;
    for (int i = 0; i <= steps; ++i) {
        hertz.push_back(low * std::pow(high / low, double(i) / steps));
    }
    double lowest = INFINITY;
    double highest = -INFINITY;
    for (const calc::BoardResponseRow& row : calc::sampleBoard(board, hertz)) {
        lowest = std::min(lowest, row.sumDb);
        highest = std::max(highest, row.sumDb);
    }
    return highest - lowest;
}

struct SpreadCase {
    const char* name;
    int ways;
    QList<Typed> typed;
    QList<Chosen> alignments;
    QList<std::pair<const char*, const char*>> chosen; // a choice box and its entry
    calc::BoardInputs board;                           // as the window must build it
    QStringList calcArguments;                         // the same board for tarnwick-calc
    // Where above 0: the board sums to an all-pass, and every percentile of its ripple lies within
    // this of the nominal 0 dB.
    double nearNominalDb = 0;
};

void PrintTo(const SpreadCase& c, std::ostream* out) {
    *out << c.name;
}

calc::BoardInputs withParts(calc::BoardInputs inputs, calc::PartSeries series,
                            calc::Tolerances tolerances) {
    inputs.series = series;
    inputs.tolerances = tolerances;
    return inputs;
}

const calc::PartSeries e24e12{calc::Series::E24, calc::Series::E12};
const calc::PartSeries e96e96{calc::Series::E96, calc::Series::E96};

const SpreadCase spreadCases[] = {
    {"ThreeWay",
     3,
     {{"boardPoint1", "300"}, {"boardPoint2", "3000"}},
     {},
     {{"resistorTolerance", "1 %"}, {"capacitorTolerance", "5 %"}},
     withParts(board({300, 3000}, {Alignment::TwentyFourDb}), e24e12, {1, 5}),
     {"--crossover", "300,3000", "--resistance", "10", "--snap", "E24,E12", "--tolerance", "1,5"}},
    {"FourWayE96",
     4,
     {{"boardPoint1", "80"}, {"boardPoint2", "500"}, {"boardPoint3", "3500"}},
     {},
     {{"resistorSeries", "E96"},
      {"capacitorSeries", "E96"},
      {"resistorTolerance", "1 %"},
      {"capacitorTolerance", "5 %"}},
     withParts(board({80, 500, 3500}, {Alignment::TwentyFourDb}), e96e96, {1, 5}),
     {"--crossover", "80,500,3500", "--resistance", "10", "--snap", "E96", "--tolerance", "1,5"}},
    {"ThreeWayWithAFortyEightDecibelPoint",
     3,
     {{"boardPoint1", "300"}, {"boardPoint2", "3000"}},
     {{"boardAlignment2", 48}},
     {{"resistorTolerance", "2 %"}, {"capacitorTolerance", "2 %"}},
     withParts(board({300, 3000}, {Alignment::TwentyFourDb, Alignment::FortyEightDb}), e24e12,
               {2, 2}),
     {"--crossover", "300,3000", "--alignment", "24,48", "--resistance", "10", "--snap", "E24,E12",
      "--tolerance", "2,2"}},
    // A compensated board's bands sum to an all-pass whatever its parts, so the nominal ripple is
    // 0 dB. Parts of a tenth of a percent move a point's low or high pass by at most about 0.2 %
    // and the two apart by 0.4 %; where both fall at 12 dB/octave, at the crossing, that changes
    // the sum by about 8.7 dB × 0.4 %, 0.035 dB at the very worst.
    {"ThreeWayAtATenthOfAPercent",
     3,
     {{"boardPoint1", "300"}, {"boardPoint2", "3000"}},
     {},
     {{"resistorTolerance", "0.1 %"}, {"capacitorTolerance", "0.1 %"}},
     withParts(board({300, 3000}, {Alignment::TwentyFourDb}), e24e12, {0.1, 0.1}),
     {"--crossover", "300,3000", "--resistance", "10", "--snap", "E24,E12", "--tolerance",
      "0.1,0.1"},
     0.05},
};

class DesignBoardSpreadTest : public DesignBoardTest {
protected:
    // Types the case's board into the window.
    static void typeBoard(const SpreadCase& c) {
        chooseWays(c.ways);
        for (const Typed& typed : c.typed) {
            retype(typed.box, typed.text);
        }
        for (const Chosen& chosen : c.alignments) {
            chooseAlignment(chosen.box, chosen.db);
        }
        for (const auto& [box, entry] : c.chosen) {
            chooseEntry(box, entry);
        }
    }
};

class DesignBoardSpread : public DesignBoardSpreadTest,
                          public testing::WithParamInterface<SpreadCase> {};

// The board's spread, worked out away from the window's thread, is the one tarnwick-calc prints.
TEST_P(DesignBoardSpread, ShowsTheSpreadTarnwickCalcPrints) {
    const SpreadCase& c = GetParam();
    ASSERT_TRUE(open("1000"));
    typeBoard(c);
    const calc::Board board = boardOf(c.board);
    const calc::Tolerances tolerances = *c.board.tolerances;
    const calc::BoardSpread spread = calc::boardSpread(board, tolerances);
    ASSERT_TRUE(spread.figures);
    const QStringList expected = spreadLines(spread, tolerances);
    ASSERT_TRUE(waitUntil(spreadFinal)) << spreadBranch().join('\n').toStdString();
    EXPECT_EQ(spreadBranch(), expected);
    EXPECT_TRUE(status().startsWith(QString("A %1-way board").arg(c.ways)) &&
                status().endsWith("all-passes."))
        << status().toStdString();
    const QString printed = QString::fromStdString(calcOutput(c.calcArguments));
    EXPECT_TRUE(printed.contains(expected.front() + ":\n  " + expected.mid(1).join("\n  ") + '\n'))
        << printed.toStdString();
    const calc::Percentiles& ripple = spread.figures->sumRippleDb;
    EXPECT_LE(ripple.p5, ripple.p50);
    EXPECT_LE(ripple.p50, ripple.p95);
    if (c.nearNominalDb > 0) {
        const double nominal = sweptRippleDb(board);
        EXPECT_NEAR(nominal, 0, 1e-9);
        for (const double p : {ripple.p5, ripple.p50, ripple.p95}) {
            EXPECT_NEAR(p, nominal, c.nearNominalDb);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, DesignBoardSpread, testing::ValuesIn(spreadCases), byName);

// A board typed anew while its spread is worked out: from then on only the new board's figures
// are shown, the old one's never.
TEST_F(DesignBoardSpreadTest, ANewBoardDropsTheOldSpread) {
    const SpreadCase& first = spreadCases[1];
    ASSERT_TRUE(open("1000"));
    typeBoard(first);
    ASSERT_TRUE(status().contains("working out")) << status().toStdString();
    calc::BoardInputs next = first.board;
    next.pointsHertz[1] = 600;
    const calc::Tolerances tolerances = *first.board.tolerances;
    // The old board's estimate and final ripple, and the new one's.
    const calc::Board oldBoard = boardOf(first.board);
    const calc::Board newBoard = boardOf(next);
    const QStringList oldEstimate =
        spreadLines(calc::boardSpread(oldBoard, tolerances, 1000), tolerances);
    const QStringList oldFinal = spreadLines(calc::boardSpread(oldBoard, tolerances), tolerances);
    const QStringList expected = spreadLines(calc::boardSpread(newBoard, tolerances), tolerances);
    const QStringList newEstimate =
        spreadLines(calc::boardSpread(newBoard, tolerances, 1000), tolerances);
    ASSERT_GE(newEstimate.size(), 2);
    ASSERT_GE(expected.size(), 2);
    ASSERT_GE(oldEstimate.size(), 2);
    ASSERT_GE(oldFinal.size(), 2);
    ASSERT_NE(expected[1], oldFinal[1]);
    ASSERT_NE(expected[1], oldEstimate[1]);
    retype("boardPoint2", "600");
    auto* tree = part<QTreeWidget>("boardView");
    ASSERT_NE(tree, nullptr);
    QList<QStringList> seen{spreadBranch()};
    const auto record = [&seen] { seen << spreadBranch(); };
    QAbstractItemModel* model = tree->model();
    {
        // Recorded while it lives, whichever way the wait ends.
        QObject recorder;
        QObject::connect(model, &QAbstractItemModel::dataChanged, &recorder, record);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &recorder, record);
        QObject::connect(model, &QAbstractItemModel::modelReset, &recorder, record);
        ASSERT_TRUE(waitUntil(spreadFinal)) << spreadBranch().join('\n').toStdString();
    }
    EXPECT_EQ(spreadBranch(), expected);
    for (const QStringList& lines : seen) {
        EXPECT_FALSE(lines.contains(oldEstimate[1]) || lines.contains(oldFinal[1]))
            << lines.join('\n').toStdString();
        // Of ripples, only the new board's estimate and its final figures.
        for (const QString& line : lines.filter(QRegularExpression("^sum ripple "))) {
            EXPECT_TRUE(line == newEstimate[1] || line == expected[1]) << line.toStdString();
        }
    }
}

struct CloseCase {
    const char* name;
    bool quit; // the program's Exit, or the window's own close key
};

class DesignBoardSpreadStop : public DesignBoardSpreadTest,
                              public testing::WithParamInterface<CloseCase> {};

// Closing the window or quitting during a four-way spread ends its threads and takes its pool
// away. The bound is loose, for a busy machine, a debug build and Wine; where the threads stop
// within a stretch is the calc tests' to check, and the time itself a benchmark's.
TEST_P(DesignBoardSpreadStop, EndsTheSpreadsThreadsPromptly) {
    const SpreadCase& heavy = spreadCases[1];
    ASSERT_TRUE(open("1000"));
    typeBoard(heavy);
    QPointer<QWidget> window = shownDesignWindow();
    QPointer<QThreadPool> pool = part<QThreadPool>("boardSpreadPool");
    ASSERT_FALSE(pool.isNull());
    ASSERT_TRUE(status().contains("working out")) << status().toStdString();
    ASSERT_GT(pool->activeThreadCount(), 0);
    QElapsedTimer stopping;
    stopping.start();
    closeDiscarding(window, GetParam().quit);
    // The pool goes with the window, once each of its threads has ended.
    EXPECT_TRUE(waitUntil([&window, &pool] { return window.isNull() && pool.isNull(); }));
    const qint64 stoppedMs = stopping.elapsed();
    EXPECT_LT(stoppedMs, 5000);
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, DesignBoardSpreadStop,
                         testing::Values(CloseCase{"Exit", true}, CloseCase{"CtrlW", false}),
                         byName);
class BoardTreeWidth : public DesignBoardTest, public testing::WithParamInterface<FileCase> {};

// No line of the tree is cut short: one too long for the pane, such as a bill of materials line
// with its references, is reached by scrolling sideways, and its whole text is its tooltip and
// its description for a screen reader.
TEST_P(BoardTreeWidth, GivesEveryLineWholeInTheTreeAndItsTooltip) {
    QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(openBoardFile(GetParam().board, folder));
    auto* tree = part<QTreeWidget>("boardView");
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(waitUntil([tree] { return tree->isVisible() && tree->viewport()->width() > 0; }));
    // Every branch open, the parts and the other builds too; the view lays itself out after.
    tree->expandAll();
    tree->doItemsLayout();
    int longerThanThePane = 0;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        const QString line = item->text(0);
        EXPECT_EQ(item->toolTip(0), line);
        EXPECT_EQ(item->data(0, Qt::AccessibleDescriptionRole).toString(), line);
        const int needed =
            (depth + 1) * tree->indentation() + tree->fontMetrics().horizontalAdvance(line);
        EXPECT_GE(tree->header()->sectionSize(0), needed) << "cut short: " << line.toStdString();
        longerThanThePane += needed > tree->viewport()->width() ? 1 : 0;
        for (int i = 0; i < item->childCount(); ++i) {
            walk(item->child(i), depth + 1);
        }
    };
    ASSERT_GT(tree->topLevelItemCount(), 0);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        walk(tree->topLevelItem(i), 0);
    }
    // The bill's line of every resistor names each one: longer than the pane is wide.
    EXPECT_GT(longerThanThePane, 0) << "no line longer than the pane, so nothing was tried";
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0) << "the longest line cannot be reached";
}

INSTANTIATE_TEST_SUITE_P(Files, BoardTreeWidth, testing::ValuesIn(fileCases), byName);

// The commands whose message the status line holds while a spread is worked out.
enum class Command { SaveNetlist, Copy, OpenBoard };

struct HeldCase {
    const char* name;
    Command command;
};

const HeldCase heldCases[] = {
    {"SaveNetlist", Command::SaveNetlist},
    {"Copy", Command::Copy},
    {"OpenBoard", Command::OpenBoard},
};

class CommandMessage : public DesignBoardTest, public testing::WithParamInterface<HeldCase> {};

// A spread arriving after a command leaves the command's message in the status line, where the
// user reads it; the next input typed gives the line back to the design.
TEST_P(CommandMessage, OutlastsTheSpreadUntilAnInputIsTyped) {
    const Command command = GetParam().command;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(open("1000"));
    QString told;
    if (command == Command::OpenBoard) {
        ASSERT_NO_FATAL_FAILURE(openBoardFile(
            withParts(board({300, 3000}, {Alignment::TwentyFourDb}), e24e12, {1, 5}), folder));
        told = QString("Opened %1.").arg(folder.filePath("sent.tarnwick"));
    } else {
        // E192 builds drawn at 10 %: a spread slow enough to be overtaken by the command.
        for (const char* box : {"resistorSeries", "capacitorSeries"}) {
            chooseEntry(box, "E192");
        }
        for (const char* box : {"resistorTolerance", "capacitorTolerance"}) {
            chooseEntry(box, "10 %");
        }
        const auto* view = part<QAbstractItemView>("builds");
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* table = view->model();
        ASSERT_GT(table->rowCount(), 0);
        if (command == Command::SaveNetlist) {
            const QString path = folder.filePath("held.cir");
            EXPECT_FALSE(savedThrough("saveNetlist", path).isEmpty());
            told = QString("Saved the netlist of build 1 to %1.").arg(path);
        } else {
            QTest::mouseClick(part<QPushButton>("copy"), Qt::LeftButton);
            told = QString("Copied %1 builds as tab-separated text and as a table.")
                       .arg(table->rowCount());
        }
    }
    ASSERT_TRUE(waitUntil([&told] { return status() == told; })) << status().toStdString();
    ASSERT_TRUE(designStatus().contains("working")) << "the spread came too soon to be watched";
    const bool boardShown = command == Command::OpenBoard;
    ASSERT_TRUE(waitUntil(boardShown ? spreadFinal : twoWaySpreadFinal))
        << designStatus().toStdString();
    EXPECT_EQ(status(), told);
    EXPECT_FALSE(designStatus().isEmpty());

    if (boardShown) {
        retype("boardPoint1", "400");
    } else {
        text(1)->selectAll();
        QTest::keyClick(text(1), Qt::Key_Backspace);
        type(text(1), "1200");
    }
    const QString designSays = boardShown ? "A 3-way board" : "Crossovers for 1200 Hz";
    EXPECT_TRUE(waitUntil([&designSays] {
        return status().startsWith(designSays) && status() == designStatus();
    })) << status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandMessage, testing::ValuesIn(heldCases), byName);

} // namespace
