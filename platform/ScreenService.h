#pragma once
#include <string>

namespace crayvelle {

// Loading screens; a load requested during a frame takes effect before the next frame.
class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual void LoadScene(const std::string& name) = 0;
    virtual void LoadScene(int index) = 0;
    virtual int ActiveSceneIndex() const = 0;
    virtual const std::string& ActiveSceneName() const = 0;
    virtual void Quit() = 0;
};

}  // namespace crayvelle
