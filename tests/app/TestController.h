#pragma once
// A controller for the app's own test screens: it logs when it wakes and a message per tap, counts taps,
// remembers the last arguments it got and can open the other test screen.
#include <nlohmann/json.hpp>

#include "engine/Controller.h"
#include "engine/ControllerHost.h"
#include "engine/HandlerRegistry.h"
#include "platform/Log.h"
#include "engine/ConfigReader.h"
#include "engine/ControllerRegistry.h"

namespace crayvelle::test {

class TestController : public Controller {
public:
    std::string message;
    int taps = 0;
    int lastNumber = 0;
    bool lastFlag = false;

    void OnCreate() override { host->GetServices().log->Write("OnCreate: " + message); }
    void RegisterHandlers(HandlerRegistry& registry) override {
        registry.Add("OnTestButtonClicked", std::function<void()>([this] {
                         ++taps;
                         host->GetServices().log->Write(message);
                     }));
        registry.Add("SetNumber", std::function<void(int)>([this](int n) { lastNumber = n; }));
        registry.Add("SetFlag", std::function<void(bool)>([this](bool f) { lastFlag = f; }));
        registry.Add("OpenOther", std::function<void()>([this] { host->LoadScene("TestOther"); }));
    }
    void WriteState(nlohmann::json& state) const override {
        state["taps"] = taps;
        state["lastNumber"] = lastNumber;
        state["lastFlag"] = lastFlag;
    }
};

inline ControllerRegistry TestControllers() {
    ControllerRegistry registry;
    registry.Add("TestController", [](ConfigReader& config) -> std::unique_ptr<Controller> {
        auto controller = std::make_unique<TestController>();
        controller->message = config.String("message", "tapped");
        return controller;
    });
    return registry;
}

}  // namespace crayvelle::test
