#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Button.h"

namespace crayvelle {

enum class ArgumentKind { None, Integer, Flag };

// Public handlers of a screen's controllers by name, for button bindings and scripts.
// A name may carry one handler per argument kind, as overloaded methods do.
class HandlerRegistry {
public:
    void Add(const std::string& name, std::function<void()> handler);
    void Add(const std::string& name, std::function<void(int)> handler);
    void Add(const std::string& name, std::function<void(bool)> handler);

    bool Has(const std::string& name) const { return handlers.contains(name); }
    // The kind of the name's first handler, in the order None, Integer, Flag.
    ArgumentKind KindOf(const std::string& name) const;
    // Empty when the argument fits one of the name's handlers; otherwise why not.
    std::string CheckArgument(const std::string& name, const HandlerArgument& argument) const;
    // Throws std::invalid_argument with the reason when the name or argument does not fit.
    void Invoke(const std::string& name, const HandlerArgument& argument) const;
    void Clear() { handlers.clear(); }

private:
    using Call = std::function<void(const HandlerArgument&)>;
    std::map<std::string, std::map<ArgumentKind, Call>> handlers;
};

std::string DescribeArgument(const HandlerArgument& argument);

}  // namespace crayvelle
