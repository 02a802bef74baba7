// SPDX-License-Identifier: GPL-3.0-or-later
// Boards of three and four ways in the Design window: typed there, shown as the board model
// builds them, refused with one sentence that keeps what was typed, and kept in design files
// that tarnwick-calc reads as the window wrote them.
#include "design_fixture.hpp"
#include "file_dialog_answer.hpp"

#include "calc/bill_of_materials.hpp"
#include "calc/board.hpp"
#include "calc/board_request.hpp"
#include "calc/board_text.hpp"
#include "calc/bom_text.hpp"
#include "calc/design_file.hpp"
#include "calc/number_text.hpp"
#include "calc/stage_facts.hpp"
#include "tests/support/patient_wait.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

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

// The tree shows the board the model builds: a line per filter, every stage's Q and every
// point's parts, and its bill of materials; the chains tab each band's chain.
void expectTreeShows(const calc::Board& board) {
    expectBillShows(board);
    expectChainsShow(board);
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

    static void chooseAlignment(const char* name, int db) {
        auto* box = part<QComboBox>(name);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        const int index = box->findText(QString("%1 dB/octave").arg(db));
        ASSERT_GE(index, 0);
        while (box->currentIndex() != index) {
            QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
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

class BoardTreeWidth : public DesignBoardTest, public testing::WithParamInterface<FileCase> {};

// The tree is no wider than its pane: a line too long for it, such as a bill of materials line
// with its references, is cut short there, and its whole text is its tooltip and its
// description for a screen reader.
TEST_P(BoardTreeWidth, NeedsNoSidewaysScrollAndGivesEveryLineWhole) {
    QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(openBoardFile(GetParam().board, folder));
    auto* tree = part<QTreeWidget>("boardView");
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(waitUntil([tree] { return tree->isVisible() && tree->viewport()->width() > 0; }));
    // The view lays itself out after it is shown.
    tree->doItemsLayout();
    EXPECT_LE(tree->header()->sectionSize(0), tree->viewport()->width());
    EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0) << "the tree scrolls sideways";

    int cutShort = 0;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        const QString line = item->text(0);
        EXPECT_EQ(item->toolTip(0), line);
        EXPECT_EQ(item->data(0, Qt::AccessibleDescriptionRole).toString(), line);
        const int room = tree->viewport()->width() - (depth + 1) * tree->indentation();
        cutShort += tree->fontMetrics().horizontalAdvance(line) > room ? 1 : 0;
        for (int i = 0; i < item->childCount(); ++i) {
            walk(item->child(i), depth + 1);
        }
    };
    ASSERT_GT(tree->topLevelItemCount(), 0);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        walk(tree->topLevelItem(i), 0);
    }
    // The bill's line of every resistor names each one: longer than the pane is wide.
    EXPECT_GT(cutShort, 0) << "no line longer than the pane, so nothing was tried";
}

INSTANTIATE_TEST_SUITE_P(Files, BoardTreeWidth, testing::ValuesIn(fileCases), byName);

} // namespace
