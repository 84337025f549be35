#pragma once
#include "backends/template/NotAvailable.h"
#include "platform/Display.h"

namespace crayvelle {

// A display that shows nothing and reports no pointer: the port's window or view goes here.
class TemplateDisplay : public Display {
public:
    explicit TemplateDisplay(Log& log) : notAvailable(log) {}

    WindowEvents PollEvents() override;
    int Width() const override;
    int Height() const override;
    void Present(const Texture& frame) override;

private:
    // The size a port's window reports; the screens lay out on it meanwhile.
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 576;
    mutable NotAvailable notAvailable;
};

}  // namespace crayvelle
