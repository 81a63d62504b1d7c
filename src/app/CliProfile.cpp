/*
 * Opens a profile store for a command and carries out one command-line action on it. RunProfile
 * checks the arguments first, turning a new value into its stored form through CheckedValue, so a
 * bad value for set is refused before OpenProfile opens anything. OpenProfile picks the in-memory
 * or the SQLite store and passes on a LogSink, whose entries PrintLog prints from an index that
 * the caller keeps. Stored texts go through Shown on their way to the terminal, and Describe adds
 * a note where the stored value and the game's reading differ.
 */
#include "app/CliProfile.h"

#include <vector>

#include "app/CliOptions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/store/MemoryProfileStore.h"
#include "progression/profile/ProfileKeyTable.h"

namespace ft::app {

// Cuts at the last slash: "/a/b" gives "/a". "/b" gives "/", since the cut alone would leave an
// empty string, and a path without a slash, such as ":memory:", gives the current folder.
std::string OpenedProfile::Folder() const {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<OpenedProfile> OpenProfile(const std::string& requested, ProfileAccess access, LogSink& log, std::string& error) {
    OpenedProfile opened;
    if (requested == ":memory:") {
        opened.store = std::make_shared<MemoryProfileStore>();
        opened.path = requested;
    } else {
        auto file = std::make_shared<SqliteProfileStore>(requested.empty() ? SqliteProfileStore::DefaultPath() : requested, log,
                                                         access);
        if (file->OpenState() != ProfileOpenState::Ok) {
            error = file->OpenFailure();
            return std::nullopt;
        }
        // Taken before the move below empties the local pointer. It owns nothing, so it is good
        // only while a copy of `store` is alive.
        opened.file = file.get();
        opened.path = file->Path();
        opened.store = std::move(file);
    }
    opened.store->SetKeyRules(keys::RuleOf, &log);
    return opened;
}

// Skipped entries count as passed too: a warning held back by `warnings` is not offered again when
// the caller goes on from the returned index.
size_t PrintLog(const LogSink& log, size_t from, FILE* out, bool warnings, const std::string& except) {
    const auto& entries = log.Entries();
    for (; from < entries.size(); ++from) {
        const LogEntry& entry = entries[from];
        if (entry.level == LogLevel::Info || (entry.level == LogLevel::Warning && !warnings) || entry.text == except) continue;
        std::fprintf(out, "%s%s\n",
                     entry.level == LogLevel::Error ? "error: " : "warning: ", Printable(entry.text, 1000).c_str());
    }
    std::fflush(out);
    return from;
}

namespace {

constexpr const char* kSynopsis = "show | get KEY | set KEY VALUE | reset";

// Stored texts are shown on a terminal: control characters are written as escapes.
std::string Shown(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, pass unchanged instead of
    // comparing as negative. A newline (0x0a) becomes \x0a from its high and low four bits; a real
    // backslash is doubled, so the two cannot be confused.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f)
            out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else if (c == '\\')
            out += "\\\\";
        else
            out += static_cast<char>(c);
    }
    return out;
}

// The stored value, and what the game reads when that differs.
std::string Describe(const ProfileStore& store, const std::string& key) {
    const ProfileStore::Value* raw = store.Raw(key);
    if (!raw) return "";
    const std::optional<ProfileKeyRule> rule = store.RuleOf(key);
    if (const auto* number = std::get_if<int64_t>(raw)) {
        std::string text = std::to_string(*number);
        if (rule && rule->text) return text + "  (a number where a text belongs; reads as empty)";
        // The store holds 64 bits and GetInt returns 32, so comparing them shows whether reading
        // changed the value: 5000000000 fits no int32_t and gets the note.
        const int32_t read = store.GetInt(key);
        return read == *number ? text : text + "  (out of range; reads as " + std::to_string(read) + ")";
    }
    const std::string& text = std::get<std::string>(*raw);
    // A key without a rule has no expected type, so its text is shown without a note.
    if (rule && !rule->text) {
        std::string quoted(1, '"');
        quoted += Shown(text);
        return quoted += "\"  (a text where a number belongs; reads as 0)";
    }
    return Shown(text);
}

// Returns the exit status, so a caller can print the reason and leave in one statement.
int Refuse(const std::string& line) {
    std::fprintf(stderr, "fireteam profile: %s\n", line.c_str());
    return 2;
}

}  // namespace

// `why` is filled in before the checks and stays set on success, so it means something only when
// nullopt comes back.
std::optional<ProfileStore::Value> CheckedValue(const keys::KeyEntry& entry, const std::string& value, std::string& why) {
    why = "needs " + keys::Describe(entry);
    if (!entry.rule.text) {
        long long n = 0;
        if (!ParseWholeNumber(value, entry.rule.min, entry.rule.max, n)) return std::nullopt;
        return static_cast<int64_t>(n);
    }
    if (entry.date) {
        // Parsing is only a test here: the date is stored as it was typed.
        if (!DateTime::TryParse(value)) return std::nullopt;
        return value;
    }
    why = "needs a text of at most 256 characters without control characters";
    if (value.size() > 256) return std::nullopt;
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    return value;
}

int RunProfile(int argc, char** argv, int first) {
    std::string requested;
    std::vector<std::string> args;
    CliOptions cli("profile", "shows, reads, sets or resets the saved profile (for resetting progress and bug reports)");
    cli.Text("--profile", requested, "PATH", "saved profile file (default: the user's data directory)")
        .Arguments(args, 3, kSynopsis);
    std::string error;
    if (!cli.Parse(argc, argv, first, error)) return Refuse(error);
    if (cli.HelpAsked()) {
        std::fputs(cli.Usage().c_str(), stdout);
        return 0;
    }
    if (args.empty()) return Refuse(std::string("needs what to do (accepted: ") + kSynopsis + ")");
    const std::string action = args[0];
    // The count includes the action itself, so "get Coins" is 2; 0 marks an unknown action.
    const size_t expectedArgs = action == "show" || action == "reset" ? 1 : action == "get" ? 2 : action == "set" ? 3 : 0;
    if (expectedArgs == 0) return Refuse("unknown action '" + Shown(action) + "' (accepted: " + kSynopsis + ")");
    if (args.size() != expectedArgs)
        return Refuse(action +
                      (expectedArgs == 1   ? " takes nothing more"
                       : expectedArgs == 2 ? " needs one KEY"
                                           : " needs a KEY and a VALUE") +
                      " (usage: fireteam profile [--profile PATH] " + kSynopsis + ")");

    // Everything is checked before the file is touched: a refused change writes nothing.
    std::optional<ProfileStore::Value> newValue;
    if (action == "set") {
        const keys::KeyEntry* entry = keys::EntryOf(args[1]);
        if (!entry)
            return Refuse("unknown key '" + Shown(args[1]) +
                          "' (accepted: the keys of the saved profile, such as Coins, Env_1, Gun7)");
        std::string why;
        newValue = CheckedValue(*entry, args[2], why);
        if (!newValue) return Refuse(args[1] + " " + why + ", not '" + Shown(args[2]) + "'");
    }

    // Declared before `opened`, so it is destroyed after the store that was given a reference to
    // it.
    LogSink log;
    const bool writes = action == "set" || action == "reset";
    auto opened = OpenProfile(requested, writes ? ProfileAccess::Play : ProfileAccess::Read, log, error);
    if (!opened) {
        // `error` is left out here because Refuse prints it next; otherwise the same message could
        // appear twice.
        PrintLog(log, 0, stderr, true, error);
        return Refuse(error);
    }
    ProfileStore& store = *opened->store;
    store.SetKeyRules(keys::RuleOf, nullptr);  // show and get say it themselves, beside the value
    // Kept so that a failed save prints only the messages added after this point.
    const size_t logShown = PrintLog(log, 0, stderr, true);

    if (action == "show") {
        std::printf("profile: %s\n", opened->path.c_str());
        for (const std::string& key : store.Keys()) std::printf("%s = %s\n", Shown(key).c_str(), Describe(store, key).c_str());
        return 0;
    }
    if (action == "get") {
        const std::string& key = args[1];
        const keys::KeyEntry* entry = keys::EntryOf(key);
        // Unlike set, get also accepts a key outside the table if the file holds it. This check
        // also ensures that Raw has a value to look at below, where the stored type decides for
        // such a key.
        if (!entry && !store.HasKey(key))
            return Refuse("unknown key '" + Shown(key) +
                          "' (accepted: the keys of the saved profile, such as Coins, Env_1, Gun7)");
        const bool text = entry ? entry->rule.text : std::holds_alternative<std::string>(*store.Raw(key));
        std::printf("%s\n", text ? Shown(store.GetString(key)).c_str() : std::to_string(store.GetInt(key)).c_str());
        return 0;
    }

    size_t removed = 0;
    if (action == "set") {
        // CheckedValue held the number to the key's min and max, so the narrowing keeps it as long
        // as that range lies within int32_t.
        if (const auto* number = std::get_if<int64_t>(&*newValue))
            store.SetInt(args[1], static_cast<int32_t>(*number));
        else
            store.SetString(args[1], std::get<std::string>(*newValue));
    } else {
        // Counted before the deletion, as both the message and the Abandon decision below need the
        // old number.
        removed = store.Keys().size();
        store.DeleteAll();
    }
    store.Save();
    // Save's outcome is asked of the file afterwards; the in-memory store has no file and skips
    // this.
    if (opened->file && !opened->file->Healthy()) {
        PrintLog(log, logShown, stderr, true);
        std::fprintf(stderr, "fireteam profile: %s was not changed: the file could not be written (%s)\n", opened->path.c_str(),
                     opened->file->WriteFailure().c_str());
        return 3;
    }
    if (action == "set") {
        std::printf("%s = %s\n", args[1].c_str(), Describe(store, args[1]).c_str());
    } else {
        if (opened->file && removed == 0) opened->file->Abandon();  // nothing to reset: leave no new file behind
        std::printf("profile %s reset (%zu keys removed)\n", opened->path.c_str(), removed);
    }
    return 0;
}

}  // namespace ft::app
