#include "paint_screen/ScreenshotManager.h"

#include <cstdint>
#include <memory>

#include "engine/ControllerHost.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/GalleryService.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/PermissionService.h"
#include "platform/PreferencesStore.h"
#include "platform/ShareService.h"

namespace crayvelle {

std::vector<std::function<void()>> ScreenshotManager::ScreenshotFinishedSaving;

namespace {

void Write(Log* log, const std::string& line) {
    if (log) log->Write(line);
}

bool IsAndroid(const Services& services) { return services.permissions && services.permissions->IsAndroid(); }

// The frame's pixels inside the rectangle, placed at (0, 0); what lies outside the frame stays black.
std::unique_ptr<Texture> ReadFrame(const Texture& frame, Rect rect, int width, int height) {
    auto texture = std::make_unique<Texture>(width, height, TextureFormat::RGB24, false);
    const int left = static_cast<int>(rect.x);
    const int bottom = static_cast<int>(rect.y);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int fx = left + x, fy = bottom + y;
            if (fx < 0 || fy < 0 || fx >= frame.Width() || fy >= frame.Height()) continue;
            PixelColor c = frame.ReadPixel(fx, fy);
            texture->WritePixel(x, y, {c.r, c.g, c.b, 255});
        }
    texture->Apply(false);
    return texture;
}

std::vector<std::uint8_t> EncodeJpeg(const ImageEncoder& jpeg, const Texture& texture) {
    try {
        return jpeg.Encode(PixelView::Of(texture));
    } catch (const ImageError&) {
        return {};
    }
}

}  // namespace

int ScreenshotManager::ScreenShotNumber(const PreferencesStore& preferences) {
    return preferences.GetInt(kScreenShotNumberKey, 0);
}

void ScreenshotManager::SetScreenShotNumber(PreferencesStore& preferences, int value) {
    preferences.SetInt(kScreenShotNumberKey, value);
}

// Nothing here is retried or reported to the child: a step that fails ends the routine, and
// the number it took stays used.
Routine ScreenshotManager::SaveForPaint(ControllerHost& host, Rect rect, std::string fileName, std::string albumName,
                                        bool callback) {
    Services& services = host.GetServices();
    if (!services.files || !services.jpeg || !services.preferences) co_return;
    const std::string date = services.files->FormatLocalDate("dd-MM-yy");
    SetScreenShotNumber(*services.preferences, ScreenShotNumber(*services.preferences) + 1);
    const std::string screenshotFilename =
        fileName + "_" + std::to_string(ScreenShotNumber(*services.preferences)) + "_" + date + ".jpg";
    Write(services.log, "Save screenshot " + screenshotFilename);
    const std::string share = kShareText;
    const bool android = IsAndroid(services);
    if (android) Write(services.log, "Android platform detected");
    // The name joins a folder path, so it must not lead out of it.
    if (!IsPlainFileName(screenshotFilename)) co_return;
    co_await AtEndOfFrame{};

    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    if (width < 1 || height < 1) co_return;
    std::unique_ptr<Texture> texture = ReadFrame(host.LastFrame(), rect, width, height);
    co_await AtNextFrame{};

    const std::vector<std::uint8_t> bytes = EncodeJpeg(*services.jpeg, *texture);
    texture.reset();
    if (bytes.empty()) co_return;
    if (android) {
        const std::string path = services.files->TemporaryCachePath() + "/" + screenshotFilename;
        if (!services.files->WriteAllBytes(path, bytes)) co_return;
        if (services.gallery) services.gallery->SaveImage(bytes, albumName, screenshotFilename);
        if (services.share) services.share->ShareFile(path, albumName, share);
    } else {
        const std::string path = services.files->PersistentDataPath() + "/" + screenshotFilename;
        if (!services.files->WriteAllBytes(path, bytes)) co_return;
    }
    if (!callback) co_return;
    // A copy, so a listener may add or remove listeners.
    const std::vector<std::function<void()>> listeners = ScreenshotFinishedSaving;
    for (const auto& listener : listeners) listener();
}

}  // namespace crayvelle
