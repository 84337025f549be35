/*
 * Stores handlers under a name and an argument kind, and refuses calls that do not fit. Each Add
 * wraps its typed function in one that takes the variant, so all kinds share one map.
 * CheckArgument reports a misfit as text, and Invoke runs that same check before it calls, so both
 * refuse for the same reasons.
 */
#include "engine/HandlerRegistry.h"

#include <stdexcept>

namespace crayvelle {

namespace {

ArgumentKind KindOfArgument(const HandlerArgument& argument) {
    if (std::holds_alternative<int>(argument)) return ArgumentKind::Integer;
    if (std::holds_alternative<bool>(argument)) return ArgumentKind::Flag;
    return ArgumentKind::None;
}

const char* DescribeKind(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Integer: return "an integer";
        case ArgumentKind::Flag: return "a flag";
        case ArgumentKind::None: break;
    }
    return "no argument";
}

std::string CheckIndex(const std::string& name, const auto& entry, const HandlerArgument& argument) {
    if (!entry.bound || !std::holds_alternative<int>(argument)) return {};
    const int index = std::get<int>(argument);
    // The count is asked for at each check, so a list that changes size after registration is
    // judged by its current size.
    const std::size_t count = entry.bound->count();
    if (index >= 0 && static_cast<std::size_t>(index) < count) return {};
    // An empty list gets its own wording, as count - 1 would wrap around to a huge unsigned
    // number.
    std::string range = count == 0 ? "there is none" : "0 to " + std::to_string(count - 1);
    return "handler \"" + name + "\" indexes the " + entry.bound->what + "s (" + range + "), got " +
           std::to_string(index);
}

}  // namespace

void HandlerRegistry::Add(const std::string& name, std::function<void()> handler) {
    // Adding the same name and kind again replaces the earlier handler; another kind is kept
    // beside it.
    handlers[name][ArgumentKind::None] = {[h = std::move(handler)](const HandlerArgument&) { h(); }, std::nullopt};
}

void HandlerRegistry::Add(const std::string& name, std::function<void(int)> handler, std::optional<IndexBound> bound) {
    handlers[name][ArgumentKind::Integer] = {[h = std::move(handler)](const HandlerArgument& a) { h(std::get<int>(a)); },
                                             std::move(bound)};
}

void HandlerRegistry::Add(const std::string& name, std::function<void(bool)> handler) {
    handlers[name][ArgumentKind::Flag] = {[h = std::move(handler)](const HandlerArgument& a) { h(std::get<bool>(a)); },
                                          std::nullopt};
}

// An unknown name throws std::out_of_range from at().
ArgumentKind HandlerRegistry::KindOf(const std::string& name) const { return handlers.at(name).begin()->first; }

std::string DescribeArgument(const HandlerArgument& argument) { return DescribeKind(KindOfArgument(argument)); }

std::string HandlerRegistry::CheckArgument(const std::string& name, const HandlerArgument& argument) const {
    auto it = handlers.find(name);
    if (it == handlers.end()) return "unknown handler \"" + name + "\"";
    // The kind must match exactly: a flag is not converted for a name that has only an integer
    // handler.
    auto entry = it->second.find(KindOfArgument(argument));
    if (entry != it->second.end()) return CheckIndex(name, entry->second, argument);
    std::string wanted;
    // Kinds come in enum order, so a name with both reads "an integer or a flag".
    for (const auto& [kind, call] : it->second) wanted += (wanted.empty() ? "" : " or ") + std::string(DescribeKind(kind));
    return "handler \"" + name + "\" takes " + wanted + ", got " + DescribeArgument(argument);
}

void HandlerRegistry::Invoke(const std::string& name, const HandlerArgument& argument) const {
    std::string problem = CheckArgument(name, argument);
    if (!problem.empty()) throw std::invalid_argument(problem);
    // The passed check guarantees that both lookups succeed and that the wrapper's std::get finds
    // its type.
    handlers.at(name).at(KindOfArgument(argument)).call(argument);
}

}  // namespace crayvelle
