// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/build_metrics.hpp"

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

namespace calc {

// Both -6 dB points of nominal builds one after another, exactly as nominalMinus6Hertz gives
// them, for the many candidates of a ranking: what neighbouring candidates share (R, C, the
// square roots of the parts, a section's factor from its Q, a whole section) is kept from one
// build to the next.
class NominalPoints {
public:
    explicit NominalPoints(Alignment alignment);

    SectionPoints of(const BuildParts& build);

private:
    using Key = std::array<double, 3>;
    static constexpr double none = std::numeric_limits<double>::quiet_NaN(); // equal to nothing

    // The last two values worked out, with what they were worked out from: neighbouring
    // candidates share R, C, the ratios of the doubled parts to them, and whole sections.
    class Recent {
    public:
        template <typename Work> double of(const Key& key, Work work) {
            for (const Entry& entry : entries_) {
                if (entry.key == key) {
                    return entry.value;
                }
            }
            Entry& entry = entries_[next_];
            next_ = 1 - next_;
            entry = {key, work()};
            return entry.value;
        }

    private:
        struct Entry {
            Key key{none, none, none};
            double value = 0;
        };
        std::array<Entry, 2> entries_{};
        std::size_t next_ = 0;
    };

    // Values worked out from a pair of doubles, kept in a table where their bits say: a ranking
    // meets the same few hundred parts with their doubled parts again and again.
    class Table {
    public:
        Table();

        template <typename Work> double of(double a, double b, Work work) {
            Entry& entry = entries_[slotOf(a, b)];
            if (entry.a != a || entry.b != b) {
                entry = {a, b, work()};
            }
            return entry.value;
        }

    private:
        static std::size_t slotOf(double a, double b);

        struct Entry {
            double a = none;
            double b = none;
            double value = 0;
        };
        std::vector<Entry> entries_;
    };

    double factor(Table& kept, double doubled, double part) const;

    Alignment alignment_;
    std::size_t stages_;
    Recent rootR_, rootC_, rootTwoC_, rootTwoR_, lows_, highs_;
    Table lowFactors_, highFactors_;
};

} // namespace calc
