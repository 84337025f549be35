/*
 * Keeps handlers of three signatures in one map by wrapping each in a function that takes a
 * HandlerArgument, stored beside the kind it expects. Invoke runs CheckArgument first and calls
 * the wrapper only when the kinds match. Adding a name again replaces its handler.
 */
#include "platform/HandlerRegistry.h"

#include <stdexcept>

namespace crayvelle {

void HandlerRegistry::Add(const std::string& name, std::function<void()> handler) {
    handlers[name] = {ArgumentKind::None, [h = std::move(handler)](const HandlerArgument&) { h(); }};
}

void HandlerRegistry::Add(const std::string& name, std::function<void(int)> handler) {
    // std::get throws std::bad_variant_access for any other kind, so the wrapper relies on the
    // check in Invoke.
    handlers[name] = {ArgumentKind::Integer,
                      [h = std::move(handler)](const HandlerArgument& a) { h(std::get<int>(a)); }};
}

void HandlerRegistry::Add(const std::string& name, std::function<void(bool)> handler) {
    handlers[name] = {ArgumentKind::Flag, [h = std::move(handler)](const HandlerArgument& a) { h(std::get<bool>(a)); }};
}

// An unknown name throws std::out_of_range here, whereas CheckArgument reports it as text.
ArgumentKind HandlerRegistry::KindOf(const std::string& name) const { return handlers.at(name).kind; }

std::string DescribeArgument(const HandlerArgument& argument) {
    if (std::holds_alternative<int>(argument)) return "an integer";
    if (std::holds_alternative<bool>(argument)) return "a flag";
    return "no argument";
}

std::string HandlerRegistry::CheckArgument(const std::string& name, const HandlerArgument& argument) const {
    auto it = handlers.find(name);
    if (it == handlers.end()) return "unknown handler \"" + name + "\"";
    const char* wanted = "no argument";
    // Starts from the case of a handler without arguments; the branches below replace both values
    // for the other kinds.
    bool fits = std::holds_alternative<std::monostate>(argument);
    if (it->second.kind == ArgumentKind::Integer) {
        wanted = "an integer";
        fits = std::holds_alternative<int>(argument);
    } else if (it->second.kind == ArgumentKind::Flag) {
        wanted = "a flag";
        fits = std::holds_alternative<bool>(argument);
    }
    if (fits) return {};
    // An integer handler "Pick" given a flag yields: handler "Pick" takes an integer, got a flag.
    return "handler \"" + name + "\" takes " + wanted + ", got " + DescribeArgument(argument);
}

void HandlerRegistry::Invoke(const std::string& name, const HandlerArgument& argument) const {
    std::string problem = CheckArgument(name, argument);
    if (!problem.empty()) throw std::invalid_argument(problem);
    handlers.at(name).call(argument);
}

}  // namespace crayvelle
