#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/Button.h"

namespace crayvelle {

enum class ArgumentKind { None, Integer, Flag };

// The list an integer handler indexes: its argument must lie in 0 to count() - 1.
struct IndexBound {
    std::string what;  // "palette colour", "brush size", ...
    std::function<std::size_t()> count;
};

// Public handlers of a screen's controllers by name, for button bindings and scripts.
// A name may carry one handler per argument kind, as overloaded methods do. An integer
// handler that indexes a list is given its bound, so a binding or a call outside the list
// is refused before the handler runs.
class HandlerRegistry {
public:
    void Add(const std::string& name, std::function<void()> handler);
    void Add(const std::string& name, std::function<void(int)> handler, std::optional<IndexBound> bound = {});
    void Add(const std::string& name, std::function<void(bool)> handler);

    // A controller's own methods by member pointer.
    template <class C>
    void Add(const std::string& name, C* self, void (C::*handler)()) {
        Add(name, std::function<void()>([self, handler] { (self->*handler)(); }));
    }
    template <class C>
    void Add(const std::string& name, C* self, void (C::*handler)(bool)) {
        Add(name, std::function<void(bool)>([self, handler](bool flag) { (self->*handler)(flag); }));
    }
    // The list is a container (held by reference: a controller's configured list), or a
    // function that counts it.
    template <class C, class List>
    void Add(const std::string& name, C* self, void (C::*handler)(std::int32_t), const List& list,
             std::string what) {
        std::function<std::size_t()> count;
        if constexpr (std::is_invocable_v<const List&>)
            count = list;
        else
            count = [&list] { return std::size(list); };
        Add(name, std::function<void(int)>([self, handler](int index) { (self->*handler)(index); }),
            IndexBound{std::move(what), std::move(count)});
    }

    bool Has(const std::string& name) const { return handlers.contains(name); }
    // The kind of the name's first handler, in the order None, Integer, Flag.
    ArgumentKind KindOf(const std::string& name) const;
    // Empty when the argument fits one of the name's handlers; otherwise why not.
    std::string CheckArgument(const std::string& name, const HandlerArgument& argument) const;
    // Throws std::invalid_argument with the reason when the name or argument does not fit.
    void Invoke(const std::string& name, const HandlerArgument& argument) const;
    void Clear() { handlers.clear(); }

private:
    struct Entry {
        std::function<void(const HandlerArgument&)> call;
        std::optional<IndexBound> bound;
    };
    std::map<std::string, std::map<ArgumentKind, Entry>> handlers;
};

std::string DescribeArgument(const HandlerArgument& argument);

}  // namespace crayvelle
