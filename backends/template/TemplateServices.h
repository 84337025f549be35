/*
 * Lets an app link and run before a port has its own services, by implementing the platform
 * interfaces with stubs. A call comes in through the interface, goes to the object's own
 * NotAvailable for the log line, and returns a fixed answer. The objects share nothing but the Log
 * passed to their constructors, so each can be replaced by a working service without touching the
 * others.
 */
#pragma once
// The services a port writes, each function a stub that logs that it is not available and
// answers as a system without the service would: no pictures decoded, no sound, no files
// written, every permission denied, no advertisement shown, nothing printed.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "backends/template/NotAvailable.h"
#include "platform/AdvertisingService.h"
#include "platform/AudioService.h"
#include "platform/FileSystem.h"
#include "platform/GalleryService.h"
#include "platform/ImageCodec.h"
#include "platform/PermissionService.h"
#include "platform/Printer.h"
#include "platform/ShareService.h"
#include "platform/TextureLoader.h"

namespace crayvelle {

// Every picture is one transparent pixel until the port decodes images.
class TemplateTextures : public TextureLoader {
public:
    // The log is kept by reference inside NotAvailable, so it must outlive this object; the same
    // holds for the other stubs here.
    explicit TemplateTextures(Log& log) : notAvailable(log) {}
    TexturePtr LoadTexture(const std::string& path) override;

private:
    // Not mutable, because LoadTexture is not const; the stubs with const methods need the
    // keyword.
    NotAvailable notAvailable;
};

// Clips load without error but carry the handle -1, and both getters report 0.
class TemplateAudio : public AudioService {
public:
    explicit TemplateAudio(Log& log) : notAvailable(log) {}
    AudioClipPtr LoadClip(const std::string& path) override;
    void PlayOneShot(const AudioClip& clip) override;
    void PlayLoop(const AudioClip& clip) override;
    void StopLoop() override;
    void StartVoice(const AudioClip& clip) override;
    void StopVoice() override;
    void SetVolume(float volume) override;
    void SetLevel(float level) override;
    float Level() const override;
    float Volume() const override;

private:
    // Mutable because Level and Volume are const, yet the first call of each adds its name to the
    // set of those already logged.
    mutable NotAvailable notAvailable;
};

// Behaves as a disk that holds nothing and takes nothing: writes and removals return false,
// lookups come back empty.
class TemplateFiles : public FileSystem {
public:
    explicit TemplateFiles(Log& log) : notAvailable(log) {}
    std::string TemporaryCachePath() const override;
    std::string PersistentDataPath() const override;
    bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) override;
    bool RemoveFile(const std::string& path) override;
    bool Exists(const std::string& path) const override;
    std::string FormatLocalDate(const std::string& pattern) const override;
    std::vector<std::string> FileNamesIn(const std::string& folder) const override;
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) const override;

private:
    mutable NotAvailable notAvailable;
};

// Encoding gives an empty vector and does not throw, unlike the reader below.
class TemplateJpeg : public ImageEncoder {
public:
    explicit TemplateJpeg(Log& log) : notAvailable(log) {}
    std::vector<std::uint8_t> Encode(const PixelView& pixels) const override;

private:
    mutable NotAvailable notAvailable;
};

// Decoding always ends in an ImageError, so callers must be ready to catch it.
class TemplateJpegReader : public ImageDecoder {
public:
    explicit TemplateJpegReader(Log& log) : notAvailable(log) {}
    Texture Decode(std::span<const std::uint8_t> bytes, const std::string& name) const override;

private:
    mutable NotAvailable notAvailable;
};

// SaveImage returns false, so the caller can tell that the picture did not reach a gallery.
class TemplateGallery : public GalleryService {
public:
    explicit TemplateGallery(Log& log) : notAvailable(log) {}
    bool SaveImage(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName) override;

private:
    NotAvailable notAvailable;
};

// ShareFile returns nothing, so the log line is the only sign that no sharing took place.
class TemplateShare : public ShareService {
public:
    explicit TemplateShare(Log& log) : notAvailable(log) {}
    void ShareFile(const std::string& path, const std::string& subject, const std::string& text) override;

private:
    NotAvailable notAvailable;
};

// Check and Request both deny, with one answer for each name passed in.
class TemplatePermissions : public PermissionService {
public:
    explicit TemplatePermissions(Log& log) : notAvailable(log) {}
    bool IsAndroid() const override;
    std::vector<PermissionAnswer> Check(const std::vector<std::string>& permissions) override;
    std::vector<PermissionAnswer> Request(const std::vector<std::string>& permissions) override;
    void OpenSettings() override;

private:
    // Mutable for IsAndroid alone, the one const method here.
    mutable NotAvailable notAvailable;
};

// Initialize has no effect on the other two calls, so its order does not matter.
class TemplateAdvertising : public AdvertisingService {
public:
    explicit TemplateAdvertising(Log& log) : notAvailable(log) {}
    void Initialize() override;
    void ShowInterstitial() override;
    // No video is shown, so the listener is never called.
    void ShowRewarded(RewardedListener onClosed) override;

private:
    NotAvailable notAvailable;
};

// Says so on the parent's screen too.
class TemplatePrinter : public Printer {
public:
    explicit TemplatePrinter(Log& log) : notAvailable(log) {}
    // The outcome pairs false with a message, and the pixels are neither read nor checked against
    // the size.
    PrintOutcome Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) override;

private:
    NotAvailable notAvailable;
};

}  // namespace crayvelle
