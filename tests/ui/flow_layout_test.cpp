// SPDX-License-Identifier: GPL-3.0-or-later
// The rows the Design window's inputs wrap onto, against places worked out by hand: items of
// fixed sizes placed left to right, a new row where the next one would not fit.
#include "ui/design/flow_layout.hpp"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct FlowCase {
    const char* name;
    QList<int> widths; // of the items, each 20 px high, 8 px apart
    int width;         // the layout's
    QList<QPoint> places;
    int height;
};

void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << c.name;
}

const FlowCase flowCases[] = {
    {"AllInOneRow", {100, 100, 100}, 316, {{0, 0}, {108, 0}, {216, 0}}, 20},
    {"OnePixelShortWrapsTheLast", {100, 100, 100}, 315, {{0, 0}, {108, 0}, {0, 28}}, 48},
    {"EachOnARowOfItsOwn", {100, 100, 100}, 100, {{0, 0}, {0, 28}, {0, 56}}, 76},
    {"AWideItemAloneOnItsRow", {50, 200, 50}, 210, {{0, 0}, {0, 28}, {0, 56}}, 76},
    {"NarrowerThanAnItemStillOneARow", {100, 100}, 60, {{0, 0}, {0, 28}}, 48},
    {"NoItems", {}, 300, {}, 0},
};

class FlowRows : public testing::TestWithParam<FlowCase> {};

TEST_P(FlowRows, PlaceEachItemWhereItFits) {
    QWidget parent;
    auto* flow = new ui::FlowLayout(&parent, 8);
    QList<QWidget*> items;
    for (const int width : GetParam().widths) {
        auto* item = new QWidget(&parent);
        item->setFixedSize(width, 20);
        flow->addWidget(item);
        items << item;
    }
    // Shown, so that the items count: a layout passes over hidden widgets.
    parent.show();
    EXPECT_EQ(flow->heightForWidth(GetParam().width), GetParam().height);
    flow->setGeometry(QRect(0, 0, GetParam().width, GetParam().height));
    ASSERT_EQ(items.size(), GetParam().places.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->pos(), GetParam().places[i]) << "item " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, FlowRows, testing::ValuesIn(flowCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
