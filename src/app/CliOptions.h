// CliOptions: the strict option parser every fireteam command uses. A command declares its
// options once (one line each: name, where the value goes, its range, a help line) and gets
// parsing, checking and its usage text from that.
//
// Strict on purpose: numbers are plain decimal (no sign unless the range has negatives, no
// spaces, no '+', no exponent, no NaN), every value is range-checked, an option given twice or
// missing its value is named as such, and an unknown option or stray argument is refused.
// `--name value` and `--name=value` both work; a value that starts with "--" is taken as a
// missing value. `--help` / `-h` is always there.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ft::app {

class CliOptions {
public:
    // command: as shown in messages ("autoplay"); synopsis: the usage line after the options.
    CliOptions(std::string command, std::string summary);

    CliOptions& Flag(const char* name, bool& out, const char* help);
    CliOptions& Int(const char* name, int& out, int lo, int hi, const char* help);
    CliOptions& UInt64(const char* name, uint64_t& out, const char* help);
    CliOptions& Seconds(const char* name, float& out, double lo, double hi, const char* help);
    CliOptions& Share(const char* name, float& out, const char* help);  // a decimal from 0 to 1
    // One of a few words; out = its position in `words`.
    CliOptions& Choice(const char* name, int& out, std::vector<std::string> words, const char* help);
    CliOptions& Text(const char* name, std::string& out, const char* valueName, const char* help);
    // An option read by the command itself: `count` values (named in the usage as `valueNames`),
    // handed to `set` together; `expected` says in messages what fits. A repeatable one may be
    // given more than once (each time calls `set`).
    CliOptions& Custom(const char* name, const char* valueNames, std::string expected,
                       std::function<bool(const std::vector<std::string>& values)> set, const char* help, size_t count = 1,
                       bool repeatable = false);
    // Plain arguments (not options): at most `max` of them, named in the usage as `names`.
    CliOptions& Arguments(std::vector<std::string>& out, size_t max, const char* names);

    // Parses argv[first..]. False: `error` holds one line naming the problem and what is accepted.
    bool Parse(int argc, char** argv, int first, std::string& error);
    [[nodiscard]] bool HelpAsked() const noexcept { return help_; }
    [[nodiscard]] std::string Usage() const;
    [[nodiscard]] bool Given(const char* name) const;  // the option was on the command line

private:
    struct Option {
        Option(std::string n, std::string value, std::string h, std::string e, std::function<bool(const std::string&)> s)
            : name(std::move(n)), valueName(std::move(value)), help(std::move(h)), expected(std::move(e)), set(std::move(s)) {}
        std::string name;
        std::string valueName;  // empty: a flag
        std::string help;
        std::string expected;  // what the value may be, for messages
        std::function<bool(const std::string& value)> set;  // false: the value does not fit
        bool given = false;
        size_t count = 1;  // values after the name (a flag has none)
        bool repeatable = false;
        std::function<bool(const std::vector<std::string>& values)> setMany;  // for count > 1
    };
    CliOptions& Add(Option option);
    CliOptions& Decimal(const char* name, const char* valueName, const char* kind, float& out, double lo, double hi,
                        const char* help);
    Option* Find(const std::string& name);

    std::string command_, summary_;
    std::vector<Option> options_;
    std::vector<std::string>* arguments_ = nullptr;
    size_t maxArguments_ = 0;
    std::string argumentNames_;
    bool help_ = false;
};

// Strict readers, also for plain arguments: false when text is not exactly such a number in range.
bool ParseWholeNumber(const std::string& text, long long lo, long long hi, long long& out);
bool ParseUInt64(const std::string& text, uint64_t& out);
bool ParseDecimal(const std::string& text, double lo, double hi, double& out);

}  // namespace ft::app
