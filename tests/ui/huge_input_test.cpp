// SPDX-License-Identifier: GPL-3.0-or-later
// Ten megabytes pasted into an entry box: the box keeps what a line edit holds, and the
// calculation answers with its usual short message.
#include "main_window_fixture.hpp"

#include <QClipboard>

namespace {

struct HugeCase {
    const char* name;
    QChar fill;
    const char* message;
};

class HugeInput : public MainWindowTest, public testing::WithParamInterface<HugeCase> {};

TEST_P(HugeInput, KeepsALineEditsWorthAndGivesAShortMessage) {
    const QString huge(10'000'000, GetParam().fill);
    text(1)->setText("1000");
    results()->setPlainText("earlier");
    QApplication::clipboard()->setText(huge);
    text(2)->setFocus();
    QTest::keyClick(text(2), Qt::Key_V, Qt::ControlModifier);
    const int kept = text(2)->maxLength();
    ASSERT_EQ(kept, 32767) << "the line edit's own limit";
    ASSERT_EQ(text(2)->text(), huge.left(kept));

    watcher.expectMessageBox();
    QTest::keyClick(text(2), Qt::Key_Return);
    ASSERT_EQ(watcher.seenBoxes().size(), 1u);
    EXPECT_EQ(watcher.seenBoxes()[0].text, GetParam().message);
    EXPECT_EQ(text(2)->text(), huge.left(kept)) << "the box keeps what it took";
    EXPECT_EQ(text(1)->text(), "1000");
    EXPECT_EQ(results()->toPlainText(), "earlier");

    // A full box takes no more.
    QTest::keyClicks(text(2), "5");
    EXPECT_EQ(text(2)->text().size(), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Pasted, HugeInput,
    testing::Values(HugeCase{"Digits", QChar('9'),
                             "The preferred resistance is too large or too small to calculate "
                             "with."},
                    HugeCase{"Letters", QChar('x'), "The preferred resistance must be a number."}),
    byName);

} // namespace
