#pragma once
#include <functional>
#include <memory>

namespace crayvelle {

class AdvertisingService;
class AnimationEncoder;
class AudioService;
class DataDirectory;
class FileSystem;
class GalleryService;
class ImageDecoder;
class ImageEncoder;
class ExportService;
class Log;
class MainThreadQueue;
class PermissionService;
class PreferencesStore;
class Printer;
class ShareService;
class TextureLoader;

// A new encoder for each animation file.
using AnimationEncoders = std::function<std::unique_ptr<AnimationEncoder>()>;

// The services that differ from one backend to the next, owned by the backend's table. A
// service left null is one the run goes without; permissions and advertising left null are
// the desktop's stand-ins.
struct BackendServices {
    virtual ~BackendServices() = default;

    TextureLoader* textures = nullptr;
    // The device the sound recorder plays through.
    AudioService* speakers = nullptr;
    FileSystem* files = nullptr;
    const ImageEncoder* jpeg = nullptr;
    const ImageDecoder* jpegDecoder = nullptr;
    const ImageEncoder* png = nullptr;
    ExportService* exports = nullptr;
    GalleryService* gallery = nullptr;
    ShareService* share = nullptr;
    PermissionService* permissions = nullptr;
    AdvertisingService* advertising = nullptr;
    Printer* printer = nullptr;
    // Makes the replays' videos; empty where the backend has no encoder.
    AnimationEncoders animations;

    // The store the run uses, given the one in the data directory: a backend that must do more
    // on each save (the page writes the file to IndexedDB) stands in front of it.
    virtual PreferencesStore& Preferences(PreferencesStore& store) { return store; }
};

// A backend's table of services, built once the data directory, its log and the main thread's
// queue (for services that answer from other threads) exist.
using BackendTable = std::function<std::unique_ptr<BackendServices>(const DataDirectory& dataDirectory, Log& log,
                                                                    MainThreadQueue& mainThread)>;

}  // namespace crayvelle
