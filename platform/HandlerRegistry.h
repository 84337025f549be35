#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/Button.h"

namespace crayvelle {

enum class ArgumentKind { None, Integer, Flag };

// Public handlers of a screen's controllers by name, for button bindings and scripts.
class HandlerRegistry {
public:
    void Add(const std::string& name, std::function<void()> handler);
    void Add(const std::string& name, std::function<void(int)> handler);
    void Add(const std::string& name, std::function<void(bool)> handler);

    bool Has(const std::string& name) const { return handlers.contains(name); }
    ArgumentKind KindOf(const std::string& name) const;
    // Empty when the argument fits the handler; otherwise why not.
    std::string CheckArgument(const std::string& name, const HandlerArgument& argument) const;
    // Throws std::invalid_argument with the reason when the name or argument does not fit.
    void Invoke(const std::string& name, const HandlerArgument& argument) const;
    void Clear() { handlers.clear(); }

private:
    struct Entry {
        ArgumentKind kind;
        std::function<void(const HandlerArgument&)> call;
    };
    std::map<std::string, Entry> handlers;
};

std::string DescribeArgument(const HandlerArgument& argument);

}  // namespace crayvelle
