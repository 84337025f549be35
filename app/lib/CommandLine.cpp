/*
 * Turns the argument list into a CommandLine or throws CommandLineError with a message fit for the
 * user. ParseCommandLine walks the list once: switches are set directly, options with one value go
 * through the ValueOptions table, and --export-replay takes its two values itself. Each reader
 * checks its own value, and rules between options wait until the whole list is read, so the order
 * of options does not matter. Defaults are not filled in here; an option that was not given keeps
 * its initial value.
 */
#include "app/lib/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>

namespace crayvelle {

namespace {

// Accepts the text only if from_chars uses all of it: "12" passes, while "12x", " 12" and "+12" do
// not. A number outside the range of T fails as well, and so does a minus sign when T is unsigned.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int FrameCount(const std::string& text) {
    auto frames = WholeNumber<int>(text);
    // Zero is allowed; a negative count parses as an int and has to be refused separately.
    if (!frames || *frames < 0) throw CommandLineError("--frames: expected a whole number of frames, got \"" + text + "\"");
    return *frames;
}

std::uint64_t Seed(const std::string& text) {
    auto seed = WholeNumber<std::uint64_t>(text);
    if (!seed) throw CommandLineError("--seed: expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"");
    return *seed;
}

// Splits at the first x: "1280x720" gives "1280" and "720", while "800x600x2" leaves "600x2",
// which is no whole number. Without an x both sides stay empty and fail the same check. The line
// is changed only after both sides pass.
void ScreenSize(const std::string& text, CommandLine& line) {
    auto x = text.find('x');
    std::optional<int> w, h;
    if (x != std::string::npos) {
        w = WholeNumber<int>(text.substr(0, x));
        h = WholeNumber<int>(text.substr(x + 1));
    }
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxScreenSide || *h > kMaxScreenSide)
        throw CommandLineError("--screen: expected WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxScreenSide) +
                               ", got \"" + text + "\"");
    line.width = *w;
    line.height = *h;
}

// Refuses only the empty path; whether the file or directory exists is left to whoever opens it.
std::string Path(const std::string& option, const std::string& text) {
    if (text.empty()) throw CommandLineError(option + ": expected a path, got an empty one");
    return text;
}

// The caller has already parsed the text, and an empty mode means it matched no choice. The
// choices are only wording for the message, so a new mode has to be added to that string by hand.
template <class Mode>
Mode Choice(const std::string& option, const std::string& choices, std::optional<Mode> mode, const std::string& text) {
    if (!mode) throw CommandLineError(option + ": expected one of " + choices + ", got \"" + text + "\"");
    return *mode;
}

using ValueReader = std::function<void(const std::string&, CommandLine&)>;

// An option added here gets the checks for repetition and for a missing value from
// ParseCommandLine; its reader only has to check the value and store it. The option's text in
// UsageText is separate and must be added as well.
const std::map<std::string, ValueReader>& ValueOptions() {
    static const std::map<std::string, ValueReader> options{
        {"--script", [](const std::string& v, CommandLine& l) { l.script = Path("--script", v); }},
        {"--frames", [](const std::string& v, CommandLine& l) { l.frames = FrameCount(v); }},
        {"--record", [](const std::string& v, CommandLine& l) { l.record = Path("--record", v); }},
        {"--export-all", [](const std::string& v, CommandLine& l) { l.exportAll = Path("--export-all", v); }},
        {"--data-dir", [](const std::string& v, CommandLine& l) { l.dataDir = Path("--data-dir", v); }},
        {"--seed", [](const std::string& v, CommandLine& l) { l.seed = Seed(v); }},
        {"--screen", [](const std::string& v, CommandLine& l) { ScreenSize(v, l); }},
        {"--scenes", [](const std::string& v, CommandLine& l) { l.scenesDir = Path("--scenes", v); }},
        {"--start", [](const std::string& v, CommandLine& l) {
             if (v.empty()) throw CommandLineError("--start: expected a screen name, got an empty one");
             l.start = v;
         }},
        {"--permissions", [](const std::string& v, CommandLine& l) {
             l.permissions = Choice("--permissions", "desktop, grant, deny, ask-grant, ask-deny", ParsePermissionMode(v), v);
         }},
        {"--ads", [](const std::string& v, CommandLine& l) {
             l.ads = Choice("--ads", "complete, skip, none", ParseRewardedMode(v), v);
         }},
    };
    return options;
}

// Two values, the picture's key and the file.
ReplayExportRequest ExportRequest(const std::vector<std::string>& arguments, std::size_t& i) {
    // Both values must lie inside the list: with the option at index 0, at least 3 arguments are
    // needed. A value beginning with two dashes is taken for the next option, so neither a key nor
    // a file can start that way.
    if (i + 2 >= arguments.size() || arguments[i + 1].starts_with("--") || arguments[i + 2].starts_with("--"))
        throw CommandLineError("--export-replay needs a picture's key and a file");
    if (arguments[i + 1].empty()) throw CommandLineError("--export-replay: expected a picture's key, got an empty one");
    ReplayExportRequest request{arguments[i + 1], Path("--export-replay", arguments[i + 2])};
    // Moves the caller's index onto the file name; the loop's own step then goes to the next
    // option.
    i += 2;
    return request;
}

void CheckExport(const CommandLine& line) {
    // The rules below concern only a replay export. --headless is not among them, so it may be
    // given along with the export.
    if (!line.exportReplay) return;
    if (line.script || line.frames || line.exportAll)
        throw CommandLineError("--export-replay runs by itself; it does not go with --script, --frames or --export-all");
    if (line.record || line.fullscreen) throw CommandLineError("--export-replay runs without a window; it does not go with --record or --fullscreen");
}

// The first rule broken decides the message. Some pairs are excluded by two rules together:
// --export-all with --script fails the --script rule without --headless, and the --export-all rule
// with it.
void CheckCombinations(const CommandLine& line) {
    CheckExport(line);
    if (line.script && !line.headless) throw CommandLineError("--script needs --headless");
    if (line.frames && !line.headless) throw CommandLineError("--frames needs --headless");
    if (line.frames && line.script) throw CommandLineError("--frames and --script do not go together: the script says how many frames run");
    if (line.record && line.headless) throw CommandLineError("--record needs a window; it does not go with --headless");
    if (line.exportAll && (line.headless || line.record || line.fullscreen))
        throw CommandLineError("--export-all runs on its own; it does not go with --headless, --record or --fullscreen");
    if (line.fullscreen && line.headless) throw CommandLineError("--fullscreen needs a window; it does not go with --headless");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // Looked for before anything else, so help wins over errors elsewhere in the list, even where
    // --help stands in the place of another option's value.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        line.help = true;
        return line;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Values are skipped along with their option and never enter the set, so "--data-dir a
        // --scenes a" is not a repetition.
        if (!seen.insert(argument).second && argument.starts_with("--"))
            throw CommandLineError(argument + " is given more than once");
        if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--fullscreen") {
            line.fullscreen = true;
        } else if (argument == "--full-redraw") {
            line.fullRedraw = true;
        } else if (argument == "--export-replay") {
            line.exportReplay = ExportRequest(arguments, i);
        } else if (auto reader = ValueOptions().find(argument); reader != ValueOptions().end()) {
            // Only two dashes mark a missing value. A single dash passes, so "--frames -5" reaches
            // FrameCount and gets its more exact message.
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--"))
                throw CommandLineError(argument + " needs a value");
            // The increment steps onto the value, so the loop does not read it as an argument of
            // its own.
            reader->second(arguments[++i], line);
        } else if (argument.starts_with("-")) {
            throw CommandLineError("unknown option " + argument);
        } else {
            throw CommandLineError("unexpected argument \"" + argument + "\"");
        }
    }
    CheckCombinations(line);
    return line;
}

// Written by hand with no link to the option table, so names, defaults and exit codes here must be
// changed together with the code. The same text is printed for --help and after a command line
// error.
std::string UsageText() {
    return "Usage: crayvelle [options]\n"
           "\n"
           "Starts the colouring book in a window, or runs it without one.\n"
           "\n"
           "Options:\n"
           "  --headless        run without a window or sound device; every frame advances\n"
           "                    frame time by exactly 1/60 s\n"
           "  --script FILE     with --headless: run the script FILE (see docs/scripting.md)\n"
           "  --frames N        with --headless and no script: run N frames, then exit (default 1)\n"
           "  --record FILE     in a window: write this session's input to FILE as a script\n"
           "  --data-dir DIR    keep preferences, pictures and the log in DIR (default:\n"
           "                    $CRAYVELLE_DATA_DIR, else $XDG_DATA_HOME/crayvelle,\n"
           "                    else ~/.local/share/crayvelle)\n"
           "  --seed N          seed of the random source (default: 1 with --headless,\n"
           "                    taken from the clock in a window)\n"
           "  --screen WxH      output size in pixels (default 1280x720)\n"
           "  --scenes DIR      read the screen list and screen files from DIR (default:\n"
           "                    the scenes folder of the assets, $CRAYVELLE_ASSETS_DIR if set)\n"
           "  --start SCENE     first screen (default: the first of the screen list)\n"
           "  --permissions M   how storage permissions are answered: desktop (default; not\n"
           "                    Android, nothing to ask), or as an Android device whose user\n"
           "                    has chosen: grant, deny, ask-grant (grants at the prompt),\n"
           "                    ask-deny (refuses at the prompt); Android modes also copy\n"
           "                    saved pictures into the gallery and log a share request\n"
           "  --ads M           every rewarded video: complete (default), skip, none (no video)\n"
           "  --export-all DIR  write every picture as a PNG into one zip in DIR (no window),\n"
           "                    then exit: 0 when written (or there is no picture yet,\n"
           "                    and no zip), 1 when not\n"
           "  --fullscreen      in a window: fill the whole display\n"
           "  --full-redraw     draw every frame whole rather than only what changed (the\n"
           "                    pictures are the same; for comparing and measuring)\n"
           "  --export-replay KEY FILE\n"
           "                    write the replay of the picture stored under KEY into FILE as\n"
           "                    an animated WebP, without a window, then exit\n"
           "  --help            print this text and exit\n"
           "\n"
           "Exit codes: 0 done, 1 could not run (e.g. another instance holds the data\n"
           "directory), 2 bad command line, 3 script error, 4 broken screen file or asset.\n";
}

}  // namespace crayvelle
