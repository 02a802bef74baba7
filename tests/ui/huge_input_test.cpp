// SPDX-License-Identifier: GPL-3.0-or-later
// Ten megabytes pasted into an entry box: the calculation answers with a short message, and the
// box keeps every character.
#include "main_window_fixture.hpp"

#include <QClipboard>

namespace {

struct HugeCase {
    const char* name;
    QChar fill;
    const char* message;
};

class HugeInput : public MainWindowTest, public testing::WithParamInterface<HugeCase> {};

TEST_P(HugeInput, KeepsEveryCharacterAndGivesAShortMessage) {
    const QString huge(10'000'000, GetParam().fill);
    text(1)->setText("1000");
    results()->setPlainText("earlier");
    QApplication::clipboard()->setText(huge);
    text(2)->setFocus();
    QTest::keyClick(text(2), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(text(2)->text().size(), huge.size());

    watcher.expectMessageBox();
    QTest::keyClick(text(2), Qt::Key_Return);
    ASSERT_EQ(watcher.seenBoxes().size(), 1u);
    EXPECT_EQ(watcher.seenBoxes()[0].text, GetParam().message);
    EXPECT_EQ(text(2)->text(), huge) << "nothing the user typed is lost";
    EXPECT_EQ(text(1)->text(), "1000");
    EXPECT_EQ(results()->toPlainText(), "earlier");
}

INSTANTIATE_TEST_SUITE_P(
    Pasted, HugeInput,
    testing::Values(HugeCase{"Digits", QChar('9'),
                             "The preferred resistance is too large or too small to calculate "
                             "with."},
                    HugeCase{"Letters", QChar('x'), "The preferred resistance must be a number."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
