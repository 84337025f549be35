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

}  // namespace

void HandlerRegistry::Add(const std::string& name, std::function<void()> handler) {
    handlers[name][ArgumentKind::None] = [h = std::move(handler)](const HandlerArgument&) { h(); };
}

void HandlerRegistry::Add(const std::string& name, std::function<void(int)> handler) {
    handlers[name][ArgumentKind::Integer] = [h = std::move(handler)](const HandlerArgument& a) { h(std::get<int>(a)); };
}

void HandlerRegistry::Add(const std::string& name, std::function<void(bool)> handler) {
    handlers[name][ArgumentKind::Flag] = [h = std::move(handler)](const HandlerArgument& a) { h(std::get<bool>(a)); };
}

ArgumentKind HandlerRegistry::KindOf(const std::string& name) const { return handlers.at(name).begin()->first; }

std::string DescribeArgument(const HandlerArgument& argument) { return DescribeKind(KindOfArgument(argument)); }

std::string HandlerRegistry::CheckArgument(const std::string& name, const HandlerArgument& argument) const {
    auto it = handlers.find(name);
    if (it == handlers.end()) return "unknown handler \"" + name + "\"";
    if (it->second.contains(KindOfArgument(argument))) return {};
    std::string wanted;
    for (const auto& [kind, call] : it->second) wanted += (wanted.empty() ? "" : " or ") + std::string(DescribeKind(kind));
    return "handler \"" + name + "\" takes " + wanted + ", got " + DescribeArgument(argument);
}

void HandlerRegistry::Invoke(const std::string& name, const HandlerArgument& argument) const {
    std::string problem = CheckArgument(name, argument);
    if (!problem.empty()) throw std::invalid_argument(problem);
    handlers.at(name).at(KindOfArgument(argument))(argument);
}

}  // namespace crayvelle
