/*
 * Turns a list of declared options into parsing, range checks, error messages and usage text. Each
 * declaring method stores a callback that holds the caller's variable by reference, so that
 * variable must still exist when Parse runs. Parse walks argv, finds the option by name and passes
 * its text to the callback, whose false result becomes the error line. Values are stored as they
 * are met, so after a failed Parse the options before the bad one have already changed their
 * variables.
 */
#include "app/CliOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ft::app {

namespace {
// Compares characters directly, so the answer does not depend on the locale and a negative char is
// harmless.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Worded to follow "needs" in Parse's messages: "--levels needs a whole number from 1 to 9, not
// 'x'".
std::string Range(long long lo, long long hi) {
    return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

// Arguments are echoed in messages; control characters would reach the terminal as commands.
std::string Printable(const std::string& text) {
    std::string out;
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, pass unchanged. As signed
    // chars they would be negative and turn into '?'.
    for (unsigned char c : text) out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    return out;
}

// std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5", and 3600
// loses its zeros and then its point. The point stops the loop before it reaches the zeros of 3600
// itself.
std::string Trimmed(double value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

bool ParseWholeNumber(const std::string& text, long long lo, long long hi, long long& out) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // Refuses an empty text and a lone "-". The limit counts leading zeros too.
    if (i == text.size() || text.size() - i > 18) return false;  // 18 digits always fit
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    // `out` is written only after this check, so a refused text leaves the caller's default in
    // place.
    if (value < lo || value > hi) return false;
    out = value;
    return true;
}

bool ParseUInt64(const std::string& text, uint64_t& out) {
    // The largest uint64_t has 20 digits, so a longer text is refused unread, even if it has only
    // leading zeros to spare.
    if (text.empty() || text.size() > 20) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests for overflow before multiplying, as unsigned arithmetic would wrap silently. For
        // 18446744073709551616 the last step has value 1844674407370955161 and digit 6, the limit
        // is 1844674407370955160, and the text is refused; with a last digit 5 the limit equals
        // value and it passes.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

bool ParseDecimal(const std::string& text, double lo, double hi, double& out) {
    // digits, optionally a point and more digits; a '-' only before them.
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // A point of 0 means none seen yet. That is unambiguous because a point is accepted only after
    // a digit, which also refuses ".5".
    size_t digits = 0, point = 0;
    for (size_t j = i; j < text.size(); ++j) {
        if (IsDigit(text[j]))
            ++digits;
        else if (text[j] == '.' && !point && digits)
            point = j;
        else
            return false;
    }
    // Refuses a text without digits and one that ends in its point, such as "5.".
    if (!digits || (point && point == text.size() - 1)) return false;
    errno = 0;
    // The form is checked above because strtod alone would also take leading spaces, '+',
    // exponents, hexadecimal, "inf" and "nan". errno is cleared first since strtod sets it on a
    // range error but does not reset it on success.
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno || !std::isfinite(value) || value < lo || value > hi) return false;
    out = value;
    return true;
}

CliOptions::CliOptions(std::string command, std::string summary) : command_(std::move(command)), summary_(std::move(summary)) {}

// Returns the parser so that declarations can be chained. Their order is the order in the usage
// text and in the list of accepted options.
CliOptions& CliOptions::Add(Option option) {
    options_.push_back(std::move(option));
    return *this;
}

// Returns the first match, so names must be unique. The pointer goes into a vector and holds only
// until the next Add, so a callback must not declare options.
CliOptions::Option* CliOptions::Find(const std::string& name) {
    for (auto& option : options_)
        if (option.name == name) return &option;
    return nullptr;
}

// False for a name that was never declared as well as for one not given. Lets a command tell a
// default from the same value typed out.
bool CliOptions::Given(const char* name) const {
    for (const auto& option : options_)
        if (option.name == name) return option.given;
    return false;
}

// The empty value name is what marks a flag for Parse and Usage. The assignment yields true, which
// doubles as the callback's "it fits".
CliOptions& CliOptions::Flag(const char* name, bool& out, const char* help) {
    return Add({name, "", help, "", [&out](const std::string&) { return out = true; }});
}

CliOptions& CliOptions::Int(const char* name, int& out, int lo, int hi, const char* help) {
    return Add({name, "N", help, Range(lo, hi), [&out, lo, hi](const std::string& value) {
                    long long n = 0;
                    if (!ParseWholeNumber(value, lo, hi, n)) return false;
                    // The cast cannot lose anything: lo and hi are ints and n lies between them.
                    out = static_cast<int>(n);
                    return true;
                }});
}

// Has its own reader because ParseWholeNumber stops at 18 digits and a signed range.
CliOptions& CliOptions::UInt64(const char* name, uint64_t& out, const char* help) {
    return Add({name, "N", help, "a whole number from 0 to 18446744073709551615",
                [&out](const std::string& value) { return ParseUInt64(value, out); }});
}

CliOptions& CliOptions::Seconds(const char* name, float& out, double lo, double hi, const char* help) {
    return Decimal(name, "S", "a number of seconds", out, lo, hi, help);
}

CliOptions& CliOptions::Share(const char* name, float& out, const char* help) {
    return Decimal(name, "X", "a decimal number", out, 0, 1, help);
}

CliOptions& CliOptions::Decimal(const char* name, const char* valueName, const char* kind, float& out, double lo, double hi,
                                const char* help) {
    return Add({name, valueName, help, std::string(kind) + " from " + Trimmed(lo) + " to " + Trimmed(hi),
                [&out, lo, hi](const std::string& value) {
                    double number = 0;
                    // The range is checked in double, before the value is narrowed to float.
                    if (!ParseDecimal(value, lo, hi, number)) return false;
                    out = static_cast<float>(number);
                    return true;
                }});
}

// Matching is exact, including case. With the words easy, medium and hard, "medium" stores 1. The
// callback keeps its own copy of the words, since the parameter is gone once this returns.
CliOptions& CliOptions::Choice(const char* name, int& out, std::vector<std::string> words, const char* help) {
    std::string list;
    for (const auto& word : words) list += (list.empty() ? "" : ", ") + word;
    return Add({name, "WORD", help, "one of " + list, [&out, words](const std::string& value) {
                    // The comma operator makes the result true whatever the position; returning
                    // the assignment itself would report the first word, position 0, as not
                    // fitting.
                    for (size_t i = 0; i < words.size(); ++i)
                        if (words[i] == value) return (out = static_cast<int>(i)), true;
                    return false;
                }});
}

CliOptions& CliOptions::Text(const char* name, std::string& out, const char* valueName, const char* help) {
    return Add({name, valueName, help, valueName, [&out](const std::string& value) {
                    // Makes `--name=` an error instead of an empty text.
                    if (value.empty()) return false;
                    out = value;
                    return true;
                }});
}

CliOptions& CliOptions::Custom(const char* name, const char* valueNames, std::string expected,
                               std::function<bool(const std::vector<std::string>& values)> set, const char* help, size_t count,
                               bool repeatable) {
    Option option{name, valueNames, help, std::move(expected), nullptr};
    option.count = count;
    option.repeatable = repeatable;
    // Parse calls `set` for one value and `setMany` for more, so a single value is wrapped in a
    // one-element vector to give the command's function the same form. An empty valueNames would
    // make Parse treat the option as a flag.
    if (count == 1)
        option.set = [set](const std::string& value) { return set({value}); };
    else
        option.setMany = std::move(set);
    return Add(std::move(option));
}

// Only the address is kept, so the vector must outlive Parse. Entries already in it count towards
// `max`.
CliOptions& CliOptions::Arguments(std::vector<std::string>& out, size_t max, const char* names) {
    arguments_ = &out;
    maxArguments_ = max;
    argumentNames_ = names;
    return *this;
}

bool CliOptions::Parse(int argc, char** argv, int first, std::string& error) {
    auto accepted = [&] {
        std::string list;
        for (const auto& option : options_) list += option.name + ", ";
        return list + "--help";
    };
    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after a help request, so a later mistake is still reported. Callers
            // look at HelpAsked once Parse has returned true.
            help_ = true;
            continue;
        }
        // Lets a plain argument be a number such as "-5" instead of an unknown option.
        const bool negativeNumber = arg.size() > 1 && arg[0] == '-' && IsDigit(arg[1]);
        // An empty argument, a lone "-" and "--" count as plain arguments too; "--" does not end
        // the options.
        if (arg.size() < 2 || arg[0] != '-' || arg == "--" || negativeNumber) {
            if (arguments_ && arguments_->size() < maxArguments_) {
                arguments_->push_back(arg);
                continue;
            }
            error = "unexpected argument '" + Printable(arg) + "'" + (arguments_ ? " (accepted: " + argumentNames_ + ")" : "");
            return false;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        // Splits at the first '=', so a value may contain more: `--profile=a=b` gives "a=b". A
        // name with a single dash is not split.
        if (const size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        Option* option = Find(name);
        if (!option) {
            error = "unknown option '" + Printable(name) + "' (accepted: " + accepted() + ")";
            return false;
        }
        if (option->given && !option->repeatable) {
            error = name + " is given twice";
            return false;
        }
        option->given = true;
        if (option->valueName.empty()) {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            option->set("");
            continue;
        }
        if (option->count > 1) {
            if (inlineValue) {
                error = name + " takes " + std::to_string(option->count) + " values (" + option->valueName + ")";
                return false;
            }
            std::vector<std::string> values;
            std::string shown;
            for (size_t k = 0; k < option->count; ++k) {
                // Only a leading "--" counts as the next option, so negative numbers can be
                // values: with a count of 2, `3 -4` is taken whole. Moving i along makes the outer
                // loop resume after the last value.
                if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                    error = name + " needs " + std::to_string(option->count) + " values (" + option->valueName + ": " +
                            option->expected + ")";
                    return false;
                }
                values.push_back(argv[++i]);
                shown += (k ? " " : "") + Printable(values.back());
            }
            if (!option->setMany(values)) {
                error = name + " needs " + option->expected + ", not '" + shown + "'";
                return false;
            }
            continue;
        }
        // The check for a leading "--" applies only to a separate value, so `--name=--x` is the
        // way to pass a text that starts that way.
        if (!inlineValue) {
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                error = name + " needs a value (" + option->expected + ")";
                return false;
            }
            value = argv[++i];
        }
        if (!option->set(value)) {
            error = name + " needs " + option->expected + ", not '" + Printable(value) + "'";
            return false;
        }
    }
    return true;
}

std::string CliOptions::Usage() const {
    std::string text =
        "usage: fireteam " + command_ + " [options]" + (arguments_ ? " " + argumentNames_ : "") + "\n  " + summary_ + "\n";
    for (const auto& option : options_) {
        std::string left = "  " + option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        // Pads to the column where the help texts begin. A name that already fills 22 characters
        // gets two spaces instead, so it never runs into its help.
        if (left.size() < 22)
            left.resize(22, ' ');
        else
            left += "  ";
        text += left + option.help + "\n";
    }
    // Written by hand, as in the accepted list, because Parse handles --help itself and it is not
    // in options_.
    text += "  --help              show this text\n";
    return text;
}

}  // namespace ft::app
