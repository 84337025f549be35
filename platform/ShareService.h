#pragma once
#include <string>

namespace crayvelle {

// The system's share sheet.
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual void ShareFile(const std::string& path, const std::string& subject, const std::string& text) = 0;
};

}  // namespace crayvelle
