/*
 * Saves part of a finished frame as a JPEG under a number no file has yet. SaveForPaint reserves
 * the number in the preferences, waits for the end of the frame, copies the pixels, encodes them a
 * frame later and writes the file. Failures after the number search go through one local function
 * that logs, gives the number back and tells the caller. After a success the caller hears first,
 * then the Android gallery and share sheet, then the listeners.
 */
#include "paint_screen/ScreenshotManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "canvas/PictureStamps.h"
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

// One list for the whole program, shared by all captures; it is read when a capture ends, so a
// listener added while one runs is still called.
std::vector<std::function<void()>> ScreenshotManager::ScreenshotFinishedSaving;

namespace {

void Write(Log* log, const std::string& line) {
    if (log) log->Write(line);
}

// No permission service counts as not Android.
bool IsAndroid(const Services& services) { return services.permissions && services.permissions->IsAndroid(); }

// The frame's pixels inside the rectangle, placed at (0, 0); what lies outside the frame stays black.
std::unique_ptr<Texture> ReadFrame(const Texture& frame, Rect rect, int width, int height) {
    auto texture = std::make_unique<Texture>(width, height, TextureFormat::RGB24, false);
    // The casts cut toward zero, so a left edge of 10.7 starts at column 10.
    const int left = static_cast<int>(rect.x);
    const int bottom = static_cast<int>(rect.y);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The rectangle may reach past the frame: with left at -5, columns 0 to 4 are skipped
            // and column 5 reads frame column 0.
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
        // An ImageError becomes an empty result, which SaveForPaint treats as a failure; other
        // exceptions pass through.
        return jpeg.Encode(PixelView::Of(texture));
    } catch (const ImageError&) {
        return {};
    }
}

}  // namespace

// A store without the key reads as 0, so the count begins at 1.
int ScreenshotManager::ScreenShotNumber(const PreferencesStore& preferences) {
    return preferences.GetInt(kScreenShotNumberKey, 0);
}

void ScreenshotManager::SetScreenShotNumber(PreferencesStore& preferences, int value) {
    preferences.SetInt(kScreenShotNumberKey, value);
}

namespace {

std::string PictureName(const std::string& fileName, int number, const std::string& date) {
    // The date is part of the name, so a number is taken only by a file of the same date.
    return fileName + "_" + std::to_string(number) + "_" + date + ".jpg";
}

// The first number after the last one whose file is not in the folder yet, so no picture is
// ever overwritten. At the largest number the count stops there; none is free once its file exists.
std::optional<int> FreeNumber(const FileSystem& files, const std::string& folder, const std::string& fileName,
                              const std::string& date, int last, Log* log) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    if (last == kLargest)
        Write(log, "screenShotNumber is at its largest (" + std::to_string(kLargest) + "); the picture number stays there");
    // A negative stored value counts as 0 and leads to 1. The largest value is kept as it is,
    // because adding 1 would overflow.
    int number = last == kLargest ? kLargest : std::max(last, 0) + 1;
    while (files.Exists(folder + "/" + PictureName(fileName, number, date))) {
        // Tested before the increment for the same reason. With 4 stored and files 5 and 6
        // present, the loop ends at 7.
        if (number == kLargest) return std::nullopt;
        ++number;
    }
    return number;
}

}  // namespace

// A step that fails ends the routine with finished(false) and gives the number back, unless a
// later capture has taken one since; only a written file keeps its number.
Routine ScreenshotManager::SaveForPaint(ControllerHost& host, Rect rect, std::string fileName, std::string albumName,
                                        bool callback, std::function<void(bool written)> finished) {
    Services& services = host.GetServices();
    if (!services.files || !services.jpeg || !services.preferences) co_return;
    PreferencesStore& preferences = *services.preferences;
    // Read once, so the name tested for a free number and the name written agree even if midnight
    // passes during the waits.
    const std::string date = services.files->FormatLocalDate("dd-MM-yy");
    const bool android = IsAndroid(services);
    const std::string folder = android ? services.files->TemporaryCachePath() : services.files->PersistentDataPath();
    const int previous = ScreenShotNumber(preferences);
    const std::optional<int> number = FreeNumber(*services.files, folder, fileName, date, previous, services.log);
    // Captures by reference, which holds across the waits because the routine's parameters and
    // locals live in its coroutine frame.
    const auto fail = [&](const std::string& why) {
        Write(services.log, "Could not save the picture: " + why);
        // If 4 was stored and this capture took 5, a stored 5 goes back to 4, but a 6 set by a
        // later capture stays.
        if (number && ScreenShotNumber(preferences) == *number) SetScreenShotNumber(preferences, previous);
        if (finished) finished(false);
    };
    if (!number) {
        fail("every picture number up to the largest has its file in " + folder);
        co_return;
    }
    // Stored before the first wait, while the file does not exist yet; a second capture started
    // meanwhile would otherwise find the same number free.
    SetScreenShotNumber(preferences, *number);
    const std::string screenshotFilename = PictureName(fileName, *number, date);
    Write(services.log, "Save screenshot " + screenshotFilename);
    const std::string share = kShareText;
    if (android) Write(services.log, "Android platform detected");
    // The name joins a folder path, so it must not lead out of it.
    if (!IsPlainFileName(screenshotFilename)) {
        fail("\"" + screenshotFilename + "\" is not a plain file name");
        co_return;
    }
    co_await AtEndOfFrame{};

    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    // Tested after the cut to whole pixels, so a width of 0.8 fails as well.
    if (width < 1 || height < 1) {
        fail("the capture rectangle is empty");
        co_return;
    }
    std::unique_ptr<Texture> texture = ReadFrame(host.LastFrame(), rect, width, height);
    // The pixels are already copied, so encoding can wait a frame without picking up later changes
    // on the screen.
    co_await AtNextFrame{};

    const std::vector<std::uint8_t> bytes = EncodeJpeg(*services.jpeg, *texture);
    // Frees the uncompressed pixels before the file is written.
    texture.reset();
    if (bytes.empty()) {
        fail("the picture could not be encoded");
        co_return;
    }
    const std::string path = folder + "/" + screenshotFilename;
    if (!services.files->WriteAllBytes(path, bytes)) {
        fail("cannot write " + path);
        co_return;
    }
    if (!android) StampPicture(preferences, CameraPictureKey(fileName, *number));
    // Called before the gallery and the share sheet, so the reported outcome covers the file
    // alone.
    if (finished) finished(true);
    if (android) {
        if (services.gallery) services.gallery->SaveImage(bytes, albumName, screenshotFilename);
        if (services.share) services.share->ShareFile(path, albumName, share);
    }
    // The listeners hear only of written pictures, and only when asked for; finished does not
    // depend on this flag.
    if (!callback) co_return;
    // A copy, so a listener may add or remove listeners.
    const std::vector<std::function<void()>> listeners = ScreenshotFinishedSaving;
    for (const auto& listener : listeners) listener();
}

}  // namespace crayvelle
