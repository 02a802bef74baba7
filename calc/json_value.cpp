// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/json_value.hpp"

#include <charconv>
#include <cmath>

namespace calc {

// Parses one JSON text by recursive descent, with a cursor that the parsing methods move forward
// as they accept characters. A value is recognised by its first character, and objects and arrays
// call back for their children one level deeper. A method that fails returns false and leaves a
// message in shared state; its callers then unwind, and no partial value is handed out. Nesting,
// the number of values and the length of texts are checked while reading, before more is stored.
// Cursor, count and message are not reset, so one reader serves one text.
const JsonValue* JsonValue::member(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return &values[i];
        }
    }
    return nullptr;
}

namespace {

// A name from the file as a message shows it: on one line, and short. Control characters
// become '?'; a long name is cut at a character's start and ends in "…".
std::string shownName(std::string_view name) {
    constexpr std::size_t longest = 40;
    std::string shown;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // At a character's start, or anywhere once a character could not be longer: a name
        // need not be valid UTF-8.
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        // After 39 one-byte characters a three-byte one still goes in whole, making 42 bytes, and
        // the next character brings the cut. A run of stray continuation bytes stops at 43. A name
        // of exactly 40 bytes is shown in full, as the test runs only when another byte follows.
        if (shown.size() >= longest && (startsCharacter || shown.size() >= longest + 3)) {
            return shown + "…";
        }
        shown += byte < 0x20 || byte == 0x7F ? '?' : name[i];
    }
    return shown;
}

// Keeps a view of the text, not a copy, so the text must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, const JsonLimits& limits)
        : text_(text)
        , limits_(limits) {}

    JsonReading read() {
        JsonValue value;
        skipBlanks();
        if (!value_(value, 0)) {
            return {std::nullopt, problem_};
        }
        skipBlanks();
        if (at_ < text_.size()) {
            return {std::nullopt, where("something follows the end of the document")};
        }
        return {std::move(value), {}};
    }

private:
    std::string where(const std::string& what) const {
        // The cursor counts from 0, the message from 1.
        return what + " (at byte " + std::to_string(at_ + 1) + ")";
    }
    // The first message stays, so an outer method may call this again after an inner one without
    // hiding the more exact cause. At the end of the text the given words are dropped, which is
    // why callers there pass an empty string.
    bool fail(const std::string& what) {
        if (problem_.empty()) {
            problem_ = at_ >= text_.size() ? "it ends too early" : where(what);
        }
        return false;
    }
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    bool take(char ch) {
        if (at_ < text_.size() && text_[at_] == ch) {
            ++at_;
            return true;
        }
        return false;
    }
    // The cursor stays put on a mismatch, so the message points at the word's start. For "truex"
    // this succeeds, and the caller then objects to the "x".
    bool word(std::string_view expected) {
        if (text_.substr(at_, expected.size()) != expected) {
            return fail("an unknown word");
        }
        at_ += expected.size();
        return true;
    }

    // Depth is the number of objects and arrays around this value. Every value counts towards the
    // one limit, containers included, whatever its level; names do not.
    bool value_(JsonValue& value, int depth) {
        if (++count_ > limits_.values) {
            return fail("too many values");
        }
        if (at_ >= text_.size()) {
            return fail("");
        }
        switch (text_[at_]) {
        case '{':
            return object(value, depth);
        case '[':
            return array(value, depth);
        case '"':
            value.kind = JsonValue::Kind::String;
            return string(value.text);
        case 't':
            value.kind = JsonValue::Kind::Bool;
            value.boolean = true;
            return word("true");
        case 'f':
            value.kind = JsonValue::Kind::Bool;
            return word("false");
        case 'n':
            return word("null");
        // Any other character lands here, and number() refuses what cannot start a number.
        default:
            value.kind = JsonValue::Kind::Number;
            return number(value.number);
        }
    }

    bool object(JsonValue& value, int depth) {
        // With a limit of 8 the outermost container has depth 0, so eight may be nested and the
        // ninth is refused, even if empty.
        if (depth >= limits_.depth) {
            return fail("nested too deeply");
        }
        value.kind = JsonValue::Kind::Object;
        ++at_;
        skipBlanks();
        if (take('}')) {
            return true;
        }
        do {
            skipBlanks();
            std::string name;
            // At the end of the text this test is passed over, and string() reports the early end.
            // A comma before the closing brace is refused here.
            if (at_ < text_.size() && text_[at_] != '"') {
                return fail("a name in quotes was expected");
            }
            if (!string(name)) {
                return false;
            }
            if (value.member(name) != nullptr) {
                // Appended piece by piece: GCC 12 at -O3 warns falsely of an overlap in "\"" +
                // name.
                std::string what = "\"";
                what += shownName(name);
                what += "\" is given twice";
                return fail(what);
            }
            skipBlanks();
            if (!take(':')) {
                return fail("a colon was expected");
            }
            skipBlanks();
            JsonValue member;
            if (!value_(member, depth + 1)) {
                return false;
            }
            value.names.push_back(std::move(name));
            value.values.push_back(std::move(member));
            skipBlanks();
        } while (take(','));
        return take('}') || fail("a comma or a closing brace was expected");
    }

    bool array(JsonValue& value, int depth) {
        if (depth >= limits_.depth) {
            return fail("nested too deeply");
        }
        value.kind = JsonValue::Kind::Array;
        ++at_;
        skipBlanks();
        if (take(']')) {
            return true;
        }
        do {
            skipBlanks();
            JsonValue item;
            // After a trailing comma, as in "[1,]", the bracket is read as a value and refused.
            if (!value_(item, depth + 1)) {
                return false;
            }
            value.items.push_back(std::move(item));
            skipBlanks();
        } while (take(','));
        return take(']') || fail("a comma or a closing bracket was expected");
    }

    // Reads exactly four digits of either case: "00e9" gives 0xE9.
    bool hex4(unsigned& code) {
        code = 0;
        for (int i = 0; i < 4; ++i) {
            if (at_ >= text_.size()) {
                return fail("");
            }
            const char ch = text_[at_++];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) {
                return fail("a broken \\u escape");
            }
            code = code * 16 + unsigned(digit);
        }
        return true;
    }

    // Expects a code up to 0x10FFFF that is no surrogate, which escape() sees to. For 0xE9 the
    // two-byte branch gives 0xC3 0xA9.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool escape(std::string& out) {
        if (at_ >= text_.size()) {
            return fail("");
        }
        const char ch = text_[at_++];
        switch (ch) {
        case '"':
        case '\\':
        case '/':
            out += ch;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            // Steps back so that the message points at the unknown character, not at the one after
            // it.
            --at_;
            return fail("an unknown escape");
        }
        unsigned code = 0;
        if (!hex4(code)) {
            return false;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return fail("a lone low surrogate");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return fail("a lone high surrogate");
            }
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // Appends the decoded text to `out`, starting with the cursor on the opening quote.
    bool string(std::string& out) {
        ++at_; // the opening quote
        while (at_ < text_.size()) {
            const char ch = text_[at_];
            // Tested before the closing quote too, so a text of exactly the limit passes and one
            // byte more fails. The length is that of the decoded bytes, not of the escapes as
            // written.
            if (out.size() > limits_.stringBytes) {
                return fail("a text too long");
            }
            if (ch == '"') {
                ++at_;
                return true;
            }
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
            // negative and pass for control characters.
            if (static_cast<unsigned char>(ch) < 0x20) {
                return fail("a control character in a text");
            }
            ++at_;
            if (ch == '\\') {
                if (!escape(out)) {
                    return false;
                }
            } else {
                out += ch;
            }
        }
        return fail("");
    }

    bool digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    bool number(double& out) {
        const std::size_t start = at_;
        take('-');
        // A leading zero stands alone, so in "012" the number ends after the 0 and the caller
        // meets a 1 where it wants a comma, a closing mark or the end.
        if (take('0')) {
            // no more digits before the point
        } else if (!digits()) {
            return fail("a value was expected");
        }
        if (take('.') && !digits()) {
            return fail("digits were expected after the point");
        }
        if (take('e') || take('E')) {
            if (!take('+')) {
                take('-');
            }
            if (!digits()) {
                return fail("digits were expected in the exponent");
            }
        }
        // The grammar is checked by hand first because from_chars also takes forms that JSON
        // forbids, such as "inf" or "1.".
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, out);
        if (error != std::errc() || end != text_.data() + at_ || !std::isfinite(out)) {
            // Back to the number's start, so that the message points there. Otherwise a number
            // such as 1e400 at the very end of the text would be reported as a text that ends too
            // early.
            at_ = start;
            return fail("a number beyond a double");
        }
        return true;
    }

    std::string_view text_;
    JsonLimits limits_;
    std::size_t at_ = 0;
    std::size_t count_ = 0;
    std::string problem_;
};

} // namespace

// The value owns its strings, so the text need not outlive this call.
JsonReading readJson(std::string_view text, const JsonLimits& limits) {
    return Reader(text, limits).read();
}

} // namespace calc
