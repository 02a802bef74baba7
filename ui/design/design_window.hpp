// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_source.hpp"
#include "ui/design/chart_export.hpp"
#include "ui/design/design_data.hpp"
#include "ui/design/design_document.hpp"
#include "ui/design/design_sheet.hpp"

#include "calc/board_inputs.hpp"

#include <QFontMetrics>
#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <optional>

class QAction;
class QComboBox;
class QHBoxLayout;
class QScrollArea;
class QSettings;
class QVBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;

namespace ui {

class BoardPane;
class BoardSpreadRunner;
class DesignViewModel;
class DesignInputsPanel;
class LinesPanel;
class ResponseChart;
class SpreadRunner;

// The Design window: standard parts for the main window's crossover, the five best builds, and
// the selected build's response beside the ideal one, with the spread real parts give. It
// follows the main window's inputs as they change, and remembers the part choices and its own
// size and place between runs.
class DesignWindow : public QMainWindow {
    Q_OBJECT
public:
    DesignWindow(QWidget* mainWindow, CalculationSource& inputs);

    // Opens a design file in place of the design shown, asking first where that has changes
    // not saved; Cancel, or a Save that fails, keeps the design shown and opens nothing.
    void openDesignInstead(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildKeys();
    void placeOnScreen(QWidget* mainWindow);
    void arrange();
    void restoreSettings();
    void saveSettings() const;
    PartChoices choices() const;
    void recompute();
    // A board of three or four ways: built from the window's inputs and shown in its pane.
    void recomputeBoard();
    void showBoardPane(bool board);
    void takeBoardSpread(const calc::BoardSpread& spread, bool final);
    QString boardStatus() const; // of the board shown, with where its spread is
    void saveBoardNetlist();
    void exportBoardCurves();
    void showDesign();
    void showSelectedBuild();
    void showSpreadOfSelected();
    void selectBuild(int row);
    void takeSpread(const Design& design, bool final);
    void widenColumns(const QList<int>& columns);
    void describeSum(const BuildPicture& picture);
    void copyTable();
    void saveNetlist();
    void saveChart();
    void exportCurves();
    // Writes a file whole or not at all: the status line says `saved`, or an error box why
    // it could not be written.
    bool writeFile(const QString& what, const QString& path, const QByteArray& bytes,
                   const QString& saved);
    // Design files: the File menu's commands.
    void buildFileMenu();
    void newDesign();
    void openDesign();
    bool saveDesign();
    bool saveDesignAs();
    bool writeDesignTo(const QString& path);
    // Opens a design file; an error box says why it cannot be, and nothing changes.
    void openDesignAt(const QString& path);
    // Asks before changes not saved to the design's file are dropped; true to go on.
    bool maySetAside();
    void applyDesign(const WindowDesign& state);
    WindowDesign windowDesign() const;
    QByteArray designFileBytes() const;
    // Takes what the window shows as the design's starting point: what a file holds, or a new
    // design as it starts.
    void markUnchanged();
    void updateModified();
    void updateTitle();
    void showRecentFiles();
    SheetContents sheetContents() const;
    SheetContents boardSheet() const; // of the board shown, which there must be
    void enableSheet(bool enabled);
    void exportPdf();
    void printSheet();
    void addRecentFile(const QString& path);
    // What to add to the status line: that the settings could not be written, the first time.
    QString rememberFolder(const QString& path);
    QString syncSettings(QSettings& settings);
    ChartPicture pictureForFile() const;
    BuildPicture pictureOfSelected() const;
    const ChartCurves& curvesFor(const ResponseChart* chart, const BuildPicture& picture) const;
    QString highPassName() const;
    QString cellOf(int row, calc::ColumnFigure figure, bool spread = false) const;
    QString crossingText() const;
    void setStatus(const QString& text);
    // A command's message holds the status line until the inputs change, so that a spread
    // arriving a moment later does not wipe it before it is read; the design's status is still
    // the line's tooltip.
    void tellOfCommand(const QString& text);
    void setDesignStatus(const QString& text);
    QString askForFile(const QString& title, const QStringList& filters, const QString& name);
    int selectedRow() const;

    CalculationSource& inputs_;
    Design design_;
    // The spread is worked out away from the window's thread, an estimate first.
    SpreadRunner* spread_ = nullptr;
    QTimer spreadStart_;       // starts it once the window is drawn
    bool spreadFinal_ = false; // the spread shown is of all the draws, not the estimate
    // The selected build's curves as drawn; only the band changes when a spread comes.
    BuildPicture picture_;

    DesignInputsPanel* inputsPanel_ = nullptr;
    QComboBox* resistorSeries_ = nullptr;
    QComboBox* capacitorSeries_ = nullptr;
    QComboBox* resistorTolerance_ = nullptr;
    QComboBox* capacitorTolerance_ = nullptr;
    DesignViewModel* builds_ = nullptr;
    QTableView* table_ = nullptr;
    // The widths of the table's texts, in the font they were measured in.
    QHash<QString, int> textWidths_;
    QFontMetrics widthsMetrics_{QFont()};
    QSplitter* splitter_ = nullptr;
    QVBoxLayout* tableColumn_ = nullptr;
    QHBoxLayout* chartRow_ = nullptr;
    QScrollArea* spreadFrame_ = nullptr;
    // Print and Export PDF, which a board enables once it is worked out.
    QList<QAction*> sheetActions_;
    bool arranged_ = false;
    QTabWidget* charts_ = nullptr;
    ResponseChart* level_ = nullptr;
    ResponseChart* phase_ = nullptr;
    ResponseChart* sum_ = nullptr;
    ResponseChart* delay_ = nullptr;
    BoardPane* boardPane_ = nullptr;
    std::optional<calc::BoardInputs> boardInputs_; // the board shown, as it was built
    QString boardSummary_;                         // the status line's words for it
    // Its spread, worked out away from the window's thread: an estimate first.
    BoardSpreadRunner* boardSpread_ = nullptr;
    std::optional<calc::BoardSpread> boardSpreadShown_;
    bool boardSpreadFinal_ = false;
    LinesPanel* spreadPanel_ = nullptr;
    QLabel* readout_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* saveNetlist_ = nullptr;
    QPushButton* saveChart_ = nullptr;
    QPushButton* exportCurves_ = nullptr;
    bool settingsFailureShown_ = false;
    bool commandTold_ = false; // the status line holds a command's message
    QString designPath_;       // the design's file; empty for a design never saved
    QByteArray savedDesign_;   // what that file holds, to tell whether anything changed
    QMenu* recentMenu_ = nullptr;
};

} // namespace ui
