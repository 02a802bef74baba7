// SPDX-License-Identifier: GPL-3.0-or-later
// The Design window's design files: New, Open, Open Recent, Save and Save As, the title with
// the file's name and its unsaved-changes mark, and the question before changes are dropped.
#include "ui/design/design_window.hpp"

#include "ui/design/design_exports.hpp"
#include "ui/design/design_inputs_panel.hpp"
#include "ui/design/design_view_model.hpp"
#include "ui/design/sheet_file.hpp"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSignalBlocker>
#include <QTableView>

namespace ui {

namespace {

const QString designFilter = "Tarnwick LR design (*.tarnwick)";
const char* const recentKey = "design/recentFiles";
// addRecentFile trims the stored list to this length. The menu numbers its entries from 1 and uses
// the number as the shortcut key, so a limit above nine would give the tenth entry the same key as
// the first.
constexpr int mostRecentFiles = 8;

// Chooses the entry with `value`, adding it where the list has none such: a file may hold a
// tolerance the list does not offer.
void chooseTolerance(QComboBox* box, double value) {
    // The entry's data, not its text, is what is matched, so the number itself decides whether the
    // list already has it.
    if (box->findData(value) < 0) {
        int at = 0;
        // Relies on the entries rising by value, and keeps them so: with 1 and 5 in the list, a
        // value of 2 stops at index 1 and goes in between them. A value above them all stops at
        // the count and is added at the end.
        while (at < box->count() && box->itemData(at).toDouble() < value) {
            ++at;
        }
        box->insertItem(at, QString::number(value) + " %", value);
    }
    box->setCurrentIndex(box->findData(value));
}

} // namespace

void DesignWindow::buildFileMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("fileMenu");
    // Gives the action back so that the two sheet commands below can be kept. The object name
    // identifies the action apart from its visible text.
    const auto add = [this, file](const char* name, const QString& text, QKeySequence keys,
                                  auto command) {
        QAction* action = file->addAction(text, this, command);
        action->setObjectName(name);
        action->setShortcut(keys);
        return action;
    };
    add("newDesign", "&New", QKeySequence::New, [this] { newDesign(); });
    add("openDesign", "&Open…", QKeySequence::Open, [this] { openDesign(); });
    recentMenu_ = file->addMenu("Open &Recent");
    recentMenu_->setObjectName("recentDesigns");
    // The entries are read from the settings each time the menu opens, so nothing has to refresh
    // it when addRecentFile changes the list.
    connect(recentMenu_, &QMenu::aboutToShow, this, &DesignWindow::showRecentFiles);
    add("saveDesign", "&Save", QKeySequence::Save, [this] { saveDesign(); });
    add("saveDesignAs", "Save &As…", QKeySequence::SaveAs, [this] { saveDesignAs(); });
    file->addSeparator();
    // Kept as a list so that enableSheet can switch both at once while a board is not worked out.
    sheetActions_ = {add("printSheet", "&Print…", QKeySequence::Print, [this] { printSheet(); }),
                     add("exportPdf", "&Export PDF…", QKeySequence(), [this] { exportPdf(); })};
    updateTitle();
}

WindowDesign DesignWindow::windowDesign() const {
    WindowDesign state;
    state.inputs = inputsPanel_->inputs();
    state.choices = choices();
    // With no row selected, selectedRow() is negative and the first row is recorded instead.
    state.chosenRow = std::max(selectedRow(), 0);
    // boardInputs_ is empty while the entries make no board, so a window set to three or four ways
    // can still give a state without one.
    if (inputsPanel_->ways() > 2) {
        state.board = boardInputs_;
    }
    return state;
}

// An empty result means there is no design to keep. updateModified and writeDesignTo both rely on
// that, so a real design must never come out empty.
QByteArray DesignWindow::designFileBytes() const {
    const std::optional<calc::DesignDocument> document = documentOf(windowDesign(), design_);
    if (!document) {
        return {};
    }
    const std::string text = calc::designFileText(*document);
    return QByteArray(text.data(), qsizetype(text.size()));
}

void DesignWindow::markUnchanged() {
    // Takes the text this window would write, not the bytes read from a file, so a file laid out
    // differently does not count as changed once opened. Call it only after applyDesign, when the
    // window shows the new design.
    savedDesign_ = designFileBytes();
    updateModified();
}

void DesignWindow::updateModified() {
    // Changes are counted against the design's file, or for a design never saved against what
    // it started as. Inputs that build nothing have nothing to keep, so nothing to lose.
    const QByteArray bytes = designFileBytes();
    // Contents are compared rather than edits noted, so putting an entry back as it was clears the
    // mark again.
    setWindowModified(!bytes.isEmpty() && bytes != savedDesign_);
}

void DesignWindow::updateTitle() {
    // Qt shows the modified mark where "[*]" stands and hides it otherwise; without it
    // setWindowModified would have no place to show.
    setWindowTitle(designPath_.isEmpty() ? QString("Design[*]")
                                         : QFileInfo(designPath_).fileName() + "[*] — Design");
}

bool DesignWindow::maySetAside() {
    if (!isWindowModified()) {
        return true;
    }
    // Save on a design never saved asks where, as Save As does; cancelling that keeps it all.
    const QString question = designPath_.isEmpty()
                                 ? QString("The new design is not saved. Save it?")
                                 : QString("The design has changes not saved to %1. Save them?")
                                       .arg(QFileInfo(designPath_).fileName());
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, "Design", question, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    // Save lets the caller go on only if the file was really written. A cancelled file dialog or a
    // failed write comes back false through saveDesign, as Cancel does, and the design stays.
    return answer == QMessageBox::Discard || (answer == QMessageBox::Save && saveDesign());
}

void DesignWindow::applyDesign(const WindowDesign& state) {
    {
        // The boxes stay silent until all four are set, so nothing listening to them works from a
        // mix of old and new choices. The block ends with this scope, before the inputs are
        // applied.
        const QSignalBlocker quiet[] = {
            QSignalBlocker(resistorSeries_), QSignalBlocker(capacitorSeries_),
            QSignalBlocker(resistorTolerance_), QSignalBlocker(capacitorTolerance_)};
        resistorSeries_->setCurrentIndex(resistorSeries_->findData(int(state.choices.resistors)));
        capacitorSeries_->setCurrentIndex(
            capacitorSeries_->findData(int(state.choices.capacitors)));
        chooseTolerance(resistorTolerance_, state.choices.resistorTolerancePercent);
        chooseTolerance(capacitorTolerance_, state.choices.capacitorTolerancePercent);
    }
    if (state.board) {
        // A board is the Design window's own: the main window designs two ways.
        inputsPanel_->showBoard(*state.board, state.inputs.resistance, state.inputs.capacitance,
                                state.inputs.section);
        // The chosen row belongs to the two-way table, which recomputeBoard empties, so the
        // selection below has no meaning for a board.
        return;
    }
    if (state.inputs.alignment == calc::Alignment::FortyEightDb) {
        // The main window designs at 12 and 24 dB/octave only: this 2-way is the window's own.
        inputsPanel_->showTwoWay(state.inputs);
    } else {
        // The file's entries go to the main window too, which it opens beside, and this window
        // follows them.
        inputs_.setCalculationInputs(state.inputs);
        inputsPanel_->followMainWindow();
    }
    // The table has to hold the new builds before a row can be selected in it.
    recompute();
    // A row past the end is ignored: with three builds, rows 0 to 2 can be chosen and a stored 3
    // leaves the selection alone. When nothing is built, no row passes.
    if (state.chosenRow < builds_->rowCount()) {
        selectBuild(state.chosenRow);
    }
}

void DesignWindow::newDesign() {
    if (!maySetAside()) {
        return;
    }
    designPath_.clear();
    updateTitle();
    WindowDesign start;
    // applyDesign hands these inputs to the main window, so the separator in use there is carried
    // over rather than replaced by the default.
    start.inputs.decimalSeparator = inputs_.calculationInputs().decimalSeparator;
    applyDesign(start);
    markUnchanged();
    tellOfCommand("A new design.");
}

void DesignWindow::openDesign() {
    if (!maySetAside()) {
        return;
    }
    QFileDialog dialog(this, "Open Design");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({designFilter, "All files (*)"});
    const QString folder = QSettings().value("design/lastFolder").toString();
    // A remembered folder that no longer exists is passed over, and the dialog picks its own
    // starting place.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        dialog.setDirectory(folder);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        openDesignAt(dialog.selectedFiles().constFirst());
    }
}

void DesignWindow::openDesignInstead(const QString& path) {
    if (maySetAside()) {
        openDesignAt(path);
    }
}

void DesignWindow::openDesignAt(const QString& path) {
    // The file is read in full before any member changes. This method does not ask about unsaved
    // changes; openDesign and openDesignInstead do so before calling it.
    const OpenedDesign opened = openDesignFile(path);
    if (!opened.state) {
        // Nothing changes: the design shown stays as it was.
        QMessageBox::critical(this, "Error",
                              QString("%1 cannot be opened. %2").arg(path, opened.problem));
        return;
    }
    designPath_ = path;
    updateTitle();
    applyDesign(*opened.state);
    markUnchanged();
    addRecentFile(path);
    tellOfCommand(QString("Opened %1.").arg(path));
}

bool DesignWindow::saveDesign() {
    return designPath_.isEmpty() ? saveDesignAs() : writeDesignTo(designPath_);
}

bool DesignWindow::saveDesignAs() {
    const QString name =
        designPath_.isEmpty()
            ? QString("lr-%1Hz.tarnwick").arg(readableNumber(design_.targetHertz(), 0))
            : QFileInfo(designPath_).fileName();
    const QString path = askForFile("Save Design", {designFilter}, name);
    // An empty path means the dialog was cancelled: nothing is written, and the false result stops
    // maySetAside from dropping the design.
    return !path.isEmpty() && writeDesignTo(path);
}

bool DesignWindow::writeDesignTo(const QString& path) {
    // Made once and used for both the file and savedDesign_, so the two cannot differ.
    const QByteArray bytes = designFileBytes();
    if (bytes.isEmpty()) {
        QMessageBox::critical(
            this, "Error",
            QString("There is no design to save: %1")
                .arg(design_.failure.isEmpty() ? QString("nothing is built.") : design_.failure));
        return false;
    }
    if (!writeFile("design", path, bytes, QString("Saved the design to %1.").arg(path))) {
        return false;
    }
    // Reached only after a successful write, so a failure leaves the path, title and modified mark
    // as they were. After Save As, later saves go to the new path.
    designPath_ = path;
    savedDesign_ = bytes;
    updateTitle();
    updateModified();
    addRecentFile(path);
    return true;
}

void DesignWindow::addRecentFile(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(recentKey).toStringList();
    // Removing the path first moves a reopened file to the front instead of listing it twice. With
    // eight stored, reopening the third keeps eight, while a new path pushes out the last.
    recent.removeAll(path);
    recent.prepend(path);
    settings.setValue(recentKey, recent.mid(0, mostRecentFiles));
    const QString trouble = syncSettings(settings);
    if (!trouble.isEmpty()) {
        // After a save the status line holds the message from writeFile, so the trouble is added
        // to it rather than put in its place.
        tellOfCommand(status_->text() + trouble);
    }
}

void DesignWindow::showRecentFiles() {
    recentMenu_->clear();
    const QStringList recent = QSettings().value(recentKey).toStringList();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // The file name is filled in last, so a percent sign in it is not taken for a placeholder.
        // The path is captured by value because the list is gone by the time the entry is chosen.
        QAction* action =
            recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()),
                                   this, [this, path] { openDesignInstead(path); });
        action->setToolTip(path);
        action->setStatusTip(path);
    }
    recentMenu_->setEnabled(true);
    if (recent.isEmpty()) {
        recentMenu_->addAction("No designs yet")->setEnabled(false);
    }
}

SheetContents DesignWindow::sheetContents() const {
    if (boardInputs_) {
        return boardSheet();
    }
    // The row is held at zero or above before the cast, as a negative one would become a huge
    // unsigned index.
    return sheetOf(windowDesign(), design_,
                   designPath_.isEmpty() ? QString() : QFileInfo(designPath_).fileName(),
                   std::size_t(std::max(selectedRow(), 0)));
}

void DesignWindow::exportPdf() {
    if (selectedRow() < 0 && !boardInputs_) {
        return;
    }
    // A board has one way more than it has crossover points, so two points give board3.pdf.
    const QString untitled =
        boardInputs_ ? QString("board%1.pdf").arg(boardInputs_->pointsHertz.size() + 1)
                     : QString("lr-%1Hz.pdf").arg(readableNumber(design_.targetHertz(), 0));
    // Only the last suffix is replaced: a design in filter.v2.tarnwick is offered as
    // filter.v2.pdf.
    const QString name =
        designPath_.isEmpty() ? untitled : QFileInfo(designPath_).completeBaseName() + ".pdf";
    const QString path = askForFile("Export PDF", {"PDF document (*.pdf)"}, name);
    if (!path.isEmpty()) {
        writeFile("design sheet", path, sheetPdf(sheetContents()),
                  QString("Saved the design sheet to %1.").arg(path));
    }
}

void DesignWindow::printSheet() {
    if (selectedRow() < 0 && !boardInputs_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog is made, so that it starts from this size and the user can still
    // change it there.
    printer.setPageSize(QPageSize(letterPaper() ? QPageSize::Letter : QPageSize::A4));
    // The title is a copy, so taking the placeholder out of it leaves the window's own title
    // intact.
    printer.setDocName(windowTitle().remove("[*]"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (!paintSheet(printer, sheetContents())) {
        QMessageBox::critical(this, "Error", "The design sheet could not be printed.");
        return;
    }
    tellOfCommand("Printed the design sheet.");
}

} // namespace ui
