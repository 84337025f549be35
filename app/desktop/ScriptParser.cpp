/*
 * Turns the text of a script into a list of typed steps, checking what can be known without
 * running it. ParseScript cuts the text into lines, looks up each command word in the Readers
 * table and hands the remaining text to that reader through an Arguments object. Each finished
 * step then passes PointerOrder, which remembers the pointer's state and a close across steps. The
 * first mistake throws ScriptError with its line number, so a caller gets a whole script or none.
 */
#include "app/desktop/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/desktop/ScriptError.h"
#include "app/lib/CommandLine.h"

namespace crayvelle {

namespace {

// Frame time is a float; far beyond an hour a frame's 1/60 s would no longer move it.
constexpr float kMaxWaitSeconds = 3600;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The words are views into the caller's text and live only as long as it; a run of spaces and tabs
// counts as one gap, so no word is empty.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        std::size_t end = 0;
        while (end < text.size() && !IsSpace(text[end])) ++end;
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// Takes the first line off text, trimmed; lines end in "\n", "\r\n" or a lone "\r".
std::string_view NextLine(std::string_view& text) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = Trim(text.substr(0, end));
    if (end == std::string_view::npos) {
        text = {};
    } else {
        bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (pair ? 2 : 1));
    }
    return line;
}

// Reads the whole text as one number or gives nothing. from_chars stops at the first character
// that does not fit, so the end check turns down "12x", and "1.5" as an int; a value out of range
// comes back as an error. A leading plus is not accepted.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The arguments of one command line, with messages that name the command.
class Arguments {
public:
    // rest and words are views into the script text, so an Arguments must not outlive it; it is
    // used up within one reader call.
    Arguments(int line, std::string command, std::string_view rest)
        : line(line), command(std::move(command)), rest(rest), words(SplitWords(rest)) {}

    [[noreturn]] void Fail(const std::string& problem) const { throw ScriptError(line, command + ": " + problem); }

    // Exactly count words, else the usage example in the message.
    const std::vector<std::string_view>& Words(std::size_t count, const std::string& usage) const {
        if (words.size() != count) Fail("expected \"" + usage + "\"");
        return words;
    }
    // Everything after the first skip words, spaces inside kept.
    std::string Text(std::size_t skip, const std::string& usage) const {
        std::string_view text = Trim(rest);
        // text begins at word i on each pass, so the offset is that word's length. For "3 my key"
        // and skip 1, the cut after "3" leaves " my key", trimmed to "my key".
        for (std::size_t i = 0; i < skip && i < words.size(); ++i)
            text = Trim(text.substr(words[i].data() + words[i].size() - text.data()));
        if (words.size() <= skip) Fail("expected \"" + usage + "\"");
        return std::string(text);
    }
    float Float(std::string_view text, const std::string& what) const {
        auto value = Number<float>(text);
        // from_chars also reads "inf" and "nan", which would pass as coordinates or times without
        // the isfinite test.
        if (!value || !std::isfinite(*value)) Fail(what + " is not a number: \"" + std::string(text) + "\"");
        return *value;
    }
    int Int(std::string_view text, const std::string& what) const {
        auto value = Number<int>(text);
        if (!value) Fail(what + " is not a whole number: \"" + std::string(text) + "\"");
        return *value;
    }

private:
    int line;
    std::string command;
    std::string_view rest;
    std::vector<std::string_view> words;
};

PointerCommand Pointer(const Arguments& a, PointerAction action, const std::string& name) {
    const auto& w = a.Words(2, name + " X Y");
    return {action, {a.Float(w[0], "X"), a.Float(w[1], "Y")}};
}

HandlerArgument CallArgument(const Arguments& a, std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    auto value = Number<int>(text);
    if (!value) a.Fail("the argument must be an integer, true or false, got \"" + std::string(text) + "\"");
    return *value;
}

// Splits rest itself because Words accepts one exact count, while call takes one or two. Without
// ARG the argument keeps its default value.
CallCommand Call(const Arguments& a, std::string_view rest) {
    auto words = SplitWords(rest);
    if (words.empty() || words.size() > 2) a.Fail("expected \"call HANDLER\" or \"call HANDLER ARG\"");
    CallCommand call{std::string(words[0]), {}};
    if (words.size() == 2) call.argument = CallArgument(a, words[1]);
    return call;
}

// Only NAME is a single word; FILE is everything after it, so "pixels my file.raw" gives the name
// pixels and the file "my file.raw".
DumpBufferCommand DumpBuffer(const Arguments& a) {
    std::string file = a.Text(1, "dump-buffer NAME FILE");
    // Text(1) above has already failed on fewer than two words, so element 0 exists. The word is a
    // view into the temporary from Text and has to be copied within this statement.
    std::string name(SplitWords(a.Text(0, "dump-buffer NAME FILE"))[0]);
    auto buffer = ParseCanvasBufferName(name);
    if (!buffer)
        a.Fail("no canvas buffer named \"" + name +
               "\" (pixels, maskPixels, lockMaskPixels, patternBrushBytes, stickerBytes, sprayModeBrushBytes or "
               "undoPixels[K])");
    return {name, *buffer, file};
}

using CommandReader = std::function<ScriptCommand(const Arguments&, std::string_view rest)>;

// The table is built on the first call and then shared. std::less<> lets ParseScript look up a
// string_view without making a string.
const std::map<std::string, CommandReader, std::less<>>& Readers() {
    static const std::map<std::string, CommandReader, std::less<>> readers{
        {"press", [](const Arguments& a, auto) { return Pointer(a, PointerAction::Press, "press"); }},
        {"move", [](const Arguments& a, auto) { return Pointer(a, PointerAction::Move, "move"); }},
        {"release", [](const Arguments& a, auto) { return Pointer(a, PointerAction::Release, "release"); }},
        {"frames",
         [](const Arguments& a, auto) {
             int count = a.Int(a.Words(1, "frames N")[0], "N");
             if (count < 0) a.Fail("N must not be negative");
             return FramesCommand{count};
         }},
        {"wait",
         [](const Arguments& a, auto) {
             float seconds = a.Float(a.Words(1, "wait SECONDS")[0], "SECONDS");
             if (seconds < 0 || seconds > kMaxWaitSeconds) a.Fail("SECONDS must be 0 to 3600");
             return WaitCommand{seconds};
         }},
        {"tap", [](const Arguments& a, auto) { return TapCommand{a.Text(0, "tap NAME")}; }},
        {"call", [](const Arguments& a, std::string_view rest) { return Call(a, rest); }},
        {"load", [](const Arguments& a, auto) { return LoadCommand{a.Text(0, "load SCENE")}; }},
        {"open-picture",
         [](const Arguments& a, auto) {
             std::string key = a.Text(1, "open-picture INDEX KEY");
             int index = a.Int(SplitWords(a.Text(0, "open-picture INDEX KEY"))[0], "INDEX");
             return OpenPictureCommand{index, key};
         }},
        {"replay", [](const Arguments& a, auto) { return ReplayCommand{a.Text(0, "replay KEY")}; }},
        {"dump-canvas", [](const Arguments& a, auto) { return DumpCanvasCommand{a.Text(0, "dump-canvas FILE")}; }},
        {"dump-buffer", [](const Arguments& a, auto) { return DumpBuffer(a); }},
        {"screenshot", [](const Arguments& a, auto) { return ScreenshotCommand{a.Text(0, "screenshot FILE")}; }},
        {"dump-state", [](const Arguments& a, auto) { return DumpStateCommand{a.Text(0, "dump-state FILE")}; }},
        {"expect-log", [](const Arguments& a, auto) { return ExpectLogCommand{a.Text(0, "expect-log TEXT")}; }},
        {"resize",
         [](const Arguments& a, auto) {
             const auto& w = a.Words(2, "resize WIDTH HEIGHT");
             ResizeCommand size{a.Int(w[0], "WIDTH"), a.Int(w[1], "HEIGHT")};
             if (size.width < 1 || size.height < 1 || size.width > kMaxScreenSide || size.height > kMaxScreenSide)
                 a.Fail("WIDTH and HEIGHT must be 1 to " + std::to_string(kMaxScreenSide));
             return size;
         }},
        {"close",
         [](const Arguments& a, auto) {
             a.Words(0, "close");
             return CloseCommand{};
         }},
    };
    return readers;
}

// The pointer must go down before it moves or goes up, and be up before it goes down;
// close ends the run, so nothing follows it.
class PointerOrder {
public:
    // Tests the step against the state left by the steps before it, then updates that state.
    // press, move, release passes and leaves down false; a second press before the release fails.
    // A script may end with the pointer still down, since nothing is checked at the end.
    void Check(const ScriptStep& step) {
        if (closed) Fail(step, "nothing may follow close, which ends the run");
        closed = std::holds_alternative<CloseCommand>(step.command);
        if (const auto* p = std::get_if<PointerCommand>(&step.command)) {
            if (p->action == PointerAction::Press && down) Fail(step, "press while the pointer is down; release first");
            if (p->action == PointerAction::Move && !down) Fail(step, "move while the pointer is up; press first");
            if (p->action == PointerAction::Release && !down) Fail(step, "release while the pointer is up; press first");
            down = p->action != PointerAction::Release;
        } else if (std::holds_alternative<TapCommand>(step.command) && down) {
            Fail(step, "tap while the pointer is down; release first");
        }
    }

private:
    [[noreturn]] static void Fail(const ScriptStep& step, const std::string& problem) {
        throw ScriptError(step.line, problem);
    }
    bool down = false;
    bool closed = false;
};

}  // namespace

Script ParseScript(std::string_view text) {
    Script script;
    PointerOrder order;
    int number = 0;
    // Editors on some systems start the file with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // The number test lets an empty text through once, as one blank line; the result is an empty
    // script.
    while (!text.empty() || number == 0) {
        ++number;
        std::string_view line = NextLine(text);
        // NextLine has trimmed the line, so an indented # starts a comment as well. A # further on
        // belongs to the arguments: "tap a # b" looks for the name "a # b".
        if (line.empty() || line.front() == '#') continue;
        std::size_t split = 0;
        while (split < line.size() && !IsSpace(line[split])) ++split;
        std::string_view command = line.substr(0, split);
        auto reader = Readers().find(command);
        if (reader == Readers().end()) throw ScriptError(number, "unknown command \"" + std::string(command) + "\"");
        std::string_view rest = line.substr(split);
        // The reader checks the arguments first, so a line with both a bad argument and a bad
        // pointer order reports the argument.
        script.push_back({number, reader->second(Arguments(number, std::string(command), rest), rest)});
        order.Check(script.back());
    }
    return script;
}

Script ParseScriptFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str());
}

}  // namespace crayvelle
