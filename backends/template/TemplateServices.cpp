/*
 * Answers service calls with fixed results: each method first reports its interface name through
 * Say, then returns a value of failure, absence or denial, or nothing at all. No argument is
 * stored and no setter changes a later answer, so the calls may come in any order. Decode is the
 * exception, as it throws.
 */
#include "backends/template/TemplateServices.h"

#include <memory>

#include "platform/Texture.h"

namespace crayvelle {

TexturePtr TemplateTextures::LoadTexture(const std::string&) {
    notAvailable.Say("TextureLoader::LoadTexture");
    // A real 1x1 texture and not a null pointer, so callers can use the result without a check.
    return std::make_shared<Texture>(1, 1);
}

AudioClipPtr TemplateAudio::LoadClip(const std::string& path) {
    notAvailable.Say("AudioService::LoadClip");
    // No file is looked at, so a wrong path succeeds too. The clip's name is the whole path, and
    // -1 stands where a loaded clip has its handle.
    return std::make_shared<const AudioClip>(AudioClip{path, -1});
}

void TemplateAudio::PlayOneShot(const AudioClip&) { notAvailable.Say("AudioService::PlayOneShot"); }

void TemplateAudio::PlayLoop(const AudioClip&) { notAvailable.Say("AudioService::PlayLoop"); }

void TemplateAudio::StopLoop() { notAvailable.Say("AudioService::StopLoop"); }

void TemplateAudio::StartVoice(const AudioClip&) { notAvailable.Say("AudioService::StartVoice"); }

void TemplateAudio::StopVoice() { notAvailable.Say("AudioService::StopVoice"); }

void TemplateAudio::SetVolume(float) { notAvailable.Say("AudioService::SetVolume"); }
void TemplateAudio::SetLevel(float) { notAvailable.Say("AudioService::SetLevel"); }

// Gives 0 whatever SetVolume was given, since the setter keeps nothing; Level does the same for
// SetLevel.
float TemplateAudio::Volume() const {
    notAvailable.Say("AudioService::Volume");
    return 0;
}

float TemplateAudio::Level() const {
    notAvailable.Say("AudioService::Level");
    return 0;
}

std::string TemplateFiles::TemporaryCachePath() const {
    notAvailable.Say("FileSystem::TemporaryCachePath");
    return "";
}

std::string TemplateFiles::PersistentDataPath() const {
    notAvailable.Say("FileSystem::PersistentDataPath");
    return "";
}

// False tells the caller that nothing was written, in line with Exists and ReadAllBytes, which
// never find a file.
bool TemplateFiles::WriteAllBytes(const std::string&, std::span<const std::uint8_t>) {
    notAvailable.Say("FileSystem::WriteAllBytes");
    return false;
}

bool TemplateFiles::RemoveFile(const std::string&) {
    notAvailable.Say("FileSystem::RemoveFile");
    return false;
}

bool TemplateFiles::Exists(const std::string&) const {
    notAvailable.Say("FileSystem::Exists");
    return false;
}

std::string TemplateFiles::FormatLocalDate(const std::string&) const {
    notAvailable.Say("FileSystem::FormatLocalDate");
    return "";
}

std::vector<std::string> TemplateFiles::FileNamesIn(const std::string&) const {
    notAvailable.Say("FileSystem::FileNamesIn");
    return {};
}

// nullopt means no file was read, which an empty vector would not tell apart from a file of no
// bytes.
std::optional<std::vector<std::uint8_t>> TemplateFiles::ReadAllBytes(const std::string&) const {
    notAvailable.Say("FileSystem::ReadAllBytes");
    return std::nullopt;
}

Texture TemplateJpegReader::Decode(std::span<const std::uint8_t>, const std::string& name) const {
    notAvailable.Say("ImageDecoder::Decode");
    // A texture return has no value for failure, so this throws the same ImageError type as the
    // stb decoder, and callers need one handler for both.
    throw ImageError("cannot decode JPEG " + name + ": no decoder");
}

std::vector<std::uint8_t> TemplateJpeg::Encode(const PixelView&) const {
    notAvailable.Say("ImageEncoder::Encode");
    // No bytes and no exception: a caller sees the failure only by checking for an empty result.
    return {};
}

bool TemplateGallery::SaveImage(std::span<const std::uint8_t>, const std::string&, const std::string&) {
    notAvailable.Say("GalleryService::SaveImage");
    return false;
}

void TemplateShare::ShareFile(const std::string&, const std::string&, const std::string&) {
    notAvailable.Say("ShareService::ShareFile");
}

PrintOutcome TemplatePrinter::Print(const std::vector<std::uint8_t>&, int, int, const std::string&) {
    notAvailable.Say("Printer::Print");
    // The text is the message that goes with the failed outcome.
    return {false, "Printing is not available here."};
}

bool TemplatePermissions::IsAndroid() const {
    notAvailable.Say("PermissionService::IsAndroid");
    return false;
}

std::vector<PermissionAnswer> TemplatePermissions::Check(const std::vector<std::string>& permissions) {
    notAvailable.Say("PermissionService::Check");
    // One answer for each permission asked, in the same order: two names give two Denied, an empty
    // list gives an empty one.
    return std::vector<PermissionAnswer>(permissions.size(), PermissionAnswer::Denied);
}

std::vector<PermissionAnswer> TemplatePermissions::Request(const std::vector<std::string>& permissions) {
    notAvailable.Say("PermissionService::Request");
    // The same answers as Check, so asking never changes what a later Check says.
    return std::vector<PermissionAnswer>(permissions.size(), PermissionAnswer::Denied);
}

void TemplatePermissions::OpenSettings() { notAvailable.Say("PermissionService::OpenSettings"); }

void TemplateAdvertising::Initialize() { notAvailable.Say("AdvertisingService::Initialize"); }

void TemplateAdvertising::ShowInterstitial() { notAvailable.Say("AdvertisingService::ShowInterstitial"); }

// The listener is dropped here, so code that waits for it gets no sign that the video is over.
void TemplateAdvertising::ShowRewarded(RewardedListener) { notAvailable.Say("AdvertisingService::ShowRewarded"); }

}  // namespace crayvelle
