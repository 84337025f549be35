#pragma once

namespace crayvelle {

class PreferencesStore;
class AudioService;
class RandomSource;
class Log;
class TextureLoader;
class AdvertisingService;
class PermissionService;
class GalleryService;
class ShareService;
class FileSystem;
class ImageEncoder;
class ImageDecoder;
class ExportService;
class MainThreadQueue;
class Printer;
class ReplayVideos;
class WorkClock;

// The platform services a run provides to the screens' controllers; owned by the app.
// Services that a run does not offer stay null.
struct Services {
    PreferencesStore* preferences = nullptr;
    AudioService* audio = nullptr;
    RandomSource* random = nullptr;
    Log* log = nullptr;
    TextureLoader* textures = nullptr;
    AdvertisingService* advertising = nullptr;
    PermissionService* permissions = nullptr;
    GalleryService* gallery = nullptr;
    ShareService* share = nullptr;
    FileSystem* files = nullptr;
    const ImageEncoder* jpeg = nullptr;
    // Reads the camera's pictures back.
    const ImageDecoder* jpegDecoder = nullptr;
    const ImageEncoder* png = nullptr;
    ExportService* exports = nullptr;
    // Work handed over from other threads; the frame loop runs it at the start of each frame.
    MainThreadQueue* mainThread = nullptr;
    // Prints one picture for the parents; null where the run cannot print.
    Printer* printer = nullptr;
    // Makes a picture's replay into a video; null where the run has no video encoder.
    ReplayVideos* replayVideos = nullptr;
    // Measures the work done within a frame.
    WorkClock* workClock = nullptr;
};

}  // namespace crayvelle
