#include "cli/command_line.hpp"

#include "calc/results_text.hpp"

namespace cli {

namespace {

enum class Option { Frequency, Resistance, Capacitance, Alignment, Section };

std::optional<Option> optionNamed(std::string_view name) {
    if (name == "--frequency") {
        return Option::Frequency;
    }
    if (name == "--resistance") {
        return Option::Resistance;
    }
    if (name == "--capacitance") {
        return Option::Capacitance;
    }
    if (name == "--alignment") {
        return Option::Alignment;
    }
    if (name == "--section") {
        return Option::Section;
    }
    return std::nullopt;
}

bool apply(Request& request, Option option, std::string_view value) {
    switch (option) {
    case Option::Frequency:
        request.frequency = value;
        return true;
    case Option::Resistance:
        request.resistance = value;
        return true;
    case Option::Capacitance:
        request.capacitance = value;
        return true;
    case Option::Alignment:
        if (value == "12" || value == "24") {
            request.alignment =
                value == "12" ? calc::Alignment::TwelveDb : calc::Alignment::TwentyFourDb;
            return true;
        }
        return false;
    case Option::Section:
        if (value == "low" || value == "high") {
            request.section = value == "low" ? calc::Section::LowPass : calc::Section::HighPass;
            return true;
        }
        return false;
    }
    return false;
}

// The results text uses CR LF; a terminal and a script want LF.
std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::optional<Request> parseArguments(std::span<const std::string_view> arguments) {
    Request request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help") {
            request.help = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::optional<Option> option = optionNamed(argument.substr(0, equals));
        if (!option) {
            return std::nullopt;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The word after an option is its value, even when it starts with '-'.
            value = arguments[++i];
        } else {
            return std::nullopt;
        }
        if (!apply(request, *option, value)) {
            return std::nullopt;
        }
    }
    return request;
}

int run(std::span<const std::string_view> arguments, std::string& out, std::string& err) {
    const std::optional<Request> request = parseArguments(arguments);
    if (!request) {
        err += usage;
        return 2;
    }
    if (request->help) {
        out += usage;
        return 0;
    }
    const calc::Entries entries{request->frequency, request->resistance, request->capacitance};
    const calc::Result<std::string> text =
        calc::calculateResultsText(entries, request->alignment, request->section);
    if (!text.ok()) {
        err += "lrcalc: " + calc::message(text.failure()) + "\n";
        return 1;
    }
    out += withLineFeeds(text.value());
    return 0;
}

} // namespace cli
