// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_reading.hpp"

#include <charconv>
#include <string>

namespace calc {

namespace {

// Decides whether a text is a decimal number and converts it to a double. Scanner goes over the
// text once, checks its form and builds a normalised copy, which readNumber then passes to
// std::from_chars. The copy is complete only after scan() has returned true; a failed scan can
// leave part of a number in it. Bad form ends as NotANumber, while a well-formed number that a
// double cannot hold ends as OutOfRange.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A separator that could be mistaken for part of a number is not used.
bool usableSeparator(std::string_view separator) {
    // An empty separator must stop here, because front() on an empty view is undefined.
    if (separator.empty()) {
        return false;
    }
    const char first = separator.front();
    return !isDigit(first) && !isBlank(first) && first != '+' && first != '-' && first != 'e' &&
           first != 'E';
}

// Walks the text once, checking the grammar and writing the number in the form that
// std::from_chars takes: no blanks, no plus sign, a point as the separator.
class Scanner {
public:
    // The text and the separator are held as views, so both must outlive the scanner. A refused
    // separator becomes an empty view, which leaves the point as the only one accepted.
    Scanner(std::string_view text, std::string_view separator)
        : text_(text)
        , separator_(usableSeparator(separator) ? separator : std::string_view{}) {
        plain_.reserve(text.size());
    }

    // With a comma as separator, " +4,7E1 " passes and leaves "4.7e1" in plain_.
    bool scan() {
        skipBlanks();
        sign();
        const std::size_t whole = digits();
        std::size_t fraction = 0;
        if (separator()) {
            plain_ += '.';
            fraction = digits();
        }
        // One digit on either side of the separator is enough: ".5" and "10." pass, "." and "-" do
        // not.
        if (whole + fraction == 0) {
            return false;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            plain_ += 'e';
            ++pos_;
            sign();
            if (digits() == 0) {
                return false;
            }
        }
        skipBlanks();
        // Anything left over refuses the text. With a comma as separator "1,000.5" stops at the
        // point, because only one separator is read.
        return pos_ == text_.size();
    }

    const std::string& plain() const { return plain_; }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) {
            ++pos_;
        }
    }

    void sign() {
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            // A plus is skipped without being copied, as std::from_chars does not accept one in
            // front.
            if (text_[pos_] == '-') {
                plain_ += '-';
            }
            ++pos_;
        }
    }

    std::size_t digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            ++pos_;
        }
        plain_.append(text_.substr(start, pos_ - start));
        return pos_ - start;
    }

    bool separator() {
        const std::string_view rest = text_.substr(pos_);
        if (rest.starts_with('.')) {
            ++pos_;
            return true;
        }
        // The separator may be longer than one byte, so it is compared and skipped as a whole.
        if (!separator_.empty() && rest.starts_with(separator_)) {
            pos_ += separator_.size();
            return true;
        }
        return false;
    }

    std::string_view text_;
    std::string_view separator_;
    // Index of the first unread character; the helpers only move it forward, so nothing is read
    // twice.
    std::size_t pos_ = 0;
    std::string plain_;
};

} // namespace

Reading readNumber(std::string_view text, std::string_view localSeparator) {
    Scanner scanner(text, localSeparator);
    if (!scanner.scan()) {
        return {ReadStatus::NotANumber};
    }
    const std::string& plain = scanner.plain();
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                                              std::chars_format::general);
    // Covers both ends of the range, such as 1e400 and 1e-400.
    if (error == std::errc::result_out_of_range) {
        return {ReadStatus::OutOfRange};
    }
    if (error != std::errc{} || end != plain.data() + plain.size()) {
        return {ReadStatus::NotANumber};
    }
    return {ReadStatus::Ok, value};
}

} // namespace calc
