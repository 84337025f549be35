#pragma once
// Doubles of the services at the system's edge, for the painting screen's save and advertising
// tests: each records what it was asked and answers as the test says.
#include <map>
#include <string>
#include <vector>

#include "platform/AdvertisingService.h"
#include "platform/GalleryService.h"
#include "platform/ImageCodec.h"
#include "platform/PermissionService.h"
#include "platform/ShareService.h"
#include "tests/support/MemoryFiles.h"

namespace crayvelle::test {

// Keeps every picture it is given and encodes it as its size, so tests see the captured pixels.
class RecordingEncoder : public ImageEncoder {
public:
    struct Picture {
        int width;
        int height;
        std::vector<std::uint8_t> bytes;  // RGBA32, rows bottom to top
    };
    std::vector<std::uint8_t> Encode(const PixelView& pixels) const override {
        pictures.push_back({pixels.width, pixels.height, {pixels.bytes.begin(), pixels.bytes.end()}});
        return {static_cast<std::uint8_t>(pixels.width & 0xFF), static_cast<std::uint8_t>(pixels.height & 0xFF)};
    }
    mutable std::vector<Picture> pictures;
};

class ScriptedPermissions : public PermissionService {
public:
    bool IsAndroid() const override { return android; }
    std::vector<PermissionAnswer> Check(const std::vector<std::string>& permissions) override {
        checked.push_back(permissions);
        return checkAnswers;
    }
    std::vector<PermissionAnswer> Request(const std::vector<std::string>& permissions) override {
        requested.push_back(permissions);
        return requestAnswers;
    }
    void OpenSettings() override { ++settingsOpened; }

    bool android = false;
    std::vector<PermissionAnswer> checkAnswers{PermissionAnswer::Granted, PermissionAnswer::Granted};
    std::vector<PermissionAnswer> requestAnswers{PermissionAnswer::Granted, PermissionAnswer::Granted};
    std::vector<std::vector<std::string>> checked;
    std::vector<std::vector<std::string>> requested;
    int settingsOpened = 0;
};

class RecordingGallery : public GalleryService {
public:
    struct Saved {
        std::vector<std::uint8_t> bytes;
        std::string album;
        std::string fileName;
    };
    bool SaveImage(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName) override {
        saved.push_back({{bytes.begin(), bytes.end()}, album, fileName});
        return true;
    }
    std::vector<Saved> saved;
};

class RecordingShare : public ShareService {
public:
    struct Request {
        std::string path;
        std::string subject;
        std::string text;
    };
    void ShareFile(const std::string& path, const std::string& subject, const std::string& text) override {
        requests.push_back({path, subject, text});
    }
    std::vector<Request> requests;
};


}  // namespace crayvelle::test
